/*
 * Implements the mouse behaviour of each interaction mode of a motive view; the canvas hands every
 * press, move and release to the current mode. The modes that change the motive do it inside the
 * canvas's edit bracket: beginEdit, then finishEdit or cancelEdit. The variant modes share one
 * path. A press stops playback, opens an edit, builds a press model and opens the shared variant
 * window; moves steer the window; the release closes it and keeps the edit only if the window
 * reported a choice. The select mode adds drag selection in front of that path, delete removes
 * notes during one edit, and light collects marks and generates over them on release.
 */
#include "uminterfaces.h"

#include <QPainter>

#include <algorithm>

#include "scheme/canvasedits.h"
#include "scheme/noteselection.h"
#include "scheme/scheme.h"
#include "ui/services.h"
#include "ui/variantviewcomp/variantview.h"
#include "ui/variantviewcomp/wmelvane.h"
#include "umotivecanvas.h"

void TUMotiveInterface::move(Qt::MouseButtons, QPoint) {}

void TUMotiveInterface::release(Qt::MouseButton, QPoint)
{
    pressed_ = false;
}

// --- the variant modes

TSGIBaseUMInterface::~TSGIBaseUMInterface()
{
    // The view goes (the period was rebuilt under a held button): the window lets go of its models unadopted.
    if (press_.model) {
        // Disconnecting first keeps the window's modelChanged from reaching the lambda, which
        // captures this interface.
        QObject::disconnect(changed_);
        canvas_.service().variantWindow().abandon();
    }
}

void TSGIBaseUMInterface::press(Qt::MouseButton button, QPoint at)
{
    // A second press while one is held is ignored, so only one window and one edit are ever open
    // from this mode.
    if (button != Qt::LeftButton || pressed_)
        return;
    canvas_.clearSelection();
    // Notes follow the last one.
    openVariants(at, canvas::nextNoteTime(canvas_.motive()));
}

void TSGIBaseUMInterface::openVariants(QPoint at, int noteTime)
{
    TBaseService& service = canvas_.service();
    // The snapshot taken by beginEdit comes before dropChordsFrom, so a cancelled press also
    // brings back the chords dropped here.
    service.stopPlayback();
    pressed_ = true;
    canvas_.beginEdit();
    TMotive& motive = canvas_.motive();
    const int time = canvas::timeAtX(motive, at.x());
    // Outside the note modes, the chords from the pressed time on are dropped before the model is
    // built.
    if (!isNoteMode(mode_))
        canvas::dropChordsFrom(motive, time);
    press_ = setUpPress(motive, service.predecessorOf(motive), mode_, service.scheme().chords());
    TVariantModel& model = *press_.model;
    const int half = model.offersNotes() ? TVariantView::NOTE_HALF : TVariantView::CHORD_HALF;
    // Chords follow one another from the measure pressed.
    const int scroll = std::max(model.leadIn(), measureStartOf(time, motive.measure().length()));
    model.setScroll(scroll);
    // The chord model gets the same scroll so both stay lined up.
    if (press_.chordModel)
        press_.chordModel->setScroll(scroll);
    TWMelvane& window = service.variantWindow();
    // chosen_ is reset on each press and set only by the window's modelChanged; it decides in
    // release whether the edit is kept.
    chosen_ = false;
    changed_ = QObject::connect(window.view(), &TVariantView::modelChanged, &canvas_, [this] {
        chosen_ = true;
        variantChosen();
        canvas_.update();
    });
    // screenPoint gives the handed-on screen point when the press came from elsewhere.
    window.open(canvas_.screenPoint(at), model, press_.chordModel.get(), noteTime, half);
    canvas_.update();
}

void TSGIBaseUMInterface::move(Qt::MouseButtons, QPoint at)
{
    if (pressed_)
        canvas_.service().variantWindow().pointerAt(canvas_.screenPoint(at));
}

void TSGIBaseUMInterface::release(Qt::MouseButton, QPoint)
{
    if (!pressed_)
        return;
    // closeWindow runs before press_ is cleared, because closing adopts the shown variant through
    // the model. Its disconnect comes after closeVariants, so a change made while closing still
    // counts as chosen. Clearing press_ also keeps the destructor from abandoning the window.
    pressed_ = false;
    closeWindow();
    press_ = {};
    // A press that chose nothing leaves the motive as it was (the chords it set up for the window included).
    if (chosen_)
        canvas_.finishEdit("choose variant");
    else
        canvas_.cancelEdit();
}

void TSGIBaseUMInterface::closeWindow()
{
    // Closing adopts what is shown, which may still change the motive.
    canvas_.service().variantWindow().closeVariants();
    QObject::disconnect(changed_);
}

// --- select notes

void TEditUMInterface::press(Qt::MouseButton button, QPoint at)
{
    if (button != Qt::LeftButton || pressed_)
        return;
    TMotive& motive = canvas_.motive();
    const int time = canvas::timeAtX(motive, at.x());
    const std::set<int> selection = canvas::validSelection(motive, canvas_.selectedNotes());
    const canvas::TSelectPress what = canvas::selectPressAt(motive, selection, time);
    switch (what.kind) {
    // A press off the selection and on a note starts a drag selection; it opens neither window nor
    // edit.
    case canvas::TSelectPress::SELECT:
        selecting_ = true;
        pressed_ = true;
        anchor_ = time;
        canvas_.setSelection(canvas::notesBetween(motive, time, time));
        return;
    case canvas::TSelectPress::EDIT_SELECTION:
        // The edit replaces from the pressed note's time to the end of the current selection.
        editStart_ = what.noteTime;
        editEnd_ = canvas::spanOf(motive, selection).end;
        break;
    case canvas::TSelectPress::NEW_NOTES:
        // An empty edit at the free stretch's start; variantChosen widens it as notes go in.
        canvas_.clearSelection();
        editStart_ = editEnd_ = what.noteTime;
        break;
    }
    openVariants(at, what.noteTime);
}

void TEditUMInterface::move(Qt::MouseButtons buttons, QPoint at)
{
    // Outside a drag selection the move steers the variant window.
    if (!selecting_) {
        TSGIBaseUMInterface::move(buttons, at);
        return;
    }
    const TMotive& motive = canvas_.motive();
    canvas_.setSelection(canvas::notesBetween(motive, anchor_, canvas::timeAtX(motive, at.x())));
}

void TEditUMInterface::release(Qt::MouseButton button, QPoint at)
{
    if (!pressed_)
        return;
    if (!selecting_) {
        TSGIBaseUMInterface::release(button, at);
        // After the window closed and its choice was adopted, the selection shows the notes now
        // starting inside the edit's span.
        reselect();
        return;
    }
    selecting_ = false;
    pressed_ = false;
}

int TEditUMInterface::cursorAt(QPoint at) const
{
    const TMotive& motive = canvas_.motive();
    const bool onSelection = canvas::spanOf(motive, canvas_.selectedNotes()).contains(canvas::timeAtX(motive, at.x()));
    return onSelection ? modecursor::NOTE : modecursor::SELECT;
}

void TEditUMInterface::variantChosen()
{
    // The notes being chosen run on from the edit's start as far as the slot under way.
    editEnd_ = std::max(editEnd_, canvas_.service().variantWindow().view()->noteTime() + 1);
    reselect();
}

void TEditUMInterface::reselect()
{
    canvas_.setSelection(canvas::notesStartingIn(canvas_.motive(), editStart_, editEnd_));
}

void TEditUMInterface::paint(QPainter& painter)
{
    const TMotive& motive = canvas_.motive();
    const canvas::TNoteSpan span = canvas::spanOf(motive, canvas_.selectedNotes());
    if (span.empty())
        return;
    // From just before the first selected head to just before the head that would follow the last note.
    const int left = canvas::xAtTime(motive, span.start) - 8;
    // The shaded box stops above the chord strip at the bottom.
    const int right = canvas::xAtTime(motive, span.end) - 8;
    painter.fillRect(QRect(left, 0, right - left, canvas_.height() - canvas::CHORD_STRIP), QColor(192, 160, 255, 60));
}

bool TEditUMInterface::paintsOver() const
{
    return !canvas_.selectedNotes().empty();
}

// --- delete

void TDeleteUMInterface::press(Qt::MouseButton button, QPoint at)
{
    if (button != Qt::LeftButton)
        return;
    // One edit spans the whole drag, so every note deleted in it becomes a single history step.
    canvas_.service().stopPlayback();
    canvas_.clearSelection();
    pressed_ = true;
    canvas_.beginEdit();
    deleteAt(at);
}

void TDeleteUMInterface::move(Qt::MouseButtons, QPoint at)
{
    // The canvas sends moves only while pressed_ is set, so this runs only during a drag.
    deleteAt(at);
}

void TDeleteUMInterface::release(Qt::MouseButton, QPoint)
{
    pressed_ = false;
    canvas_.finishEdit("delete notes step");
}

int TDeleteUMInterface::cursorId() const
{
    return modecursor::DELETE;
}

void TDeleteUMInterface::deleteAt(QPoint at)
{
    // Repaints only when a note was actually removed.
    if (canvas::deleteNoteAt(canvas_.motive(), canvas::timeAtX(canvas_.motive(), at.x())))
        canvas_.update();
}

// --- generate

void TLightUMInterface::press(Qt::MouseButton button, QPoint at)
{
    // A press outside the note rows leaves pressed_ false, so the canvas sends neither moves nor a
    // release.
    if (button != Qt::LeftButton || canvas::rowAtY(at.y(), canvas_.height()) == canvas::NO_ROW)
        return;
    canvas_.service().stopPlayback();
    canvas_.clearSelection();
    pressed_ = true;
    lights_.clear();
    place(at);
}

void TLightUMInterface::move(Qt::MouseButtons, QPoint at)
{
    place(at);
}

void TLightUMInterface::release(Qt::MouseButton, QPoint)
{
    pressed_ = false;
    TBaseService& service = canvas_.service();
    TMotive& motive = canvas_.motive();
    // The edit opens only at release, so drawing the lights changes nothing in the motive; the
    // lights are cleared before finishEdit repaints, so they no longer show.
    canvas_.beginEdit();
    canvas::generateOverLights(service.scheme(), motive, lights_, service.predecessorOf(motive));
    lights_.clear();
    canvas_.finishEdit("generate motive step");
    canvas_.play();
}

int TLightUMInterface::cursorId() const
{
    return modecursor::LIGHT;
}

void TLightUMInterface::paint(QPainter& painter)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(200, 150, 0));
    painter.setBrush(QColor(255, 220, 80, 170));
    for (const TLight& light : lights_)
        painter.drawEllipse(QPoint(canvas::xAtTime(canvas_.motive(), light.time), canvas::yAtRow(light.pitch)), 5, 5);
    painter.restore();
}

void TLightUMInterface::place(QPoint at)
{
    const int row = canvas::rowAtY(at.y(), canvas_.height());
    // During a drag, points outside the rows add no light.
    if (row == canvas::NO_ROW)
        return;
    canvas::placeLight(lights_, canvas::timeAtX(canvas_.motive(), at.x()), row);
    canvas_.update();
}

// --- play

void TPlayUMInterface::press(Qt::MouseButton button, QPoint)
{
    // pressed_ stays false, so no move or release reaches this mode.
    if (button == Qt::LeftButton)
        canvas_.play();
}

int TPlayUMInterface::cursorId() const
{
    return modecursor::PLAY;
}
