#include "schemeoptions.h"

#include <limits>

#include "scheme/scheme.h"

void applySchemeOptions(const TOptions& options, TScheme& scheme)
{
    dur_vector durations = scheme.durations();
    if (const auto list = options.intList("--rhythm", std::numeric_limits<DURATION>::min(), std::numeric_limits<DURATION>::max())) {
        durations.clear();
        for (int value : *list)
            durations.push_back(static_cast<DURATION>(value));
    }
    turn_vector turns = scheme.turns();
    if (const auto list = options.intList("--pitch", TURN_REPEAT, TURN_STEP_THEN_LEAP)) {
        turns.clear();
        for (int value : *list)
            turns.push_back(static_cast<TURN_ROUND>(value));
    }
    scheme.setRhythmScheme(durations, options.has("--rhythm-in-order"), false);
    scheme.setPitchScheme(turns, options.has("--pitch-in-order"), false);
}
