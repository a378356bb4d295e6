/*
 * Turns the scheme options into the schemes' starting state. Each list given replaces that
 * scheme's current content, otherwise the content is kept, and both schemes are set again with
 * their order flags.
 */
#include "schemeoptions.h"

#include <limits>

#include "scheme/scheme.h"

namespace {

// A list option's integers; an empty value is an empty list (an empty scheme).
std::optional<std::vector<int>> schemeList(const TOptions& options, std::string_view name, int low, int high)
{
    // Checked before intList because splitList rejects an empty text; "--rhythm=" thus empties the
    // rhythm scheme.
    if (const auto text = options.value(name); text && text->empty())
        return std::vector<int>{};
    return options.intList(name, low, high);
}

}  // namespace

void applySchemeOptions(const TOptions& options, TScheme& scheme)
{
    dur_vector durations = scheme.durations();
    // The range is that of DURATION, so the cast below cannot wrap; negative values stand for
    // rests.
    if (const auto list = schemeList(options, "--rhythm", std::numeric_limits<DURATION>::min(),
                                     std::numeric_limits<DURATION>::max())) {
        durations.clear();
        for (int value : *list)
            durations.push_back(static_cast<DURATION>(value));
    }
    turn_vector turns = scheme.turns();
    if (const auto list = schemeList(options, "--pitch", TURN_REPEAT, TURN_STEP_THEN_LEAP)) {
        turns.clear();
        for (int value : *list)
            turns.push_back(static_cast<TURN_ROUND>(value));
    }
    // Both schemes are always set again, so an order flag also applies to a kept default, and a
    // missing flag makes that scheme free.
    scheme.setRhythmScheme(durations, options.has("--rhythm-in-order"), false);
    scheme.setPitchScheme(turns, options.has("--pitch-in-order"), false);
}
