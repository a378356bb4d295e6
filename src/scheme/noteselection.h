#pragma once
#include <set>

#include "model/motives.h"

// Selecting notes of a motive and editing them in place: what a press of the select-notes mode means, which notes
// a drag takes in, and where an edit of the selection starts. The views keep the selection; these only compute it.
namespace canvas {

// From the start of the first selected note to the end of the last one; empty (start == end) without a selection.
struct TNoteSpan {
    int start = 0;
    int end = 0;
    [[nodiscard]] bool empty() const { return end <= start; }
    [[nodiscard]] bool contains(int time) const { return time >= start && time < end; }
};

// What a press of the select-notes mode at a time does.
struct TSelectPress {
    enum Kind {
        EDIT_SELECTION,  // on the selection: new notes for the selected ones, from its start
        SELECT,          // on a note outside the selection: a drag selects from it
        NEW_NOTES,       // where no note sounds: new notes from the start of that free stretch
    };
    Kind kind = NEW_NOTES;
    // Where the first chosen note goes (EDIT_SELECTION, NEW_NOTES).
    int noteTime = 0;
};

[[nodiscard]] TNoteSpan spanOf(const TMotive& motive, const std::set<int>& selection);
[[nodiscard]] TSelectPress selectPressAt(const TMotive& motive, const std::set<int>& selection, int time);

// The notes a drag from time `from` to time `to` passes over (either direction): each note that sounds at some
// time between the two, both included.
[[nodiscard]] std::set<int> notesBetween(const TMotive& motive, int from, int to);
// The notes that start in [start, end): after an edit of a selection, the notes that now stand in its place.
[[nodiscard]] std::set<int> notesStartingIn(const TMotive& motive, int start, int end);
// The selection without the indices the motive no longer has.
[[nodiscard]] std::set<int> validSelection(const TMotive& motive, const std::set<int>& selection);

}  // namespace canvas
