/*
 * Gives the variant view an accessible tree in which each candidate cell is a child object placed
 * after the view's own child widgets. A factory, installed once, makes a TVariantViewAccessible
 * for a TVariantView. That interface creates one TCellAccessible per cell number on first request
 * and registers it with Qt. Each cell asks the view for its name, rectangle and current flag every
 * time, so the objects stay correct as candidates change. childIndexOfCell gives the view the
 * child index to use in its focus events.
 */
#include "variantaccessible.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <vector>

#include "variantview.h"

namespace variantaccess {

namespace {

// One cell; it reads its name and place from the view each time, so it stays right while the candidates change,
// and is no longer valid once the view has fewer cells.
class TCellAccessible : public QAccessibleInterface {
public:
    // view_ is a QPointer, so it turns null when the view is destroyed, and every accessor then
    // answers empty or invalid.
    TCellAccessible(TVariantView* view, int cell) : view_(view), cell_(cell) {}

    // A cell is valid while the view exists and has more than cell_ cells; it becomes valid again
    // if the count grows back.
    [[nodiscard]] bool isValid() const override { return view_ != nullptr && cell_ < view_->cellCount(); }
    // The cell has no QObject of its own; it is only a region of the view.
    [[nodiscard]] QObject* object() const override { return nullptr; }
    [[nodiscard]] QWindow* window() const override
    {
        return view_ != nullptr ? view_->window()->windowHandle() : nullptr;
    }
    [[nodiscard]] QAccessibleInterface* parent() const override
    {
        return view_ != nullptr ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
    }
    [[nodiscard]] QAccessibleInterface* child(int) const override { return nullptr; }
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    [[nodiscard]] QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    [[nodiscard]] QAccessibleInterface* focusChild() const override { return nullptr; }
    [[nodiscard]] QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? view_->cellInfo(cell_).name : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    [[nodiscard]] QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = view_->cellInfo(cell_).rect;
        // cellInfo gives view coordinates; only the top-left corner is mapped to the screen, and
        // the size is kept.
        return {view_->mapToGlobal(r.topLeft()), r.size()};
    }
    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::Cell; }
    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.selectable = true;
        state.focusable = true;
        const bool current = view_->cellInfo(cell_).current;
        state.selected = current;
        // The view's current cell is reported as both selected and focused.
        state.focused = current;
        state.invisible = !view_->isVisible();
        return state;
    }
    [[nodiscard]] int cell() const { return cell_; }
    [[nodiscard]] const TVariantView* view() const { return view_.data(); }

private:
    QPointer<TVariantView> view_;
    int cell_;
};

// The view: its child widgets (the named halves), then one child per cell.
class TVariantViewAccessible : public QAccessibleWidget {
public:
    explicit TVariantViewAccessible(TVariantView* view) : QAccessibleWidget(view, QAccessible::Pane) {}
    ~TVariantViewAccessible() override
    {
        // Registered interfaces belong to QAccessible, so they are removed by id when the view's
        // interface goes.
        for (QAccessible::Id id : cells_)
            QAccessible::deleteAccessibleInterface(id);
    }

    [[nodiscard]] int childCount() const override { return widgets() + view()->cellCount(); }
    [[nodiscard]] QAccessibleInterface* child(int index) const override
    {
        if (index < widgets())
            return QAccessibleWidget::child(index);
        const int cell = index - widgets();
        if (cell < 0 || cell >= view()->cellCount())
            return nullptr;
        // One interface per cell number, made when first asked for and kept with the view's.
        while (static_cast<int>(cells_.size()) <= cell) {
            auto* made = new TCellAccessible(view(), static_cast<int>(cells_.size()));
            cells_.push_back(QAccessible::registerAccessibleInterface(made));
        }
        return QAccessible::accessibleInterface(cells_[static_cast<std::size_t>(cell)]);
    }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override
    {
        // A cell belongs here only if it refers to this view and is still valid; its index is the
        // widget count plus its cell number.
        if (const auto* cell = dynamic_cast<const TCellAccessible*>(child))
            return cell->view() == view() && cell->isValid() ? widgets() + cell->cell() : -1;
        return QAccessibleWidget::indexOfChild(child);
    }
    [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override
    {
        // Qt passes screen coordinates; the cell rectangles are in view coordinates.
        const QPoint at = view()->mapFromGlobal(QPoint(x, y));
        // The innermost cell first: arrangements and notes lie apart from the candidates, so any hit is the one.
        for (int i = view()->cellCount() - 1; i >= 0; --i)
            if (view()->cellInfo(i).rect.contains(at))
                return child(widgets() + i);
        return QAccessibleWidget::childAt(x, y);
    }

private:
    [[nodiscard]] TVariantView* view() const { return static_cast<TVariantView*>(widget()); }
    // The base class counts only real child widgets, which come before the cells.
    [[nodiscard]] int widgets() const { return QAccessibleWidget::childCount(); }

    mutable std::vector<QAccessible::Id> cells_;
};

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    // Qt passes the class name; for any other class the default interface is used.
    if (className == QLatin1String("TVariantView") && object != nullptr && object->isWidgetType())
        return new TVariantViewAccessible(static_cast<TVariantView*>(object));
    return nullptr;
}

}  // namespace

void install()
{
    // A static local is initialised once, so installFactory runs once per program however many
    // views are made.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

int childIndexOfCell(const TVariantView* view, int cell)
{
    QAccessibleInterface* self = QAccessible::queryAccessibleInterface(const_cast<TVariantView*>(view));
    // The interface reports widgets plus cells, so subtracting the cell count leaves the widgets;
    // with no interface the offset is 0.
    const int widgets = self != nullptr ? self->childCount() - view->cellCount() : 0;
    return widgets + cell;
}

}  // namespace variantaccess
