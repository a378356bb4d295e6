#pragma once
// The rule that keeps the three variants of a way apart; not part of the public interface.
#include "development.h"

// Fills each slot with the first of up to ten tries (`makeTry(slot)`) that differs from the source and from the
// slots already filled; when every try is rejected the last one stands.
template <typename MakeTry>
TVariantSlots distinctVariants(const TMotive& source, MakeTry makeTry)
{
    TVariantSlots slots;
    for (int s = 0; s < SLOT_COUNT; ++s) {
        TMotive chosen;
        for (int attempt = 0; attempt < DISTINCT_TRIES; ++attempt) {
            chosen = makeTry(s);
            bool distinct = !chosen.sameContent(source);
            for (int earlier = 0; distinct && earlier < s; ++earlier)
                distinct = !chosen.sameContent(slots[static_cast<std::size_t>(earlier)]);
            if (distinct)
                break;
        }
        slots[static_cast<std::size_t>(s)] = chosen;
    }
    return slots;
}
