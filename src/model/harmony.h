#pragma once
#include "chords.h"
#include "composition.h"  // LINK_KIND

// The harmonic step: which chords may follow a previous chord Q, each with its arrangements checked against Q's
// voicing, and the automatic harmonisation of a motive built on it.
namespace harmony {

inline constexpr int SOPRANO_LOW = 13;
inline constexpr int SOPRANO_HIGH = 34;
// The soprano aimed at when there is no previous chord.
inline constexpr int DEFAULT_SOPRANO = 25;

struct TSopranoRange {
    int low = SOPRANO_LOW;
    int high = SOPRANO_HIGH;
};

// Within a seventh of the previous soprano, inside the melody range; the whole range without one.
[[nodiscard]] TSopranoRange sopranoRange(const TChord* previous);
// The soprano a voicing aims at after the previous chord.
[[nodiscard]] int sopranoTarget(const TChord* previous);

// The candidates after a chord of order `threshold`: the main list by ascending order (catalogue order among
// equals), then the tonic-function chords that would go back.
[[nodiscard]] TChordList orderedCandidates(const TChordList& catalogue, int threshold, const TKey& key);

// Builds the arrangements of every candidate in the range, checks them against `previous` when there is one,
// drops the candidates no soprano motion reaches and sets the bass hint of the rest.
void prepareCandidates(TChordList& candidates, const TKey& key, TSopranoRange range, const TChord* previous,
                       bool previousBassRose);

// The whole step after `previous` (none: the start of the harmony). `beforePrevious` is the chord before it, if
// any, and tells whether the bass last rose.
[[nodiscard]] TChordList harmonicStep(const TChordList& catalogue, const TKey& key, const TChord* previous,
                                      const TChord* beforePrevious = nullptr);

}  // namespace harmony

// Replaces the motive's chords by one chord per measure part, chosen after the last chord of `previous` (if given)
// according to the link kind (LINK_KIND). Stops with the chords placed so far when no chord can follow.
void harmoniseMotive(TMotive& motive, const TMotive* previous, int linkKind, const TChordList& catalogue);
// The same over the catalogue of all offered kinds.
void harmoniseMotive(TMotive& motive, const TMotive* previous, int linkKind);
