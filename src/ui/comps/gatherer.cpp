/*
 * Lays out a scheme's rhythm or pitch elements as buttons that can be dragged, and keeps the
 * scheme in step with them. A drop brings a motive, which replaces every element, a reorder within
 * the gatherer, or new elements from an element row. Each change goes through changed, which
 * clears the selection, calls relayout and then the subclass's writeBack. loadFromScheme goes the
 * other way: it rebuilds the buttons from schemeValues and writes nothing back. relayout wraps the
 * buttons into rows, with a reused tile and number label before each, and shows "..." when rows
 * run out.
 */
#include "gatherer.h"

#include <QDropEvent>
#include <QLabel>
#include <QPainter>

#include <algorithm>

#include "dragsupport.h"
#include "model/glyphs.h"
#include "scheme/scheme.h"
#include "ui/resourcefactory.h"

// The gatherer is its own group's listener, and its groupChanged does nothing.
TGatherer::TGatherer(TScheme& scheme, QWidget* parent)
    : QFrame(parent), scheme_(scheme), group_(this), more_(new QLabel("...", this))
{
    setAcceptDrops(true);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setAutoFillBackground(true);
    QPalette face = palette();
    face.setColor(QPalette::Window, Qt::white);
    setPalette(face);
    QFont bold = more_->font();
    bold.setBold(true);
    more_->setFont(bold);
    // "..." starts hidden; relayout shows it, and full reads that.
    more_->hide();
}

std::vector<int> TGatherer::values() const
{
    std::vector<int> result;
    for (const TGroupButton* b : group_.buttons())
        result.push_back(b->value());
    return result;
}

void TGatherer::setInOrder(bool inOrder)
{
    inOrder_ = inOrder;
    relayout();
    // The mode is part of the scheme, so it is written back even when the elements have not
    // changed.
    writeBack();
}

void TGatherer::loadFromScheme()
{
    inOrder_ = schemeInOrder();
    const std::vector<int> wanted = schemeValues();
    // Buttons are rebuilt only when the values differ, so an unchanged scheme keeps its buttons
    // and their selection.
    if (wanted != values()) {
        clearElements();
        for (int v : wanted)
            group_.append(newElement(v));
    }
    relayout();
}

// True only after a relayout that ran out of rows; this reads the label's own hidden flag, not
// whether the gatherer is on screen.
bool TGatherer::full() const { return !more_->isHidden(); }

void TGatherer::addElements(const std::vector<int>& values, int index)
{
    if (index < 0 || index > static_cast<int>(group_.buttons().size()))
        index = static_cast<int>(group_.buttons().size());
    // index++ keeps the values in their given order: adding [a, b] at 1 to [X, Y] gives [X, a, b,
    // Y].
    for (int v : values)
        group_.insert(index++, newElement(v));
    changed();
}

TGroupButton* TGatherer::newElement(int value)
{
    TGroupButton* button = makeButton(value);
    const auto name = names_.find(value);
    // An element without a name uses its value as text, so -4 is named "-4".
    const QString text = name == names_.end() ? QString::number(value) : name->second;
    button->setAccessibleName(text);
    button->setToolTip(text);
    return button;
}

void TGatherer::removeElement(TGroupButton* button)
{
    if (!group_.contains(button))
        return;
    // The button is marked first so that acceptsDrop and TDeleter::gathererOf reject it while
    // deleteLater is pending; it is hidden because it stays a child until then.
    button->markDeleted();
    group_.remove(button);
    button->hide();
    button->deleteLater();
    changed();
}

void TGatherer::replaceElements(const std::vector<int>& values)
{
    clearElements();
    inOrder_ = true;
    for (int v : values)
        group_.append(newElement(v));
    changed();
}

void TGatherer::clearElements()
{
    // deleteLater keeps each button valid until control returns to the event loop; hiding takes it
    // off screen at once.
    for (TGroupButton* b : group_.buttons()) {
        b->hide();
        b->deleteLater();
    }
    group_.clear();
    // Tiles let go of their buttons so that none points at a button about to be deleted.
    for (TElementDragged* tile : tiles_)
        tile->setElement(nullptr);
}

void TGatherer::changed()
{
    // The selection is cleared first, then the layout is redone, then the scheme is updated from
    // values().
    group_.clearSelection();
    relayout();
    writeBack();
}

void TGatherer::groupChanged(TGroup&) {}

void TGatherer::relayout()
{
    const auto& buttons = group_.buttons();
    // Tiles and labels are made as needed and kept for later.
    while (tiles_.size() < buttons.size())
        tiles_.push_back(new TElementDragged(nullptr, this));
    while (labels_.size() < buttons.size()) {
        auto* label = new QLabel(this);
        label->setFont(more_->font());
        labels_.push_back(label);
    }
    // Every tile and label starts hidden and without an element; the loop below binds and shows
    // only those of placed elements, so leftovers from a longer list stay hidden.
    for (TElementDragged* tile : tiles_) {
        tile->hide();
        tile->setElement(nullptr);
    }
    for (QLabel* label : labels_)
        label->hide();
    more_->hide();

    // All rows share the height of the tallest button.
    int rowHeight = 0;
    for (const TGroupButton* b : buttons)
        rowHeight = std::max(rowHeight, b->height());
    const QRect area = contentsRect().adjusted(MARGIN, MARGIN, -MARGIN, -MARGIN);
    int x = area.left();
    int y = area.top();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        TGroupButton* button = buttons[i];
        QLabel* label = labels_[i];
        int labelWidth = 0;
        if (inOrder_) {
            // Numbers count from 1, and the label's width plus one pixel adds to the space the
            // element needs.
            label->setText(QString::number(i + 1) + ".");
            label->adjustSize();
            labelWidth = label->width() + 1;
        }
        const int need = labelWidth + TILE_WIDTH + button->width();
        // Wraps when this element would pass the right edge, except at the start of a row, so an
        // element wider than the area still gets a row of its own.
        if (x + need > area.right() + 1 && x > area.left()) {
            // Stops when there is no room for another row, since the next row would end at y + 2 *
            // rowHeight + ROW_GAP: with top 2, inner bottom 51 and rowHeight 20, a second row fits
            // (44 ≤ 52), but a third row at y 24 would end at 66, so "..." appears instead.
            if (y + 2 * rowHeight + ROW_GAP > area.bottom() + 1) {
                more_->adjustSize();
                // The "..." goes at the wrap point but moves left if it would pass the right edge;
                // the remaining buttons are hidden.
                more_->move(std::min(x, area.right() + 1 - more_->width()), y + (rowHeight - more_->height()) / 2);
                more_->show();
                more_->raise();
                for (std::size_t j = i; j < buttons.size(); ++j)
                    buttons[j]->hide();
                break;
            }
            x = area.left();
            y += rowHeight + ROW_GAP;
        }
        if (inOrder_) {
            label->move(x, y + (rowHeight - label->height()) / 2);
            label->show();
            x += labelWidth;
        }
        TElementDragged* tile = tiles_[i];
        tile->setElement(button);
        tile->setAccessibleName(tilePrefix_ + " " + button->accessibleName());
        tile->setGeometry(x, y, TILE_WIDTH, button->height());
        tile->show();
        x += TILE_WIDTH;
        button->move(x, y);
        button->show();
        x += button->width();
    }
}

bool TGatherer::acceptsDrop(const QDropEvent* event) const
{
    QWidget* owner = dragdata::ownerOf(event);
    // An element drag must be live and of this gatherer's kind; any other drag is accepted only
    // when it carries a motive.
    if (auto* element = qobject_cast<TGroupButton*>(owner))
        return !element->deleted() && acceptsElement(*element);
    return dragdata::motiveOf(event) != nullptr;
}

TGroupButton* TGatherer::elementAt(const QPoint& pos) const
{
    QWidget* child = childAt(pos);
    if (auto* tile = qobject_cast<TElementDragged*>(child))
        return tile->element();
    // Labels are reused, so label i stands for button i only while i is below the button count.
    for (std::size_t i = 0; i < labels_.size() && i < group_.buttons().size(); ++i)
        if (labels_[i] == child)
            return group_.buttons()[i];
    auto* button = qobject_cast<TGroupButton*>(child);
    return button != nullptr && group_.contains(button) ? button : nullptr;
}

void TGatherer::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void TGatherer::dragMoveEvent(QDragMoveEvent* event)
{
    if (acceptsDrop(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TGatherer::dropEvent(QDropEvent* event)
{
    if (!acceptsDrop(event)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (const TMotive* motive = dragdata::motiveOf(event)) {
        takeElementsFromMotive(*motive);
        return;
    }
    auto* dragged = qobject_cast<TGroupButton*>(dragdata::ownerOf(event));
    TGroupButton* target = elementAt(event->position().toPoint());
    if (group_.contains(dragged)) {
        // Moved within the gatherer: before the element it was dropped on; on itself or on nothing it stays.
        if (target != nullptr && group_.moveBefore(dragged, target))
            changed();
        return;
    }
    // From the element row: the dragged element and every other selected one of the row, in the row's order.
    std::vector<int> added;
    // Values are collected in the source group's order: in a row [q, h, w] with h selected,
    // dragging w adds [h, w].
    for (TGroupButton* b : dragged->group().buttons())
        if (b == dragged || b->selected())
            added.push_back(b->value());
    dragged->group().clearSelection();
    // A drop on an element inserts before it; anywhere else it appends at the end.
    addElements(added, target == nullptr ? -1 : group_.indexOf(target));
}

void TGatherer::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Wrapping depends on the width, so every resize lays the elements out again.
    relayout();
}

// --- rhythm

void TRythmGatherer::takeElementsFromMotive(const TMotive& motive)
{
    const dur_vector row = scheme().rhythmOfMotive(motive);
    replaceElements({row.begin(), row.end()});
}

bool TRythmGatherer::acceptsElement(const TGroupButton& button) const
{
    return dynamic_cast<const TDurationButton*>(&button) != nullptr;
}

std::vector<int> TRythmGatherer::schemeValues() const
{
    return {scheme().durations().begin(), scheme().durations().end()};
}

bool TRythmGatherer::schemeInOrder() const { return scheme().rhythmInOrder(); }

void TRythmGatherer::writeBack()
{
    dur_vector row;
    for (int v : values())
        row.push_back(static_cast<DURATION>(v));
    // The scheme gets the whole row and the mode together every time.
    scheme().setRhythmScheme(row, inOrder());
}

TGroupButton* TRythmGatherer::makeButton(int value)
{
    return new TDurationButton(group(), static_cast<std::int16_t>(value), this);
}

// --- pitch

void TTurnRoundGatherer::takeElementsFromMotive(const TMotive& motive)
{
    turn_vector turns = scheme().turnsOfMotive(motive);
    // The strict analysis fails on some melodies; the lenient one always names turns.
    if (turns.empty())
        for (const TTurnRoundWithDir& t : scheme().turnsWithDirOfMotive(motive))
            turns.push_back(t.turn);
    replaceElements({turns.begin(), turns.end()});
}

bool TTurnRoundGatherer::acceptsElement(const TGroupButton& button) const
{
    return dynamic_cast<const TTurnRoundButton*>(&button) != nullptr;
}

std::vector<int> TTurnRoundGatherer::schemeValues() const
{
    return {scheme().turns().begin(), scheme().turns().end()};
}

bool TTurnRoundGatherer::schemeInOrder() const { return scheme().pitchInOrder(); }

void TTurnRoundGatherer::writeBack()
{
    turn_vector row;
    for (int v : values())
        row.push_back(static_cast<TURN_ROUND>(v));
    scheme().setPitchScheme(row, inOrder());
}

TGroupButton* TTurnRoundGatherer::makeButton(int value)
{
    return new TTurnRoundButton(group(), static_cast<std::uint8_t>(value), this);
}

// --- the delete strip

TDeleter::TDeleter(QWidget* parent) : QWidget(parent)
{
    // WA_OpaquePaintEvent tells Qt not to erase first, so paintEvent has to cover the whole strip.
    setAcceptDrops(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedHeight(STRIP_HEIGHT);
}

void TDeleter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    TResourceFactory::drawSunkenBox(p, FACE_COLOUR, width(), height());
    try {
        const TRect mark = glyph::rect(glyph::DELETE_MARK);
        const int y = (height() - mark.height()) / 2;
        // Marks repeat with GAP between them while a whole mark fits: a width of 100 and a
        // 16-pixel mark give marks at x 3, 22, 41, 60 and 79.
        for (int x = GAP; x + mark.width() <= width() - GAP; x += mark.width() + GAP)
            TResourceFactory::drawGlyphMasked(p, x, y, mark);
    } catch (const TResourceError&) {
        // A plain strip without the atlas.
    }
}

TGatherer* TDeleter::gathererOf(const QDropEvent* event)
{
    auto* element = qobject_cast<TGroupButton*>(dragdata::ownerOf(event));
    if (element == nullptr || element->deleted())
        return nullptr;
    // Only a button whose parent gatherer still holds it counts, so buttons not held by a gatherer
    // are refused.
    auto* gatherer = qobject_cast<TGatherer*>(element->parentWidget());
    return gatherer != nullptr && gatherer->group().contains(element) ? gatherer : nullptr;
}

void TDeleter::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void TDeleter::dragMoveEvent(QDragMoveEvent* event)
{
    if (gathererOf(event) != nullptr)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TDeleter::dropEvent(QDropEvent* event)
{
    TGatherer* gatherer = gathererOf(event);
    if (gatherer == nullptr) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The owner is looked up again; gathererOf has just shown that it is a live element of a
    // gatherer.
    gatherer->removeElement(qobject_cast<TGroupButton*>(dragdata::ownerOf(event)));
}
