// The pitch half of the scheme generator: commands 20..39.
#include <algorithm>

#include "generatorparts.h"
#include "scheme.h"

namespace schemegen {
namespace {

using Row = std::vector<TURN_ROUND>;

// Command ids run from 20 on, in this order. run handles the listed ones directly; any other id,
// CONTRAST_ONE_MANY included, goes to contrast.
enum PITCH_COMMAND {
    SMALL_GEN = 20, BIG_GEN, CONTRAST_SMALL_BIG, CLEAR, PLAV, OTR, CONTRAST_PLAV_OTR, DEFAULT, CHORD_GEN, NONCHORD_GEN,
    CONTRAST_CHORD, RANDOM, PICTURE1, PICTURE2, CONTRAST_PICTURE, INVERT, ONE, MANY, CONTRAST_ONE_MANY, MIX
};

template <std::size_t N>
Row rowOf(const std::array<TURN_ROUND, N>& group)
{
    return Row(group.begin(), group.end());
}

// The turn groups are copied once into vectors for drawing and picking.
const Row ALL = rowOf(ALL_TURNS);
const Row CHORD = rowOf(CHORD_TURNS);
const Row NONCHORD = rowOf(NONCHORD_TURNS);
const Row SMALL_GROUP = rowOf(SMALL_TURNS);
const Row LARGE_GROUP = rowOf(LARGE_TURNS);

struct Context {
    TScheme& scheme;
    // The turns as they stood before the command, so differs can tell whether an attempt changed
    // anything.
    Row before;
};

bool differs(const Context& c) { return c.scheme.turns() != c.before; }

// Picks k distinct turns; in order a row of k is drawn from them (repeats allowed), free keeps them as the set.
void turnsFromSet(Context& c, const Row& candidates, int k, bool inOrder)
{
    const Row picked = pickDistinct(candidates, k);
    if (!inOrder) {
        c.scheme.setPitchScheme(picked, false, true);
        return;
    }
    Row row;
    for (int i = 0; i < k; ++i)
        row.push_back(drawFrom(picked));
    c.scheme.setPitchScheme(row, true, true);
}

// Changes of value along a row, counted from a value that no turn has.
int valueChanges(const Row& row)
{
    int changes = 0;
    // Starting from -1 makes the first turn count, so {a, a, b} gives 2 and a row of one repeated
    // turn gives 1.
    int previous = -1;
    for (TURN_ROUND t : row) {
        if (t != previous)
            ++changes;
        previous = t;
    }
    return changes;
}

// Small/large, chord/non-chord, one/many: ten attempts of turns from a set.
void fromGroup(Context& c, const Row& candidates, int id, bool inOrder)
{
    for (int attempt = 0; attempt < TSchemeGenerator::ATTEMPTS; ++attempt) {
        // ONE takes one turn, MANY two to nine, and the other commands one up to the whole group.
        int k = 1;
        if (id == MANY)
            k = rng::draw(8) + 2;
        else if (id != ONE)
            k = rng::draw(static_cast<int>(candidates.size())) + 1;
        turnsFromSet(c, candidates, k, inOrder);
        if (!differs(c))
            continue;
        // An in-order MANY row also needs at least two value changes, so it is not one turn
        // repeated. If every attempt fails, the last one stays set in the scheme.
        if (id != MANY || !inOrder || valueChanges(c.scheme.turns()) >= 2)
            return;
    }
}

// A row of `length` turns where each turn comes from the group of the one before it (uniform) or from the other.
void uniformRow(Context& c, bool uniform)
{
    const int length = rng::draw(6) + 2;
    for (int attempt = 0; attempt < TSchemeGenerator::ATTEMPTS; ++attempt) {
        // The seed only decides the first turn's group; it is not put in the row.
        TURN_ROUND previous = drawFrom(ALL);
        Row row;
        for (int i = 0; i < length; ++i) {
            // When uniform, a small turn is followed by a small one and any other turn by a large
            // one. Otherwise small and non-small alternate.
            previous = drawFrom(isSmallTurn(previous) == uniform ? SMALL_GROUP : LARGE_GROUP);
            row.push_back(previous);
        }
        c.scheme.setPitchScheme(row, true, true);
        if (differs(c))
            return;
    }
}

// Chord and non-chord turns alternating, starting with a chord turn (picture 1) or a non-chord turn (picture 2).
void figureRow(Context& c, bool chordFirst)
{
    const int length = rng::draw(6) + 2;
    for (int attempt = 0; attempt < TSchemeGenerator::ATTEMPTS; ++attempt) {
        Row row;
        for (int i = 0; i < length; ++i)
            row.push_back(drawFrom((i % 2 == 0) == chordFirst ? CHORD : NONCHORD));
        c.scheme.setPitchScheme(row, true, true);
        if (differs(c))
            return;
    }
}

bool countsAsUniform(const Row& row)
{
    int same = 0;
    int changes = 0;
    for (std::size_t i = 1; i < row.size(); ++i) {
        const bool wasSmall = isSmallTurn(row[i - 1]);
        const bool wasLarge = isLargeTurn(row[i - 1]);
        const bool isSmall = isSmallTurn(row[i]);
        const bool isLarge = isLargeTurn(row[i]);
        // A pair where either turn is in neither group counts for neither side, and a tie counts
        // as uniform.
        if ((wasSmall && isSmall) || (wasLarge && isLarge))
            ++same;
        else if ((wasSmall && isLarge) || (wasLarge && isSmall))
            ++changes;
    }
    return !(same < changes);
}

int count(const Row& row, bool (*inGroup)(int))
{
    return static_cast<int>(std::count_if(row.begin(), row.end(), [&](TURN_ROUND t) { return inGroup(t); }));
}

int run(Context& c, int id, bool inOrder);

int contrast(Context& c, int id, bool inOrder)
{
    // Each contrast reads the turns of the scheme's contrast motive and runs the opposite kind.
    // For example, three large turns and one small turn give SMALL_GEN.
    const Row row = c.scheme.turnsOfMotive(c.scheme.pitchContrastMotive());
    int target = -1;
    switch (id) {
    case CONTRAST_SMALL_BIG: target = count(row, isLargeTurn) > count(row, isSmallTurn) ? SMALL_GEN : BIG_GEN; break;
    case CONTRAST_PLAV_OTR: target = countsAsUniform(row) ? OTR : PLAV; break;
    case CONTRAST_CHORD: target = count(row, isNonChordTurn) > count(row, isChordTurn) ? CHORD_GEN : NONCHORD_GEN; break;
    // An empty row counts as starting with a chord turn, so it leads to PICTURE2.
    case CONTRAST_PICTURE: target = row.empty() || isChordTurn(row.front()) ? PICTURE2 : PICTURE1; break;
    // A row of at most one turn asks for MANY, and a longer row for ONE.
    default: target = row.size() <= 1 ? MANY : ONE; break;
    }
    // Every target here is an id that run handles directly, so this call does not come back into
    // contrast.
    run(c, target, inOrder);
    return target;
}

int run(Context& c, int id, bool inOrder)
{
    switch (id) {
    case SMALL_GEN: fromGroup(c, SMALL_GROUP, id, inOrder); break;
    case BIG_GEN: fromGroup(c, LARGE_GROUP, id, inOrder); break;
    case CHORD_GEN: fromGroup(c, CHORD, id, inOrder); break;
    case NONCHORD_GEN: fromGroup(c, NONCHORD, id, inOrder); break;
    case ONE:
    case MANY: fromGroup(c, ALL, id, inOrder); break;
    case RANDOM: turnsFromSet(c, ALL, rng::draw(9) + 1, inOrder); break;
    case PLAV: uniformRow(c, true); break;
    case OTR: uniformRow(c, false); break;
    case PICTURE1: figureRow(c, true); break;
    case PICTURE2: figureRow(c, false); break;
    case CLEAR: c.scheme.clearPitchScheme(); break;
    case DEFAULT: c.scheme.defaultPitchScheme(); break;
    case INVERT: c.scheme.invertPitchScheme(); break;
    case MIX: c.scheme.mixPitchScheme(); break;
    default: return contrast(c, id, inOrder);
    }
    // -1 marks a command run directly; contrast instead returns the id it chose.
    return -1;
}

}  // namespace

int generatePitch(int id, TScheme& scheme, bool inOrder)
{
    // The turns are taken before any command runs, so every attempt is compared with the scheme's
    // original state.
    Context c{scheme, scheme.turns()};
    return run(c, id, inOrder);
}

}  // namespace schemegen
