#pragma once
// The places of the windows that a demonstration's panel script names. A place is looked up in the live widgets
// when the step runs, so a script stays right however the panels are laid out.
//
//   tab:T               the development tab T (tab order: scheme, contrast, sequence up, ...)
//   element:KIND:V      the drag tile of the element of value V in the element row (KIND rhythm or pitch)
//   gathered:KIND:I     the drag tile of element I of the gatherer
//   gatherer:KIND       the gatherer, just after its last element
//   delete:KIND         the delete strip under the gatherer
//   mode:KIND:order|free  the scheme mode buttons
//   command:ID          a scheme command button (rhythm ids first, then pitch)
//   contrast:KIND       where a motive becomes the motive for contrast
//   handle:N, motive:N  the drag handle and the motive view of motive set N of the period view
//   motive:N:P          the motive view at P percent of its width, halfway down
//   modebutton:I        the interaction mode button I of the period view
//   slot:T:S            the drag handle of variant slot S of the panel of tab T
//   button:T:ID         a button of the panel of tab T (play, more, play all)
//   fastmenu:ID         a control of the fast menu (scheme commands, then its own buttons); the run shows the menu
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

class TDevelopmentArea;
class TFastMenu;
class TPeriodPanel;

struct TDemoPlace {
    QPointer<QWidget> widget;
    // Where in the widget the pointer goes, presses or drops.
    QPoint local;
    [[nodiscard]] bool valid() const { return widget != nullptr; }
    [[nodiscard]] QPoint onScreen() const { return widget->mapToGlobal(local); }
};

// The place a locator names; invalid when it names nothing (a wrong locator or a panel that is not there).
[[nodiscard]] TDemoPlace demoPlace(const QString& locator, TDevelopmentArea* area, TPeriodPanel* period,
                                   TFastMenu* fastMenu = nullptr);
// Scrolls every scroll area around the place so that it is in sight.
void bringIntoView(const TDemoPlace& place);
