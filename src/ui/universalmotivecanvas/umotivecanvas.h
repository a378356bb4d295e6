#pragma once
#include <QWidget>
#include <set>

#include "playback/motiveplayer.h"
#include "model/motives.h"
#include "model/notationlayout.h"

class TBaseService;

// A motive drawn on a grand staff. The notation area is on top; the lowest 27 pixels hold the chords.
class TUMotiveCanvas : public QWidget, public TMotivePlayerListener {
    Q_OBJECT
public:
    static constexpr int VIEW_HEIGHT = 180;
    static constexpr int CHORD_STRIP = 27;
    static constexpr int FIRST_MODE = 1;

    TUMotiveCanvas(TBaseService& service, TMotive& motive, QWidget* parent = nullptr);

    [[nodiscard]] TMotive& motive() const { return *motive_; }
    [[nodiscard]] int mode() const { return mode_; }
    // The interaction mode and its mouse cursor.
    void setMode(int mode);
    [[nodiscard]] bool editingAllowed() const { return editingAllowed_; }
    void setEditingAllowed(bool allowed) { editingAllowed_ = allowed; }

    [[nodiscard]] QSize sizeHint() const override;

    // The view's marks on the motive's notes (indices into its notes); the motive itself carries none.
    [[nodiscard]] const std::set<int>& selectedNotes() const { return marks_.selected; }
    [[nodiscard]] const std::set<int>& highlightedNotes() const { return marks_.highlighted; }
    void setHighlighted(int noteIndex, bool on);

    // Playback follows the notes; these arrive from the player's thread.
    void noteStarted(int motiveNumber, int noteIndex) override;
    void noteEnded(int motiveNumber, int noteIndex) override;
    void motiveStarted() override {}
    void motiveEnded() override {}

signals:
    void pressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TBaseService& service_;
    TMotive* motive_;
    int mode_ = FIRST_MODE;
    bool editingAllowed_ = true;
    TNoteMarks marks_;
};
