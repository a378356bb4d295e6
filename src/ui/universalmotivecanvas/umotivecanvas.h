#pragma once
#include <QWidget>

#include "playback/motiveplayer.h"
#include "model/motives.h"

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
    void setHighlighted(int noteIndex, bool on);

    TBaseService& service_;
    TMotive* motive_;
    int mode_ = FIRST_MODE;
    bool editingAllowed_ = true;
};
