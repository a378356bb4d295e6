#pragma once
#include "options.h"

class TScheme;

// The options that set up the schemes before a command runs: --rhythm D1,D2,... (ticks, negative = rest) and
// --pitch T1,T2,... (turn codes 1..9) replace the default schemes; --rhythm-in-order and --pitch-in-order put a
// scheme in order, else it is free. TUsageError for a value out of range.
void applySchemeOptions(const TOptions& options, TScheme& scheme);
