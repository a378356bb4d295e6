#pragma once
#include <QTimer>
#include <QWidget>

#include <optional>

#include "clipmaker.h"
#include "model/chords.h"
#include "scheme/variantcandidates.h"

class TBaseService;
class TVariantModel;

// The panel in which the pointer picks what goes into the motive: chords with their arrangements in the left half,
// notes in the right one. The candidates are computed below the views (TChordChoice, TNoteCandidates); this view
// lays them out, hit-tests them and sounds the one under the pointer. A note goes into the model as soon as it is
// shown; a chord when the pointer goes over to the notes or the button is released, so the motive keeps what was
// shown last.
class TVariantView : public QWidget {
    Q_OBJECT
public:
    static constexpr int HALF_WIDTH = 240;
    static constexpr int VIEW_HEIGHT = 450;
    static constexpr int CHORD_HALF = 0;
    static constexpr int NOTE_HALF = 1;
    static constexpr int CELL_WIDTH = 34;
    static constexpr int CELL_HEIGHT = 30;
    static constexpr int NOTE_CELL_WIDTH = 48;
    static constexpr int NOTES_PER_ROW = 5;
    static constexpr int TOP = 6;
    static constexpr int REPEAT_MS = 50;
    static constexpr unsigned ACTIVE_BACKGROUND = 0xF0FBFF;

    explicit TVariantView(TBaseService& service, QWidget* parent = nullptr);
    ~TVariantView() override;

    // Starts offering variants for the model: chords from the chord model (the model itself when null) at its
    // scroll position, notes from `noteTime` on. `half` becomes the active half. The models outlive the opening.
    void open(TVariantModel& model, TVariantModel* chordModel, int noteTime, int half);
    // Takes what the pointer shows: the arrangement under it goes into the model; the note under it, put as soon
    // as it was shown, moves the scheme cursors on.
    void adoptShown();
    // Silences the preview, stops the repeat timer and lets the models go.
    void close();
    [[nodiscard]] bool isOpen() const { return model_ != nullptr; }

    // The pointer at a point of the view (while the button is held).
    void pointer(QPoint at);

    // Which half a pointer at x is in, coming from half `current` (x = 239 keeps the half).
    [[nodiscard]] static int halfAt(int x, int current);
    [[nodiscard]] int activeHalf() const { return active_; }
    [[nodiscard]] const TChordChoice& chords() const { return chords_; }
    [[nodiscard]] const TNoteCandidates& notes() const { return notes_; }
    [[nodiscard]] int hoveredNote() const { return hoveredNote_; }
    [[nodiscard]] int noteTime() const { return noteTime_; }

    // Every cell as screen readers find it: the chord candidates, the arrangements of the one under the pointer,
    // then the note candidates.
    struct TCellInfo {
        int half = CHORD_HALF;
        QRect rect;
        QString name;
        bool current = false;
    };
    [[nodiscard]] int cellCount() const;
    [[nodiscard]] TCellInfo cellInfo(int index) const;

    // Cells in view coordinates.
    [[nodiscard]] static TRectWithCheck chordCell(int index);
    [[nodiscard]] TRectWithCheck arrangementCell(int index) const;
    [[nodiscard]] static TRectWithCheck noteCell(int index);

signals:
    // A chord or note went into the model.
    void modelChanged();
    // What the cell under the pointer holds ("Chord TONIC_THREE_CHORD", "Note 5 (2/16)"), for screen readers.
    void described(int half, const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void activate(int half);
    void leave(int half);
    void commitChord();
    void acceptNote();
    void chordPointer(QPoint at);
    void notePointer(QPoint at);
    void describe(int half);
    // Tells screen readers that the cells changed, or that the pointer is on another one.
    void cellsChanged();
    void cellFocused();
    [[nodiscard]] QString chordName(const TChord& chord) const;
    [[nodiscard]] QString noteName(const TNote& note) const;
    void soundChord(const std::optional<TChord>& chord);
    void soundNote(int index);
    void guideWithin(int half);
    void paintChordHalf(QPainter& painter);
    void paintNoteHalf(QPainter& painter);
    [[nodiscard]] TVariantModel& chordModel() const { return chordModel_ != nullptr ? *chordModel_ : *model_; }

    TBaseService& service_;
    TVariantModel* model_ = nullptr;
    TVariantModel* chordModel_ = nullptr;
    TChordChoice chords_;
    TNoteCandidates notes_;
    int active_ = CHORD_HALF;
    int noteTime_ = 0;
    int hoveredNote_ = -1;
    // The chord and the note key that sound now (key -1: none).
    std::optional<TChord> soundingChord_;
    int noteKey_ = -1;
    int noteVelocity_ = 100;
    TClipMaker clips_;
    QTimer repeat_;
    // The pointer's last place in the view; none before the first move.
    std::optional<QPoint> last_;
    bool destroying_ = false;
};
