#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/harmony.h"
#include "scheme/scheme.h"
#include "scheme/variantcandidates.h"
#include "scheme/variantpress.h"
#include "scheme/voicelint.h"

namespace {

const TKey G_MINOR(-2, true);
const TKey C_MAJOR(0, false);
const TMeasure TWO_FOUR(2, 120);

std::vector<std::string> chordNames(const TChordList& chords)
{
    std::vector<std::string> result;
    for (const TChord& chord : chords)
        result.push_back(chord.name());
    return result;
}

TChord voiced(TChord chord, int time, TVoicing v)
{
    chord.setTime(time);
    chord.setDuration(TWO_FOUR.length());
    chord.setVoicing(v[0], v[1], v[2], v[3]);
    return chord;
}

bool listsVoicing(const std::vector<TShownArrangement>& shown, const TVoicing& v)
{
    for (const TShownArrangement& s : shown)
        if (s.voicing == v)
            return true;
    return false;
}

class ChordCandidatesTest : public ::testing::Test {
protected:
    TChordList catalogue = buildChordCatalogue();
    TChordCandidates candidates;
};

}  // namespace

TEST_F(ChordCandidatesTest, TheOpeningAnacrusisAimsAtADominantOrGoesBackToTheTonic)
{
    TMotive motive(G_MINOR, TWO_FOUR, 60);
    TChordMotiveVariantModel model(motive, nullptr, 180, LINK_FIRST_WITH_ANACRUSIS);
    ASSERT_TRUE(candidates.fill(model, 180, catalogue));
    EXPECT_EQ(candidates.previous(), nullptr);
    EXPECT_EQ(chordNames(candidates.chords()),
              (std::vector<std::string>{"DOMINANT_THREE_CHORD", "LOWM_SIXTH_CHORD", "DOMINANT_SIXTH_CHORD",
                                        "DOMINANT_FOUR_CHORD", "DOMINANT_SIXTH_FIFTH_CHORD", "TOPINTRO_SIXTH_CHORD",
                                        "TOPINTRO_FOUR_CHORD", "TONIC_THREE_CHORD", "TONIC_SIXTH_CHORD",
                                        "TONIC_FOUR_CHORD", "TOPM_THREE_CHORD"}));
    EXPECT_EQ(candidates.rowCount(), 2);

    // Without a previous chord every arrangement in the whole range is offered; all tones of a bass option usable.
    for (const TChord& chord : candidates.chords())
        for (const auto& map : chord.arrangementMaps())
            for (const auto& [soprano, arrangement] : map)
                EXPECT_TRUE(soprano >= 13 && soprano <= 34);
    EXPECT_EQ(candidates.chords().front().bassHint().referenceBass, -1);
}

// C major, the tonic triad at soprano 13 (C): the close position alone, C G E over the bass C at 6 (the only
// bass option, as 6 - 7 is below the table). The open and mixed patterns find no bass above 0.
TEST_F(ChordCandidatesTest, ArrangementsInDoublingOrderSopranoAscendingWithTheBassTheHintPicks)
{
    TMotive motive(C_MAJOR, TWO_FOUR);
    TChordMotiveVariantModel model(motive, nullptr, 0, LINK_FIRST);
    ASSERT_TRUE(candidates.fill(model, 0, catalogue));
    EXPECT_EQ(candidates.chords().size(), 21u);  // threshold 0: every kind, by order
    ASSERT_EQ(candidates.chords().front().name(), "TONIC_THREE_CHORD");
    const std::vector<TShownArrangement> shown = candidates.arrangements(0);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front().voicing, (TVoicing{13, 10, 8, 6}));
    EXPECT_EQ(shown.front().doubling, 0);
    int doubling = 0;
    int soprano = 0;
    for (const TShownArrangement& s : shown) {
        ASSERT_GE(s.doubling, doubling);
        if (s.doubling == doubling) {
            ASSERT_GE(s.arrangement.soprano, soprano);
        }
        doubling = s.doubling;
        soprano = s.arrangement.soprano;
        // Within two octaves of the tenor where the options allow, the lowest of those.
        EXPECT_EQ(s.voicing[3], s.arrangement.bassOptions[static_cast<std::size_t>(s.bassOption)]);
    }
    EXPECT_EQ(doubling, 1);
    EXPECT_TRUE(candidates.arrangements(21).empty());
}

TEST_F(ChordCandidatesTest, CandidatesFollowTheChordBeforeThePosition)
{
    TMotive previous(G_MINOR, TWO_FOUR);
    TChord q = TChord::dominantFourChord();
    q.buildArrangements(G_MINOR, 13, 34);
    q.chooseVoicing(25);
    q.setTime(0);
    previous.setChords({q});
    TMotive motive(G_MINOR, TWO_FOUR);
    TChordMotiveVariantModel model(motive, &previous, 0, LINK_SAME_SENTENCE);
    ASSERT_TRUE(candidates.fill(model, 0, catalogue));
    ASSERT_NE(candidates.previous(), nullptr);
    EXPECT_EQ(candidates.previous()->voicing(), q.voicing());

    // Order 17 and later, then the tonic chords of minor; every one reachable from the seventh chord.
    EXPECT_EQ(chordNames(candidates.chords()),
              (std::vector<std::string>{"DOMINANT_FOUR_CHORD", "DOMINANT_SIXTH_FIFTH_CHORD", "TOPINTRO_SIXTH_CHORD",
                                        "TOPINTRO_FOUR_CHORD", "TONIC_THREE_CHORD", "TONIC_SIXTH_CHORD",
                                        "TONIC_FOUR_CHORD", "TOPM_THREE_CHORD"}));
    // Eight cells: a row of seven and a row of one.
    EXPECT_EQ(candidates.rowCount(), 2);
    EXPECT_EQ(TChordCandidates::rowOf(6), 0);
    EXPECT_EQ(TChordCandidates::rowOf(7), 1);
    EXPECT_EQ(TChordCandidates::columnOf(7), 0);

    const harmony::TSopranoRange range = harmony::sopranoRange(&q);
    for (std::size_t i = 0; i < candidates.chords().size(); ++i) {
        const TChord& chord = candidates.chords()[i];
        EXPECT_TRUE(chord.hasMotion());
        EXPECT_EQ(chord.bassHint().referenceBass, q.bass());
        for (const TShownArrangement& s : candidates.arrangements(static_cast<int>(i))) {
            EXPECT_TRUE(s.arrangement.soprano >= range.low && s.arrangement.soprano <= range.high);
            EXPECT_EQ(voiceLeadingFault(q.voicing(), s.voicing, G_MINOR), 0) << chord.name();
        }
    }
    // The same voicing again moves no voice: not offered.
    EXPECT_FALSE(listsVoicing(candidates.arrangements(0), q.voicing()));
}

// The end of the first sentence of the composed example: a dominant sixth chord, repeated by the anacrusis.
TEST_F(ChordCandidatesTest, ANewSentenceStartsAfreshButLeadsOnFromItsAnacrusisChord)
{
    TMotive previous(G_MINOR, TWO_FOUR, 60);
    const TChord last = voiced(TChord::dominantSixthChord(), 240, {28, 21, 18, 9});
    previous.setChords({voiced(TChord::subdominantThreeChord(), 0, {24, 22, 20, 13}), last});
    TMotive motive(G_MINOR, TWO_FOUR, 60);
    motive.setChords({voiced(last, 0, last.voicing())});

    TChordMotiveVariantModel model(motive, &previous, 180, LINK_NEW_SENTENCE_WITH_ANACRUSIS);
    ASSERT_TRUE(candidates.fill(model, 240, catalogue));
    // Threshold 0: every kind allowed in minor that can follow, from the tonic on, though the anacrusis chord
    // has order 16 ...
    EXPECT_EQ(candidates.chords().front().name(), "TONIC_THREE_CHORD");
    EXPECT_EQ(candidates.chords().size(), 19u);
    // ... and yet every arrangement leads on from the anacrusis chord.
    ASSERT_NE(candidates.previous(), nullptr);
    EXPECT_EQ(candidates.previous()->voicing(), last.voicing());
    EXPECT_EQ(candidates.chords().front().bassHint().referenceBass, 9);
    for (std::size_t i = 0; i < candidates.chords().size(); ++i)
        for (const TShownArrangement& s : candidates.arrangements(static_cast<int>(i)))
            EXPECT_EQ(voiceLeadingFault(last.voicing(), s.voicing, G_MINOR), 0);
}

TEST_F(ChordCandidatesTest, TheBassHintKnowsWhetherTheBassRoseIntoQ)
{
    TMotive motive(C_MAJOR, TWO_FOUR, 60);
    // The anacrusis chord's bass (10) lies above the preceding motive's (6).
    TMotive previous(C_MAJOR, TWO_FOUR);
    previous.setChords({voiced(TChord::tonicThreeChord(), 0, {20, 17, 15, 6})});
    motive.setChords({voiced(TChord::dominantThreeChord(), 0, {21, 19, 17, 10})});
    TChordMotiveVariantModel model(motive, &previous, 180, LINK_SAME_SENTENCE);
    ASSERT_TRUE(candidates.fill(model, 240, catalogue));
    ASSERT_FALSE(candidates.isEmpty());
    EXPECT_EQ(candidates.chords().front().bassHint().referenceBass, 10);
    EXPECT_EQ(candidates.chords().front().bassHint().previousBassRose, 1);
}

TEST_F(ChordCandidatesTest, NothingAtOrBeyondTheLength)
{
    TMotive motive(G_MINOR, TWO_FOUR, 60);
    TChordMotiveVariantModel model(motive, nullptr, 180, LINK_FIRST_WITH_ANACRUSIS);
    ASSERT_TRUE(candidates.fill(model, 180, catalogue));
    EXPECT_FALSE(candidates.fill(model, 420, catalogue));
    EXPECT_TRUE(candidates.isEmpty());
    EXPECT_EQ(candidates.rowCount(), 0);
    EXPECT_FALSE(candidates.fill(model, 600, catalogue));
}

TEST_F(ChordCandidatesTest, ACommittedChordFillsTheMeasureOfThePosition)
{
    TMotive motive(G_MINOR, TWO_FOUR, 60);
    TChordMotiveVariantModel model(motive, nullptr, 180, LINK_FIRST_WITH_ANACRUSIS);
    ASSERT_TRUE(candidates.fill(model, 180, catalogue));
    const TShownArrangement shown = candidates.arrangements(0).front();
    const TChord put = candidates.commit(model, 0, shown);
    ASSERT_EQ(motive.chords().size(), 1u);
    EXPECT_EQ(motive.chords()[0].time(), 0);
    EXPECT_EQ(motive.chords()[0].duration(), 240);
    EXPECT_EQ(motive.chords()[0].voicing(), shown.voicing);
    EXPECT_EQ(put.name(), "DOMINANT_THREE_CHORD");

    // The next bar line; the chord there follows the one just put.
    model.setScroll(nextBarLine(model.scroll(), model.measure()));
    EXPECT_EQ(model.scroll(), 240);
    ASSERT_TRUE(candidates.fill(model, model.scroll(), catalogue));
    ASSERT_NE(candidates.previous(), nullptr);
    EXPECT_EQ(candidates.previous()->voicing(), shown.voicing);
    candidates.commit(model, 0, candidates.arrangements(0).front());
    EXPECT_TRUE(motive.isHarmonyComplete());
    EXPECT_EQ(motive.chords()[1].time(), 240);
    EXPECT_EQ(chordSoundingAt(model, 300)->time(), 240);
    EXPECT_EQ(chordSoundingAt(model, 239)->time(), 0);
}

TEST_F(ChordCandidatesTest, AChoiceFollowsThePointerCommitsAndMovesOn)
{
    TMotive motive(G_MINOR, TWO_FOUR, 60);
    TChordMotiveVariantModel model(motive, nullptr, 180, LINK_FIRST_WITH_ANACRUSIS);
    TChordChoice choice;
    choice.activate(model);
    EXPECT_FALSE(choice.current().hasVoicing());
    ASSERT_TRUE(choice.fill(model, model.scroll(), catalogue));
    EXPECT_FALSE(choice.commit(model));  // nothing under the pointer
    EXPECT_FALSE(choice.hovered());

    choice.select(2);
    ASSERT_FALSE(choice.shownArrangements().empty());
    EXPECT_FALSE(choice.hovered());
    choice.selectArrangement(1);
    const TVoicing voicing = choice.shownArrangements()[1].voicing;
    ASSERT_TRUE(choice.hovered());
    EXPECT_EQ(choice.hovered()->name(), "DOMINANT_SIXTH_CHORD");
    EXPECT_EQ(choice.hovered()->voicing(), voicing);
    choice.selectArrangement(99);
    EXPECT_EQ(choice.selectedArrangement(), -1);
    choice.selectArrangement(1);

    ASSERT_TRUE(choice.commit(model));
    ASSERT_EQ(motive.chords().size(), 1u);
    EXPECT_EQ(motive.chords()[0].voicing(), voicing);
    EXPECT_EQ(choice.current().voicing(), voicing);
    ASSERT_TRUE(choice.lastPlaced());
    EXPECT_EQ(choice.selected(), -1);

    // Leaving after a placed chord moves on to the bar line; leaving again stays.
    choice.leave(model);
    EXPECT_EQ(model.scroll(), 240);
    EXPECT_FALSE(choice.current().hasVoicing());
    choice.leave(model);
    EXPECT_EQ(model.scroll(), 240);
    choice.activate(model);
    EXPECT_EQ(choice.current().voicing(), voicing);  // the chord sounding at the bar line

    // A model that offers notes keeps its position.
    TMotiveVariantModel notes(motive, nullptr, 180, LINK_FIRST_WITH_ANACRUSIS, 0, true);
    choice.activate(notes);
    choice.leave(notes);
    EXPECT_EQ(notes.scroll(), 180);

    choice.clear();
    EXPECT_TRUE(choice.candidates().isEmpty());
    EXPECT_FALSE(choice.current().hasVoicing());
}

TEST(NoteCandidatesTest, NotesFromTheSchemesOverTheChordOfTheMeasure)
{
    TScheme scheme;
    TMotive motive(C_MAJOR, TWO_FOUR, 60);
    motive.setChords({voiced(TChord::dominantThreeChord(), 0, {21, 19, 17, 10}),
                      voiced(TChord::tonicThreeChord(), 240, {20, 17, 15, 6})});
    TMotiveVariantModel model(motive, nullptr, 180, LINK_FIRST_WITH_ANACRUSIS, 0, false);
    TNoteCandidates notes;

    // On the bar line the turns are not asked: the chord tones of the tonic in the melody range, lowest first,
    // each with the scheme's durations that fit the 180 ticks left.
    ASSERT_TRUE(notes.fill(model, scheme, 240));
    EXPECT_EQ(notes.slot(), 240);
    std::vector<int> pitches;
    for (const TNote& n : notes.notes()) {
        EXPECT_EQ(n.time(), 240);
        EXPECT_TRUE(n.duration() >= 30 && n.duration() <= 180);
        EXPECT_TRUE(n.chordingNote());
        if (pitches.empty() || pitches.back() != n.pitch())
            pitches.push_back(n.pitch());
    }
    EXPECT_EQ(pitches, (std::vector<int>{13, 15, 17, 20, 22, 24, 27, 29, 31, 34}));
    EXPECT_EQ(notes.notes().size(), pitches.size() * 6);

    // In the anacrusis the dominant sounds, and only 60 ticks are left.
    ASSERT_TRUE(notes.fill(model, scheme, 180));
    for (const TNote& n : notes.notes()) {
        EXPECT_TRUE(TChord::dominantThreeChord().isChordTone(n.pitch(), C_MAJOR));
        EXPECT_LE(n.duration(), 60);
    }

    // A rest standing in an in-order rhythm is the one offer.
    scheme.setRhythmScheme({-60, 120}, true);
    ASSERT_TRUE(notes.fill(model, scheme, 180));
    ASSERT_EQ(notes.notes().size(), 1u);
    EXPECT_TRUE(notes.notes()[0].isRest());

    EXPECT_FALSE(notes.fill(model, scheme, 420));
    EXPECT_TRUE(notes.isEmpty());
    EXPECT_EQ(notes.slot(), -1);
}

TEST(NoteCandidatesTest, AcceptedNotesStepTheSchemeCursorsPastWhatTheyUsed)
{
    // Each row fills a C major motive of one 2/4 measure over the tonic note by note, always taking the first
    // (lowest, shortest) candidate, and lists the cursors (rhythm, pitch) after each accepted note.
    struct Row {
        const char* name;
        dur_vector rhythm;
        bool rhythmInOrder;
        turn_vector turns;
        bool pitchInOrder;
        std::vector<std::pair<int, int>> cursors;
    };
    const std::vector<Row> rows = {
        // The first note asks no turn; a repeat and a next chord tone each take their turn.
        {"in order", {60, 60, 120}, true, {TURN_NEXT_CHORD_TONE, TURN_REPEAT}, true, {{1, 0}, {2, 1}, {0, 0}}},
        {"free schemes stay at the start", {30, 60}, false, {TURN_REPEAT, TURN_NEXT_CHORD_TONE}, false,
         {{0, 0}, {0, 0}}},
        // A rest is taken like a note; with no pitch scheme no turn is used.
        {"a rest in the rhythm", {60, -60, 120}, true, {}, true, {{1, 0}, {2, 0}, {0, 0}}},
        // A duration cut at the end of the measure is used again next time, as in generation.
        {"a cut duration stays", {180, 120}, true, {}, true, {{1, 0}, {1, 0}}},
        // The step away of a neighbour note completes nothing; the step back completes the turn.
        {"a neighbour note", {30}, true, {TURN_NEIGHBOUR, TURN_REPEAT}, true, {{0, 0}, {0, 0}, {0, 1}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TScheme scheme;
        scheme.setRhythmScheme(r.rhythm, r.rhythmInOrder, false);
        scheme.setPitchScheme(r.turns, r.pitchInOrder, false);
        // Where an earlier motive left them: the first note of a motive starts them afresh.
        scheme.setRhythmCursor(2);
        scheme.setPitchCursor(1);
        TMotive motive(C_MAJOR, TWO_FOUR);
        motive.setChords({voiced(TChord::tonicThreeChord(), 0, {20, 17, 15, 6})});
        TMotiveVariantModel model(motive, nullptr, 0, LINK_FIRST, 0, false);
        TNoteCandidates notes;
        std::vector<std::pair<int, int>> cursors;
        for (std::size_t step = 0; step < r.cursors.size(); ++step) {
            const int time = motive.notes().empty() ? 0 : motive.notes().back().endTime();
            ASSERT_TRUE(notes.fill(model, scheme, time));
            ASSERT_FALSE(notes.isEmpty());
            model.putNote(notes.notes()[0]);
            notes.accept(0, scheme);
            cursors.emplace_back(scheme.rhythmCursor(), scheme.pitchCursor());
        }
        EXPECT_EQ(cursors, r.cursors);
    }
}

TEST(VariantPressTest, NoteModesCompleteTheChordsAndTakeThePredecessorsLastChord)
{
    const TChordList catalogue = buildChordCatalogue();
    TPeriodData period;
    TNewPeriodOutline outline = defaultPeriodOutline();
    period.buildNew(outline);
    std::vector<TMotive*> motives = period.motivesInOrder();
    harmoniseMotive(*motives[0], nullptr, LINK_FIRST_WITH_ANACRUSIS, catalogue);
    ASSERT_TRUE(motives[0]->isHarmonyComplete());

    // The chord modes leave the chords as they are.
    for (TPressMode mode : {TPressMode::NEW_CHORD, TPressMode::CHORD_UNDER_NOTES}) {
        const TVariantPress press = setUpPressInPeriod(period, 1, mode, catalogue);
        EXPECT_TRUE(motives[1]->chords().empty());
        EXPECT_EQ(press.predecessor.motive, motives[0]);
        EXPECT_EQ(press.predecessor.linkKind, LINK_SAME_SENTENCE);
        EXPECT_EQ(press.model->leadIn(), 180);
        EXPECT_EQ(press.model->length(), 420);
        EXPECT_FALSE(press.model->offersNotes());
    }

    // A note mode harmonises the motive after its predecessor, the anacrusis sounding the predecessor's last chord.
    const TVariantPress press = setUpPressInPeriod(period, 1, TPressMode::NOTE, catalogue);
    ASSERT_TRUE(motives[1]->isHarmonyComplete());
    EXPECT_EQ(motives[1]->chords()[0].voicing(), motives[0]->chords().back().voicing());
    EXPECT_EQ(motives[1]->chords()[0].time(), 0);
    EXPECT_TRUE(press.model->offersNotes());
    EXPECT_FALSE(press.model->offersChords());

    // Complete chords are kept, but the anacrusis chord is put back to the predecessor's last chord.
    TChordList chords = motives[1]->chords();
    chords[0] = voiced(TChord::tonicThreeChord(), 0, {24, 21, 19, 10});
    motives[1]->setChords(chords);
    const TChord second = chords[1];
    const TVariantPress again = setUpPressInPeriod(period, 1, TPressMode::CHORD_AND_NOTE, catalogue);
    ASSERT_EQ(motives[1]->chords().size(), 2u);
    EXPECT_EQ(motives[1]->chords()[0].voicing(), motives[0]->chords().back().voicing());
    EXPECT_EQ(motives[1]->chords()[1].voicing(), second.voicing());
    EXPECT_TRUE(again.model->offersChords());

    // The edit mode works through an editing model with a chord model beside it.
    const TVariantPress edit = setUpPressInPeriod(period, 1, TPressMode::EDIT, catalogue);
    EXPECT_EQ(edit.model->noteFlag(), 1);
    ASSERT_NE(edit.chordModel, nullptr);
    EXPECT_TRUE(edit.chordModel->offersChords());

    EXPECT_THROW((void)setUpPressInPeriod(period, 8, TPressMode::NOTE, catalogue), std::out_of_range);
    EXPECT_THROW((void)setUpPressInPeriod(period, -1, TPressMode::NOTE, catalogue), std::out_of_range);
}

TEST(VariantPressTest, AMotiveShownOutsideThePeriodFollowsTheCurrentMotive)
{
    const TChordList catalogue = buildChordCatalogue();
    TPeriodData period;
    period.buildNew(defaultPeriodOutline());  // [A, B] [A1, B1], two motives each, an eighth of anacrusis
    std::vector<TMotive*> motives = period.motivesInOrder();
    for (int i : {1, 3, 7})
        harmoniseMotive(*motives[static_cast<std::size_t>(i)], nullptr, LINK_NONE, catalogue);

    TPeriodData plain = period;
    plain.setZatakt(0);
    for (TMotive* m : plain.motivesInOrder())
        m->setZatakt(0);
    for (TMotive* m : plain.motivesInOrder())
        harmoniseMotive(*m, nullptr, LINK_NONE, catalogue);

    struct Case {
        const TPeriodData& period;
        int current;
        int predecessor;  // reading-order index, -1 none
        int linkKind;
    };
    const std::vector<Case> cases = {
        {period, -1, -1, LINK_NONE},                           // no current motive
        {period, 0, -1, LINK_NONE},                            // the current motive's harmony is incomplete
        {period, 1, 1, LINK_SAME_SENTENCE},                    // the next motive is in the same sentence
        {period, 3, 3, LINK_NEW_SENTENCE_WITH_ANACRUSIS},      // the next one starts a sentence; an anacrusis
        {plain, 3, -1, LINK_NONE},                             // ... without an anacrusis
        {period, 7, 7, LINK_SAME_SENTENCE},                    // the last motive of the period
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        const TPredecessor p = predecessorOutsidePeriod(c.period, c.current);
        const auto list = c.period.motivesInOrder();
        EXPECT_EQ(p.motive, c.predecessor < 0 ? nullptr : list[static_cast<std::size_t>(c.predecessor)]);
        EXPECT_EQ(p.linkKind, c.linkKind);
    }
}

namespace {

// Fills every motive of a period with chords as a user would through the variant view: a press in the chord mode,
// then at each position a candidate and one of its arrangements, the view moving on to the next bar line.
// Returns how many motives got complete harmony.
int chooseChordsEverywhere(TPeriodData& period)
{
    const TChordList catalogue = buildChordCatalogue();
    const int count = static_cast<int>(period.motivesInOrder().size());
    int complete = 0;
    for (int m = 0; m < count; ++m) {
        TVariantPress press = setUpPressInPeriod(period, m, TPressMode::NEW_CHORD, catalogue);
        TVariantModel& model = *press.model;
        TChordCandidates candidates;
        for (int step = 0; candidates.fill(model, model.scroll(), catalogue) && !candidates.isEmpty(); ++step) {
            const int index = (m * 5 + step * 3) % static_cast<int>(candidates.chords().size());
            const std::vector<TShownArrangement> shown = candidates.arrangements(index);
            if (shown.empty())
                break;
            candidates.commit(model, index, shown[static_cast<std::size_t>(m + step) % shown.size()]);
            model.setScroll(nextBarLine(model.scroll(), model.measure()));
        }
        if (period.motivesInOrder()[static_cast<std::size_t>(m)]->isHarmonyComplete())
            ++complete;
    }
    return complete;
}

}  // namespace

// Whatever the user picks in the view, consecutive voicings keep the rules counted in semitones, also across the
// bar lines between motives and after the anacrusis chord that opens a new sentence.
TEST(VariantWalkTest, ChordsChosenThroughTheViewKeepTheRulesOfVoiceLeading)
{
    struct Case {
        TKey key;
        TMeasure measure;
        int zatakt;
    };
    for (const Case& c : {Case{TKey(-2, true), TMeasure(2, 120), 60}, Case{TKey(0, false), TMeasure(3, 120), 0},
                          Case{TKey(3, true), TMeasure(6, 60), 120}, Case{TKey(-4, false), TMeasure(4, 120), 120}}) {
        SCOPED_TRACE(c.key.sign());
        TNewPeriodOutline outline = defaultPeriodOutline();
        outline.phraseCounts = {2, 2, 2};
        outline.motiveCounts.assign(6, 3);
        outline.letters.assign(6, SUFFIX_A);
        outline.key = c.key;
        outline.measure = c.measure;
        outline.zatakt = c.zatakt;
        TPeriodData period;
        period.buildNew(outline);
        EXPECT_GE(chooseChordsEverywhere(period), 12);
        for (const TLintFault& fault : lintPeriod(period))
            EXPECT_TRUE(fault.fault.kind == LINT_AUGMENTED_SECOND || fault.fault.kind == LINT_TRITONE) << faultLine(fault);
    }
}
