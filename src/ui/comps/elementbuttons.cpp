/*
 * Draws buttons that show glyphs from the atlas, and keeps ordered groups of element buttons
 * together with their selection. TGlyphButton paints a raised or sunken box with one of its two
 * faces. TGroupButton chooses the face by its selected flag. A left click toggles that flag and
 * tells the TGroup, which passes the change on to its listener; the button then emits clicked.
 * TGroup only holds pointers in order and never deletes a button. TElementDragged is the tile that
 * starts a drag of one element and carries the element's value under ELEMENT_MIME.
 */
#include "elementbuttons.h"

#include <QApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "dragsupport.h"
#include "ui/resourcefactory.h"

namespace {

const QColor MARK(0, 84, 166);
// The glyph sits this far in from each edge, so a 16 by 12 face makes a 20 by 16 button.
constexpr int BORDER = 2;

}  // namespace

TGlyphButton::TGlyphButton(const TRect& face, const TRect& selectedFace, QWidget* parent)
    : QWidget(parent), face_(face), selectedFace_(selectedFace)
{
    setFixedSize(sizeHint());
}

QSize TGlyphButton::sizeHint() const
{
    return {face_.width() + 2 * BORDER, face_.height() + 2 * BORDER};
}

void TGlyphButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const bool second = showsSecondFace();
    if (second)
        TResourceFactory::drawSunkenBox(p, FACE_COLOUR, width(), height());
    else
        TResourceFactory::drawRaisedBox(p, FACE_COLOUR, width(), height());
    try {
        TResourceFactory::drawGlyph(p, BORDER, BORDER, second ? selectedFace_ : face_);
    } catch (const TResourceError&) {
        // Without the atlas the button keeps its plain face.
    }
    // The frame is drawn last, over both the box and the glyph, with a 2-pixel pen inset by one
    // pixel.
    if (framed()) {
        p.setPen(QPen(MARK, 2));
        p.drawRect(1, 1, width() - 2, height() - 2);
    }
}

void TGlyphButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

// --- TGroup

int TGroup::indexOf(const TGroupButton* button) const
{
    const auto it = std::find(buttons_.begin(), buttons_.end(), button);
    return it == buttons_.end() ? -1 : static_cast<int>(it - buttons_.begin());
}

void TGroup::insert(int index, TGroupButton* button)
{
    // Positions out of range go to the nearest end: with 3 buttons, -2 inserts at the front and 7
    // at the back.
    index = std::clamp(index, 0, static_cast<int>(buttons_.size()));
    buttons_.insert(buttons_.begin() + index, button);
}

void TGroup::remove(TGroupButton* button)
{
    std::erase(buttons_, button);
}

bool TGroup::moveBefore(TGroupButton* button, TGroupButton* before)
{
    if (button == before || !contains(button) || !contains(before))
        return false;
    // The target index is looked up after removal: in [A, B, C], moving A before C first leaves
    // [B, C] and then inserts at 1, giving [B, A, C]; moving C before A gives [C, A, B].
    remove(button);
    insert(indexOf(before), button);
    return true;
}

std::vector<TGroupButton*> TGroup::selected() const
{
    std::vector<TGroupButton*> result;
    // Selected buttons come back in group order, not in the order they were selected.
    std::copy_if(buttons_.begin(), buttons_.end(), std::back_inserter(result),
                 [](const TGroupButton* b) { return b->selected(); });
    return result;
}

void TGroup::clearSelection()
{
    // The listener is not notified here; a caller that needs that calls notify.
    for (TGroupButton* b : buttons_)
        b->setSelected(false);
}

void TGroup::notify()
{
    if (listener_ != nullptr)
        listener_->groupChanged(*this);
}

// --- element buttons

TGroupButton::TGroupButton(TGroup& group, const TRect& face, const TRect& selectedFace, QWidget* parent)
    : TGlyphButton(face, selectedFace, parent), group_(&group)
{
}

void TGroupButton::setSelected(bool selected)
{
    if (selected_ == selected)
        return;
    selected_ = selected;
    update();
}

void TGroupButton::setMarked(bool marked)
{
    if (marked_ == marked)
        return;
    marked_ = marked;
    update();
}

void TGroupButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // The selection flips before the listener hears of it, and the base handler emits clicked
        // afterwards, so both see the new state.
        setSelected(!selected_);
        group_->notify();
    }
    TGlyphButton::mousePressEvent(event);
}

TDurationButton::TDurationButton(TGroup& group, std::int16_t length, QWidget* parent)
    : TGroupButton(group, TResourceFactory::durationGlyph(length), TResourceFactory::durationGlyphSecond(length),
                   parent),
      length_(length)
{
}

bool TDurationButton::sameKind(const TGroupButton& other) const
{
    // Any duration button counts as the same kind, whatever its length.
    return dynamic_cast<const TDurationButton*>(&other) != nullptr;
}

TTurnRoundButton::TTurnRoundButton(TGroup& group, std::uint8_t code, QWidget* parent)
    : TGroupButton(group, TResourceFactory::turnGlyph(code), TResourceFactory::turnGlyphSecond(code), parent),
      code_(code)
{
}

bool TTurnRoundButton::sameKind(const TGroupButton& other) const
{
    return dynamic_cast<const TTurnRoundButton*>(&other) != nullptr;
}

// --- the drag tile

TElementDragged::TElementDragged(TGroupButton* owner, QWidget* parent)
    : TDragged(owner, -1, parent), element_(owner)
{
}

TGroupButton* TElementDragged::element() const { return element_; }

void TElementDragged::setElement(TGroupButton* owner) { element_ = owner; }

void TElementDragged::mousePressEvent(QMouseEvent* event)
{
    // The press point is where mouseMoveEvent measures the drag distance from.
    pressedAt_ = event->position().toPoint();
}

void TElementDragged::mouseMoveEvent(QMouseEvent* event)
{
    // No drag starts while the tile has no element, while the left button is not held, or while
    // the pointer has moved less than the platform's start distance (Manhattan length) since the
    // press.
    if (element_ == nullptr || !(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - pressedAt_).manhattanLength() < QApplication::startDragDistance())
        return;
    startDrag(Qt::MoveAction | Qt::CopyAction);
}

QMimeData* TElementDragged::makeMimeData() const
{
    auto* data = new QMimeData;
    // The payload is the element's value as decimal text, so -4 becomes "-4"; a tile without an
    // element sends 0.
    data->setData(dragdata::ELEMENT_MIME, QByteArray::number(element_ == nullptr ? 0 : element_->value()));
    return data;
}

QPixmap TElementDragged::dragPixmap() const
{
    return element_ == nullptr ? QPixmap() : element_->grab();
}
