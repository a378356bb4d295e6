#include "harmony.h"

#include <algorithm>
#include <optional>

#include "composition.h"
#include "key.h"
#include "motives.h"
#include "random.h"

namespace harmony {

namespace {
// A chord read from a document may have no voicing; it then constrains neither range nor voice leading.
bool voiced(const TChord* chord) { return chord != nullptr && chord->hasVoicing(); }
}  // namespace

TSopranoRange sopranoRange(const TChord* previous)
{
    if (!voiced(previous))
        return {};
    return {std::max(previous->soprano() - 7, SOPRANO_LOW), std::min(previous->soprano() + 7, SOPRANO_HIGH)};
}

int sopranoTarget(const TChord* previous) { return voiced(previous) ? previous->soprano() : DEFAULT_SOPRANO; }

TChordList orderedCandidates(const TChordList& catalogue, int threshold, const TKey& key)
{
    // Ordered by pointer, so that every chord is copied once.
    auto [main, tonic] = candidateChordPointers(catalogue, threshold, key);
    std::stable_sort(main.begin(), main.end(), [](const TChord* a, const TChord* b) { return a->order() < b->order(); });
    TChordList candidates;
    candidates.reserve(main.size() + tonic.size());
    for (const TChord* chord : main)
        candidates.push_back(*chord);
    for (const TChord* chord : tonic)
        candidates.push_back(*chord);
    return candidates;
}

void prepareCandidates(TChordList& candidates, const TKey& key, TSopranoRange range, const TChord* previous,
                       bool previousBassRose)
{
    for (TChord& candidate : candidates) {
        candidate.buildArrangements(key, range.low, range.high);
        if (voiced(previous))
            candidate.evaluateAgainst(previous->voicing(), key, range.low, range.high);
    }
    std::erase_if(candidates, [](const TChord& candidate) { return !candidate.hasMotion(); });
    const int referenceBass = previous != nullptr ? previous->bass() : -1;
    for (TChord& candidate : candidates)
        candidate.setBassHint(referenceBass, previousBassRose);
}

TChordList harmonicStep(const TChordList& catalogue, const TKey& key, const TChord* previous,
                        const TChord* beforePrevious)
{
    const int threshold = previous != nullptr ? previous->order() : 0;
    TChordList candidates = orderedCandidates(catalogue, threshold, key);
    const bool rose = voiced(previous) && voiced(beforePrevious) && previous->bass() > beforePrevious->bass();
    prepareCandidates(candidates, key, sopranoRange(previous), previous, rose);
    return candidates;
}

}  // namespace harmony

namespace {
// The opening of the piece aims at a dominant for an anacrusis chord and at the tonic for the motive's last chord.
constexpr int OPENING_DOMINANT_ORDER = 15;
constexpr int OPENING_TONIC_ORDER = 1;
}  // namespace

void harmoniseMotive(TMotive& motive, const TMotive* previous, int linkKind, const TChordList& catalogue)
{
    const TKey& key = motive.key();
    const int measureLength = motive.measure().length();
    const int chordCount = motive.chordCount();

    TChordList chords;
    int time = 0;
    std::optional<TChord> q;
    if (previous != nullptr && !previous->chords().empty()) {
        q = previous->chords().back();
        if (chordCount == 2) {
            // The anacrusis keeps sounding the previous motive's last chord.
            TChord copy = *q;
            copy.setTime(0);
            chords.push_back(copy);
            time = measureLength;
        }
    }

    // A new sentence starts its harmony afresh (first function, whole range) but still leads its voices on from
    // the chord its anacrusis repeats, so no parallels open the sentence.
    bool freshStart = linkKind == LINK_NEW_SENTENCE_WITH_ANACRUSIS;
    const bool opening = linkKind == LINK_FIRST_WITH_ANACRUSIS || linkKind == LINK_FIRST;

    while (static_cast<int>(chords.size()) < chordCount) {
        const TChord* before = q ? &*q : nullptr;
        TChordList candidates;
        if (freshStart) {
            candidates = harmony::orderedCandidates(catalogue, 0, key);
            harmony::prepareCandidates(candidates, key, harmony::TSopranoRange{}, before, false);
            freshStart = false;
        } else {
            candidates = harmony::harmonicStep(catalogue, key, before);
        }
        // Nothing can follow: keep the chords placed so far and leave the harmony incomplete, drawing no number
        // so that the choices after this one stay as they were.
        if (candidates.empty())
            break;

        const TChord* chosen = nullptr;
        if (opening) {
            const bool last = static_cast<int>(chords.size()) == chordCount - 1;
            const int wanted = last ? OPENING_TONIC_ORDER : OPENING_DOMINANT_ORDER;
            const auto it = std::find_if(candidates.begin(), candidates.end(),
                                         [&](const TChord& c) { return c.order() == wanted; });
            if (it != candidates.end())
                chosen = &*it;
        }
        if (chosen == nullptr)
            chosen = &candidates[static_cast<std::size_t>(rng::draw(static_cast<int>(candidates.size())))];

        TChord chord = *chosen;
        chord.setBassHint(before != nullptr ? before->bass() : -1, false);
        chord.chooseVoicing(harmony::sopranoTarget(before));
        chord.setTime(time);
        chord.setDuration(measureLength);
        chords.push_back(chord);
        time += measureLength;
        q = chord;
    }
    motive.setChords(chords);
}

void harmoniseMotive(TMotive& motive, const TMotive* previous, int linkKind)
{
    harmoniseMotive(motive, previous, linkKind, buildChordCatalogue());
}
