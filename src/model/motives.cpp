/*
 * Compares and prints motives, and flattens a motive's notes into a one-measure rhythm with rests
 * for the gaps.
 */
#include "motives.h"

#include <algorithm>

#include "duration.h"

bool TMotive::sameContent(const TMotive& other) const
{
    // Differing counts fail early, which also keeps the index loop and std::equal inside the other
    // motive's lists.
    if (chords_.size() != other.chords_.size() || notes_.size() != other.notes_.size())
        return false;
    for (std::size_t i = 0; i < chords_.size(); ++i) {
        const TVoicing& v = other.chords_[i].voicing();
        if (!chords_[i].sameVoicing(v[0], v[1], v[2], v[3]))
            return false;
    }
    return std::equal(notes_.begin(), notes_.end(), other.notes_.begin());
}

std::string TMotive::debugText() const
{
    std::string text = "MOTIVE:\n" + measure_.debugText() + key_.debugText() + "Zatakt:" + std::to_string(zatakt_) + "\n";
    for (const TChord& chord : chords_)
        text += chord.debugText();
    for (const TNote& note : notes_)
        text += note.debugText();
    return text;
}

std::vector<DURATION> rhythmOfMotive(const TMotive& motive)
{
    std::vector<DURATION> rhythm;
    const int length = motive.measure().length();
    const int start = motive.startOffset();
    TNoteList notes = motive.notes();
    // A stable-sorted copy; the motive itself is left unchanged.
    std::stable_sort(notes.begin(), notes.end());
    // Counting runs from the start offset: a 240-tick measure with a 60-tick zatakt is covered
    // from 180 to 420.
    int time = start;
    for (const TNote& note : notes) {
        if (note.time() < time)
            continue;  // overlaps what is already counted
        if (note.time() > time) {
            appendRests(rhythm, time, note.time() - time, length);
            time = note.time();
        }
        rhythm.push_back(static_cast<DURATION>(note.duration()));
        time += note.length();
    }
    // A final gap up to one measure past the start becomes rests.
    if (time < start + length)
        appendRests(rhythm, time, start + length - time, length);
    return rhythm;
}
