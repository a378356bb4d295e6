#include "uminterfaces.h"

#include <QPainter>

#include <algorithm>

#include "scheme/canvasedits.h"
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
    if (pressed_) {
        QObject::disconnect(changed_);
        canvas_.service().variantWindow().abandon();
    }
}

void TSGIBaseUMInterface::press(Qt::MouseButton button, QPoint at)
{
    if (button != Qt::LeftButton || pressed_)
        return;
    TBaseService& service = canvas_.service();
    service.stopPlayback();
    canvas_.clearSelection();
    pressed_ = true;
    canvas_.beginEdit();
    TMotive& motive = canvas_.motive();
    const int time = canvas::timeAtX(motive, at.x());
    if (!isNoteMode(mode_))
        canvas::dropChordsFrom(motive, time);
    press_ = setUpPress(motive, service.predecessorOf(motive), mode_, service.scheme().chords());
    TVariantModel& model = *press_.model;
    const int half = model.offersNotes() ? TVariantView::NOTE_HALF : TVariantView::CHORD_HALF;
    // Chords follow one another from the measure pressed; notes from the last one (in place when editing).
    model.setScroll(std::max(model.leadIn(), measureStartOf(time, motive.measure().length())));
    const int noteTime = mode_ == TPressMode::EDIT ? time : canvas::nextNoteTime(motive);
    TWMelvane& window = service.variantWindow();
    chosen_ = false;
    changed_ = QObject::connect(window.view(), &TVariantView::modelChanged, &canvas_, [this] {
        chosen_ = true;
        canvas_.update();
    });
    window.open(canvas_.mapToGlobal(at), model, press_.chordModel.get(), noteTime, half);
    canvas_.update();
}

void TSGIBaseUMInterface::move(Qt::MouseButtons, QPoint at)
{
    if (pressed_)
        canvas_.service().variantWindow().pointerAt(canvas_.mapToGlobal(at));
}

void TSGIBaseUMInterface::release(Qt::MouseButton, QPoint)
{
    if (!pressed_)
        return;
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

// --- delete

void TDeleteUMInterface::press(Qt::MouseButton button, QPoint at)
{
    if (button != Qt::LeftButton)
        return;
    canvas_.service().stopPlayback();
    canvas_.clearSelection();
    pressed_ = true;
    canvas_.beginEdit();
    deleteAt(at);
}

void TDeleteUMInterface::move(Qt::MouseButtons, QPoint at)
{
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
    if (canvas::deleteNoteAt(canvas_.motive(), canvas::timeAtX(canvas_.motive(), at.x())))
        canvas_.update();
}

// --- generate

void TLightUMInterface::press(Qt::MouseButton button, QPoint at)
{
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
    if (row == canvas::NO_ROW)
        return;
    canvas::placeLight(lights_, canvas::timeAtX(canvas_.motive(), at.x()), row);
    canvas_.update();
}

// --- play

void TPlayUMInterface::press(Qt::MouseButton button, QPoint)
{
    if (button == Qt::LeftButton)
        canvas_.play();
}

int TPlayUMInterface::cursorId() const
{
    return modecursor::PLAY;
}
