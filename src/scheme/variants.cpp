// Note-by-note editing: the candidate next notes that the schemes allow, and the collectors that propose them from
// the three previous notes p0 (most recent), p1 and p2.
#include <cstdlib>

#include "scheme.h"

namespace {

// Rest candidates stand at this pitch.
constexpr int REST_PITCH = 24;
// The number of previous notes the collectors see as p0, p1 and p2; previousNotes always returns
// exactly this many.
constexpr std::size_t PREVIOUS_NOTES = 3;

// Pads the previous notes: no pitch.
TNote emptyNote() { return TNote(0, TNote::NO_PITCH, SIXTEENTH_TICKS); }

// The previous notes, most recent first: the latest that start before `time` in the same measure.
TTurnVector previousNotes(const TNoteList& notes, int time, int measureLength)
{
    // Walks back from the last note, skipping notes that start at or after time or lie in another
    // measure, until three are found, then pads the rest. With a 1920 measure and time 2000, notes
    // at 1920 and 1800 yield the one at 1920 and two pads.
    TTurnVector previous;
    const int measureOfTime = measureLength > 0 ? time / measureLength : 0;
    for (auto it = notes.rbegin(); it != notes.rend() && previous.size() < PREVIOUS_NOTES; ++it) {
        const int measureOfNote = measureLength > 0 ? it->time() / measureLength : 0;
        if (it->time() < time && measureOfNote == measureOfTime)
            previous.push_back(*it);
    }
    while (previous.size() < PREVIOUS_NOTES)
        previous.push_back(emptyNote());
    return previous;
}

// An out-of-range cursor falls back to 0: cursor 5 with 3 entries gives 0.
int positionAt(int cursor, std::size_t size)
{
    return cursor < 0 || cursor >= static_cast<int>(size) ? 0 : cursor;
}

// What the collectors ask of the previous notes.
struct TPrevious {
    // These are references into the previous-notes vector, so a TPrevious must not outlive it.
    const TNote& p0;
    const TNote& p1;
    const TNote& p2;
    int measureLength;

    [[nodiscard]] bool p0Chord() const { return p0.chordingNote(); }
    [[nodiscard]] bool p0EndsOnBar() const
    {
        // A pad note or a missing measure counts as ending on the bar, so p0Open implies p0 has a
        // pitch. A p0 at 1440 lasting 480 in a 1920 measure ends on the bar, so it is not open.
        return !p0.hasPitch() || measureLength <= 0 || (p0.time() + p0.duration()) % measureLength == 0;
    }
    // p0 is a chord tone that leads somewhere inside the measure.
    [[nodiscard]] bool p0Open() const { return p0Chord() && !p0EndsOnBar(); }
    [[nodiscard]] bool steppedOff() const
    {
        // p1 is a chord tone and p0 lies one pitch index from it.
        return p1.chordingNote() && p0.hasPitch() && p1.hasPitch() && std::abs(p1.pitch() - p0.pitch()) == 1;
    }
    // Compares pitches only; callers check first that both notes have one.
    [[nodiscard]] bool wentUp() const { return p1.pitch() < p0.pitch(); }
};

}  // namespace

void TScheme::addCandidate(variant_set& variants, int pitch, bool chordTone, int turnIndex) const
{
    // Pitches outside the melody range are dropped, and a non-chord tone always carries turn index
    // -1.
    if (!inMelodyRange(pitch))
        return;
    TScVariant variant(pitch);
    variant.chordTone = chordTone;
    variant.turnIndex = chordTone ? turnIndex : -1;
    variants.insert(variant);
}

void TScheme::collectVariants(const TNoteList& notes, const TChord& chord, bool lookAheadPitch, bool lookAheadRhythm,
                              bool firstNote, variant_set& variants, const TMeasure& measure, const TKey& key, int time,
                              int partEnd)
{
    setKeyAndMeasure(key, measure);
    variants.clear();
    // Time left until partEnd, which caps every duration offered below.
    const int remaining = partEnd - time;
    const int rhythmPosition =
        lookAheadRhythm ? nextRhythmCursor() : positionAt(rhythmCursor_, durations_.size());

    // A rest at the in-order rhythm position is the only thing to offer.
    if (rhythmInOrder_ && !durations_.empty()) {
        const int d = durations_[static_cast<std::size_t>(rhythmPosition)];
        if (d < 0) {
            TScVariant rest(REST_PITCH);
            // The rest's length is cut to what remains: a rest of -960 with 480 left becomes -480
            // and loses its duration index.
            const bool cut = -d > remaining;
            rest.durations = {static_cast<DURATION>(cut ? -remaining : d)};
            rest.durationIndex = cut ? -1 : rhythmPosition;
            variants.insert(rest);
            return;
        }
    }

    const TTurnVector previous = previousNotes(notes, time, measure.length());
    // Without turns, every pitch in the melody range is offered. A first note with turns gets
    // nothing from them and falls back to the chord tones below.
    if (turns_.empty()) {
        for (int p = MELODY_LOW; p <= MELODY_HIGH; ++p)
            addCandidate(variants, p, chord.isChordTone(p, key_), -1);
    } else if (!firstNote) {
        const int pitchPosition = lookAheadPitch ? nextPitchCursor() : positionAt(pitchCursor_, turns_.size());
        if (pitchInOrder_) {
            // In order, only the turn at the pitch position is tried; otherwise every turn is
            // tried, each tagged with its own index.
            collectTurnVariants(turns_[static_cast<std::size_t>(pitchPosition)], previous, chord, variants,
                                pitchPosition);
        } else {
            for (std::size_t i = 0; i < turns_.size(); ++i)
                collectTurnVariants(turns_[i], previous, chord, variants, static_cast<int>(i));
        }
    }
    if (variants.empty())
        for (int p : chord.chordTones(key_))
            addCandidate(variants, p, true, -1);

    dur_vector offered;
    int durationIndex = -1;
    if (durations_.empty()) {
        for (int d = SIXTEENTH_TICKS; d <= remaining; d += SIXTEENTH_TICKS)
            offered.push_back(static_cast<DURATION>(d));
    } else {
        if (rhythmInOrder_) {
            // The rest path above has already returned, so d here is not negative.
            const DURATION d = durations_[static_cast<std::size_t>(rhythmPosition)];
            if (d <= remaining)
                offered.push_back(d);
        } else {
            for (DURATION d : durations_)
                if (d <= remaining)
                    offered.push_back(d);
        }
        // The rhythm position is recorded even when all fitting durations were offered.
        durationIndex = rhythmPosition;
    }
    // When nothing fits, remaining itself is the one duration, with no index; this happens, for
    // example, when less than a sixteenth is left and no durations are set.
    if (offered.empty()) {
        offered.push_back(static_cast<DURATION>(remaining));
        durationIndex = -1;
    }

    // Set elements are immutable in place: rebuild the set with the shared fields filled in.
    variant_set filled;
    filled.reserve(variants.size());
    for (TScVariant variant : variants) {
        variant.durations = offered;
        variant.durationIndex = durationIndex;
        variant.leadingTone = key_.isRaisedLeadingTone(variant.pitch);
        filled.insert(std::move(variant));
    }
    variants.swap(filled);
}

void TScheme::collectChordTones(const TTurnVector& previous, const TChord& chord, variant_set& variants, int turnIndex,
                                int n)
{
    const TNote& p0 = previous[0];
    // Needs a pitched chord-tone p0, and offers the n-th chord tone above and below it.
    if (!p0.hasPitch() || !p0.chordingNote())
        return;
    addCandidate(variants, chord.chordToneAbove(p0.pitch(), n, key_), true, turnIndex);
    addCandidate(variants, chord.chordToneBelow(p0.pitch(), n, key_), true, turnIndex);
}

void TScheme::collectStepNeighbours(const TTurnVector& previous, const TChord& chord, variant_set& variants)
{
    const int p0 = previous[0].pitch();
    // Offers only the step neighbours that are not chord tones, as non-chord candidates. Callers
    // reach here only with an open p0, which has a pitch.
    for (int p : {p0 + 1, p0 - 1})
        if (!chord.isChordTone(p, key_))
            addCandidate(variants, p, false, -1);
}

void TScheme::collectRepeat(const TTurnVector& previous, const TChord& chord, variant_set& variants, int turnIndex)
{
    const TNote& p0 = previous[0];
    // Repeats p0 only when it is a tone of the new chord, whatever p0 was under its own chord.
    if (p0.hasPitch() && chord.isChordTone(p0.pitch(), key_))
        addCandidate(variants, p0.pitch(), true, turnIndex);
}

void TScheme::collectNextChordTone(const TTurnVector& previous, const TChord& chord, variant_set& variants,
                                   int turnIndex)
{
    // Values 1, 2 and 3 of n select the next, second and third chord tone away from p0.
    collectChordTones(previous, chord, variants, turnIndex, 1);
}

void TScheme::collectSecondChordTone(const TTurnVector& previous, const TChord& chord, variant_set& variants,
                                     int turnIndex)
{
    collectChordTones(previous, chord, variants, turnIndex, 2);
}

void TScheme::collectThirdChordTone(const TTurnVector& previous, const TChord& chord, variant_set& variants,
                                    int turnIndex)
{
    collectChordTones(previous, chord, variants, turnIndex, 3);
}

void TScheme::collectNeighbour(const TTurnVector& previous, const TChord& chord, variant_set& variants, int turnIndex)
{
    const TPrevious prev{previous[0], previous[1], previous[2], measure_.length()};
    // An open p0 gets step neighbours. After a step off a chord tone, the candidate steps back
    // against that move: p1 5 and p0 6 give 5 if 5 is a chord tone.
    if (prev.p0Open()) {
        collectStepNeighbours(previous, chord, variants);
    } else if (prev.steppedOff()) {
        // Back to a chord tone against the last move.
        const int p = prev.wentUp() ? prev.p0.pitch() - 1 : prev.p0.pitch() + 1;
        if (chord.isChordTone(p, key_))
            addCandidate(variants, p, true, turnIndex);
    }
}

void TScheme::collectPassing(const TTurnVector& previous, const TChord& chord, variant_set& variants, int turnIndex)
{
    const TPrevious prev{previous[0], previous[1], previous[2], measure_.length()};
    if (prev.p0Open()) {
        collectStepNeighbours(previous, chord, variants);
        return;
    }
    const TNote& p0 = prev.p0;
    const TNote& p1 = prev.p1;
    const TNote& p2 = prev.p2;
    if (!p0.hasPitch() || !p1.hasPitch() || std::abs(p0.pitch() - p1.pitch()) != 1)
        return;
    // Passing goes on in the same direction after p1 is a chord tone or the notes form a run. For
    // example, p2 3, p1 4, p0 5 offers 6, and as a non-chord tone only when p0 does not end on the
    // bar.
    const bool continuesRun = p2.hasPitch() && p1.pitch() - p2.pitch() == p0.pitch() - p1.pitch();
    if (!p1.chordingNote() && !continuesRun)
        return;
    const int p = prev.wentUp() ? p0.pitch() + 1 : p0.pitch() - 1;
    if (chord.isChordTone(p, key_))
        addCandidate(variants, p, true, turnIndex);
    else if (!prev.p0EndsOnBar())
        addCandidate(variants, p, false, -1);
}

void TScheme::collectChanging(const TTurnVector& previous, const TChord& chord, variant_set& variants, int turnIndex)
{
    const TPrevious prev{previous[0], previous[1], previous[2], measure_.length()};
    if (prev.p0Open()) {
        collectStepNeighbours(previous, chord, variants);
        return;
    }
    const TNote& p0 = prev.p0;
    const TNote& p1 = prev.p1;
    const TNote& p2 = prev.p2;
    if (!p0.hasPitch() || !p1.hasPitch())
        return;
    // A chord-tone p1 of 5 and a non-chord-tone p0 of 6 give 4 on the other side, if 4 is not a
    // chord tone.
    if (prev.steppedOff() && !p0.chordingNote() && !prev.p0EndsOnBar()) {
        // The second changing note, on the other side of the chord tone.
        const int p = prev.wentUp() ? p0.pitch() - 2 : p0.pitch() + 2;
        if (!chord.isChordTone(p, key_))
            addCandidate(variants, p, false, -1);
    } else if (p2.hasPitch() && p2.chordingNote() && !p1.chordingNote() && !p0.chordingNote() &&
               std::abs(p0.pitch() - p1.pitch()) >= 2 && std::abs(p1.pitch() - p2.pitch()) == 1) {
        // Resolution of the figure.
        const int p = prev.wentUp() ? p0.pitch() - 1 : p0.pitch() + 1;
        // For p2 5, p1 6, p0 4, the figure resolves to 5, which is offered only as a chord tone.
        if (chord.isChordTone(p, key_))
            addCandidate(variants, p, true, turnIndex);
    }
}

void TScheme::collectLeapToNonchord(const TTurnVector& previous, const TChord& chord, variant_set& variants,
                                    int turnIndex)
{
    const TPrevious prev{previous[0], previous[1], previous[2], measure_.length()};
    const int p0 = prev.p0.pitch();
    // A p0 that is not an open chord tone may only resolve a leap: when p1 is a chord tone and p0
    // is not a step from it, the chord tones a step from p0 are offered.
    if (!prev.p0Chord() || prev.p0EndsOnBar()) {
        if (prev.p1.chordingNote() && std::abs(p0 - prev.p1.pitch()) != 1) {
            // Resolution of the leap by step.
            for (int p : {p0 + 1, p0 - 1})
                if (chord.isChordTone(p, key_))
                    addCandidate(variants, p, true, turnIndex);
        }
        return;
    }
    // The upward candidate takes three hops: the first non-chord tone above p0, the next chord
    // tone above that, then the next non-chord tone above that. The downward candidate mirrors it.
    const int above = chord.nonChordToneAbove(chord.chordToneAbove(chord.nonChordToneAbove(p0, 1, key_), 1, key_), 1, key_);
    const int below = chord.nonChordToneBelow(chord.chordToneBelow(chord.nonChordToneBelow(p0, 1, key_), 1, key_), 1, key_);
    addCandidate(variants, above, false, -1);
    addCandidate(variants, below, false, -1);
}

void TScheme::collectStepThenLeap(const TTurnVector& previous, const TChord& chord, variant_set& variants,
                                  int turnIndex)
{
    const TPrevious prev{previous[0], previous[1], previous[2], measure_.length()};
    if (prev.p0Open()) {
        collectStepNeighbours(previous, chord, variants);
    } else if (prev.steppedOff()) {
        // After a step off a chord tone, offers a leap to the second chord tone above or below p0.
        addCandidate(variants, chord.chordToneAbove(prev.p0.pitch(), 2, key_), true, turnIndex);
        addCandidate(variants, chord.chordToneBelow(prev.p0.pitch(), 2, key_), true, turnIndex);
    }
}
