// The turn builders: each writes its figure's pitches into a measure part's notes from index k on, continuing from
// the pitch c of note k-1. Every computed pitch must lie in the melody range, or the builder returns 0; what it wrote
// before that stays (the next builder overwrites the pitch, and the chord flag only where it writes one).
#include "scheme.h"

namespace {

void write(TTurnVector& notes, int index, int pitch) { notes[static_cast<std::size_t>(index)].setPitch(pitch); }

void write(TTurnVector& notes, int index, int pitch, bool chordTone)
{
    TNote& note = notes[static_cast<std::size_t>(index)];
    note.setPitch(pitch);
    note.setChordingNote(chordTone);
}

int pitchBefore(const TTurnVector& notes, int k) { return notes[static_cast<std::size_t>(k - 1)].pitch(); }

bool isLast(const TTurnVector& notes, int k) { return k + 1 >= static_cast<int>(notes.size()); }

}  // namespace

int TScheme::buildRepeat(TTurnVector& notes, const TChord&, bool, int k)
{
    write(notes, k, pitchBefore(notes, k), true);
    return 1;
}

int TScheme::buildChordTone(TTurnVector& notes, const TChord& chord, bool up, int k, int n)
{
    const int c = pitchBefore(notes, k);
    const int p = up ? chord.chordToneAbove(c, n, key_) : chord.chordToneBelow(c, n, key_);
    if (!inMelodyRange(p))
        return 0;
    write(notes, k, p);
    return 1;
}

int TScheme::buildNextChordTone(TTurnVector& notes, const TChord& chord, bool up, int k)
{
    return buildChordTone(notes, chord, up, k, 1);
}

int TScheme::buildSecondChordTone(TTurnVector& notes, const TChord& chord, bool up, int k)
{
    return buildChordTone(notes, chord, up, k, 2);
}

int TScheme::buildThirdChordTone(TTurnVector& notes, const TChord& chord, bool up, int k)
{
    return buildChordTone(notes, chord, up, k, 3);
}

int TScheme::buildNeighbour(TTurnVector& notes, const TChord& chord, bool up, int k)
{
    const int c = pitchBefore(notes, k);
    const int d = up ? chord.nonChordToneAbove(c, 1, key_) : chord.nonChordToneBelow(c, 1, key_);
    if (d != (up ? c + 1 : c - 1) || !inMelodyRange(d))
        return 0;
    write(notes, k, d, false);
    if (isLast(notes, k))
        return 1;
    write(notes, k + 1, c, true);
    return 2;
}

int TScheme::buildPassing(TTurnVector& notes, const TChord& chord, bool up, int k)
{
    int p = pitchBefore(notes, k);
    int count = 0;
    for (int j = k;; ++j) {
        p += up ? 1 : -1;
        if (!inMelodyRange(p))
            return 0;
        const bool chordTone = chord.isChordTone(p, key_);
        write(notes, j, p, chordTone);
        ++count;
        if (chordTone || isLast(notes, j))
            return count;
    }
}

int TScheme::buildChanging(TTurnVector& notes, const TChord& chord, bool up, int k)
{
    const int c = pitchBefore(notes, k);
    const int p = up ? c + 1 : c - 1;
    if (chord.isChordTone(p, key_) || !inMelodyRange(p))
        return 0;
    write(notes, k, p, false);
    if (isLast(notes, k))
        return 1;
    const int q = up ? c - 1 : c + 1;
    if (chord.isChordTone(q, key_) || !inMelodyRange(q))
        return 0;
    write(notes, k + 1, q, false);
    if (isLast(notes, k + 1))
        return 2;
    write(notes, k + 2, c, true);
    return 3;
}

int TScheme::buildLeapToNonchord(TTurnVector& notes, const TChord& chord, bool up, int k)
{
    const int c = pitchBefore(notes, k);
    const int e = up ? chord.chordToneAbove(c, 1, key_) : chord.chordToneBelow(c, 1, key_);
    if (!inMelodyRange(e))
        return 0;
    const int d = up ? chord.nonChordToneAbove(e, 1, key_) : chord.nonChordToneBelow(e, 1, key_);
    if (!inMelodyRange(d))
        return 0;
    write(notes, k, d, false);
    if (isLast(notes, k))
        return 1;
    // Resolve by step, back towards c first.
    const int back = up ? d - 1 : d + 1;
    const int on = up ? d + 1 : d - 1;
    int r = 0;
    if (chord.isChordTone(back, key_))
        r = back;
    else if (chord.isChordTone(on, key_))
        r = on;
    else
        return 0;
    if (!inMelodyRange(r))
        return 0;
    write(notes, k + 1, r, true);
    return 2;
}

int TScheme::buildStepThenLeap(TTurnVector& notes, const TChord& chord, bool up, int k)
{
    const int c = pitchBefore(notes, k);
    // The side is picked before the range test: a step that leaves the range fails, it does not turn round.
    int p = up ? c + 1 : c - 1;
    if (chord.isChordTone(p, key_)) {
        p = up ? c - 1 : c + 1;
        if (chord.isChordTone(p, key_))
            return 0;
    }
    if (!inMelodyRange(p))
        return 0;
    write(notes, k, p, false);
    if (isLast(notes, k))
        return 1;
    const int leap = up ? chord.chordToneAbove(p, 2, key_) : chord.chordToneBelow(p, 2, key_);
    if (!inMelodyRange(leap))
        return 0;
    write(notes, k + 1, leap, true);
    return 2;
}
