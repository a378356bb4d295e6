// Turning schemes into notes: generateMotive and rebuildMotive work measure part by measure part, each part over its
// own chord; a rhythm stage makes the part's notes, then the first note gets a start pitch and turns fill the rest.
#include <algorithm>
#include <cstdlib>

#include "model/random.h"
#include "scheme.h"

namespace {

// Parts past the end of the chord list reuse the last chord; both callers return before this when
// the motive has no chords, so the nullptr is not dereferenced there.
const TChord* chordOfPart(const TMotive& motive, std::size_t part)
{
    const TChordList& chords = motive.chords();
    if (chords.empty())
        return nullptr;
    return &chords[std::min(part, chords.size() - 1)];
}

// A new note: pitch 0 and a chord tone until the pitch stage says otherwise.
TNote newNote(int time, int duration) { return TNote(time, 0, duration); }

// Also resets a cursor left past the end of a shorter row.
void wrap(int& cursor, std::size_t size)
{
    if (cursor < 0 || cursor >= static_cast<int>(size))
        cursor = 0;
}

}  // namespace

// Positive values are notes, negative ones rests of that length, read from `cursor` with
// wrap-around; the cursor is left on the next element, so the following part continues the row. An
// empty row gives one note over the whole part.
TTurnVector TScheme::notesFromRow(const dur_vector& row, int& cursor, int start, int end)
{
    TTurnVector notes;
    if (row.empty()) {
        if (start < end)
            notes.push_back(newNote(start, end - start));
        return notes;
    }
    std::size_t zerosInARow = 0;
    for (int s = start; s < end;) {
        wrap(cursor, row.size());
        int d = row[static_cast<std::size_t>(cursor)];
        int length = std::abs(d);
        const int remaining = end - s;
        // Row {4, -2, 6} over 0..8: a note of 4 at 0, a rest of 2, then 6 is cut to a note of 2 at
        // 6, and the 6 opens the next part again.
        if (remaining < length) {
            // Cut to what is left, keeping the sign; the same element starts the next part.
            d = d < 0 ? -remaining : remaining;
            length = remaining;
        } else {
            cursor = cursor + 1 >= static_cast<int>(row.size()) ? 0 : cursor + 1;
        }
        // Zeros advance only the cursor; after as many zeros in a row as the row has elements, one
        // note fills what is left.
        if (length == 0) {
            // A row of nothing but zeros would never fill the part.
            if (++zerosInARow >= row.size()) {
                notes.push_back(newNote(s, remaining));
                break;
            }
            continue;
        }
        zerosInARow = 0;
        if (d > 0)
            notes.push_back(newNote(s, d));
        s += length;
    }
    return notes;
}

// Draws uniformly among the durations that fit what is left; a drawn zero moves nothing and the
// draw is repeated. When only zeros or nothing fit, one note fills the rest.
TTurnVector TScheme::notesFromFreeScheme(int start, int end) const
{
    TTurnVector notes;
    dur_vector fitting;
    for (int s = start; s < end;) {
        const int remaining = end - s;
        fitting.clear();
        bool anyLength = false;
        for (DURATION d : durations_) {
            if (std::abs(static_cast<int>(d)) <= remaining) {
                fitting.push_back(d);
                anyLength = anyLength || d != 0;
            }
        }
        if (!anyLength) {
            notes.push_back(newNote(s, remaining));
            break;
        }
        const int d = fitting[static_cast<std::size_t>(rng::draw(static_cast<int>(fitting.size())))];
        if (d > 0)
            notes.push_back(newNote(s, d));
        s += std::abs(d);
    }
    return notes;
}

// lower_bound needs the tones in ascending order: the first tone at or above target is taken, or
// the middle tone when target lies above all. Tones {3, 7, 10, 14} and target 11 give 14, or 10
// when 14 lies above MELODY_HIGH.
int TScheme::startPitch(const TChord& chord, int target) const
{
    const std::vector<int> tones = chord.chordTones(key_);
    if (tones.empty())
        return DEFAULT_START_PITCH;
    const auto it = std::lower_bound(tones.begin(), tones.end(), target);
    std::size_t i = it == tones.end() ? tones.size() / 2 : static_cast<std::size_t>(it - tones.begin());
    // One step back into the range, once.
    if (tones[i] > MELODY_HIGH && i > 0)
        --i;
    else if (tones[i] < MELODY_LOW && i + 1 < tones.size())
        ++i;
    return tones[i];
}

// Upwards without a beacon at note k's time, otherwise towards it: downwards when the beacon is
// not above the previous note's pitch. k must be 1 or more.
bool TScheme::directionTowards(const TTurnVector& notes, int k, const light_vector& beacons) const
{
    const TLight* light = lightAt(beacons, notes[static_cast<std::size_t>(k)].time());
    return light == nullptr || notes[static_cast<std::size_t>(k - 1)].pitch() < light->pitch;
}

// pitchCursor_ carries over across the parts of one generation; a turn that writes no notes is
// replaced by a repeat but still uses up its place in the row.
void TScheme::pitchStageInOrder(TTurnVector& notes, const TChord& chord, const light_vector& beacons)
{
    const int count = static_cast<int>(notes.size());
    for (int k = 1; k < count;) {
        int written = 0;
        if (turns_.empty()) {
            written = buildRepeat(notes, chord, true, k);
        } else {
            wrap(pitchCursor_, turns_.size());
            const TURN_ROUND turn = turns_[static_cast<std::size_t>(pitchCursor_)];
            written = buildTurn(turn, notes, chord, directionTowards(notes, k, beacons), k);
            if (written == 0)
                written = buildRepeat(notes, chord, true, k);
            pitchCursor_ = pitchCursor_ + 1 >= static_cast<int>(turns_.size()) ? 0 : pitchCursor_ + 1;
        }
        k += written;
    }
}

void TScheme::pitchStageFree(TTurnVector& notes, const TChord& chord, const light_vector& beacons)
{
    const int count = static_cast<int>(notes.size());
    turn_vector candidates;
    for (int k = 1; k < count;) {
        candidates = turns_;
        int written = 0;
        // Turns are drawn at random without replacement until one writes notes; the full list is
        // restored for each position.
        while (written == 0 && !candidates.empty()) {
            const auto index = static_cast<std::size_t>(rng::draw(static_cast<int>(candidates.size())));
            written = buildTurn(candidates[index], notes, chord, directionTowards(notes, k, beacons), k);
            if (written == 0)
                candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
        }
        if (written == 0)
            written = buildRepeat(notes, chord, true, k);
        k += written;
    }
}

// Both cursors restart at the rows' first elements for each motive. The new notes are added to the
// motive's existing notes rather than replacing them; without chords the motive is left as it is.
void TScheme::generateMotive(TMotive& motive, const light_vector& beacons)
{
    rhythmCursor_ = 0;
    pitchCursor_ = 0;
    setKeyAndMeasure(motive.key(), motive.measure());
    if (motive.chords().empty())
        return;
    TNoteList all = motive.notes();
    const auto parts = measureParts(motive.zatakt(), motive.measure().length());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const TChord& chord = *chordOfPart(motive, i);
        TTurnVector notes = rhythmInOrder_ ? notesFromRow(durations_, rhythmCursor_, parts[i].start, parts[i].end)
                                           : notesFromFreeScheme(parts[i].start, parts[i].end);
        if (!notes.empty()) {
            // The first note aims at the beacon at its time, or at DEFAULT_START_PITCH without
            // one.
            const TLight* light = lightAt(beacons, notes.front().time());
            notes.front().setPitch(startPitch(chord, light ? light->pitch : DEFAULT_START_PITCH));
            if (pitchInOrder_)
                pitchStageInOrder(notes, chord, beacons);
            else
                pitchStageFree(notes, chord, beacons);
        }
        all.insert(all.end(), notes.begin(), notes.end());
    }
    applySigns(all, key_);
    motive.setNotes(all);
}

// Like generateMotive but always in order and from the rows given, with local cursors that start
// at 0 on each call and leave the member cursors alone. Start pitches are taken per part by index,
// and each turn brings its own direction instead of beacons.
void TScheme::rebuildMotive(const dur_vector& durations, const turn_dir_vector& turnsWithDir,
                            const light_vector& startPitches, TMotive& motive)
{
    setKeyAndMeasure(motive.key(), motive.measure());
    if (motive.chords().empty())
        return;
    int rhythmCursor = 0;
    std::size_t turnCursor = 0;
    TNoteList all = motive.notes();
    const auto parts = measureParts(motive.zatakt(), motive.measure().length());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const TChord& chord = *chordOfPart(motive, i);
        TTurnVector notes = notesFromRow(durations, rhythmCursor, parts[i].start, parts[i].end);
        if (!notes.empty()) {
            const int target = i < startPitches.size() ? startPitches[i].pitch : DEFAULT_START_PITCH;
            notes.front().setPitch(startPitch(chord, target));
            const int count = static_cast<int>(notes.size());
            for (int k = 1; k < count;) {
                int written = 0;
                if (!turnsWithDir.empty()) {
                    const TTurnRoundWithDir& turn = turnsWithDir[turnCursor];
                    // The cursor moves on before the turn is built, so a turn that writes nothing
                    // is skipped rather than retried, and the row continues across parts.
                    turnCursor = (turnCursor + 1) % turnsWithDir.size();
                    written = buildTurn(turn.turn, notes, chord, turn.up, k);
                }
                if (written == 0)
                    written = buildRepeat(notes, chord, true, k);
                k += written;
            }
        }
        all.insert(all.end(), notes.begin(), notes.end());
    }
    applySigns(all, key_);
    motive.setNotes(all);
}
