// The rhythm half of the scheme generator: commands 0..19.
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "generatorparts.h"
#include "scheme.h"

namespace schemegen {
namespace {

using Row = dur_vector;
using Parts = std::vector<TMeasurePart>;

// These are the pools for SMALL and BIG. rhythmFromSet sorts whatever it picks, so the order here
// does not decide the order of the stored row.
const Row SHORT_DURATIONS = {60, 90, 30};
const Row LONG_DURATIONS = {240, 210, 180, 150, 120};
const Row ALL_DURATIONS = {30, 60, 90, 120, 150, 180, 210, 240};
// Rests are negative durations; lengthOf gives their length.
const Row ALL_RESTS = {-30, -60, -90, -120, -150, -180, -210, -240};
// These bound the values that uniformFiller may offer after a note.
constexpr int MIN_NEIGHBOUR = 30;
constexpr int MAX_NEIGHBOUR = 240;

// The numeric values are the command ids that generateRhythm receives. run handles the plain
// commands itself and sends every other id, the CONTRAST_ ones included, through contrast.
enum RHYTHM_COMMAND {
    SMALL = 0, BIG, CONTRAST_SMALL_BIG, CLEAR, PLAV, OTR, CONTRAST_PLAV_OTR, DEFAULT, SLOW_TO_FAST, FAST_TO_SLOW,
    CONTRAST_FTS_STF, RANDOM, WITH_SPACE, WITHOUT_SPACE, CONTRAST_SPACE, INVERT, ONE, MANY, CONTRAST_ONE_MANY, MIX
};

struct Context {
    TScheme& scheme;
    TMeasure measure;
    int length;  // of a measure
    int zatakt;
    Parts parts;
    // This copy is taken when the context is built. differs therefore compares each attempt with
    // the scheme as the command found it, not with the previous attempt.
    Row before;  // the scheme before the command ran
};

int lengthOf(int value) { return std::abs(value); }

// Whether some measure part holds at least m notes; a duration's part is its start time over the measure length.
bool somePartHolds(const Context& c, const Row& row, int m)
{
    // Time starts where measureParts puts the first part, length - zatakt, so time / length gives
    // 0 for the anacrusis part and 1 for the next. Example: length 480, zatakt 120, row 60, 60,
    // 120 give times 360, 420, 480 and parts 0, 0, 1, so the first two notes meet m = 2.
    int time = c.zatakt == 0 ? 0 : c.length - c.zatakt;
    int part = -1;
    int count = 0;
    for (DURATION d : row) {
        const int p = c.length > 0 ? time / c.length : 0;
        if (p != part) {
            part = p;
            count = 0;
        }
        // Only notes are counted; a rest still moves time on.
        if (d > 0 && ++count >= m)
            return true;
        time += lengthOf(d);
    }
    return false;
}

// Changes of value along the notes of a row, counted from an initial 0.
int valueChanges(const Row& row)
{
    // The first note counts as a change from 0. So 60, 60, -30, 120 gives 2, a row of one repeated
    // value gives 1, and a row without notes gives 0.
    int changes = 0;
    int previous = 0;
    for (DURATION d : row) {
        if (d <= 0)
            continue;
        if (d != previous)
            ++changes;
        previous = d;
    }
    return changes;
}

bool hasRest(const Row& row)
{
    return std::any_of(row.begin(), row.end(), [](DURATION d) { return d < 0; });
}

// Every part filled from the set: a value that fits is drawn, a part end that none fits becomes a rest.
Row fillParts(const Context& c, const Row& set)
{
    Row row;
    // Each part is filled on its own from a, and no value crosses the part end b. Example: part
    // [0, 120) with set {90}: 90 fits and leaves 30, nothing fits 30, and -30 closes the part.
    for (const auto& [a, b] : c.parts) {
        int t = a;
        while (t < b) {
            Row fitting;
            for (DURATION v : set)
                if (lengthOf(v) <= b - t)
                    fitting.push_back(v);
            if (fitting.empty()) {
                row.push_back(static_cast<DURATION>(-(b - t)));
                break;
            }
            const DURATION v = drawFrom(fitting);
            row.push_back(v);
            t += lengthOf(v);
        }
    }
    return row;
}

// Stores a row as the rhythm scheme; a free row is sorted by the scheme itself.
void store(Context& c, const Row& row, bool inOrder) { c.scheme.setRhythmScheme(row, inOrder, true); }

// Picks k distinct candidates; in order lays them out over the measure parts, free keeps them as the set.
void rhythmFromSet(Context& c, const Row& candidates, int k, bool inOrder)
{
    Row picked = pickDistinct(candidates, k);
    // Sorting here fixes the order before the values are laid out; a free row is sorted again by
    // setRhythmScheme.
    std::sort(picked.begin(), picked.end());
    store(c, inOrder ? fillParts(c, picked) : picked, inOrder);
}

bool differs(const Context& c) { return c.scheme.durations() != c.before; }

void shortOrLong(Context& c, bool longValues, bool inOrder)
{
    Row candidates = longValues ? LONG_DURATIONS : SHORT_DURATIONS;
    if (inOrder) {
        // Without an anacrusis the single part is a whole measure. With one, the parts last zatakt
        // and length - zatakt, and values longer than the longer part are dropped. If every value
        // is too long, the full pool is kept.
        int longest = c.length;
        if (c.zatakt != 0)
            longest = std::max(c.zatakt, c.length - c.zatakt);
        Row kept;
        for (DURATION v : candidates)
            if (v <= longest)
                kept.push_back(v);
        if (!kept.empty())
            candidates = kept;
    }
    for (int attempt = 0; attempt < TSchemeGenerator::ATTEMPTS; ++attempt) {
        // k is the number of distinct values picked from the pool.
        const int k = rng::draw(static_cast<int>(candidates.size())) + 1;
        rhythmFromSet(c, candidates, k, inOrder);
        // A free set is accepted at once. An in-order row must differ from the old scheme and hold
        // a note in some part, or it is redrawn. After the last attempt, whatever was stored
        // stands.
        if (!inOrder)
            return;
        if (differs(c) && somePartHolds(c, c.scheme.durations(), 1))
            return;
    }
}

void oneOrMany(Context& c, bool many, bool inOrder)
{
    for (int attempt = 0; attempt < TSchemeGenerator::ATTEMPTS; ++attempt) {
        // MANY asks for at least two distinct values, ONE for exactly one.
        const int k = many ? rng::draw(7) + 2 : 1;
        rhythmFromSet(c, ALL_DURATIONS, k, inOrder);
        if (!differs(c))
            continue;
        // MANY is accepted once the notes change value at least twice. ONE, when in order, also
        // needs a note in some part, because a single value longer than every part lays out only
        // rests.
        if (many ? valueChanges(c.scheme.durations()) >= 2 : !inOrder || somePartHolds(c, c.scheme.durations(), 1))
            return;
    }
}

// A part's first value: any multiple of a sixteenth up to the part's length. A part shorter than a sixteenth offers
// none: it draws nothing and becomes one rest.
bool appendFirstValue(Row& row, int& left)
{
    // choices counts the whole sixteenths in the part; a remainder below 30 is left for the later
    // steps.
    const int choices = left / 30;
    if (choices == 0) {
        row.push_back(static_cast<DURATION>(-left));
        left = 0;
        return false;
    }
    // Example: left = 100 gives choices = 3, so first is at most 90 and at least 10 stays in left.
    const int first = rng::draw(choices) * 30 + 30;
    row.push_back(static_cast<DURATION>(first));
    left -= first;
    return true;
}

// Appends a value drawn from the candidates that fit in `left`, or the rest of `left` when none does.
void appendFitting(Row& row, const Row& candidates, int& left)
{
    Row fitting;
    for (DURATION v : candidates)
        if (lengthOf(v) <= left)
            fitting.push_back(v);
    // When nothing fits, the whole remainder becomes one rest. That sets left to 0 and so ends the
    // caller's loop.
    if (fitting.empty()) {
        row.push_back(static_cast<DURATION>(-left));
        left = 0;
        return;
    }
    const DURATION v = drawFrom(fitting);
    row.push_back(v);
    left -= lengthOf(v);
}

void uniformFiller(Row& row, int a, int b, bool uniform)
{
    int left = b - a;
    if (left <= 0 || !appendFirstValue(row, left))
        return;
    while (left > 0) {
        // The next value is chosen relative to the last one appended. A rest is only ever appended
        // as the final element, so while this loop runs the last element is a note.
        const int d = lengthOf(row.back());
        Row candidates;
        auto add = [&](int v) {
            if (v >= MIN_NEIGHBOUR && v <= MAX_NEIGHBOUR)
                candidates.push_back(static_cast<DURATION>(v));
        };
        // Uniform allows the same value or one sixteenth either way; otherwise only jumps of 60 to
        // 210 are allowed. Example: after 60, uniform offers 60, 90, 30, and non-uniform offers
        // 120, 150, 180, 210, 240, because the lower candidates fall below MIN_NEIGHBOUR.
        if (uniform) {
            candidates.push_back(static_cast<DURATION>(d));
            add(d + 30);
            add(d - 30);
        } else {
            for (int j = 2; j <= 7; ++j) {
                add(d + 30 * j);
                add(d - 30 * j);
            }
        }
        appendFitting(row, candidates, left);
    }
}

void monotoneFiller(Row& row, int a, int b, bool decreasing)
{
    int left = b - a;
    if (left <= 0 || !appendFirstValue(row, left))
        return;
    while (left > 0) {
        const int last = row.back();
        Row candidates;
        // Only strictly shorter values (decreasing) or strictly longer ones are kept, none longer
        // than what is left. Each part therefore runs one way until nothing fits, and then a rest
        // closes it.
        for (DURATION v : ALL_DURATIONS)
            if (v <= left && (decreasing ? v < last : v > last))
                candidates.push_back(v);
        appendFitting(row, candidates, left);
    }
}

void spaceFiller(Row& row, int a, int b, bool withSpace)
{
    Row candidates = ALL_DURATIONS;
    if (withSpace)
        candidates.insert(candidates.end(), ALL_RESTS.begin(), ALL_RESTS.end());
    int left = b - a;
    while (left > 0) {
        // left only shrinks, so a value that is too long now stays too long and can leave the pool
        // for good.
        std::erase_if(candidates, [&](DURATION v) { return lengthOf(v) > left; });
        if (candidates.empty()) {
            row.push_back(static_cast<DURATION>(left));
            break;
        }
        const DURATION v = drawFrom(candidates);
        row.push_back(v);
        left -= lengthOf(v);
    }
}

// The per-part generators: always in order, ten attempts, the last one stands.
void perPart(Context& c, const std::function<void(Row&, int, int)>& filler, const std::function<bool(const Row&)>& accept)
{
    // Each attempt fills every part and stores the row in order. The row is accepted when it
    // differs from the original scheme and passes accept.
    for (int attempt = 0; attempt < TSchemeGenerator::ATTEMPTS; ++attempt) {
        Row row;
        for (const auto& [a, b] : c.parts)
            filler(row, a, b);
        store(c, row, true);
        if (differs(c) && accept(c.scheme.durations()))
            return;
    }
}

// Walks the positive durations with the one before them in the same measure part.
void walkPairs(const Context& c, const Row& row, const std::function<void(int h, int f)>& visit)
{
    // Time starts as in somePartHolds. A new part resets previous, so pairs never span parts. A
    // rest leaves previous untouched, so the notes on either side of a rest still form a pair.
    int time = c.zatakt == 0 ? 0 : c.length - c.zatakt;
    int part = -1;
    int previous = 0;
    for (DURATION d : row) {
        const int p = c.length > 0 ? time / c.length : 0;
        if (p != part) {
            part = p;
            previous = 0;
        }
        if (d > 0) {
            if (previous > 0)
                visit(previous, d);
            previous = d;
        }
        time += lengthOf(d);
    }
}

bool countsAsShort(const Row& row)
{
    int shortCount = 0;
    int longCount = 0;
    // Rests and values outside the two ranges count for neither side. A tie, an empty row
    // included, counts as short, so the contrast then asks for BIG.
    for (DURATION d : row) {
        if (d == 30 || d == 60 || d == 90)
            ++shortCount;
        else if (d >= 120 && d <= 240)
            ++longCount;
    }
    return shortCount >= longCount;
}

bool countsAsNonUniform(const Context& c, const Row& row)
{
    if (row.size() == 1)
        return false;
    int jumps = 0;
    int smooth = 0;
    walkPairs(c, row, [&](int h, int f) {
        // q is the gap in sixteenths: 60 or more is a jump, 0 or 30 is smooth. A tie counts as
        // non-uniform.
        const int q = std::abs(f - h) / 30;
        if (q > 1)
            ++jumps;
        else
            ++smooth;
    });
    return jumps >= smooth;
}

bool countsAsIncreasing(const Context& c, const Row& row)
{
    if (row.size() <= 1)
        return false;
    int rising = 0;
    int falling = 0;
    // Equal neighbours count as falling, so only a strict majority of rises counts as increasing.
    walkPairs(c, row, [&](int h, int f) {
        if (h < f)
            ++rising;
        else
            ++falling;
    });
    return falling < rising;
}

int run(Context& c, int id, bool inOrder);

int contrast(Context& c, int id, bool inOrder)
{
    // An empty contrast motive yields the current scheme, so the contrast is then taken against
    // the scheme itself.
    const Row row = c.scheme.rhythmOfMotive(c.scheme.rhythmContrastMotive());
    int target = -1;
    switch (id) {
    case CONTRAST_SMALL_BIG: target = countsAsShort(row) ? BIG : SMALL; break;
    case CONTRAST_PLAV_OTR: target = countsAsNonUniform(c, row) ? PLAV : OTR; break;
    case CONTRAST_FTS_STF: target = countsAsIncreasing(c, row) ? SLOW_TO_FAST : FAST_TO_SLOW; break;
    case CONTRAST_SPACE: target = hasRest(row) ? WITHOUT_SPACE : WITH_SPACE; break;
    // CONTRAST_ONE_MANY and any unlisted id land here. A row whose notes never change value gets
    // MANY; any other row gets ONE.
    default: target = valueChanges(row) < 2 ? MANY : ONE; break;
    }
    // The target is always a plain command, so this call never comes back into contrast.
    run(c, target, inOrder);
    return target;
}

int run(Context& c, int id, bool inOrder)
{
    switch (id) {
    case SMALL: shortOrLong(c, false, inOrder); break;
    case BIG: shortOrLong(c, true, inOrder); break;
    case CLEAR: c.scheme.clearRhythmScheme(); break;
    case DEFAULT: c.scheme.defaultRhythmScheme(); break;
    case INVERT: c.scheme.invertRhythmScheme(c.measure); break;
    case MIX: c.scheme.mixRhythmScheme(c.measure); break;
    case RANDOM: rhythmFromSet(c, ALL_DURATIONS, rng::draw(8) + 1, inOrder); break;
    case ONE: oneOrMany(c, false, inOrder); break;
    case MANY: oneOrMany(c, true, inOrder); break;
    case PLAV:
    case OTR:
        perPart(c, [id](Row& row, int a, int b) { uniformFiller(row, a, b, id == PLAV); },
                [&c](const Row& row) { return somePartHolds(c, row, 2); });
        break;
    case SLOW_TO_FAST:
    case FAST_TO_SLOW:
        perPart(c, [id](Row& row, int a, int b) { monotoneFiller(row, a, b, id == SLOW_TO_FAST); },
                [&c](const Row& row) { return somePartHolds(c, row, 2); });
        break;
    case WITH_SPACE:
        perPart(c, [](Row& row, int a, int b) { spaceFiller(row, a, b, true); },
                [&c](const Row& row) { return hasRest(row) && somePartHolds(c, row, 1); });
        break;
    case WITHOUT_SPACE:
        perPart(c, [](Row& row, int a, int b) { spaceFiller(row, a, b, false); },
                [](const Row& row) { return !hasRest(row); });
        break;
    default: return contrast(c, id, inOrder);
    }
    // -1 marks a command that ran directly; contrast instead returns the plain command it chose.
    return -1;
}

}  // namespace

int generateRhythm(int id, TScheme& scheme, const TMeasure& measure, bool inOrder)
{
    // The parts are worked out once from the scheme's anacrusis and the measure length. The
    // scheme's current rhythm row is copied as the state before the command.
    Context c{scheme, measure, measure.length(), scheme.zatakt(), measureParts(scheme.zatakt(), measure.length()),
              scheme.durations()};
    return run(c, id, inOrder);
}

}  // namespace schemegen
