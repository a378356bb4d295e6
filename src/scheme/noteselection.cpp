/*
 * Answers selection questions about a motive's notes by index: the time span a selection covers,
 * what a press at a time means, and which indices a drag or an edited stretch covers. Indices
 * outside the motive's note list are skipped or filtered, so a stale selection does not reach
 * noteAt through these functions.
 */
#include "noteselection.h"

#include <algorithm>

namespace canvas {

namespace {

int noteCount(const TMotive& motive) { return static_cast<int>(motive.notes().size()); }

const TNote& noteAt(const TMotive& motive, int index) { return motive.notes()[static_cast<std::size_t>(index)]; }

}  // namespace

TNoteSpan spanOf(const TMotive& motive, const std::set<int>& selection)
{
    TNoteSpan span;
    bool first = true;
    for (int index : selection) {
        if (index < 0 || index >= noteCount(motive))
            continue;
        const TNote& note = noteAt(motive, index);
        // The first valid index seeds both ends. With no valid index the span stays {0, 0}, which
        // is empty and contains no time.
        span.start = first ? note.time() : std::min(span.start, note.time());
        span.end = first ? note.endTime() : std::max(span.end, note.endTime());
        first = false;
    }
    return span;
}

TSelectPress selectPressAt(const TMotive& motive, const std::set<int>& selection, int time)
{
    const TNoteSpan span = spanOf(motive, selection);
    if (span.contains(time))
        return {TSelectPress::EDIT_SELECTION, span.start};
    // Where no note sounds, the free stretch starts after the last note that ends at or before the time.
    int freeFrom = motive.startOffset();
    for (const TNote& note : motive.notes()) {
        if (note.time() <= time && time < note.endTime())
            return {TSelectPress::SELECT, note.time()};
        if (note.endTime() <= time)
            freeFrom = std::max(freeFrom, note.endTime());
    }
    return {TSelectPress::NEW_NOTES, freeFrom};
}

std::set<int> notesBetween(const TMotive& motive, int from, int to)
{
    const int low = std::min(from, to);
    const int high = std::max(from, to);
    std::set<int> result;
    for (int i = 0; i < noteCount(motive); ++i) {
        const TNote& note = noteAt(motive, i);
        // A note starting exactly at the later time counts; a note ending exactly at the earlier
        // time does not.
        if (note.time() <= high && note.endTime() > low)
            result.insert(i);
    }
    return result;
}

std::set<int> notesStartingIn(const TMotive& motive, int start, int end)
{
    std::set<int> result;
    for (int i = 0; i < noteCount(motive); ++i)
        if (noteAt(motive, i).time() >= start && noteAt(motive, i).time() < end)
            result.insert(i);
    return result;
}

std::set<int> validSelection(const TMotive& motive, const std::set<int>& selection)
{
    std::set<int> result;
    for (int index : selection)
        if (index >= 0 && index < noteCount(motive))
            result.insert(index);
    return result;
}

}  // namespace canvas
