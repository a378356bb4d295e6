#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/chords.h"
#include "model/composition.h"
#include "model/key.h"

// Voice-leading faults between consecutive voicings, judged in semitones from the key's pitch table (the
// harmoniser's own check counts pitch indices). Voices are numbered soprano 0, alto 1, tenor 2, bass 3.
enum LINT_KIND {
    LINT_PARALLEL_FIFTHS,
    LINT_PARALLEL_OCTAVES,
    LINT_HIDDEN_FIFTHS,
    LINT_HIDDEN_OCTAVES,
    LINT_VOICE_CROSSING,
    LINT_WIDE_SPACING,
    LINT_AUGMENTED_SECOND,
    LINT_TRITONE,
    LINT_KIND_COUNT
};

[[nodiscard]] std::string_view lintKindName(LINT_KIND kind);
[[nodiscard]] std::string_view voiceName(int voice);

// One fault: between two voices (upper, lower), or in one voice (lower = -1).
struct TVoiceFault {
    LINT_KIND kind = LINT_PARALLEL_FIFTHS;
    int upper = 0;
    int lower = -1;
    friend bool operator==(const TVoiceFault&, const TVoiceFault&) = default;
};

// What the voicing `next` breaks on its own (crossing, spacing) and, after `previous` (null: none), in the move to
// it (parallels, hidden fifths and octaves when the soprano leaps, augmented seconds and tritones in a voice).
// A voicing with a voice outside the pitch table is not judged.
[[nodiscard]] std::vector<TVoiceFault> voicingFaults(const TVoicing* previous, const TVoicing& next, const TKey& key);

// A fault at chord `chord` of motive `motive` (reading order).
struct TLintFault {
    int motive = 0;
    int chord = 0;
    TVoiceFault fault;
};

// The faults of a period: every voiced chord on its own, and every move between consecutive voiced chords of a
// sentence. A chord that holds the voicing before it (an anacrusis repeating the previous chord) is not judged again.
[[nodiscard]] std::vector<TLintFault> lintPeriod(const TPeriodData& period);

// "motive 3 chord 1: parallel fifths tenor-bass"
[[nodiscard]] std::string faultLine(const TLintFault& fault);
// The count of each kind: "summary: parallel fifths 1, parallel octaves 0, ..."
[[nodiscard]] std::string summaryLine(const std::vector<TLintFault>& faults);
