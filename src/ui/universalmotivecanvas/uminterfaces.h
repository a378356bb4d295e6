#pragma once
#include <QObject>
#include <QPoint>
#include <Qt>

#include <memory>

#include "scheme/schemetypes.h"
#include "scheme/variantpress.h"

class QPainter;
class TUMotiveCanvas;

// One interaction mode of a motive view: what a press, a move and a release of the mouse do there.
class TUMotiveInterface {
public:
    explicit TUMotiveInterface(TUMotiveCanvas& canvas) : canvas_(canvas) {}
    virtual ~TUMotiveInterface() = default;
    TUMotiveInterface(const TUMotiveInterface&) = delete;
    TUMotiveInterface& operator=(const TUMotiveInterface&) = delete;

    virtual void press(Qt::MouseButton button, QPoint at) = 0;
    virtual void move(Qt::MouseButtons buttons, QPoint at);
    virtual void release(Qt::MouseButton button, QPoint at);
    // The cursor's number (TBaseService::cursor); -1 for the arrow.
    [[nodiscard]] virtual int cursorId() const = 0;
    // The cursor with the pointer at `at` while no button is held.
    [[nodiscard]] virtual int cursorAt(QPoint) const { return cursorId(); }
    // Draws what the mode shows over the music.
    virtual void paint(QPainter&) {}
    // Whether paint() may draw anything now.
    [[nodiscard]] virtual bool paintsOver() const { return false; }
    [[nodiscard]] bool pressed() const { return pressed_; }

protected:
    TUMotiveCanvas& canvas_;
    bool pressed_ = false;
};

// The modes that open the variant window: while the button is held the window offers variants, and the motive
// keeps the one last shown.
class TSGIBaseUMInterface : public TUMotiveInterface {
public:
    TSGIBaseUMInterface(TUMotiveCanvas& canvas, TPressMode mode, int cursorId)
        : TUMotiveInterface(canvas), mode_(mode), cursorId_(cursorId) {}
    ~TSGIBaseUMInterface() override;

    void press(Qt::MouseButton button, QPoint at) override;
    void move(Qt::MouseButtons buttons, QPoint at) override;
    void release(Qt::MouseButton button, QPoint at) override;
    [[nodiscard]] int cursorId() const override { return cursorId_; }
    // The model of the press being held; null between presses.
    [[nodiscard]] TVariantModel* model() const { return press_.model.get(); }

protected:
    // Opens the variant window for a press at `at` (view coordinates); the first note goes in at `noteTime`.
    void openVariants(QPoint at, int noteTime);
    // A chord or note went into the motive while the window is open.
    virtual void variantChosen() {}

private:
    void closeWindow();

    TPressMode mode_;
    int cursorId_;
    TVariantPress press_;
    QMetaObject::Connection changed_;
    bool chosen_ = false;
};

// Cursor numbers of the modes (TBaseService::cursor).
namespace modecursor {
inline constexpr int SELECT = 23;
inline constexpr int PLAY = 25;
inline constexpr int CHORD_AND_NOTE = 26;
inline constexpr int NOTE = 27;
inline constexpr int CHORD = 28;
inline constexpr int CHORD_UNDER_NOTES = 29;
inline constexpr int DELETE = 30;
inline constexpr int LIGHT = 31;
}  // namespace modecursor

// The variant modes differ only in the model a press builds and in their cursor.
template <TPressMode MODE, int CURSOR>
class TVariantModeInterface : public TSGIBaseUMInterface {
public:
    explicit TVariantModeInterface(TUMotiveCanvas& canvas) : TSGIBaseUMInterface(canvas, MODE, CURSOR) {}
};
using TChordAndNoteUMInterface = TVariantModeInterface<TPressMode::CHORD_AND_NOTE, modecursor::CHORD_AND_NOTE>;
using TNewChordUMInterface = TVariantModeInterface<TPressMode::NEW_CHORD, modecursor::CHORD>;
using TChordUMInterface = TVariantModeInterface<TPressMode::CHORD_UNDER_NOTES, modecursor::CHORD_UNDER_NOTES>;
using TNoteUMInterface = TVariantModeInterface<TPressMode::NOTE, modecursor::NOTE>;

// Select notes: a drag from a note selects the notes it passes over; a press on the selection opens the variant
// window, and the notes chosen there take the selected notes' place from the selection's start. A press where no
// note sounds chooses new notes from the start of that free stretch.
class TEditUMInterface : public TSGIBaseUMInterface {
public:
    explicit TEditUMInterface(TUMotiveCanvas& canvas) : TSGIBaseUMInterface(canvas, TPressMode::EDIT, modecursor::SELECT) {}

    void press(Qt::MouseButton button, QPoint at) override;
    void move(Qt::MouseButtons buttons, QPoint at) override;
    void release(Qt::MouseButton button, QPoint at) override;
    // Over the selection, the cursor of choosing notes: a press there chooses new ones.
    [[nodiscard]] int cursorAt(QPoint at) const override;
    // The selected span, lightly shaded over the staff.
    void paint(QPainter& painter) override;
    [[nodiscard]] bool paintsOver() const override;

protected:
    void variantChosen() override;

private:
    void reselect();

    bool selecting_ = false;
    int anchor_ = 0;
    // The edit under way: its first note's time and the end of the notes it replaces.
    int editStart_ = 0;
    int editEnd_ = 0;
};

// Deletes every note whose start the pointer passes while the button is held.
class TDeleteUMInterface : public TUMotiveInterface {
public:
    using TUMotiveInterface::TUMotiveInterface;
    void press(Qt::MouseButton button, QPoint at) override;
    void move(Qt::MouseButtons buttons, QPoint at) override;
    void release(Qt::MouseButton button, QPoint at) override;
    [[nodiscard]] int cursorId() const override;

private:
    void deleteAt(QPoint at);
};

// Places light marks while the button is held; the release generates the motive over them and plays it.
class TLightUMInterface : public TUMotiveInterface {
public:
    using TUMotiveInterface::TUMotiveInterface;
    void press(Qt::MouseButton button, QPoint at) override;
    void move(Qt::MouseButtons buttons, QPoint at) override;
    void release(Qt::MouseButton button, QPoint at) override;
    [[nodiscard]] int cursorId() const override;
    void paint(QPainter& painter) override;
    [[nodiscard]] bool paintsOver() const override { return !lights_.empty(); }
    [[nodiscard]] const light_vector& lights() const { return lights_; }

private:
    void place(QPoint at);
    light_vector lights_;
};

class TPlayUMInterface : public TUMotiveInterface {
public:
    using TUMotiveInterface::TUMotiveInterface;
    void press(Qt::MouseButton button, QPoint at) override;
    [[nodiscard]] int cursorId() const override;
};
