/*
 * Splits a motive's notes by measure part and rewrites note groups through rhythm rows: duration
 * vectors where a positive value is a note and a negative one a rest. Rhythm operations read a
 * group's row with rhythmOfGroup, reorder it, and write it back with layOut, which keeps each
 * note's pitch and order but gives it a new time and duration. Pitch operations only move pitches
 * between notes. notesByPart and joinParts bracket the callers' per-part work.
 */
#include "noteops.h"

#include <algorithm>

#include "model/duration.h"

namespace noteops {

std::vector<TMeasurePart> partsOf(const TMotive& motive)
{
    return measureParts(motive.zatakt(), motive.measure().length());
}

std::vector<TNoteList> notesByPart(const TMotive& motive)
{
    const auto parts = partsOf(motive);
    // Always at least one list, so a motive without parts still returns all its notes in list 0.
    std::vector<TNoteList> byPart(std::max<std::size_t>(parts.size(), 1));
    TNoteList notes = motive.notes();
    std::stable_sort(notes.begin(), notes.end());
    for (const TNote& note : notes) {
        // A note outside every part (which no producer makes) stays with the nearest one.
        std::size_t p = 0;
        // Moves past each part the note starts at or after. With parts ending at 240 and 480, a
        // note at 300 lands in part 1, and a note past the last part stays in the last.
        while (p + 1 < parts.size() && note.time() >= parts[p].end)
            ++p;
        byPart[p].push_back(note);
    }
    return byPart;
}

TNoteList joinParts(const std::vector<TNoteList>& parts)
{
    TNoteList notes;
    for (const TNoteList& part : parts)
        notes.insert(notes.end(), part.begin(), part.end());
    return notes;
}

dur_vector rhythmOfGroup(const TNoteList& group)
{
    dur_vector row;
    if (group.empty())
        return row;
    int end = group.front().time();
    for (const TNote& note : group) {
        if (note.time() > end)
            row.push_back(static_cast<DURATION>(end - note.time()));
        row.push_back(static_cast<DURATION>(note.duration()));
        end = note.endTime();
    }
    return row;
}

dur_vector rhythmOfPart(const TNoteList& notes, int start, int end, int measureLength)
{
    dur_vector row;
    int cursor = start;
    for (const TNote& note : notes) {
        // A note starting before the cursor overlaps the one before and adds nothing to the row.
        if (note.time() < cursor)
            continue;
        if (note.time() > cursor) {
            appendRests(row, cursor, note.time() - cursor, measureLength);
            cursor = note.time();
        }
        row.push_back(static_cast<DURATION>(note.duration()));
        cursor += note.length();
    }
    if (cursor < end)
        appendRests(row, cursor, end - cursor, measureLength);
    return row;
}

void layOut(TNoteList& notes, const dur_vector& row, int start)
{
    int time = start;
    std::size_t next = 0;
    for (DURATION value : row) {
        // Only positive values take a note; rests and zeros just move the time. Row {60, -30, 60}
        // from 0 puts note 0 at 0 and note 1 at 90. Notes beyond the row keep their old time and
        // duration.
        if (value > 0 && next < notes.size()) {
            notes[next].setTime(time);
            notes[next].setDuration(value);
            ++next;
        }
        time += value < 0 ? -value : value;
    }
}

void rhythmRetrograde(TNoteList& group)
{
    if (group.empty())
        return;
    dur_vector row = rhythmOfGroup(group);
    // Rests reverse along with the notes: {60, -30, 30} becomes {30, -30, 60}.
    std::reverse(row.begin(), row.end());
    layOut(group, row, group.front().time());
}

void pitchRetrograde(TNoteList& group)
{
    // Swaps pitches from both ends inward; the middle note of an odd-sized group keeps its pitch.
    for (std::size_t i = 0, j = group.size(); i + 1 < j; ++i, --j) {
        const int pitch = group[i].pitch();
        group[i].setPitch(group[j - 1].pitch());
        group[j - 1].setPitch(pitch);
    }
}

void rhythmShuffle(TNoteList& group)
{
    if (group.empty())
        return;
    dur_vector row = rhythmOfGroup(group);
    // Rests are shuffled with the notes, so gaps move, but the number of positive values, and so
    // of notes placed, stays the same.
    shuffle(row);
    layOut(group, row, group.front().time());
}

void pitchShuffle(TNoteList& group)
{
    std::vector<int> pitches;
    for (const TNote& note : group)
        pitches.push_back(note.pitch());
    shuffle(pitches);
    for (std::size_t i = 0; i < group.size(); ++i)
        group[i].setPitch(pitches[i]);
}

void resign(TMotive& motive)
{
    TNoteList notes = motive.notes();
    applySigns(notes, motive.key());
    motive.setNotes(notes);
}

void finishSimple(TMotive& motive, bool resignNotes)
{
    TNoteList notes = motive.notes();
    for (TNote& note : notes)
        note.setChordingNote(true);
    if (resignNotes)
        applySigns(notes, motive.key());
    motive.setNotes(notes);
}

}  // namespace noteops
