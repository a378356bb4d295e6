/*
 * Tests the canvas note-selection helpers against one fixed motive: how a press at a time is
 * classified (edit the selection, select a note, or start new notes), which notes a drag covers,
 * the time span of a selection, and how a selection is read again after the notes are replaced.
 * Selections are sets of indices into the motive's note list, so each test builds its own copy
 * from fixture().
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "scheme/noteselection.h"

namespace {

// 2/4 with an eighth of anacrusis: the motive runs from 180 to 420. Notes at 180 (60), 240 (30), 270 (30), a gap,
// then 360 (60).
TMotive fixture()
{
    TMotive motive(TKey(0, false), TMeasure(2, 120), 60);
    // TNote takes time, pitch and duration in that order, so indices 0 to 3 are the notes at 180,
    // 240, 270 and 360. The gap runs from 300, where the 270 note ends, to 360.
    motive.setNotes({TNote(180, 20, 60), TNote(240, 22, 30), TNote(270, 23, 30), TNote(360, 24, 60)});
    return motive;
}

}  // namespace

TEST(NoteSelection, APressEditsTheSelectionSelectsANoteOrStartsNewNotesWhereNoneSounds)
{
    const TMotive motive = fixture();
    struct Row {
        const char* name;
        std::set<int> selection;
        int time;
        canvas::TSelectPress::Kind kind;
        int noteTime;
    };
    using K = canvas::TSelectPress;
    // For EDIT_SELECTION the expected noteTime is the selection's first note start: {1, 2} gives
    // 240 and {0, 3} gives 180. For NEW_NOTES it is where the silence around the press begins: 330
    // lies in the gap 300..360, so 300, and 420 is past the last note's end, so 420.
    const std::vector<Row> rows = {
        {"on the selection's last sixteenth", {1, 2}, 270, K::EDIT_SELECTION, 240},
        {"on the selection's first note", {1, 2}, 240, K::EDIT_SELECTION, 240},
        {"just after the selection, on a note", {0}, 240, K::SELECT, 240},
        {"inside a longer note", {}, 210, K::SELECT, 180},
        {"in the gap", {}, 330, K::NEW_NOTES, 300},
        {"after the last note", {1}, 420, K::NEW_NOTES, 420},
        {"a gap in the selection's span is the selection's", {0, 3}, 300, K::EDIT_SELECTION, 180},
        {"a stale index selects nothing", {9}, 330, K::NEW_NOTES, 300},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const canvas::TSelectPress press = canvas::selectPressAt(motive, r.selection, r.time);
        EXPECT_EQ(press.kind, r.kind);
        // A SELECT row carries a noteTime, but it is not compared, so only the kind is checked
        // there.
        if (r.kind != K::SELECT) {
            EXPECT_EQ(press.noteTime, r.noteTime);
        }
    }

    // An empty motive starts its first note at its start.
    const TMotive empty(TKey(0, false), TMeasure(2, 120), 60);
    EXPECT_EQ(canvas::selectPressAt(empty, {}, 300).noteTime, 180);
}

TEST(NoteSelection, ADragTakesInEveryNoteItPassesOver)
{
    const TMotive motive = fixture();
    using Row = std::tuple<int, int, std::set<int>>;
    // Each row is a drag start, a drag end and the indices it should take in. A note counts when
    // the range touches its sounding time: 210..210 lies inside the note at 180 (60). 300..360
    // takes note 3, which starts exactly at the drag end.
    const std::vector<Row> rows = {
        {210, 210, {0}},
        {210, 270, {0, 1, 2}},
        {270, 210, {0, 1, 2}},  // backwards
        {300, 330, {}},         // only the gap
        {300, 360, {3}},
        {180, 390, {0, 1, 2, 3}},
    };
    for (const auto& [from, to, expected] : rows) {
        SCOPED_TRACE(std::to_string(from) + ".." + std::to_string(to));
        EXPECT_EQ(canvas::notesBetween(motive, from, to), expected);
    }
}

TEST(NoteSelection, SpanAndTheNotesThatStandInItAfterAnEdit)
{
    TMotive motive = fixture();
    // The span runs from the first selected note's start to the last one's end: 240 to 270 + 30 =
    // 300.
    const canvas::TNoteSpan span = canvas::spanOf(motive, {1, 2});
    EXPECT_EQ(span.start, 240);
    EXPECT_EQ(span.end, 300);
    EXPECT_TRUE(canvas::spanOf(motive, {}).empty());
    // The two sixteenths became one eighth: the selection is that one note.
    motive.setNotes({TNote(180, 20, 60), TNote(240, 25, 60), TNote(360, 24, 60)});
    // Only the new note at 240 starts inside the old span 240..300. With three notes left,
    // validSelection keeps indices 1 and 2 and drops 3.
    EXPECT_EQ(canvas::notesStartingIn(motive, span.start, span.end), (std::set<int>{1}));
    EXPECT_EQ(canvas::validSelection(motive, {1, 2, 3}), (std::set<int>{1, 2}));
}
