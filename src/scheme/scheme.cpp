/*
 * Holds the rhythm and pitch schemes with their modes, cursors and contrast motives, and reshapes
 * them for the generator. Every change of a scheme goes through setRhythmScheme or setPitchScheme;
 * these store the row, sort a free rhythm row and tell the matching listener when asked.
 * measureParts cuts a measure with an anacrusis into parts. splitByParts maps a rhythm row onto
 * those parts, so that invert and mix reverse or shuffle notes without moving them across a part
 * boundary. Turn builders and variant collectors are member functions, looked up by turn kind in
 * two maps that the constructor fills.
 */
#include "scheme.h"

#include <algorithm>
#include <cstdlib>

#include "model/random.h"
#include "motiveanalysis.h"

namespace {

// Pitch of a part without notes in partStartPitches.
constexpr int EMPTY_PART_PITCH = 20;

// For positive b this rounds toward negative infinity, unlike the / operator: floorDiv(-120, 480)
// is -1, while -120 / 480 is 0.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The row cut into measure parts: for each part, the index range [first, last) of its elements. Empty when the
// lengths do not add up to one measure or an element straddles a part boundary.
std::vector<std::pair<std::size_t, std::size_t>> splitByParts(const dur_vector& row, int zatakt, int measureLength)
{
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    const auto parts = measureParts(zatakt, measureLength);
    if (parts.empty())
        return ranges;
    int total = 0;
    for (DURATION d : row)
        total += std::abs(static_cast<int>(d));
    // A row that does not fill exactly one measure gets no ranges, so callers fall back to
    // treating the whole row.
    if (total != measureLength)
        return ranges;
    std::size_t i = 0;
    int t = parts.front().start;
    for (const TMeasurePart& part : parts) {
        const std::size_t first = i;
        // Each part takes elements until its end is reached; an element that would run past the
        // end voids the split. Example: length 480, zatakt 120, row 120, 240, 120: parts [360,
        // 480) and [480, 840) get ranges [0, 1) and [1, 3).
        while (i < row.size() && t < part.end) {
            const int len = std::abs(static_cast<int>(row[i]));
            if (t + len > part.end)
                return {};
            t += len;
            ++i;
        }
        ranges.emplace_back(first, i);
    }
    // Elements left over after the last part also void the split.
    if (i != row.size())
        return {};
    return ranges;
}

// Swaps element i with one drawn from 0..i, for i = 1 .. n-1.
template <typename It>
void shuffle(It first, It last)
{
    const auto n = last - first;
    // Walks forward, so each step only mixes element i with those already passed.
    for (decltype(last - first) i = 1; i < n; ++i)
        std::iter_swap(first + i, first + rng::draw(static_cast<int>(i + 1)));
}

int nextCursor(int cursor, std::size_t size, bool inOrder)
{
    // A free scheme has no position to advance and an empty one has nothing to step through, so
    // both answer 0. Example: size 3 and cursor 2 give 0, the wrap.
    if (!inOrder || size == 0)
        return 0;
    const int next = cursor + 1;
    return next >= static_cast<int>(size) ? 0 : next;
}

}  // namespace

std::vector<TMeasurePart> measureParts(int zatakt, int measureLength)
{
    std::vector<TMeasurePart> parts;
    if (measureLength <= 0)
        return parts;
    // The measure is shifted back by the anacrusis, so the first part holds just the anacrusis.
    // Example: length 480, zatakt 120 give start 360, end 840, and parts [360, 480) and [480,
    // 840).
    const int start = zatakt == 0 ? 0 : measureLength - zatakt;
    const int end = start + measureLength;
    for (int s = start; s < end;) {
        // This is the next bar line above s. With zatakt 600 and length 480, s = -120 and floorDiv
        // puts the bar at 0, giving parts [-120, 0) and [0, 360).
        const int bar = measureLength * floorDiv(s, measureLength) + measureLength;
        const int e = std::min(bar, end);
        parts.push_back({s, e});
        s = bar;
    }
    return parts;
}

// Member initialisers, generator_ included, run before the body, and the listeners start null. The
// default schemes set at the end of the body therefore notify no one.
TScheme::TScheme() : chords_(buildChordCatalogue())
{
    turnBuilders_ = {
        {TURN_REPEAT, &TScheme::buildRepeat},
        {TURN_NEXT_CHORD_TONE, &TScheme::buildNextChordTone},
        {TURN_SECOND_CHORD_TONE, &TScheme::buildSecondChordTone},
        {TURN_THIRD_CHORD_TONE, &TScheme::buildThirdChordTone},
        {TURN_NEIGHBOUR, &TScheme::buildNeighbour},
        {TURN_PASSING, &TScheme::buildPassing},
        {TURN_CHANGING, &TScheme::buildChanging},
        {TURN_LEAP_TO_NONCHORD, &TScheme::buildLeapToNonchord},
        {TURN_STEP_THEN_LEAP, &TScheme::buildStepThenLeap},
    };
    variantCollectors_ = {
        {TURN_REPEAT, &TScheme::collectRepeat},
        {TURN_NEXT_CHORD_TONE, &TScheme::collectNextChordTone},
        {TURN_SECOND_CHORD_TONE, &TScheme::collectSecondChordTone},
        {TURN_THIRD_CHORD_TONE, &TScheme::collectThirdChordTone},
        {TURN_NEIGHBOUR, &TScheme::collectNeighbour},
        {TURN_PASSING, &TScheme::collectPassing},
        {TURN_CHANGING, &TScheme::collectChanging},
        {TURN_LEAP_TO_NONCHORD, &TScheme::collectLeapToNonchord},
        {TURN_STEP_THEN_LEAP, &TScheme::collectStepThenLeap},
    };
    defaultRhythmScheme();
    defaultPitchScheme();
}

void TScheme::notifyRhythm()
{
    if (rhythmListener_)
        rhythmListener_->schemeChanged();
}

void TScheme::notifyPitch()
{
    if (pitchListener_)
        pitchListener_->schemeChanged();
}

void TScheme::setRhythmScheme(const dur_vector& durations, bool inOrder, bool notify)
{
    durations_ = durations;
    rhythmInOrder_ = inOrder;
    // Sorting ascending puts rests, which are negative, before notes.
    if (!inOrder)
        std::sort(durations_.begin(), durations_.end());
    if (notify)
        notifyRhythm();
}

void TScheme::setPitchScheme(const turn_vector& turns, bool inOrder, bool notify)
{
    turns_ = turns;
    pitchInOrder_ = inOrder;
    if (notify)
        notifyPitch();
}

void TScheme::clearRhythmScheme() { setRhythmScheme({}, rhythmInOrder_, true); }

void TScheme::clearPitchScheme() { setPitchScheme({}, pitchInOrder_, true); }

void TScheme::defaultRhythmScheme()
{
    dur_vector row;
    for (int i = 0; i < DURATION_COUNT; ++i)
        row.push_back(durationOfIndex(i));
    setRhythmScheme(row, false, true);
}

void TScheme::defaultPitchScheme() { setPitchScheme(turn_vector(ALL_TURNS.begin(), ALL_TURNS.end()), false, true); }

void TScheme::invertRhythmScheme(const TMeasure& measure)
{
    // A free row is kept sorted, which would undo any reversal or shuffle. So in free mode the
    // call leaves the scheme alone and notifies no one.
    if (!rhythmInOrder_)
        return;
    dur_vector row = durations_;
    const auto ranges = splitByParts(row, zatakt_, measure.length());
    // The whole-row fallback and the per-part loop exclude each other, because the loop only runs
    // when ranges is not empty.
    if (ranges.empty())
        std::reverse(row.begin(), row.end());
    for (const auto& [first, last] : ranges)
        std::reverse(row.begin() + static_cast<std::ptrdiff_t>(first), row.begin() + static_cast<std::ptrdiff_t>(last));
    setRhythmScheme(row, true, true);
}

void TScheme::mixRhythmScheme(const TMeasure& measure)
{
    if (!rhythmInOrder_)
        return;
    dur_vector row = durations_;
    const auto ranges = splitByParts(row, zatakt_, measure.length());
    // As in invertRhythmScheme, the row is shuffled whole only when it cannot be split into parts.
    if (ranges.empty())
        shuffle(row.begin(), row.end());
    for (const auto& [first, last] : ranges)
        shuffle(row.begin() + static_cast<std::ptrdiff_t>(first), row.begin() + static_cast<std::ptrdiff_t>(last));
    setRhythmScheme(row, true, true);
}

void TScheme::invertPitchScheme()
{
    if (!pitchInOrder_)
        return;
    turn_vector row = turns_;
    // Turns have no measure parts, so the whole row is reversed.
    std::reverse(row.begin(), row.end());
    setPitchScheme(row, true, true);
}

void TScheme::mixPitchScheme()
{
    if (!pitchInOrder_)
        return;
    turn_vector row = turns_;
    shuffle(row.begin(), row.end());
    setPitchScheme(row, true, true);
}

void TScheme::clearMotives()
{
    rhythmContrastMotive_ = TMotive();
    pitchContrastMotive_ = TMotive();
    defaultRhythmScheme();
    defaultPitchScheme();
}

void TScheme::dropRhythmMotive(const TMotive& motive)
{
    if (rhythmListener_)
        rhythmListener_->motiveDropped(motive);
}

void TScheme::dropPitchMotive(const TMotive& motive)
{
    if (pitchListener_)
        pitchListener_->motiveDropped(motive);
}

dur_vector TScheme::rhythmOfMotive(const TMotive& motive) const
{
    if (motive.isEmpty())
        return durations_;
    // The :: qualifier calls the free analysis function instead of recursing into this member.
    return ::rhythmOfMotive(motive);
}

turn_vector TScheme::turnsOfMotive(const TMotive& motive) const
{
    if (motive.isEmpty())
        return turns_;
    turn_vector result;
    // A failed analysis yields an empty row, not the current scheme.
    const auto analysed = analyseTurns(motive, true);
    if (!analysed)
        return result;
    for (const TTurnRoundWithDir& t : *analysed)
        if (t.turn != TURN_LONE_NOTE)
            result.push_back(t.turn);
    return result;
}

turn_dir_vector TScheme::turnsWithDirOfMotive(const TMotive& motive) const
{
    turn_dir_vector result;
    // Unlike turnsOfMotive, this runs the analysis even on an empty motive.
    if (const auto analysed = analyseTurns(motive, false))
        for (const TTurnRoundWithDir& t : *analysed)
            if (t.turn != TURN_LONE_NOTE)
                result.push_back(t);
    if (result.empty())
        result.push_back({TURN_REPEAT, true, 0, true});
    return result;
}

light_vector TScheme::partStartPitches(const TMotive& motive) const
{
    TNoteList notes = motive.notes();
    // This is a sorted copy, so the first match in each part below is the earliest note;
    // stable_sort keeps equal notes in their original order.
    std::stable_sort(notes.begin(), notes.end());
    light_vector lights;
    for (const TMeasurePart& part : measureParts(motive.zatakt(), motive.measure().length())) {
        const auto it = std::find_if(notes.begin(), notes.end(),
                                     [&](const TNote& n) { return n.time() >= part.start && n.time() < part.end; });
        // The beacon time is 0 for every part; only the pitch varies.
        lights.push_back({0, it == notes.end() ? EMPTY_PART_PITCH : it->pitch()});
    }
    return lights;
}

int TScheme::nextPitchCursor() const { return nextCursor(pitchCursor_, turns_.size(), pitchInOrder_); }

int TScheme::nextRhythmCursor() const { return nextCursor(rhythmCursor_, durations_.size(), rhythmInOrder_); }

void TScheme::setKeyAndMeasure(const TKey& key, const TMeasure& measure)
{
    key_ = key;
    measure_ = measure;
}

int TScheme::buildTurn(TURN_ROUND turn, TTurnVector& notes, const TChord& chord, bool up, int k)
{
    const auto it = turnBuilders_.find(turn);
    // A member-function pointer must be called through this->*. A kind missing from the map writes
    // nothing and reports 0.
    return it == turnBuilders_.end() ? 0 : (this->*(it->second))(notes, chord, up, k);
}

void TScheme::collectTurnVariants(TURN_ROUND turn, const TTurnVector& previous, const TChord& chord,
                                  variant_set& variants, int turnIndex)
{
    const auto it = variantCollectors_.find(turn);
    // A kind without a collector adds nothing to variants.
    if (it != variantCollectors_.end())
        (this->*(it->second))(previous, chord, variants, turnIndex);
}
