#pragma once
#include "model/chords.h"
#include "model/composition.h"
#include "model/motives.h"
#include "schemetypes.h"

class TScheme;

// What a pointer over a motive view means in music, and the edits of the modes that change a motive directly
// (delete, generate). The views only pass pointer positions here.
namespace canvas {

// A sixteenth takes this many pixels from LEFT; a pitch row takes ROW_HEIGHT.
inline constexpr int LEFT = 8;
inline constexpr int PIXELS_PER_SIXTEENTH = 23;
inline constexpr int ROW_HEIGHT = 5;
// The chord strip under the notation area: a pointer there has no pitch row.
inline constexpr int CHORD_STRIP = 27;
inline constexpr int NO_ROW = -1;
inline constexpr int LOWEST_ROW = 13;
inline constexpr int HIGHEST_ROW = 34;

// The time under x in the motive's view, always inside the motive: in a motive with an anacrusis the view shows
// the anacrusis left of the bar line (its first sixteenth where a measure's first one stands) and the following
// measure right of it.
[[nodiscard]] int timeAtX(const TMotive& motive, int x);
// The pitch row under y in a view `viewHeight` pixels high; NO_ROW in the chord strip.
[[nodiscard]] int rowAtY(int y, int viewHeight);
// Where the head of a note at `time` stands in the view (its x), and the line of a pitch row (its y).
[[nodiscard]] int xAtTime(const TMotive& motive, int time);
[[nodiscard]] int yAtRow(int row);
// Where the bar line of a motive with an anacrusis stands in its view; 0 without one.
[[nodiscard]] int barLineX(const TMotive& motive);

// The same notes and the same chords (kind, time, length and voicing): an edit that leaves this true changed nothing.
[[nodiscard]] bool sameMusic(const TMotive& a, const TMotive& b);

// Removes the note that starts exactly at `time`; false when none does.
bool deleteNoteAt(TMotive& motive, int time);

// Drops the chords from the measure that holds `time` on: a chord chosen there starts the harmony anew.
void dropChordsFrom(TMotive& motive, int time);
// Where the next note of the motive starts: after its last note, or at its start.
[[nodiscard]] int nextNoteTime(const TMotive& motive);

// Adds a light mark at `time` (one mark per time: a later one at the same time replaces it), keeping them sorted.
void placeLight(light_vector& lights, int time, int pitch);

// Generates the motive from the current schemes over the marks that lie inside it. Chords that do not match the
// measures are rebuilt first after `predecessor`.
void generateOverLights(TScheme& scheme, TMotive& motive, light_vector lights, const TPredecessor& predecessor);

// A motive dropped on another's slot: the target takes its notes (moved to the target's start when their
// anacruses differ, those that fall outside dropped) and gets chords of its own after `predecessor`.
void replaceMotive(TMotive& target, const TMotive& source, const TPredecessor& predecessor,
                   const TChordList& catalogue);

}  // namespace canvas
