// The relative variation: small changes to a rhythm row and a turn row before they are laid over new chords.
#include <cstdlib>

#include "development.h"
#include "model/random.h"

namespace {

using Turns = std::vector<TTurnRoundWithDir>;

// The measure of each duration's start.
std::vector<int> measuresOf(const dur_vector& durations, int start, int measureLength)
{
    // Each entry is the measure index of the matching duration's start. Rests count by their
    // length, so a negative duration still moves time on. Example: start 0, measure 480, durations
    // 240, -240, 120 give times 0, 240, 480 and measures 0, 0, 1. A measure length of zero or less
    // puts every duration in measure 0.
    std::vector<int> measures;
    int time = start;
    for (DURATION d : durations) {
        measures.push_back(measureLength > 0 ? time / measureLength : 0);
        time += std::abs(d);
    }
    return measures;
}

// One of the qualifying positions, drawn; -1 when none qualifies.
int drawPosition(const std::vector<int>& positions)
{
    if (positions.empty())
        return -1;
    // Returns the drawn element of `positions` itself, not its index there.
    return positions[static_cast<std::size_t>(rng::draw(static_cast<int>(positions.size())))];
}

// Neighbouring pairs (i, i + 1) that start in one measure, optionally of different values.
std::vector<int> pairsInMeasure(const dur_vector& durations, int start, int measureLength, bool different)
{
    const auto measures = measuresOf(durations, start, measureLength);
    std::vector<int> pairs;
    // Index i stands for the pair (i, i + 1). The bound i + 1 < size keeps an empty or one-element
    // row from yielding any pair.
    for (std::size_t i = 0; i + 1 < durations.size(); ++i)
        if (measures[i] == measures[i + 1] && (!different || durations[i] != durations[i + 1]))
            pairs.push_back(static_cast<int>(i));
    return pairs;
}

// Splits a note longer than a sixteenth (neither a rest nor a sixteenth; odd metres may hold shorter notes, which
// cannot be split either).
bool split(dur_vector& durations)
{
    std::vector<int> positions;
    // Only values above 30 qualify, so rests and sixteenths are never offered.
    for (std::size_t i = 0; i < durations.size(); ++i)
        if (durations[i] > 30)
            positions.push_back(static_cast<int>(i));
    const int i = drawPosition(positions);
    if (i < 0)
        return false;
    const int d = durations[static_cast<std::size_t>(i)];
    // The first piece is a whole number of sixteenths drawn from d / 30 - 1 choices, and the
    // second piece takes what is left, so the two add back to d. For d = 120 the draw has 3
    // choices.
    const int first = (rng::draw(d / 30 - 1) + 1) * 30;
    durations[static_cast<std::size_t>(i)] = static_cast<DURATION>(first);
    // The second piece goes straight after the first, so the total length of the row is unchanged.
    durations.insert(durations.begin() + i + 1, static_cast<DURATION>(d - first));
    return true;
}

bool merge(dur_vector& durations, int start, int measureLength)
{
    // Any two neighbours that start in one measure may merge, including equal values and rests.
    const int i = drawPosition(pairsInMeasure(durations, start, measureLength, false));
    if (i < 0)
        return false;
    const auto at = static_cast<std::size_t>(i);
    // Magnitudes are added, so merging a rest with a note, or two rests, yields a positive note of
    // their joint length. The write must come before the erase, because the erase shifts the later
    // elements down.
    durations[at] = static_cast<DURATION>(std::abs(durations[at]) + std::abs(durations[at + 1]));
    durations.erase(durations.begin() + i + 1);
    return true;
}

bool swapRhythm(dur_vector& durations, int start, int measureLength)
{
    // Only pairs of different values are offered, so a successful swap always changes the row.
    const int i = drawPosition(pairsInMeasure(durations, start, measureLength, true));
    if (i < 0)
        return false;
    std::swap(durations[static_cast<std::size_t>(i)], durations[static_cast<std::size_t>(i) + 1]);
    return true;
}

bool changeTurn(Turns& turns)
{
    if (turns.empty())
        return false;
    TTurnRoundWithDir& turn = turns[static_cast<std::size_t>(rng::draw(static_cast<int>(turns.size())))];
    // Draws again until the kind differs from the current one, so a successful call always changes
    // the turn.
    TURN_ROUND next = turn.turn;
    while (next == turn.turn)
        next = static_cast<TURN_ROUND>(rng::draw(9) + 1);
    turn.turn = next;
    // The note count and the chord-tone ending belong to the old kind, so they are reset for the
    // new one.
    turn.noteCount = 0;
    turn.endsOnChordTone = true;
    return true;
}

bool changeTurnDirection(Turns& turns)
{
    if (turns.empty())
        return false;
    TTurnRoundWithDir& turn = turns[static_cast<std::size_t>(rng::draw(static_cast<int>(turns.size())))];
    turn.up = !turn.up;
    return true;
}

bool swapTurns(Turns& turns)
{
    std::vector<int> pairs;
    // Only neighbours of different kinds qualify. The swap moves each whole entry, direction and
    // note count included.
    for (std::size_t i = 0; i + 1 < turns.size(); ++i)
        if (turns[i].turn != turns[i + 1].turn)
            pairs.push_back(static_cast<int>(i));
    const int i = drawPosition(pairs);
    if (i < 0)
        return false;
    std::swap(turns[static_cast<std::size_t>(i)], turns[static_cast<std::size_t>(i) + 1]);
    return true;
}

}  // namespace

// Returns whether a row was changed. A variation with nothing to act on returns false and leaves
// both rows as they were.
bool applyRelVary(TEffect::REL_VARY_TYPE type, dur_vector& durations, Turns& turns, int start, int measureLength)
{
    switch (type) {
    case TEffect::REL_SPLIT: return split(durations);
    case TEffect::REL_MERGE: return merge(durations, start, measureLength);
    case TEffect::REL_SWAP_RHYTHM: return swapRhythm(durations, start, measureLength);
    case TEffect::REL_CHANGE_TURN: return changeTurn(turns);
    case TEffect::REL_CHANGE_TURN_DIR: return changeTurnDirection(turns);
    case TEffect::REL_SWAP_TURN: return swapTurns(turns);
    }
    return false;
}

void relVary(dur_vector& durations, Turns& turns, int start, int measureLength)
{
    std::vector<TEffect::REL_VARY_TYPE> candidates = {TEffect::REL_SPLIT,       TEffect::REL_MERGE,
                                                      TEffect::REL_SWAP_RHYTHM, TEffect::REL_CHANGE_TURN,
                                                      TEffect::REL_CHANGE_TURN_DIR, TEffect::REL_SWAP_TURN};
    // k is the number of successful variations wanted.
    int k = rng::draw(3) + 1;
    // Each type is tried at most once and is removed whether or not it succeeded, so the loop ends
    // after six tries at most. It may make fewer than k changes when the rows offer little to
    // vary. Each type sees the rows as earlier types left them, so a split can create a pair that
    // a later merge or swap then uses.
    while (!candidates.empty() && k > 0) {
        const int at = rng::draw(static_cast<int>(candidates.size()));
        if (applyRelVary(candidates[static_cast<std::size_t>(at)], durations, turns, start, measureLength))
            --k;
        candidates.erase(candidates.begin() + at);
    }
}
