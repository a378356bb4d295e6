#pragma once
#include <cstdint>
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

// The notes the variant view offers at a time: the scheme's candidate next notes, one per pitch and offered
// duration, lowest pitch first and durations in the order the rhythm scheme gives them.
class TNoteCandidates {
public:
    // The option bits of the view that reach the note generation.
    static constexpr unsigned LOOK_AHEAD_PITCH = 1;
    static constexpr unsigned LOOK_AHEAD_RHYTHM = 2;

    // Builds the candidates at `time`; false with an empty list and no slot when `time` is at or beyond the
    // model's length.
    bool fill(TVariantModel& model, TScheme& scheme, int time, unsigned options = 0);
    void clear();

    [[nodiscard]] const TNoteList& notes() const { return notes_; }
    [[nodiscard]] bool isEmpty() const { return notes_.empty(); }
    // The time the list was filled for; -1 when none.
    [[nodiscard]] int slot() const { return slot_; }

private:
    TNoteList notes_;
    int slot_ = -1;
};

// The chord of the model sounding at `time` (the last shown chord that starts at or before it); null when none.
[[nodiscard]] const TChord* chordSoundingAt(TVariantModel& model, int time);
// The first bar line after `time`.
[[nodiscard]] int nextBarLine(int time, const TMeasure& measure);
