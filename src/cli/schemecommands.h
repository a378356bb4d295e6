#pragma once
#include <vector>

#include "model/measure.h"
#include "options.h"

class TScheme;

// The ids of every --command option, in the order given; TUsageError for one outside 0..39.
[[nodiscard]] std::vector<int> schemeCommandIds(const TOptions& options);

// Runs one scheme command as the scheme panels do, in the mode its own scheme has now (ids 0..19 the rhythm
// mode, 20..39 the pitch mode), over the period's metre. Returns what the generator returns.
int runSchemeCommand(int id, TScheme& scheme, const TMeasure& measure);
