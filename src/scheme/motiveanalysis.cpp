/*
 * Reads a motive's melody as a row of turns with directions. analyseTurns sorts the notes, cuts
 * them per measure part into groups running from a chord tone to the next chord tone, and hands
 * each kept group to classify, which tries the turn kinds in a fixed order and records the group's
 * note count and whether its last note is a chord tone. For a group no turn matches, the lenient
 * mode uses appendIntervals, one entry per interval; the strict mode returns nullopt instead.
 */
#include "motiveanalysis.h"

#include <algorithm>
#include <cstdlib>

namespace {

using TGroup = std::vector<TNote>;

// The first turn whose test the group passes.
std::optional<TTurnRoundWithDir> classify(const TGroup& g)
{
    const std::size_t n = g.size();
    if (n == 0)
        return std::nullopt;
    auto p = [&](std::size_t i) { return g[i].pitch(); };
    auto chord = [&](std::size_t i) { return g[i].chordingNote(); };
    const bool last = g.back().chordingNote();
    auto make = [&](TURN_ROUND turn, bool up) {
        return TTurnRoundWithDir{turn, up, static_cast<std::int32_t>(n), last};
    };

    // A single non-chord note matches nothing here, since every later test needs two notes or
    // more.
    if (n == 1 && chord(0))
        return make(TURN_LONE_NOTE, true);

    // Two chord tones go by absolute distance: 0 repeat, 1 to 3 next, 4 or 5 second, 6 or 7 third
    // chord tone; pitches 10 and 14 give the second chord tone upwards. Wider leaps fall through.
    if (n == 2 && chord(0) && chord(1)) {
        const int d = std::abs(p(1) - p(0));
        const bool up = p(1) >= p(0);
        if (d == 0)
            return make(TURN_REPEAT, up);
        if (d <= 3)
            return make(TURN_NEXT_CHORD_TONE, up);
        if (d <= 5)
            return make(TURN_SECOND_CHORD_TONE, up);
        if (d <= 7)
            return make(TURN_THIRD_CHORD_TONE, up);
    }

    // Passing: equal single steps all the way, chord tones or not, as 5, 6, 7 upwards.
    if (n >= 2) {
        const int step = p(1) - p(0);
        bool passing = step == 1 || step == -1;
        for (std::size_t i = 1; passing && i + 1 < n; ++i)
            passing = p(i + 1) - p(i) == step;
        if (passing)
            return make(TURN_PASSING, step > 0);
    }

    const bool up = n >= 2 && p(1) > p(0);
    const bool stepOff = n >= 2 && chord(0) && !chord(1) && std::abs(p(1) - p(0)) == 1;
    if (n == 3 && stepOff && p(2) == p(0))
        return make(TURN_NEIGHBOUR, up);
    // The changing note steps off, then to the mirror pitch on the other side of the start, and
    // for four notes back to the start: 5, 6, 4 or 5, 6, 4, 5.
    if ((n == 3 || n == 4) && stepOff && !chord(2) && p(2) == 2 * p(0) - p(1) && (n == 3 || p(3) == p(0)))
        return make(TURN_CHANGING, up);
    if ((n == 2 || n == 3) && chord(0) && !chord(1) && std::abs(p(1) - p(0)) > 1 &&
        (n == 2 || (chord(2) && std::abs(p(2) - p(1)) == 1)))
        return make(TURN_LEAP_TO_NONCHORD, up);
    if (n == 3 && stepOff && chord(2) && std::abs(p(2) - p(1)) > 1)
        return make(TURN_STEP_THEN_LEAP, up);
    return std::nullopt;
}

// A group that matches no turn, read one interval at a time.
void appendIntervals(const TGroup& g, turn_dir_vector& out)
{
    if (g.size() == 1) {
        out.push_back({TURN_LONE_NOTE, true, 0, true});
        return;
    }
    // Thresholds differ from classify's: 0 repeat, 1 or 2 next, 3 to 5 second, wider third chord
    // tone. The note count 0 makes notesOfTurn count each such entry as two notes.
    for (std::size_t i = 0; i + 1 < g.size(); ++i) {
        const int d = std::abs(g[i + 1].pitch() - g[i].pitch());
        TURN_ROUND turn = TURN_THIRD_CHORD_TONE;
        if (d == 0)
            turn = TURN_REPEAT;
        else if (d <= 2)
            turn = TURN_NEXT_CHORD_TONE;
        else if (d <= 5)
            turn = TURN_SECOND_CHORD_TONE;
        out.push_back({turn, g[i + 1].pitch() >= g[i].pitch(), 0, true});
    }
}

}  // namespace

std::optional<turn_dir_vector> analyseTurns(const TMotive& motive, bool strict)
{
    TNoteList notes = motive.notes();
    std::stable_sort(notes.begin(), notes.end());
    const int length = motive.measure().length();
    auto partOf = [&](const TNote& note) { return length > 0 ? note.time() / length : 0; };

    turn_dir_vector result;
    TGroup group;
    bool waiting = true;
    int keptInPart = 0;
    bool failed = false;

    // A group is kept when it has more than one note, or one note and nothing was kept yet in its part.
    auto keep = [&]() {
        // A lone note after a kept group is the chord tone that closed that group, so it is
        // dropped; it only becomes a turn when nothing was kept before it in its part.
        if (group.size() > 1 || (group.size() == 1 && keptInPart == 0)) {
            if (const auto turn = classify(group))
                result.push_back(*turn);
            else if (strict)
                failed = true;
            else
                appendIntervals(group, result);
            ++keptInPart;
        }
    };

    int part = notes.empty() ? 0 : partOf(notes.front());
    std::size_t i = 0;
    while (i < notes.size() && !failed) {
        const TNote& note = notes[i];
        const int notePart = partOf(note);
        // A cut comes with a new part or with a chord tone after the group began. In the same part
        // that chord tone closes the group and, as i does not advance, opens the next one; a note
        // of a new part is left out of the old group and its part's count starts at zero.
        if (notePart != part || (note.chordingNote() && !waiting)) {
            if (notePart == part)
                group.push_back(note);
            keep();
            group.clear();
            waiting = true;
            if (notePart != part) {
                keptInPart = 0;
                part = notePart;
            }
            continue;  // the same note opens the next group
        }
        if (note.chordingNote()) {
            group.assign(1, note);
        } else {
            // A non-chord note opening a group fails the strict analysis at once.
            if (strict && waiting)
                return std::nullopt;
            group.push_back(note);
        }
        waiting = false;
        ++i;
    }
    // Chord tone 5, non-chord 6, chord tone 7 in one part: [5, 6, 7] is kept as a passing turn,
    // and the reopened group [7] is dropped here.
    if (!failed)
        keep();
    if (failed)
        return std::nullopt;
    return result;
}
