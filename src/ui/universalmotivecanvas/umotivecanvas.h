#pragma once
#include <QWidget>

#include <set>

#include "model/motives.h"
#include "model/notationlayout.h"

class TBaseService;

// A motive drawn on a grand staff. The notation area is on top; the lowest 27 pixels hold the chords.
// While its motive plays, the sounding note is marked; the marks are the view's own, never the model's.
class TUMotiveCanvas : public QWidget {
    Q_OBJECT
public:
    static constexpr int VIEW_HEIGHT = 180;
    static constexpr int CHORD_STRIP = 27;
    static constexpr int FIRST_MODE = 1;

    // `playKey` names the motive in the player's events (TBaseService::playMotive).
    TUMotiveCanvas(TBaseService& service, TMotive& motive, int playKey, QWidget* parent = nullptr);

    [[nodiscard]] TMotive& motive() const { return *motive_; }
    [[nodiscard]] int mode() const { return mode_; }
    // The interaction mode and its mouse cursor.
    void setMode(int mode);
    [[nodiscard]] bool editingAllowed() const { return editingAllowed_; }
    void setEditingAllowed(bool allowed) { editingAllowed_ = allowed; }

    [[nodiscard]] QSize sizeHint() const override;

    [[nodiscard]] int playKey() const { return playKey_; }
    // Plays the motive; its notes are marked as they sound.
    void play();

    // The view's marks on the motive's notes (indices into its notes); the motive itself carries none.
    [[nodiscard]] const std::set<int>& selectedNotes() const { return marks_.selected; }
    [[nodiscard]] const std::set<int>& highlightedNotes() const { return marks_.highlighted; }
    void setHighlighted(int noteIndex, bool on);

signals:
    void pressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void clearHighlights();

    TBaseService& service_;
    TMotive* motive_;
    int playKey_;
    int mode_ = FIRST_MODE;
    bool editingAllowed_ = true;
    TNoteMarks marks_;
};
