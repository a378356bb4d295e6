/*
 * Checks the four variant models built over a TMotive: what each reports about itself, how the
 * chord model lays the preceding motive's chords before the motive for display, how putChord and
 * putNote change the motive's lists, where a continuation note comes from, and how the raw model
 * narrows chord candidates. The helpers turn note lists into (time, pitch, length) tuples and
 * back, so each expectation compares plain tuples. Each model edits the motive it was made over in
 * place, which is why the tests read motive.notes() and motive.chords() after a put rather than
 * asking the model.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "scheme/variantmodel.h"

namespace {

const TKey C_MAJOR(0, false);
// In the zatakt-60 motives below the motive starts at 180, that is 240 - 60, and the models report
// a length of 420, the 180 lead-in plus this one measure.
const TMeasure TWO_FOUR(2, 120);  // 240 ticks

// Takes the chord by value, so the factory chord passed in stays untouched. It fixes the duration
// at 240, one whole measure here, and hands the four voicing pitches to setVoicing in index order.
TChord chordAt(TChord chord, int time, TVoicing voicing)
{
    chord.setTime(time);
    chord.setDuration(240);
    chord.setVoicing(voicing[0], voicing[1], voicing[2], voicing[3]);
    return chord;
}

// These pitches are only passed through; the tests tell chords apart by name, never by voicing.
const TVoicing C_CHORD = {20, 17, 15, 6};
const TVoicing G_CHORD = {21, 19, 17, 10};
const TVoicing F_CHORD = {23, 20, 16, 9};

// Time, pitch and length of each note.
using Span = std::tuple<int, int, int>;
// Flattens notes to tuples so EXPECT_EQ can compare whole lists at once, order included.
std::vector<Span> spans(const TNoteList& notes)
{
    std::vector<Span> result;
    for (const TNote& n : notes)
        result.emplace_back(n.time(), n.pitch(), n.duration());
    return result;
}

// Keeps the given order and sorts nothing, so each case lists its notes by time.
TNoteList melody(const std::vector<Span>& spans)
{
    TNoteList notes;
    for (const auto& [time, pitch, duration] : spans)
        notes.emplace_back(time, pitch, duration);
    return notes;
}

// A note put into a motive: the notes before, the note, the notes after.
struct PutCase {
    const char* name;
    std::vector<Span> before;
    Span put;
    std::vector<Span> after;
};

// Puts each case's note through a model made over a fresh motive of that zatakt.
template <typename Model>
void expectPuts(const std::vector<PutCase>& cases, int zatakt, Model makeModel)
{
    for (const PutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh motive per case keeps one case's edits from leaking into the next.
        TMotive motive(C_MAJOR, TWO_FOUR, zatakt);
        motive.setNotes(melody(c.before));
        // The model is bound to the motive just built, so the putNote below changes that motive's
        // notes.
        auto model = makeModel(motive);
        const auto& [time, pitch, duration] = c.put;
        model.putNote(TNote(time, pitch, duration));
        // Compared element by element, so the expected list fixes both the resulting spans and
        // their order.
        EXPECT_EQ(spans(motive.notes()), c.after);
    }
}

// Start times alone are enough to check where chords were placed and in what order.
std::vector<int> times(const TChordList& chords)
{
    std::vector<int> result;
    for (const TChord& c : chords)
        result.push_back(c.time());
    return result;
}

}  // namespace

TEST(VariantModelTest, EachModelAnswersAsItsKind)
{
    // Zatakt 60 with one note at the motive's start of 180.
    TMotive motive(C_MAJOR, TWO_FOUR, 60);
    motive.setNotes(melody({{180, 20, 60}}));
    // The third argument is what every model reports as leadIn and scroll, and in each row the
    // fourth argument is what linkKind reports.
    TChordMotiveVariantModel chords(motive, nullptr, 180, 2);
    TMotiveVariantModel notes(motive, nullptr, 180, 4, 5, true);
    TRawVariantModel raw(motive, nullptr, 180, 3);
    TEditMotiveVariantModel edit(motive, nullptr, 180, 1);

    // Holds references to the models, so the table reads them live rather than copies.
    struct Row {
        const TVariantModel& model;
        bool hasNotes, offersChords, offersNotes;
        int noteFlag, linkKind;
    };
    const std::vector<Row> rows = {
        {chords, false, true, false, 0, 2},
        {notes, true, true, true, 5, 4},
        {raw, false, true, false, 0, 3},
        {edit, true, false, true, 1, 1},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(i);
        // Only the notes and edit models expose a note list; the chord and raw models return null.
        EXPECT_EQ(r.model.notes() != nullptr, r.hasNotes);
        EXPECT_EQ(r.model.offersChords(), r.offersChords);
        EXPECT_EQ(r.model.offersNotes(), r.offersNotes);
        EXPECT_EQ(r.model.noteFlag(), r.noteFlag);
        EXPECT_EQ(r.model.linkKind(), r.linkKind);
        EXPECT_EQ(r.model.leadIn(), 180);
        EXPECT_EQ(r.model.scroll(), 180);
        EXPECT_EQ(r.model.length(), 420);
        EXPECT_EQ(r.model.key(), C_MAJOR);
        // No preceding motive was given, so no model has a continuation note.
        EXPECT_FALSE(r.model.continuationNote().hasPitch());
    }
    // Scroll starts at the lead-in but can be set apart from it.
    chords.setScroll(240);
    EXPECT_EQ(chords.scroll(), 240);
    // The chord model ignores notes.
    chords.putNote(TNote(240, 20, 60));
    EXPECT_EQ(motive.notes().size(), 1u);
}

TEST(VariantModelTest, DisplayChordsLeadInFromThePrecedingMotive)
{
    TMotive previous(C_MAJOR, TWO_FOUR, 60);
    previous.setChords({chordAt(TChord::tonicThreeChord(), 0, C_CHORD), chordAt(TChord::dominantThreeChord(), 240, G_CHORD)});
    TMotive motive(C_MAJOR, TWO_FOUR, 60);

    // No preceding motive, or one without chords: the motive's own chords.
    motive.setChords({chordAt(TChord::subdominantThreeChord(), 0, F_CHORD)});
    TChordMotiveVariantModel alone(motive, nullptr, 180, 3);
    // Equal addresses show the model hands back the motive's own list, not a copy, when there is
    // nothing to prepend.
    EXPECT_EQ(&alone.displayChords(), &motive.chords());
    const TMotive empty(C_MAJOR, TWO_FOUR, 60);
    TChordMotiveVariantModel afterEmpty(motive, &empty, 180, 4);
    EXPECT_EQ(&afterEmpty.displayChords(), &motive.chords());

    // The preceding chords stand in the measures before the motive.
    TChordMotiveVariantModel model(motive, &previous, 180, 4);
    // The preceding chords at 0 and 240 are shifted back by 480 to -480 and -240, ahead of the
    // motive's own chord at 0.
    EXPECT_EQ(times(model.displayChords()), (std::vector<int>{-480, -240, 0}));
    EXPECT_EQ(model.displayChords()[1].name(), "DOMINANT_THREE_CHORD");

    // An anacrusis that repeats the last preceding chord shows it once.
    motive.setChords({chordAt(TChord::dominantThreeChord(), 0, G_CHORD), chordAt(TChord::tonicThreeChord(), 240, C_CHORD)});
    // The motive now opens with the dominant that also ended the preceding motive. That dominant
    // is shown once at 0, and the preceding tonic moves up to -240 so the display still runs
    // straight into the motive.
    const TChordList& shown = model.displayChords();
    EXPECT_EQ(times(shown), (std::vector<int>{-240, 0, 240}));
    EXPECT_EQ(shown[0].name(), "TONIC_THREE_CHORD");
    EXPECT_EQ(previous.chords()[0].time(), 0);  // the preceding motive is left alone

    // A motive without chords shows every preceding chord.
    motive.clearChords();
    // With no chords of its own nothing is merged, and both preceding chords keep their -480 and
    // -240 places.
    EXPECT_EQ(times(model.displayChords()), (std::vector<int>{-480, -240}));
}

TEST(VariantModelTest, PutChordReplacesTheChordAtItsTimeOrAddsItInOrder)
{
    TMotive motive(C_MAJOR, TWO_FOUR, 60);
    TChordMotiveVariantModel model(motive, nullptr, 180, 3);
    // Chords go in through the model but land in the motive's list.
    model.putChord(chordAt(TChord::tonicThreeChord(), 0, C_CHORD));
    model.putChord(chordAt(TChord::dominantThreeChord(), 240, G_CHORD));
    EXPECT_EQ(times(motive.chords()), (std::vector<int>{0, 240}));

    // The last chord at the same time is replaced.
    model.putChord(chordAt(TChord::subdominantThreeChord(), 240, F_CHORD));
    // ASSERT stops the test before chords()[1] is read if the list is not two long.
    ASSERT_EQ(times(motive.chords()), (std::vector<int>{0, 240}));
    EXPECT_EQ(motive.chords()[1].name(), "SUBDOMINANT_THREE_CHORD");

    // Choosing the anacrusis chord again replaces it too: the motive keeps one chord per measure part.
    model.putChord(chordAt(TChord::dominantThreeChord(), 0, G_CHORD));
    ASSERT_EQ(times(motive.chords()), (std::vector<int>{0, 240}));
    EXPECT_EQ(motive.chords()[0].name(), "DOMINANT_THREE_CHORD");
    EXPECT_EQ(motive.chords()[1].name(), "SUBDOMINANT_THREE_CHORD");
}

TEST(VariantModelTest, NoteModelAppendsOrReplacesTheLastNote)
{
    // Times are ticks in a zatakt-0 motive that ends at 240. A put at or past 240 changes nothing,
    // and a put at the last note's start replaces that note's pitch and length.
    const std::vector<PutCase> cases = {
        {"into an empty motive", {}, {0, 20, 60}, {{0, 20, 60}}},
        {"a later start appends", {{0, 20, 60}}, {60, 22, 30}, {{0, 20, 60}, {60, 22, 30}}},
        {"the same start replaces", {{0, 20, 60}, {60, 22, 30}}, {60, 24, 90}, {{0, 20, 60}, {60, 24, 90}}},
        {"at the end is ignored", {{0, 20, 60}}, {240, 22, 30}, {{0, 20, 60}}},
        {"after the end is ignored", {{0, 20, 60}}, {300, 22, 30}, {{0, 20, 60}}},
    };
    expectPuts(cases, 0, [](TMotive& motive) { return TMotiveVariantModel(motive, nullptr, 0, 3, 0, false); });
}

TEST(VariantModelTest, EditModelInsertsAndTrimsWhatTheNoteOverlaps)
{
    // 2/4 with an eighth of anacrusis: the motive runs from 180 to 420.
    const std::vector<PutCase> cases = {
        {"over the middle of a long note", {{180, 20, 60}, {240, 22, 180}}, {300, 24, 30},
         {{180, 20, 60}, {240, 22, 60}, {300, 24, 30}}},
        {"at a note's start, covering it", {{180, 20, 60}, {240, 22, 60}, {300, 23, 120}}, {240, 24, 60},
         {{180, 20, 60}, {240, 24, 60}, {300, 23, 120}}},
        {"across several notes", {{180, 20, 60}, {240, 22, 30}, {270, 23, 30}, {300, 24, 120}}, {240, 25, 90},
         {{180, 20, 60}, {240, 25, 90}, {330, 24, 90}}},
        {"into a gap", {{180, 20, 60}, {360, 22, 60}}, {270, 24, 30}, {{180, 20, 60}, {270, 24, 30}, {360, 22, 60}}},
        {"after every note", {{180, 20, 60}}, {300, 24, 30}, {{180, 20, 60}, {300, 24, 30}}},
        {"a rest keeps its sign when cut", {{180, -1, -240}}, {240, 24, 30}, {{180, -1, -60}, {240, 24, 30}}},
        {"a rest keeps its sign when moved", {{180, -1, -240}}, {180, 24, 30}, {{180, 24, 30}, {210, -1, -210}}},
        {"before the motive's start is ignored", {{180, 20, 60}}, {120, 24, 30}, {{180, 20, 60}}},
        {"at the motive's end is ignored", {{180, 20, 60}}, {420, 24, 30}, {{180, 20, 60}}},
    };
    // In the case "across several notes" the put covers 240 to 330. The notes at 240 and 270 go,
    // and the 120-tick note at 300 keeps only its part from 330, 90 long. A rest is stored with a
    // negative length and stays negative when cut: -240 from 180 becomes -60 before a put at 240.
    expectPuts(cases, 60, [](TMotive& motive) { return TEditMotiveVariantModel(motive, nullptr, 180, 4); });
}

TEST(VariantModelTest, EditModelPutsANoteAgainInPlaceOfTheOnePutLastAtItsTime)
{
    // The pointer passes a long candidate, then a short one at the same time: the notes the long one covered
    // come back.
    TMotive motive(C_MAJOR, TWO_FOUR, 60);
    motive.setNotes(melody({{180, 20, 60}, {240, 22, 60}, {300, 23, 60}, {360, 24, 60}}));
    TEditMotiveVariantModel model(motive, nullptr, 180, 4);
    // Covering 240 to 420 removes the notes at 300 and 360.
    model.putNote(TNote(240, 25, 180));
    EXPECT_EQ(spans(motive.notes()), (std::vector<Span>{{180, 20, 60}, {240, 25, 180}}));
    // Same start time as the previous put: what that put removed comes back first, and this
    // shorter note then covers only 240 to 300.
    model.putNote(TNote(240, 26, 60));
    EXPECT_EQ(spans(motive.notes()), (std::vector<Span>{{180, 20, 60}, {240, 26, 60}, {300, 23, 60}, {360, 24, 60}}));
    // The next time works on the notes as they now are.
    model.putNote(TNote(300, 27, 120));
    EXPECT_EQ(spans(motive.notes()), (std::vector<Span>{{180, 20, 60}, {240, 26, 60}, {300, 27, 120}}));
}

TEST(VariantModelTest, EditModelContinuesFromANoteThatLastsToThePrecedingEnd)
{
    TMotive previous(C_MAJOR, TWO_FOUR, 60);
    TMotive motive(C_MAJOR, TWO_FOUR, 60);
    // The model keeps a pointer to previous, so later setNotes calls on it are seen without
    // rebuilding the model.
    TEditMotiveVariantModel edit(motive, &previous, 180, 4);
    EXPECT_FALSE(edit.continuationNote().hasPitch());

    previous.setNotes(melody({{180, 20, 60}, {240, 22, 180}}));  // ends at 420, the motive's end
    // 240 + 180 reaches 420, the end, so that last note is offered as the continuation.
    EXPECT_EQ(spans({edit.continuationNote()}), (std::vector<Span>{{240, 22, 180}}));
    TMotiveVariantModel notes(motive, &previous, 180, 4, 0, true);
    // Only the edit model reports a continuation; the notes model over the same pair gives none.
    EXPECT_FALSE(notes.continuationNote().hasPitch());

    previous.setNotes(melody({{180, 20, 60}, {240, 22, 120}}));  // ends early
    // 240 + 120 stops at 360, short of 420.
    EXPECT_FALSE(edit.continuationNote().hasPitch());
}

// C major over the tonic (C E G) and the dominant (G B D); D is 14 and 21, E 15 and 22, F 16, G 17, A 18, B 19, C 20.
TEST(VariantModelTest, RawModelKeepsTheChordsUnderWhichTheNotesFit)
{
    struct Case {
        const char* name;
        std::vector<Span> notes;
        int time;
        std::vector<std::string> kept;
    };
    const std::vector<Case> cases = {
        {"no notes in the measure keeps all", {{0, 16, 240}}, 240, {"TONIC_THREE_CHORD", "DOMINANT_THREE_CHORD"}},
        {"chord tones of the tonic only", {{240, 20, 60}, {300, 22, 60}}, 300, {"TONIC_THREE_CHORD"}},
        {"a passing note between chord tones", {{240, 20, 60}, {300, 21, 60}, {360, 22, 60}}, 240, {"TONIC_THREE_CHORD", "DOMINANT_THREE_CHORD"}},
        {"a non-chord tone that leaps on both sides", {{240, 20, 60}, {300, 18, 60}, {360, 20, 60}}, 400, {}},
        {"a non-chord tone last", {{240, 20, 60}, {300, 18, 60}}, 240, {"TONIC_THREE_CHORD"}},
        {"rests are not judged", {{240, 20, 60}, {300, 24, -60}, {360, 22, 60}}, 240, {"TONIC_THREE_CHORD"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMotive motive(C_MAJOR, TWO_FOUR, 60);
        motive.setNotes(melody(c.notes));
        // The model is const here, so filterCandidates changes only the list passed to it.
        const TRawVariantModel raw(motive, nullptr, 180, 3);
        TChordList candidates = {TChord::tonicThreeChord(), TChord::dominantThreeChord()};
        // Time selects the measure whose notes are judged: in the first case the only note lies
        // before 240, so the 240 measure has nothing to judge. C (20) and E (22) belong to the
        // tonic but not the dominant, so "chord tones of the tonic only" keeps the tonic alone.
        raw.filterCandidates(candidates, c.time);
        std::vector<std::string> names;
        for (const TChord& chord : candidates)
            names.push_back(chord.name());
        // In "a non-chord tone that leaps on both sides", A (18) sits a leap from C on each side
        // and belongs to neither chord, so nothing is kept.
        EXPECT_EQ(names, c.kept);

        // The other models leave the list alone.
        TChordList all = {TChord::tonicThreeChord(), TChord::dominantThreeChord()};
        TChordMotiveVariantModel(motive, nullptr, 180, 3).filterCandidates(all, c.time);
        EXPECT_EQ(all.size(), 2u);
    }
}
