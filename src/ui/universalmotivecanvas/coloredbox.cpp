#include "coloredbox.h"

#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>

#include "ui/resourcefactory.h"
#include "ui/comps/basepainter.h"
#include "ui/dialogs/rawperioddata.h"
#include "ui/universalmotivecanvas/umotivecanvas.h"

namespace {
// Phrases take the colour of their letter's family (A, A1 and A2 alike), so repeats show at a glance.
const QColor PHRASE_FACES[] = {QColor(252, 226, 190), QColor(200, 226, 250), QColor(214, 240, 200),
                               QColor(240, 214, 240), QColor(240, 236, 190)};
const QColor SENTENCE_FACE(178, 190, 210);
const QColor PERIOD_FACE(150, 160, 178);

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
    QRegion covered;
    addOpaqueParts(covered, *this, QPoint(0, 0));
    QPainter p(this);
    // Filled band by band: a clip of many rectangles costs more than the fills themselves.
    for (const QRect& band : event->region() - covered)
        p.fillRect(band, face());
    const QRect box = rect().adjusted(0, 0, -1, -1);
    p.setPen(QColor(128, 128, 128));
    p.drawRect(box);
    p.setPen(Qt::white);
    p.drawLine(1, height() - 2, 1, 1);
    p.drawLine(1, 1, width() - 2, 1);
    const QString text = label();
    if (!text.isEmpty()) {
        QFont font = p.font();
        font.setBold(true);
        font.setPixelSize(11);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QRect(BORDER + 2, 1, width() - 2 * BORDER, LABEL_HEIGHT - 1), Qt::AlignLeft | Qt::AlignVCenter, text);
    }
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
}

void TKeyBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    try {
        QImage header(width(), TBasePainter::STAFF_HEIGHT, QImage::Format_RGB32);
        QPainter onHeader(&header);
        TBasePainter(onHeader, width()).drawHeader(key_, measure_);
        onHeader.end();
        p.drawImage(0, 0, header);
    } catch (const TResourceError&) {
        // No atlas: start-up stops before any view is shown.
    }
    p.fillRect(0, height() - TUMotiveCanvas::CHORD_STRIP, width(), TUMotiveCanvas::CHORD_STRIP, QColor(236, 236, 236));
}
