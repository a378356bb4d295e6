/*
 * Builds one motive slot of the period view: a play strip and a selection strip stacked over a
 * drag handle and the motive canvas, plus the cached painting those small widgets share. Each
 * strip draws through a TWidgetPicture, which redraws an off-screen image only when the widget's
 * size or a caller-given state number changes, and otherwise just blits it. A press on either
 * strip or on the canvas is passed on as activated(index). A drag from the handle carries the
 * slot's index as MIME data. A slot that takes a drop checks where it came from, either another
 * slot of this program or a development variant, and then replaces its motive between the canvas's
 * beginEdit and finishEdit calls.
 */
#include "umotiveset.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include "ui/comps/dragsupport.h"
#include "model/glyphs.h"
#include "scheme/canvasedits.h"
#include "scheme/scheme.h"
#include "ui/services.h"
#include "ui/frame/atlaspictures.h"
#include "ui/resourcefactory.h"
#include "ui/universalmotivecanvas/umotivecanvas.h"

namespace {
const QColor ACTIVE_FACE(128, 196, 238);
const QColor SELECTED_MARK(192, 160, 255);
const QColor GREY(128, 128, 128);
}  // namespace

// The image is rebuilt when there is none yet, when the widget was resized, or when `state`
// differs from the one it was last drawn for. state_ starts at 0, so a first call with state 0 is
// caught only by the null check. Callers must fold everything `draw` depends on into `state`, or a
// stale image is shown.
void TWidgetPicture::paint(QWidget& widget, int state, const std::function<void(QPainter&)>& draw)
{
    if (picture_.isNull() || picture_.size() != widget.size() || state_ != state) {
        // RGB32 has no alpha channel, so `draw` must cover every pixel; this is why the strips set
        // WA_OpaquePaintEvent.
        picture_ = QImage(widget.size(), QImage::Format_RGB32);
        QPainter p(&picture_);
        draw(p);
        state_ = state;
    }
    QPainter p(&widget);
    p.drawImage(0, 0, picture_);
}

TPlayPanel::TPlayPanel(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(STRIP_HEIGHT);
    setCursor(Qt::PointingHandCursor);
    // Paints every pixel: the frame around it leaves its area alone.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPlayPanel::setActive(bool active)
{
    active_ = active;
    update();
}

void TPlayPanel::paintEvent(QPaintEvent*)
{
    // State 1 while active and 0 otherwise, so setActive(true) or setActive(false) forces one
    // redraw; repaints between changes reuse the image.
    picture_.paint(*this, active_ ? 1 : 0, [this](QPainter& p) {
        p.fillRect(rect(), active_ ? ACTIVE_FACE : FACE_COLOUR);
        if (active_) {
            p.setPen(Qt::white);
            // A one-pixel pen outlines one pixel beyond the rectangle's right and bottom, so the
            // extra -1 there keeps the white frame one pixel inside every edge.
            p.drawRect(rect().adjusted(1, 1, -2, -2));
        }
        // Static, so the picture is loaded once and shared by every play strip.
        static const QPixmap picture = atlasPicture(glyph::PLAY_STRIP);
        // The picture has a white ground: AND it in, so the strip's face shows through.
        p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        // Centred; for example, a picture 8 pixels high in the 14-pixel strip is drawn at y = 3.
        p.drawPixmap((width() - picture.width()) / 2, (height() - picture.height()) / 2, picture);
    });
}

void TPlayPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit pressed();
}

TSelectionPanel::TSelectionPanel(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(STRIP_HEIGHT);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TSelectionPanel::setSelected(bool selected)
{
    selected_ = selected;
    update();
}

void TSelectionPanel::paintEvent(QPaintEvent*)
{
    picture_.paint(*this, selected_ ? 1 : 0, [this](QPainter& p) {
        p.fillRect(rect(), FACE_COLOUR);
        // For a strip 200 pixels wide the square covers x 97 to 102, starting 2 pixels below the
        // top of the 10-pixel strip.
        const QRect square(width() / 2 - 3, 2, 6, 6);
        p.fillRect(square, selected_ ? SELECTED_MARK : FACE_COLOUR);
        p.setPen(selected_ ? Qt::white : GREY);
        // Growing the rectangle up and left by one makes the outline run around the filled square:
        // with width 200 it is drawn at x 96 and x 103.
        p.drawRect(square.adjusted(-1, -1, 0, 0));
    });
}

void TSelectionPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The state is flipped before the signal, so toggled carries the new value.
    setSelected(!selected_);
    emit toggled(selected_);
}

TDragged::TDragged(QWidget* owner, int motiveIndex, QWidget* parent)
    : QWidget(parent), owner_(owner), motiveIndex_(motiveIndex)
{
    setCursor(Qt::OpenHandCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TDragged::paintEvent(QPaintEvent*)
{
    picture_.paint(*this, 0, [this](QPainter& p) {
        p.fillRect(rect(), FACE_COLOUR);
        // The grip is 3 pixels wide and 11 tall, centred. Grey on the right and bottom and white
        // on the left and top give it a raised look; for a 9-pixel handle x is 3.
        const int x = (width() - 3) / 2;
        const int y = (height() - 11) / 2;
        p.setPen(GREY);
        p.drawLine(x + 2, y, x + 2, y + 10);
        p.drawLine(x, y + 10, x + 2, y + 10);
        p.setPen(Qt::white);
        p.drawLine(x, y, x, y + 10);
        p.drawLine(x, y, x + 2, y);
    });
}

void TDragged::mousePressEvent(QMouseEvent* event)
{
    // Only the press point is kept; whether a drag starts is decided on the moves that follow.
    pressedAt_ = event->position().toPoint();
}

void TDragged::mouseMoveEvent(QMouseEvent* event)
{
    // A drag starts only while the left button is held and the pointer has moved at least the
    // platform's start-drag distance (Manhattan length) from the press, so a plain click never
    // starts one.
    if (!(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - pressedAt_).manhattanLength() < QApplication::startDragDistance())
        return;
    startDrag(Qt::CopyAction);
}

QMimeData* TDragged::makeMimeData() const
{
    auto* data = new QMimeData;
    // The index is sent as decimal text; the receiving slot compares it with the source slot's own
    // index.
    data->setData(MOTIVE_MIME, QByteArray::number(motiveIndex_));
    return data;
}

QPixmap TDragged::dragPixmap() const
{
    // The whole slot is grabbed, not just the handle, and scaled to 60 pixels high with its aspect
    // ratio kept.
    return owner_->grab().scaledToHeight(60, Qt::SmoothTransformation);
}

void TDragged::startDrag(Qt::DropActions actions)
{
    auto* drag = new QDrag(this);
    drag->setMimeData(makeMimeData());
    drag->setPixmap(dragPixmap());
    // exec runs its own event loop until the drop lands or is cancelled; the QDrag is a child of
    // the handle.
    drag->exec(actions);
}

TUMotiveSet::TUMotiveSet(TBaseService& service, TMotive& motive, int index, int sentenceCode, QWidget* parent)
    : QWidget(parent), service_(service), index_(index), sentenceCode_(sentenceCode), play_(new TPlayPanel(this)),
      selection_(new TSelectionPanel(this)), handle_(new TDragged(this, index, this)),
      canvas_(new TUMotiveCanvas(service, motive, index, this))
{
    // The strips span the handle plus the canvas, taking the canvas's width as it is right after
    // construction.
    const int width = HANDLE_WIDTH + canvas_->width();
    play_->setGeometry(0, 0, width, TPlayPanel::STRIP_HEIGHT);
    selection_->setGeometry(0, TPlayPanel::STRIP_HEIGHT, width, TSelectionPanel::STRIP_HEIGHT);
    const int top = TPlayPanel::STRIP_HEIGHT + TSelectionPanel::STRIP_HEIGHT;
    // The handle only matches the notation area, 180 - 27 = 153 pixels, and leaves the space
    // beside the chord strip empty.
    handle_->setGeometry(0, top, HANDLE_WIDTH, TUMotiveCanvas::VIEW_HEIGHT - TUMotiveCanvas::CHORD_STRIP);
    canvas_->move(HANDLE_WIDTH, top);
    // With the constants the slot is 14 + 10 + 180 = 204 pixels high.
    setFixedSize(width, top + TUMotiveCanvas::VIEW_HEIGHT);

    // Numbered from 1 in reading order, as a user counts them.
    const QString number = QString::number(index + 1);
    const TMessageBundle& bundle = service.messageBundle();
    canvas_->setAccessibleName(bundle.text("motive view") + " " + number);
    handle_->setAccessibleName(bundle.text("drag handle") + " " + number);
    play_->setAccessibleName(bundle.text("play strip") + " " + number);
    selection_->setAccessibleName(bundle.text("selection strip") + " " + number);

    // The slot asks to become the active one before its motive starts to play.
    connect(play_, &TPlayPanel::pressed, this, [this] {
        emit activated(index_);
        canvas_->play();
    });
    connect(selection_, &TSelectionPanel::toggled, this, [this] { emit activated(index_); });
    connect(canvas_, &TUMotiveCanvas::pressed, this, [this] { emit activated(index_); });
    // Without this, none of the drag handlers below are called.
    setAcceptDrops(true);
}

int TUMotiveSet::droppedIndex(const QDropEvent& event) const
{
    // The index in the drag's data is only a claim: data of our type may come from another program or name a motive
    // of a period since replaced. The slot whose handle started the drag, in this program, is asked instead, and its
    // motive must be the period's own at that index.
    const auto* from = qobject_cast<const TUMotiveSet*>(dragdata::ownerOf(&event));
    // Only a drag begun by another slot's handle can carry an index; a slot never takes a drop of
    // its own motive.
    if (from == nullptr || from == this)
        return -1;
    bool ok = false;
    const int claimed = event.mimeData()->data(TDragged::MOTIVE_MIME).toInt(&ok);
    const auto motives = service_.period().motivesInOrder();
    const int index = from->index();
    // Every check must pass. For example, data "2" from a slot whose index is 2, in a period of 4
    // motives whose entry 2 is that slot's motive object, yields 2. A stale slot whose motive was
    // replaced fails the pointer comparison.
    if (!ok || claimed != index || index < 0 || index >= static_cast<int>(motives.size()) ||
        motives[static_cast<std::size_t>(index)] != &from->motive())
        return -1;
    return index;
}

const TMotive* TUMotiveSet::droppedVariant(const QDropEvent& event) const
{
    // Only an owner of type TMotiveDragOwner can hand over a variant motive.
    if (dynamic_cast<TMotiveDragOwner*>(dragdata::ownerOf(&event)) == nullptr)
        return nullptr;
    const TMotive* variant = dragdata::motiveOf(&event);
    const TMotive& target = motive();
    // A variant of an earlier period (another key or metre) has no place here.
    if (variant == nullptr || variant->notes().empty() || !(variant->key() == target.key()) ||
        !(variant->measure() == target.measure()))
        return nullptr;
    return variant;
}

// Entering uses the move test, so the cursor shows whether a drop is possible from the first
// moment.
void TUMotiveSet::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void TUMotiveSet::dragMoveEvent(QDragMoveEvent* event)
{
    // A drag is accepted when either form fits; the variant is tried first.
    if (droppedVariant(*event) != nullptr || droppedIndex(*event) >= 0)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TUMotiveSet::dropEvent(QDropEvent* event)
{
    const TMotive* variant = droppedVariant(*event);
    // A variant takes precedence, and the slot index is read only when no variant fits.
    const int from = variant == nullptr ? droppedIndex(*event) : -1;
    if (variant == nullptr && from < 0)
        return;
    event->acceptProposedAction();
    // The source is copied before the edit begins, so it stays fixed while the target changes.
    const TMotive source = variant != nullptr ? *variant : *service_.period().motivesInOrder()[static_cast<std::size_t>(from)];
    TMotive& target = canvas_->motive();
    canvas_->beginEdit();
    // The replacement is given the target's predecessor in the period and the scheme's chords.
    canvas::replaceMotive(target, source, service_.predecessorOf(target), service_.scheme().chords());
    // finishEdit turns the change into the step named by "drop motive" and tells the service and
    // the canvas's listeners.
    canvas_->finishEdit("drop motive");
}

TMotive& TUMotiveSet::motive() const
{
    return canvas_->motive();
}
