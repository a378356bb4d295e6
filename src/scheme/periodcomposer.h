#pragma once
#include "model/composition.h"
#include "scheme.h"

// Fills every motive of a period in reading order: a motive whose harmony is incomplete is harmonised after its
// predecessor, then its notes are cleared and generated from the scheme with no beacons. A motive whose harmony
// stays incomplete is left without notes.
void composePeriod(TPeriodData& period, TScheme& scheme);
