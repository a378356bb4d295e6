/*
 * Carries out a demonstration's actions on the user-interface thread. THiddenPanel turns target
 * codes into synthetic presses and releases on canvases. TDemoSession keeps the user's document
 * and schemes aside, copies the demonstration's document to a working file, moves a real or drawn
 * pointer, and resolves locators through demoPlace to click, press, drag and drop by sending
 * synthetic events. A scripted drag is pickUp then dropOn, and a held press is pressOn, moveHeld,
 * then releaseHeld. finish, also run by the destructor, restores what was kept aside and deletes
 * the session's windows, once.
 */
#include "demosession.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>

#include "drawnpointer.h"
#include "helpfolders.h"
#include "helpform.h"
#include "scheme/scheme.h"
#include "ui/fastmenu/fastmenu.h"
#include "ui/motivepanels/developmentarea.h"
#include "ui/comps/dragsupport.h"
#include "ui/universalmotivecanvas/umotiveset.h"
#include "ui/messagebundleunit/messagebundle.h"
#include "ui/variantviewcomp/variantview.h"
#include "ui/variantviewcomp/wmelvane.h"

THiddenPanel::THiddenPanel(std::function<QWidget*(int target)> canvas, QWidget* parent)
    : QWidget(parent), canvas_(std::move(canvas))
{
    setObjectName("demoPanel");
    // A 4 by 4 widget just off the parent's top-left corner: out of sight, yet still a widget in
    // the window.
    setGeometry(-5, -5, 4, 4);
}

bool THiddenPanel::deliver(int code, bool press)
{
    // The high byte picks the canvas and the low byte the button: 2 means right, any other value
    // left. For example, (48 << 8) | 2 asks canvas 48 for a right press.
    QWidget* canvas = canvas_ ? canvas_((code >> 8) & 0xFF) : nullptr;
    if (canvas == nullptr)
        return false;
    deliverTo(canvas, canvas->rect().center(), press, (code & 0xFF) == 2 ? Qt::RightButton : Qt::LeftButton);
    return true;
}

void THiddenPanel::deliverTo(QWidget* widget, QPoint local, bool press, Qt::MouseButton button)
{
    const QPointF at(local);
    // On a press the button is also in the held-buttons state; on a release no button is.
    QMouseEvent event(press ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, at, widget->mapToGlobal(at),
                      button, press ? button : Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers synchronously to the widget without moving the real pointer.
    QApplication::sendEvent(widget, &event);
}

namespace {
// Read only when a session is constructed, so it must be set before a demonstration starts.
bool forcedDrawnPointer = false;
}  // namespace

void TDemoSession::forceDrawnPointer(bool force)
{
    forcedDrawnPointer = force;
}

TDemoSession::TDemoSession(const TMessageBundle& bundle, TDocument& document, TDemoDesk desk, QWidget* window)
    : bundle_(bundle), document_(document), desk_(std::move(desk)),
      userDocument_(document.snapshot()), helpForm_(new THelpForm(bundle, window)),
      hiddenPanel_(new THiddenPanel(desk_.canvas, window)), overlay_(new TDrawnPointer(window))
{
    // Wayland lets no program move the pointer; elsewhere the first move tells (see setPointer).
    drawn_ = forcedDrawnPointer || QGuiApplication::platformName() == "wayland";
    // A pointer drawn from the start needs no check; otherwise the first setPointer makes it.
    pointerChecked_ = drawn_;
    // The drawn pointer starts where the real one is.
    drawnAt_ = QCursor::pos();
    overlay_->setAccessibleName(helpText(bundle_, "demo pointer", "Demonstration pointer"));
    hiddenPanel_->setAccessibleName(helpText(bundle_, "demo input", "Demonstration input"));
    overlay_->setArrowShown(drawn_);
    overlay_->moveTip(drawnAt_);
    // Only schemes captured here are restored by finish.
    if (desk_.scheme != nullptr) {
        const TScheme& scheme = *desk_.scheme;
        userSchemes_ = TSchemes{scheme.durations(), scheme.rhythmInOrder(), scheme.turns(), scheme.pitchInOrder(),
                                scheme.rhythmContrastMotive(), scheme.pitchContrastMotive()};
    }
    // At the right, just above the development area: clear of the first motives (where the variant window opens)
    // and of the panels the demonstrations work in.
    if (window != nullptr) {
        QWidget* area = desk_.developmentArea ? desk_.developmentArea() : nullptr;
        // The help form's bottom goes 4 pixels above the development area's top, or 30 pixels
        // above the window's bottom without an area, with its top kept at 0 or below. An area at y
        // = 500 and a form 200 high put the form's top at 296.
        const int bottom = area != nullptr ? area->mapTo(window, QPoint(0, 0)).y() - 4 : window->height() - 30;
        helpForm_->move(window->mapToGlobal(QPoint(window->width() - helpForm_->width() - 8,
                                                   std::max(0, bottom - helpForm_->height()))));
    }
    helpForm_->show();
}

TDemoSession::~TDemoSession()
{
    finish();
}

void TDemoSession::showPage(const QString& name)
{
    if (helpForm_ != nullptr)
        helpForm_->showPage(name);
}

bool TDemoSession::openDocument(const QString& name)
{
    const QString source = helpFile("dynamichelp", name + ".ptt");
    const QString folder = helpStateFolder();
    if (!QFile::exists(source) || !QDir().mkpath(folder))
        return false;
    workingFile_ = QDir(folder).filePath("temp.ptt");
    // QFile::copy does not overwrite an existing file, so a working file left from an earlier run
    // is removed first.
    QFile::remove(workingFile_);
    if (!QFile::copy(source, workingFile_))
        return false;
    // The copy of a read-only resource is read-only too; the working file is the demonstration's to change.
    QFile::setPermissions(workingFile_, QFile::permissions(workingFile_) | QFileDevice::WriteOwner);
    return desk_.openDocument(workingFile_);
}

bool TDemoSession::cancelled() const
{
    // A help form already deleted counts as cancelled.
    return helpForm_ == nullptr || helpForm_->cancelled();
}

QWidget* TDemoSession::variantView() const
{
    for (QWidget* widget : QApplication::allWidgets())
        if (qobject_cast<TVariantView*>(widget) != nullptr && widget->isVisible())
            return widget;
    return nullptr;
}

QWidget* TDemoSession::canvas(int target) const
{
    // Only the high byte reaches the desk, so the button bits of `target` do not change the
    // canvas.
    return desk_.canvas ? desk_.canvas((target >> 8) & 0xFF) : nullptr;
}

QPoint TDemoSession::viewOrigin(int target) const
{
    // An open variant view takes precedence over the canvas; with neither, the origin is (0, 0).
    if (QWidget* view = variantView())
        return view->mapToGlobal(QPoint(0, 0));
    if (QWidget* pressed = canvas(target))
        return pressed->mapToGlobal(QPoint(0, 0));
    return {};
}

QPoint TDemoSession::pressPoint(int target) const
{
    QWidget* pressed = canvas(target);
    return pressed != nullptr ? pressed->mapToGlobal(pressed->rect().center()) : QCursor::pos();
}

void TDemoSession::chooseMode(int index)
{
    const QString name = QString("modeButton%1").arg(index);
    // Every button with that object name is clicked, visible or not.
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* button = qobject_cast<QAbstractButton*>(widget); button != nullptr && button->objectName() == name)
            button->click();
}

void TDemoSession::setPointer(QPoint screen)
{
    if (!drawn_) {
        // The check runs once. If the first move to (100, 100) leaves the pointer at (5, 5), the
        // pointer is drawn from then on; later moves are trusted.
        QCursor::setPos(screen);
        // A platform that ignores the request leaves the pointer where it was: from then on it is drawn.
        if (!pointerChecked_ && QCursor::pos() != screen) {
            drawn_ = true;
            if (overlay_ != nullptr)
                overlay_->setArrowShown(true);
        }
        pointerChecked_ = true;
    }
    // Kept in both modes, since releaseHeld and pickUp use the last position set.
    drawnAt_ = screen;
    if (overlay_ != nullptr)
        overlay_->moveTip(screen);
}

QPoint TDemoSession::pointer() const
{
    return drawn_ ? drawnAt_ : QCursor::pos();
}

void TDemoSession::movePointer(QPoint screen, int target)
{
    setPointer(screen);
    if (QWidget* pressed = canvas(target)) {
        const QPointF local = pressed->mapFromGlobal(QPointF(screen));
        // The move carries the left button as held, as a drag would, and is sent only when
        // `target` names a canvas.
        QMouseEvent move(QEvent::MouseMove, local, QPointF(screen), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pressed, &move);
    }
}

bool TDemoSession::press(int target, bool down)
{
    if (overlay_ != nullptr)
        overlay_->setPressed(down);
    // The overlay shows the press even when the code names no canvas; false is returned then.
    return hiddenPanel_ != nullptr && hiddenPanel_->deliver(target, down);
}

TDemoPlace TDemoSession::placeOf(const QString& locator) const
{
    // Each desk provider is optional; a missing one gives a null panel, and demoPlace then finds
    // nothing in it.
    return demoPlace(locator, desk_.developmentArea ? desk_.developmentArea() : nullptr,
                     desk_.periodPanel ? desk_.periodPanel() : nullptr, desk_.fastMenu ? desk_.fastMenu() : nullptr);
}

std::optional<QPoint> TDemoSession::place(const QString& locator)
{
    const TDemoPlace found = placeOf(locator);
    if (!found.valid())
        return std::nullopt;
    // A control of the fast menu: the menu comes up for the rest of the run, as the user would open it.
    if (QWidget* window = found.widget->window(); window != nullptr && desk_.fastMenu &&
                                                  window == static_cast<QWidget*>(desk_.fastMenu()) &&
                                                  !window->isVisible()) {
        window->show();
        window->raise();
        // Remembered so that finish hides the menu this run opened, and only that one.
        shownFastMenu_ = window;
    }
    // Scrolled before mapping to the screen, because scrolling moves the widget.
    bringIntoView(found);
    return found.onScreen();
}

bool TDemoSession::click(const QString& locator)
{
    const TDemoPlace found = placeOf(locator);
    if (!found.valid())
        return false;
    if (overlay_ != nullptr)
        overlay_->setPressed(true);
    THiddenPanel::deliverTo(found.widget, found.local, true);
    // The press may have removed the control (a tab rebuilding its panel).
    if (found.widget != nullptr)
        THiddenPanel::deliverTo(found.widget, found.local, false);
    if (overlay_ != nullptr)
        overlay_->setPressed(false);
    return true;
}

bool TDemoSession::pickUp(const QString& locator)
{
    const TDemoPlace found = placeOf(locator);
    // qobject_cast of a null widget is null, so an invalid place and a place that is not a handle
    // both give false.
    auto* handle = qobject_cast<TDragged*>(found.widget.data());
    if (handle == nullptr)
        return false;
    // carried_ owns the mime data and drag_ refers to it, so drag_ is always reset before
    // carried_.
    carried_.reset(handle->makeMimeData());
    drag_ = std::make_unique<dragdata::TScriptedDrag>(handle, carried_.get());
    if (overlay_ != nullptr) {
        overlay_->setPressed(true);
        overlay_->setCarried(handle->dragPixmap());
        overlay_->moveTip(drawnAt_);
    }
    return true;
}

bool TDemoSession::dropOn(const QString& locator)
{
    TDemoPlace found = placeOf(locator);
    // As a real drop: the first widget from the one under the pointer outwards that takes drops.
    while (found.valid() && !found.widget->acceptDrops() && !found.widget->isWindow()) {
        // The point is carried into each parent's coordinates so that it stays over the same spot.
        found.local = found.widget->mapToParent(found.local);
        found.widget = found.widget->parentWidget();
    }
    bool taken = false;
    // Needs an earlier pickUp; without one nothing is dropped and false is returned.
    if (found.valid() && found.widget->acceptDrops() && carried_ != nullptr && drag_ != nullptr) {
        const QPointF at(found.local);
        QDragEnterEvent enter(found.local, Qt::CopyAction | Qt::MoveAction, carried_.get(), Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(found.widget, &enter);
        // The enter handler may have deleted the widget, which the QPointer then shows as null.
        if (enter.isAccepted() && found.widget != nullptr) {
            QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, carried_.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(found.widget, &drop);
            taken = drop.isAccepted();
        }
    }
    // The drag state is cleared whether or not the drop was taken, so each pickUp serves one drop.
    drag_.reset();
    carried_.reset();
    if (overlay_ != nullptr) {
        overlay_->setPressed(false);
        overlay_->setCarried({});
    }
    return taken;
}

bool TDemoSession::pressOn(const QString& locator)
{
    const TDemoPlace found = placeOf(locator);
    if (!found.valid())
        return false;
    // A QPointer: if the pressed widget goes away, moveHeld and releaseHeld only move the pointer.
    held_ = found.widget;
    if (overlay_ != nullptr)
        overlay_->setPressed(true);
    THiddenPanel::deliverTo(found.widget, found.local, true);
    return true;
}

void TDemoSession::moveHeld(QPoint screen)
{
    setPointer(screen);
    if (held_ == nullptr)
        return;
    const QPointF local = held_->mapFromGlobal(QPointF(screen));
    QMouseEvent move(QEvent::MouseMove, local, QPointF(screen), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(held_, &move);
}

void TDemoSession::releaseHeld()
{
    if (held_ != nullptr)
        THiddenPanel::deliverTo(held_, held_->mapFromGlobal(drawnAt_), false);
    held_ = nullptr;
    if (overlay_ != nullptr)
        overlay_->setPressed(false);
}

void TDemoSession::showError()
{
    if (desk_.error)
        desk_.error(helpText(bundle_, "error", "Error"),
                    helpText(bundle_, "dynamic help error",
                             "There was an error. To execute given demonstration script it is impossible"));
}

void TDemoSession::finish()
{
    // finish can be called directly and again from the destructor; the second call does nothing.
    if (finished_)
        return;
    finished_ = true;
    // Every visible TWMelvane is abandoned before the user's document is put back.
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* window = qobject_cast<TWMelvane*>(widget); window != nullptr && window->isVisible())
            window->abandon();
    drag_.reset();
    carried_.reset();
    releaseHeld();
    if (shownFastMenu_ != nullptr)
        shownFastMenu_->hide();
    // Restores the snapshot taken in the constructor.
    document_.putBack(userDocument_);
    if (userSchemes_ && desk_.scheme != nullptr) {
        TScheme& scheme = *desk_.scheme;
        scheme.setRhythmScheme(userSchemes_->durations, userSchemes_->rhythmInOrder);
        scheme.setPitchScheme(userSchemes_->turns, userSchemes_->pitchInOrder);
        scheme.setRhythmContrastMotive(userSchemes_->rhythmContrast);
        scheme.setPitchContrastMotive(userSchemes_->pitchContrast);
    }
    if (!workingFile_.isEmpty())
        QFile::remove(workingFile_);
    // The windows are tracked by QPointer, so any already deleted are null here, and deleting null
    // does nothing.
    delete helpForm_;
    delete hiddenPanel_;
    delete overlay_;
    // Emitted once per session, after everything has been given back.
    emit finished();
}
