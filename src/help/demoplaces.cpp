/*
 * Turns the text locators of demonstration panel scripts into a widget and a point inside it, by
 * searching the live panels, and scrolls the enclosing scroll areas so that the place is in sight.
 * demoPlace splits the locator on colons and dispatches on its first part and its number of parts.
 * The helpers pick a scheme set by kind, a row tile by element value, the append point of a
 * gatherer, an effect panel by tab, and a motive set by index. Any unparsed number, out-of-range
 * index or null panel gives the empty, invalid place.
 */
#include "demoplaces.h"

#include <QApplication>
#include <QScrollArea>
#include <QStringList>

#include <algorithm>

#include "scheme/schemegenerator.h"
#include "ui/comps/gatherer.h"
#include "ui/fastmenu/fastmenu.h"
#include "ui/motivepanels/commonset.h"
#include "ui/motivepanels/developmentarea.h"
#include "ui/motivepanels/effectpanels.h"
#include "ui/motivepanels/panelchooser.h"
#include "ui/motivepanels/schemepanel.h"
#include "ui/universalmotivecanvas/periodpanel.h"
#include "ui/universalmotivecanvas/umotivecanvas.h"
#include "ui/universalmotivecanvas/umotiveset.h"

namespace {

TDemoPlace centreOf(QWidget* widget)
{
    // A null widget gives the invalid place, so callers can pass lookups straight through.
    return widget == nullptr ? TDemoPlace{} : TDemoPlace{widget, widget->rect().center()};
}

TCommonSet* schemeSet(TDevelopmentArea* area, const QString& kind)
{
    if (area == nullptr || area->schemePanel() == nullptr)
        return nullptr;
    // Only "rhythm" and "pitch" are kinds; any other text gives null, and the locator names
    // nothing.
    if (kind == "rhythm")
        return area->schemePanel()->rythmSet();
    if (kind == "pitch")
        return area->schemePanel()->turnRoundSet();
    return nullptr;
}

TElementDragged* rowTile(TCommonSet& set, int value)
{
    // Only direct children that are visible within the set are considered; the first whose element
    // has the value wins.
    for (auto* tile : set.findChildren<TElementDragged*>(Qt::FindDirectChildrenOnly))
        if (tile->element() != nullptr && tile->element()->value() == value && tile->isVisibleTo(&set))
            return tile;
    return nullptr;
}

// Just after the last element, where a drop appends; the start of the gatherer when it is empty.
TDemoPlace gathererEnd(TGatherer& gatherer)
{
    const auto& buttons = gatherer.group().buttons();
    QRect last;
    // The last visible button in group order marks the end; a default QRect stays null when none
    // is visible.
    for (const TGroupButton* button : buttons)
        if (button->isVisibleTo(&gatherer))
            last = button->geometry();
    if (last.isNull())
        return {&gatherer, QPoint(TGatherer::MARGIN + 12, gatherer.height() / 2)};
    // 10 pixels right of the last tile. If that falls within 4 pixels of the right edge (width
    // 300, last.right 295 gives x 305), it wraps to the row start 12 pixels below the tile, kept 4
    // pixels above the bottom.
    const QPoint after(last.right() + 10, last.center().y());
    if (after.x() < gatherer.width() - 4)
        return {&gatherer, after};
    return {&gatherer, QPoint(TGatherer::MARGIN + 12, std::min(gatherer.height() - 4, last.bottom() + 12))};
}

TEffectMotivePanel* effectPanel(TDevelopmentArea* area, int tab)
{
    if (area == nullptr || tab < 0 || tab >= static_cast<int>(area->tabs()->tabs().size()))
        return nullptr;
    return qobject_cast<TEffectMotivePanel*>(area->tabs()->tabs()[static_cast<std::size_t>(tab)]->panel());
}

TUMotiveSet* motiveSet(TPeriodPanel* period, int index)
{
    if (period == nullptr || index < 0 || index >= static_cast<int>(period->motiveSets().size()))
        return nullptr;
    return period->motiveSets()[static_cast<std::size_t>(index)];
}

}  // namespace

TDemoPlace demoPlace(const QString& locator, TDevelopmentArea* area, TPeriodPanel* period, TFastMenu* fastMenu)
{
    const QStringList parts = locator.split(':');
    const QString& what = parts.front();
    bool ok = true;
    // Reads part i as an integer. A missing or non-numeric part gives 0 and clears `ok` for the
    // rest of the call, so every read number must be checked through `ok` afterwards.
    const auto number = [&](int i) {
        bool read = false;
        const int value = i < parts.size() ? parts[i].toInt(&read) : 0;
        ok = ok && read;
        return value;
    };

    if (what == "tab" && parts.size() == 2) {
        const int tab = number(1);
        if (!ok || area == nullptr || tab < 0 || tab >= static_cast<int>(area->tabs()->tabs().size()))
            return {};
        return centreOf(area->tabs()->tabs()[static_cast<std::size_t>(tab)]);
    }
    if (what == "handle" && parts.size() == 2) {
        TUMotiveSet* set = motiveSet(period, number(1));
        // The handle is the set's first direct TDragged child.
        TDragged* handle = set == nullptr || !ok ? nullptr : set->findChild<TDragged*>(QString(), Qt::FindDirectChildrenOnly);
        return centreOf(handle);
    }
    if (what == "motive" && (parts.size() == 2 || parts.size() == 3)) {
        TUMotiveSet* set = motiveSet(period, number(1));
        // Without P the point is the middle. P outside 0 to 100 gives nothing; motive:2:25 on a
        // 400-pixel canvas gives x = 100.
        const int across = parts.size() == 3 ? number(2) : 50;
        if (set == nullptr || !ok || across < 0 || across > 100)
            return {};
        QWidget* canvas = set->canvas();
        return {canvas, QPoint(canvas->width() * across / 100, canvas->height() / 2)};
    }
    if (what == "modebutton" && parts.size() == 2) {
        // The suffix is taken as text, not parsed; the first visible widget with that object name
        // is used.
        const QString name = "modeButton" + parts[1];
        for (QWidget* widget : QApplication::allWidgets())
            if (widget->objectName() == name && widget->isVisible())
                return centreOf(widget);
        return {};
    }
    if ((what == "slot" || what == "button") && parts.size() == 3) {
        TEffectMotivePanel* panel = effectPanel(area, number(1));
        // Both numbers are read before `ok` is tested, so a bad second number also voids the
        // place.
        const int index = number(2);
        if (panel == nullptr || !ok)
            return {};
        if (what == "button")
            return centreOf(panel->button(index));
        // The slot index is checked against SLOT_COUNT here, while the button index is passed to
        // the panel as it is.
        return index >= 0 && index < SLOT_COUNT ? centreOf(panel->slot(index)->handle()) : TDemoPlace{};
    }
    if (what == "fastmenu" && parts.size() == 2) {
        const int id = number(1);
        return fastMenu == nullptr || !ok ? TDemoPlace{} : centreOf(fastMenu->control(id));
    }
    if (what == "command" && parts.size() == 2) {
        const int id = number(1);
        // isPitchCommand picks the pitch or the rhythm set that holds the command button.
        TCommonSet* set = schemeSet(area, TSchemeGenerator::isPitchCommand(id) ? "pitch" : "rhythm");
        return set == nullptr || !ok ? TDemoPlace{} : centreOf(set->commandButton(id));
    }
    // Every remaining form takes a KIND as its second part.
    if (parts.size() < 2)
        return {};
    TCommonSet* set = schemeSet(area, parts[1]);
    if (set == nullptr)
        return {};
    if (what == "gatherer" && parts.size() == 2)
        return gathererEnd(*set->gatherer());
    if (what == "delete" && parts.size() == 2)
        return centreOf(set->deleter());
    if (what == "contrast" && parts.size() == 2)
        return centreOf(set->contrastDropArea());
    if (what == "mode" && parts.size() == 3) {
        if (parts[2] == "order")
            return centreOf(set->modeChooser()->inOrderButton());
        return parts[2] == "free" ? centreOf(set->modeChooser()->freeButton()) : TDemoPlace{};
    }
    if (what == "element" && parts.size() == 3) {
        const int value = number(2);
        return ok ? centreOf(rowTile(*set, value)) : TDemoPlace{};
    }
    if (what == "gathered" && parts.size() == 3) {
        const int index = number(2);
        const auto& tiles = set->gatherer()->tiles();
        // The index must be in range and its tile visible within the gatherer.
        if (!ok || index < 0 || index >= static_cast<int>(tiles.size()) || !tiles[static_cast<std::size_t>(index)]->isVisibleTo(set->gatherer()))
            return {};
        return centreOf(tiles[static_cast<std::size_t>(index)]);
    }
    return {};
}

void bringIntoView(const TDemoPlace& place)
{
    if (!place.valid())
        return;
    // Every enclosing scroll area is scrolled, not just the nearest, so nested areas all bring the
    // place in sight. The ancestor test skips widgets that are not inside an area's content
    // widget, and the 40 by 30 margins keep room around the point.
    for (QWidget* up = place.widget->parentWidget(); up != nullptr; up = up->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(up);
        if (area == nullptr || area->widget() == nullptr || !area->widget()->isAncestorOf(place.widget))
            continue;
        const QPoint at = place.widget->mapTo(area->widget(), place.local);
        area->ensureVisible(at.x(), at.y(), 40, 30);
    }
}
