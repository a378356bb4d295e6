#include "coloredbox.h"

#include <algorithm>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>

#include "ui/resourcefactory.h"
#include "ui/comps/basepainter.h"
#include "ui/dialogs/rawperioddata.h"
#include "ui/universalmotivecanvas/umotivecanvas.h"

namespace {
// The part of `widget` (at `offset` in the frame) that its opaque descendants paint over.
void addOpaqueParts(QRegion& covered, const QWidget& widget, const QPoint& offset)
{
    for (QObject* object : widget.children()) {
        const auto* child = qobject_cast<const QWidget*>(object);
        if (child == nullptr || child->isHidden())
            continue;
        if (child->testAttribute(Qt::WA_OpaquePaintEvent))
            covered += child->geometry().translated(offset);
        else
            addOpaqueParts(covered, *child, offset + child->pos());
    }
}
}  // namespace

QRegion uncoveredPart(const QWidget& widget, const QRegion& region)
{
    QRegion covered;
    addOpaqueParts(covered, widget, QPoint(0, 0));
    return region - covered;
}

namespace {
// Phrases take the colour of their letter's family (A, A1 and A2 alike), so repeats show at a glance.
const QColor PHRASE_FACES[] = {QColor(252, 226, 190), QColor(200, 226, 250), QColor(214, 240, 200),
                               QColor(240, 214, 240), QColor(240, 236, 190)};
const QColor SENTENCE_FACE(178, 190, 210);
const QColor PERIOD_FACE(150, 160, 178);
}  // namespace

TColoredBox::TColoredBox(int level, int suffix, QWidget* parent) : QWidget(parent), level_(level), suffix_(suffix)
{
    // The box paints every pixel its opaque children leave, and nothing under them: nested boxes and the motive
    // views would otherwise be painted over several times.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QString TColoredBox::label() const
{
    return QString::fromStdString(suffixDisplayName(suffix_));
}

QColor TColoredBox::face() const
{
    if (level_ == 0)
        return PERIOD_FACE;
    if (level_ == 1)
        return SENTENCE_FACE;
    const int family = suffix_ >= FIRST_LETTER && suffix_ <= LAST_LETTER ? (suffix_ - FIRST_LETTER) % 5 : 0;
    return PHRASE_FACES[family];
}

void TColoredBox::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    // Filled band by band: a clip of many rectangles costs more than the fills themselves.
    const QColor ground = face();
    for (const QRect& band : uncoveredPart(*this, event->region()))
        p.fillRect(band, ground);
    // Lines as one-pixel fills, which cost less than stroked lines.
    const QColor grey(128, 128, 128);
    p.fillRect(0, 0, width(), 1, grey);
    p.fillRect(0, height() - 1, width(), 1, grey);
    p.fillRect(0, 1, 1, height() - 2, grey);
    p.fillRect(width() - 1, 1, 1, height() - 2, grey);
    p.fillRect(1, 1, width() - 2, 1, Qt::white);
    p.fillRect(1, 2, 1, height() - 3, Qt::white);
    drawLabel(p);
}

void TColoredBox::drawLabel(QPainter& p)
{
    const QString text = label();
    if (text.isEmpty())
        return;
    QFont font = this->font();
    font.setBold(true);
    font.setPixelSize(11);
    // Laying out text costs more than the whole rest of the box: the label is drawn once, on the face, below the
    // white top line, and blitted.
    if (labelPicture_.isNull() || labelFont_ != font || labelPicture_.height() != LABEL_HEIGHT - 2) {
        const int room = width() - 2 * BORDER;
        QImage picture(std::clamp(QFontMetrics(font).horizontalAdvance(text) + 4, 1, std::max(1, room)),
                       LABEL_HEIGHT - 2, QImage::Format_RGB32);
        picture.fill(face());
        QPainter onPicture(&picture);
        onPicture.setFont(font);
        onPicture.setPen(Qt::black);
        onPicture.drawText(QRect(0, -1, room, LABEL_HEIGHT - 1), Qt::AlignLeft | Qt::AlignVCenter, text);
        onPicture.end();
        labelPicture_ = std::move(picture);
        labelFont_ = font;
    }
    p.drawImage(BORDER + 2, 2, labelPicture_);
}

TColoredBoxSet::TColoredBoxSet(int level, int suffix, QWidget* parent)
    : TColoredBox(level, suffix, parent), row_(new QHBoxLayout(this))
{
    // A box without a label (the period's) needs no band for it.
    row_->setContentsMargins(BORDER, label().isEmpty() ? BORDER : LABEL_HEIGHT, BORDER, BORDER);
    row_->setSpacing(BORDER);
    row_->setSizeConstraint(QLayout::SetFixedSize);
}

void TColoredBoxSet::addChild(QWidget* child)
{
    row_->addWidget(child, 0, Qt::AlignBottom);
}

TKeyBox::TKeyBox(const TKey& key, const TMeasure& measure, QWidget* parent)
    : QWidget(parent), key_(key), measure_(measure)
{
    setFixedSize(TBasePainter::fullHeaderWidth(key_, measure_), TUMotiveCanvas::VIEW_HEIGHT);
    // Its picture covers it whole: the strip need not fill under it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TKeyBox::paintEvent(QPaintEvent*)
{
    // Key and metre never change for the life of the box: drawn once, then blitted.
    QImage picture = picture_;
    if (picture.isNull() || picture.size() != size()) {
        picture = QImage(size(), QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter onPicture(&picture);
        bool whole = true;
        try {
            TBasePainter(onPicture, width()).drawHeader(key_, measure_);
        } catch (const TResourceError&) {
            // No atlas: start-up stops before any view is shown. Not kept: the next paint tries again.
            whole = false;
        }
        onPicture.fillRect(0, height() - TUMotiveCanvas::CHORD_STRIP, width(), TUMotiveCanvas::CHORD_STRIP,
                           QColor(236, 236, 236));
        onPicture.end();
        if (whole)
            picture_ = picture;
    }
    QPainter p(this);
    p.drawImage(0, 0, picture);
}
