#pragma once
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/motives.h"
#include "model/notationlayout.h"
#include "ui/comps/motivepicture.h"

class TBaseService;
class TUMotiveCanvas;
class TUMotiveInterface;

// Told when a motive view edits its motive.
class TUMotiveCanvasListener {
public:
    virtual ~TUMotiveCanvasListener() = default;
    // A press starts an edit (the motive may change from now until the release).
    virtual void editingStarted(TUMotiveCanvas&) {}
    // The notes or chords changed; for a motive of the period the change is already an undo step.
    virtual void motiveEdited(TUMotiveCanvas& canvas) = 0;
};

// A motive drawn on a grand staff. The notation area is on top; the lowest 27 pixels hold the chords.
// While its motive plays, the sounding note is marked; the marks are the view's own, never the model's.
class TUMotiveCanvas : public QWidget {
    Q_OBJECT
public:
    static constexpr int VIEW_HEIGHT = 180;
    static constexpr int CHORD_STRIP = 27;
    static constexpr int FIRST_MODE = 1;
    // Modes 0..6: chords and notes, select notes, select chords, chords under notes, delete, generate, play; then
    // the note mode, which has no number of its own in the period view's scheme of things.
    static constexpr int MODE_COUNT = 8;
    enum Mode { CHORD_AND_NOTE, EDIT, NEW_CHORD, CHORD_UNDER_NOTES, DELETE, GENERATE, PLAY, NOTE };

    // `playKey` names the motive in the player's events (TBaseService::playMotive).
    TUMotiveCanvas(TBaseService& service, TMotive& motive, int playKey, QWidget* parent = nullptr);
    ~TUMotiveCanvas() override;

    [[nodiscard]] TBaseService& service() const { return service_; }
    [[nodiscard]] TUMotiveInterface& interaction() const;

    [[nodiscard]] TMotive& motive() const { return *motive_; }
    [[nodiscard]] int mode() const { return mode_; }
    // The interaction mode and its mouse cursor.
    void setMode(int mode);
    [[nodiscard]] bool editingAllowed() const { return editingAllowed_; }
    void setEditingAllowed(bool allowed) { editingAllowed_ = allowed; }
    // Whether the motive is one of the period's: only then is an edit a step of the document's history.
    [[nodiscard]] bool showsPeriodMotive() const { return showsPeriodMotive_; }
    void setShowsPeriodMotive(bool shows) { showsPeriodMotive_ = shows; }

    [[nodiscard]] QSize sizeHint() const override;

    // The view's look in two layers: the motive's picture, and what the mode draws over it (a selected span,
    // lights). The picture's key changes whenever the picture changes; NO_PICTURE_KEY while it lags behind the
    // motive or the marks and must be drawn anew.
    static constexpr qint64 NO_PICTURE_KEY = -1;
    [[nodiscard]] qint64 pictureKey() const;
    void drawPicture(QPainter& painter);
    [[nodiscard]] bool drawsOver() const;
    void drawOver(QPainter& painter);

    [[nodiscard]] int playKey() const { return playKey_; }
    // Plays the motive; its notes are marked as they sound.
    void play();

    // The view's marks on the motive's notes (indices into its notes); the motive itself carries none.
    [[nodiscard]] const std::set<int>& selectedNotes() const { return marks_.selected; }
    [[nodiscard]] const std::set<int>& highlightedNotes() const { return marks_.highlighted; }
    void setHighlighted(int noteIndex, bool on);
    void setSelection(const std::set<int>& notes);
    void clearSelection();

    // A press handed on from another control (the fast menu's chord buttons): the motive is pressed at its start,
    // and what the press opens opens at the screen point `screen`, where the pointer is. Moves and the release
    // follow the pointer on the screen.
    void pressFrom(Qt::MouseButton button, QPoint screen);
    void moveFrom(Qt::MouseButtons buttons, QPoint screen);
    void releaseFrom(Qt::MouseButton button, QPoint screen);
    // Where a press or move at `at` shows what it opens: `at` on the screen, or the pointer of a press handed on.
    [[nodiscard]] QPoint screenPoint(QPoint at) const;

    void addListener(TUMotiveCanvasListener* listener) { listeners_.push_back(listener); }
    void removeListener(TUMotiveCanvasListener* listener);

    // An edit by the mouse: begin keeps the motive as it is, finish makes the change (if any) one undo step named
    // by the bundle key `what` (a motive of the period only) and tells the service and the listeners.
    void beginEdit();
    void finishEdit(const std::string& what);
    // Puts the motive back as it was when the edit began.
    void cancelEdit();

signals:
    void pressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    static constexpr int NO_CURSOR_SHOWN = -2;

    void clearHighlights();
    void showCursor(int cursorId);

    TBaseService& service_;
    TMotive* motive_;
    int playKey_;
    int mode_ = FIRST_MODE;
    int shownCursor_ = NO_CURSOR_SHOWN;
    bool editingAllowed_ = true;
    bool showsPeriodMotive_ = true;
    TNoteMarks marks_;
    std::array<std::unique_ptr<TUMotiveInterface>, MODE_COUNT> interactions_;
    std::vector<TUMotiveCanvasListener*> listeners_;
    // The pointer on the screen while a press handed on is held.
    std::optional<QPoint> handedOn_;
    // The motive when the edit under way began.
    std::unique_ptr<TMotive> before_;
    TMotivePicture picture_;
};
