#include "periodcomposer.h"

#include "model/harmony.h"

void composePeriod(TPeriodData& period, TScheme& scheme)
{
    const std::vector<TMotive*> motives = period.motivesInOrder();
    for (std::size_t i = 0; i < motives.size(); ++i) {
        TMotive& motive = *motives[i];
        if (!motive.isHarmonyComplete()) {
            // The predecessor is asked after the motives before this one were filled.
            const TPredecessor predecessor = predecessorInPeriod(period, static_cast<int>(i));
            motive.clearChords();
            harmoniseMotive(motive, predecessor.motive, predecessor.linkKind, scheme.chords());
        }
        motive.clearNotes();
        if (motive.isHarmonyComplete())
            scheme.generateMotive(motive, {});
    }
}
