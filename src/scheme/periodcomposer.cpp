#include "periodcomposer.h"

#include "model/harmony.h"

void composePeriod(TPeriodData& period, TScheme& scheme)
{
    // Filling motives changes neither the reading order nor the sentences, so both are taken once.
    const std::vector<TMotive*> motives = period.motivesInOrder();
    const std::vector<const TMotive*> order(motives.begin(), motives.end());
    const std::vector<int> sentenceOf = period.sentenceOfEachMotive();
    for (std::size_t i = 0; i < motives.size(); ++i) {
        TMotive& motive = *motives[i];
        if (!motive.isHarmonyComplete()) {
            // The predecessor is asked after the motives before this one were filled.
            const TPredecessor predecessor = predecessorInOrder(order, sentenceOf, static_cast<int>(i));
            motive.clearChords();
            harmoniseMotive(motive, predecessor.motive, predecessor.linkKind, scheme.chords());
        }
        motive.clearNotes();
        if (motive.isHarmonyComplete())
            scheme.generateMotive(motive, {});
    }
}
