#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "model/chords.h"
#include "model/notes.h"
#include "variantmodel.h"

class TScheme;

// One arrangement of a chord candidate as the variant view shows it, with the bass its bass hint picks.
struct TShownArrangement {
    int doubling = 0;
    TChordArrangement arrangement;
    int bassOption = 0;
    TVoicing voicing = NO_VOICING;
};

// The chords the variant view offers at a measure position, each with the arrangements it can take after the
// chord Q that sounds before the position. The view only lays them out, hit-tests and paints them.
class TChordCandidates {
public:
    // Chord cells stand in rows of this many.
    static constexpr int CELLS_PER_ROW = 7;

    // Builds the candidates for position `time` of the model; false with an empty list when `time` is at or
    // beyond the model's length.
    bool fill(TVariantModel& model, int time, const TChordList& catalogue);
    void clear();

    [[nodiscard]] const TChordList& chords() const { return chords_; }
    [[nodiscard]] bool isEmpty() const { return chords_.empty(); }
    [[nodiscard]] int time() const { return time_; }
    // The chord the candidates follow; null when there is none.
    [[nodiscard]] const TChord* previous() const { return hasPrevious_ ? &previous_ : nullptr; }

    [[nodiscard]] int rowCount() const { return (static_cast<int>(chords_.size()) + CELLS_PER_ROW - 1) / CELLS_PER_ROW; }
    [[nodiscard]] static int rowOf(int index) { return index / CELLS_PER_ROW; }
    [[nodiscard]] static int columnOf(int index) { return index % CELLS_PER_ROW; }

    // The arrangements of candidate `index` that have a usable bass option: doubling by doubling, soprano
    // ascending, in arrangement order within a soprano.
    [[nodiscard]] std::vector<TShownArrangement> arrangements(int index) const;
    // Puts candidate `index` with the voicing of `shown` into the model: one measure long, from the start of the
    // measure that holds the position. Returns the chord put.
    TChord commit(TVariantModel& model, int index, const TShownArrangement& shown) const;

private:
    TChordList chords_;
    TChord previous_;
    bool hasPrevious_ = false;
    int time_ = -1;
};

// What one chord half of the variant view keeps between pointer events: the candidates, which candidate and which
// of its arrangements the pointer is on, the chord current at the position, and the last chord placed.
class TChordChoice {
public:
    // Fills the candidates for `time` and drops the selection; false as TChordCandidates::fill.
    bool fill(TVariantModel& model, int time, const TChordList& catalogue);
    // Empties the list, drops the selection and clears the current chord's voicing.
    void clear();
    // The half becomes active: the current chord is the model's chord sounding at its scroll position, or a chord
    // without voicing.
    void activate(TVariantModel& model);
    // The half is left: after a chord was placed (and when no notes are offered) the model scrolls on to the next
    // bar line. The selection is dropped in every case.
    void leave(TVariantModel& model);

    // The candidate under the pointer (-1: none); choosing another drops the arrangement.
    void select(int candidate);
    // The arrangement of the selected candidate under the pointer, an index into its shown arrangements (-1: none).
    void selectArrangement(int arrangement);
    [[nodiscard]] int selected() const { return selected_; }
    [[nodiscard]] int selectedArrangement() const { return arrangement_; }
    // The arrangements of the selected candidate; empty without one.
    [[nodiscard]] const std::vector<TShownArrangement>& shownArrangements() const { return shown_; }
    // The chord to sound while the pointer rests on an arrangement: the candidate with that voicing.
    [[nodiscard]] std::optional<TChord> hovered() const;
    // Puts the hovered chord into the model (one measure from the start of the position's measure) and makes it
    // the current chord; false, changing nothing, when no arrangement is selected.
    bool commit(TVariantModel& model);

    [[nodiscard]] const TChordCandidates& candidates() const { return candidates_; }
    [[nodiscard]] const TChord& current() const { return current_; }
    [[nodiscard]] const std::optional<TChord>& lastPlaced() const { return lastPlaced_; }

private:
    TChordCandidates candidates_;
    std::vector<TShownArrangement> shown_;
    int selected_ = -1;
    int arrangement_ = -1;
    TChord current_;
    std::optional<TChord> lastPlaced_;
};

// The notes the variant view offers at a time: the scheme's candidate next notes, one per pitch and offered
// duration, lowest pitch first and durations in the order the rhythm scheme gives them.
class TNoteCandidates {
public:
    // The option bits of the view that reach the note generation.
    static constexpr unsigned LOOK_AHEAD_PITCH = 1;
    static constexpr unsigned LOOK_AHEAD_RHYTHM = 2;

    // Where a candidate comes from in the schemes: the position of the turn it completes and of the duration it
    // takes (-1: none, as for a cut duration or a step inside a turn).
    struct TOrigin {
        int turnIndex = -1;
        int durationIndex = -1;
    };

    // Builds the candidates at `time`; false with an empty list and no slot when `time` is at or beyond the
    // model's length. A slot with no note before it in the motive starts both scheme cursors afresh, as the
    // generation of a whole motive does.
    bool fill(TVariantModel& model, TScheme& scheme, int time, unsigned options = 0);
    void clear();

    [[nodiscard]] const TNoteList& notes() const { return notes_; }
    [[nodiscard]] const std::vector<TOrigin>& origins() const { return origins_; }
    [[nodiscard]] bool isEmpty() const { return notes_.empty(); }
    // The time the list was filled for; -1 when none.
    [[nodiscard]] int slot() const { return slot_; }

    // Candidate `index` was accepted: each scheme cursor steps past the position the candidate used, so the next
    // slot is offered what follows it. Nothing moves for an index out of range.
    void accept(int index, TScheme& scheme) const;

private:
    TNoteList notes_;
    std::vector<TOrigin> origins_;
    int slot_ = -1;
};

// The chord of the model sounding at `time` (the last shown chord that starts at or before it); null when none.
[[nodiscard]] const TChord* chordSoundingAt(TVariantModel& model, int time);
// The first bar line after `time`.
[[nodiscard]] int nextBarLine(int time, const TMeasure& measure);
