/*
 * Tests the period document format: the exact text the writer produces, the reader's rules for
 * elements and attributes, its refusals and their messages, and saving and reading files. Small
 * helpers build document text (doc, motiveDoc) and model values (note, voiced, richPeriod), and
 * read runs readPeriod on a fresh period. Most checks compare periodDocument output, so a write,
 * read and write again must give the same bytes. The file tests run in a temporary folder and also
 * check that a failed save leaves no stray file and that a failed read leaves the period as it
 * was.
 */
#include "formats/document.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/testsupport.h"

namespace fs = std::filesystem;

namespace {

using testsupport::slurp;

// A document with these children of the root.
std::string doc(const std::string& body) { return "<PERIOD>" + body + "</PERIOD>"; }
// A document with one motive holding these children.
std::string motiveDoc(const std::string& body)
{
    // The phrase gets SUFFIX "A" so the body's motive is sentence 0, phrase 0, motive 0, which is
    // where firstMotive looks.
    return doc("<SENTENCE><PHRASE SUFFIX=\"A\"><MOTIVE>" + body + "</MOTIVE></PHRASE></SENTENCE>");
}

// Each call starts from a default TPeriodData, so anything the document leaves out shows the
// model's defaults; a refusal's TDocumentError passes straight through to the test.
TPeriodData read(const std::string& text)
{
    TPeriodData period;
    readPeriod(text, period);
    return period;
}

// Assumes the period has a first sentence, phrase and motive, as every motiveDoc document does.
const TMotive& firstMotive(const TPeriodData& period) { return period.sentence(0).phrase(0).motive(0); }

// The chord is taken by value, so the named chord constructors can be passed in directly; note the
// soprano-to-bass argument order, while the writer emits BASS, TENOR, ALT, SOPRANO.
TChord voiced(TChord chord, int time, int soprano, int alto, int tenor, int bass)
{
    chord.setTime(time);
    chord.setVoicing(soprano, alto, tenor, bass);
    return chord;
}

// chording defaults to true because a NOTE without CHORDING_NOTE reads as a chording note, so
// expected values for most cases need no extra argument.
TNote note(int time, int pitch, int duration, bool sharp = false, bool chording = true)
{
    TNote n(time, pitch, duration);
    n.setSign(sharp ? SIGN_SHARP : SIGN_NONE);
    n.setChordingNote(chording);
    return n;
}

// Two sentences, one of them empty; a phrase without motives; chords with and
// without a kind and a voicing; notes with odd durations, rests, sharps and non-chord tones.
TPeriodData richPeriod()
{
    // Shapes chosen so every writer and reader branch has something to do: an empty second
    // sentence, a phrase without motives, extreme note times and durations, and chords both named
    // and plain.
    TPeriodData period;
    TNewPeriodOutline outline;
    // Two entries give two sentences; the second has no phrases. motiveCounts and letters run over
    // the three phrases of sentence 0 in order, so phrase 1 gets no motive.
    outline.phraseCounts = {3, 0};
    outline.motiveCounts = {2, 0, 1};
    outline.letters = {SUFFIX_C1, SUFFIX_A2, SUFFIX_E};
    outline.key = TKey(4, true);
    // A zatakt of 45 and a tempo of 137 are values with no name in the format, so they test that
    // plain numbers survive the round trip.
    outline.measure = TMeasure(3, 120);
    outline.zatakt = 45;
    outline.temp = 137;
    period.buildNew(outline);
    TMotive& motive = period.sentence(0).phrase(0).motive(0);
    // The second chord mixes a voice of 0 with a voice of -1, and TChord(2, 3, 1) is built
    // directly, so it is written with an empty CHORD_TYPE.
    motive.setChords({voiced(TChord::dominantSixthFifthChord(), 0, 30, 27, 23, 16),
                      voiced(TChord::tonicThreeChord(), 360, 41, 0, -1, 40), TChord(2, 3, 1)});
    // Pitch -1 with a negative duration, a sharp non-chord tone and durations 45 and 75 all lack a
    // named form and must be written as numbers.
    motive.setNotes({note(315, 29, 45), note(360, -1, -90), note(450, 41, 75, true, false), note(525, 0, 240)});
    // A time of -5 and a duration of 32767 lie inside the reader's limits (times within ±65534,
    // durations in the low 16 bits and not zero), so this note reads back unchanged.
    period.sentence(0).phrase(2).motive(0).setNotes({note(-5, 13, 32767)});
    return period;
}

// The expected text pins the layout: header elements in the order MEASURE, KEY, TEMP, MOTIVE_TYPE,
// four-space indents, LF line ends and no newline after </PERIOD>.
TEST(DocumentWriterTest, WritesTheExactLayout)
{
    TPeriodData period;
    TNewPeriodOutline outline = defaultPeriodOutline();
    outline.phraseCounts = {1};
    outline.motiveCounts = {1};
    outline.letters = {SUFFIX_A};
    period.buildNew(outline);
    TMotive& motive = period.sentence(0).phrase(0).motive(0);
    // TChord(1, 3, 0) is not one of the named chords, so it is written with CHORD_TYPE "", time 0
    // and every voice -1.
    motive.setChords({voiced(TChord::tonicThreeChord(), 0, 16, 14, 11, 7), TChord(1, 3, 0)});
    // A duration of 120 has the name QUARTER, but -75 has none and is written as the number.
    motive.setNotes({note(60, 18, 120), note(180, 20, -75, true, false)});
    EXPECT_EQ(periodDocument(period),
              "<PERIOD>\n"
              "    <MEASURE BEATS_PER_MEASURE=\"2\" BEAT_VALUE=\"QUARTER\"/>\n"
              "    <KEY LAD=\"MINOR\" SIGN=\"-2\"/>\n"
              "    <TEMP VALUE=\"100\"/>\n"
              "    <MOTIVE_TYPE VALUE=\"EIGHTH\"/>\n"
              "    <SENTENCE>\n"
              "        <PHRASE SUFFIX=\"A\">\n"
              "            <MOTIVE>\n"
              "                <CHORDS>\n"
              "                    <CHORD CHORD_TYPE=\"TONIC_THREE_CHORD\" TIME=\"0\" BASS=\"7\" TENOR=\"11\" ALT=\"14\" SOPRANO=\"16\"/>\n"
              "                    <CHORD CHORD_TYPE=\"\" TIME=\"0\" BASS=\"-1\" TENOR=\"-1\" ALT=\"-1\" SOPRANO=\"-1\"/>\n"
              "                </CHORDS>\n"
              "                <NOTES>\n"
              "                    <NOTE TIME=\"60\" PITCH=\"18\" DURATION=\"QUARTER\" SIGN=\"NONE\" CHORDING_NOTE=\"YES\"/>\n"
              "                    <NOTE TIME=\"180\" PITCH=\"20\" DURATION=\"-75\" SIGN=\"SHARP\" CHORDING_NOTE=\"NO\"/>\n"
              "                </NOTES>\n"
              "            </MOTIVE>\n"
              "        </PHRASE>\n"
              "    </SENTENCE>\n"
              "</PERIOD>");
}

// Letters 16 and 4 have no written name in the writer, so both come out as SUFFIX="".
TEST(DocumentWriterTest, EmptyListsKeepBothTagsAndStrangeLettersAreEmpty)
{
    TPeriodData period = richPeriod();
    period.sentence(0).phrase(0).setLetter(16);
    period.sentence(0).phrase(1).setLetter(4);
    const std::string text = periodDocument(period);
    // Empty containers are written as an opening and a closing tag on separate lines, never
    // self-closed, as the check for "<CHORDS/>" below also requires.
    EXPECT_NE(text.find("    <SENTENCE>\n    </SENTENCE>\n</PERIOD>"), std::string::npos);
    EXPECT_NE(text.find("        <PHRASE SUFFIX=\"\">\n            <MOTIVE>\n"), std::string::npos);
    EXPECT_NE(text.find("        <PHRASE SUFFIX=\"\">\n        </PHRASE>\n"), std::string::npos);
    // Read back, a letter written empty is "A".
    const TPeriodData back = read(text);
    EXPECT_EQ(back.sentence(0).phrase(0).letter(), SUFFIX_A);
    EXPECT_EQ(back.sentence(0).phrase(1).letter(), SUFFIX_A);
    // Phrase 2's motive has notes but no chords, which produces this empty CHORDS pair.
    EXPECT_NE(text.find("<CHORDS>\n                </CHORDS>"), std::string::npos);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(text.find("<CHORDS/>"), std::string::npos);
}

// The second write is compared byte for byte, and the model is also checked field by field,
// because an equal text alone would not show that the values were read into the right places.
TEST(DocumentRoundTripTest, WriteReadWriteGivesTheSameBytesAndValues)
{
    const TPeriodData original = richPeriod();
    const std::string first = periodDocument(original);
    TPeriodData back = read(first);
    EXPECT_EQ(periodDocument(back), first);

    EXPECT_EQ(back.key(), original.key());
    EXPECT_EQ(back.measure(), original.measure());
    EXPECT_EQ(back.zatakt(), 45);
    EXPECT_EQ(back.temp(), 137);
    ASSERT_EQ(back.sentenceCount(), 2);
    ASSERT_EQ(back.sentence(0).phraseCount(), 3);
    EXPECT_EQ(back.sentence(1).phraseCount(), 0);
    EXPECT_EQ(back.sentence(0).phrase(1).motiveCount(), 0);
    EXPECT_EQ(back.sentence(0).phrase(2).letter(), SUFFIX_E);
    const TMotive& motive = firstMotive(back);
    const TMotive& was = firstMotive(original);
    EXPECT_TRUE(motive.sameContent(was));
    // The motive's key and zatakt come from the header elements written before the sentences; see
    // MetreKeyAndZataktReachOnlyLaterSentences for why the order matters.
    EXPECT_EQ(motive.key(), original.key());
    EXPECT_EQ(motive.zatakt(), 45);
    // Chord names, times and durations and each note's chording flag are checked one by one
    // alongside sameContent.
    for (std::size_t i = 0; i < was.chords().size(); ++i) {
        EXPECT_EQ(motive.chords()[i].name(), was.chords()[i].name());
        EXPECT_EQ(motive.chords()[i].time(), was.chords()[i].time());
        EXPECT_EQ(motive.chords()[i].duration(), was.chords()[i].duration());
    }
    for (std::size_t i = 0; i < was.notes().size(); ++i)
        EXPECT_EQ(motive.notes()[i].chordingNote(), was.notes()[i].chordingNote());
}

// ---- the reader's rules

TEST(DocumentReaderTest, RootOfAnyNameAndUnknownThingsAreIgnored)
{
    // The XML declaration, comments, the root's name, unknown attributes and unknown elements such
    // as REST and JUNK are skipped. A NOTE with only TIME gets pitch -1 and duration 30.
    const TPeriodData period = read("<?xml version=\"1.0\"?><!-- a comment --><SONG FOO=\"1\"><BAR/><TEMP X=\"y\" VALUE=\"70\"/>"
                                    "<SENTENCE><JUNK/><PHRASE SUFFIX=\"B\" Q=\"\"><MOTIVE><WHAT/><NOTES><REST/>"
                                    "<NOTE TIME=\"5\" COLOUR=\"red\"/></NOTES></MOTIVE></PHRASE></SENTENCE></SONG>");
    EXPECT_EQ(period.temp(), 70);
    ASSERT_EQ(period.sentenceCount(), 1);
    EXPECT_EQ(period.sentence(0).phrase(0).letter(), SUFFIX_B);
    ASSERT_EQ(firstMotive(period).notes().size(), 1u);
    EXPECT_EQ(firstMotive(period).notes()[0], TNote(5, -1, 30));
}

// Header elements apply only to sentences read after them. The first motive keeps the key already
// set, TKey(3, false), the default TMeasure(2, 120) and zatakt 0.
TEST(DocumentReaderTest, MetreKeyAndZataktReachOnlyLaterSentences)
{
    TPeriodData period;
    period.setKey(TKey(3, false));
    // Worked values: LAD MINOR gives the key's second argument true, BEAT_VALUE EIGHTH gives a
    // beat of 60, and MOTIVE_TYPE SIXTEENTH gives a zatakt of 30.
    readPeriod(doc("<SENTENCE><PHRASE><MOTIVE/></PHRASE></SENTENCE>"
                   "<KEY SIGN=\"-4\" LAD=\"MINOR\"/><MEASURE BEATS_PER_MEASURE=\"3\" BEAT_VALUE=\"EIGHTH\"/>"
                   "<MOTIVE_TYPE VALUE=\"SIXTEENTH\"/>"
                   "<SENTENCE><PHRASE><MOTIVE/></PHRASE></SENTENCE>"),
               period);
    const TMotive& before = period.sentence(0).phrase(0).motive(0);
    const TMotive& after = period.sentence(1).phrase(0).motive(0);
    EXPECT_EQ(before.key(), TKey(3, false));
    EXPECT_EQ(before.measure(), TMeasure(2, 120));
    EXPECT_EQ(before.zatakt(), 0);
    EXPECT_EQ(after.key(), TKey(-4, true));
    EXPECT_EQ(after.key().pitchTable()[0], 25);  // derived fields rebuilt
    EXPECT_EQ(after.measure(), TMeasure(3, 60));
    EXPECT_EQ(after.zatakt(), 30);
    EXPECT_EQ(period.key(), TKey(-4, true));
}

// An attribute that is left out, or whose value is not recognised, changes nothing. Lower-case
// "minor" leaves the key at TKey(2, false), and the beat value stays 120 while the beat count
// becomes 5.
TEST(DocumentReaderTest, KeyAndMeasureAttributesKeepWhatTheyDoNotName)
{
    TPeriodData period;
    period.setKey(TKey(2, false));
    readPeriod(doc("<KEY LAD=\"minor\"/><MEASURE BEATS_PER_MEASURE=\"5\"/><MOTIVE_TYPE VALUE=\"\"/>"), period);
    EXPECT_EQ(period.key(), TKey(2, false));
    EXPECT_EQ(period.measure(), TMeasure(5, 120));
    EXPECT_EQ(period.zatakt(), 0);
}

// Attributes are applied in document order, and a known CHORD_TYPE replaces the whole chord. So
// TIME and SOPRANO, read before it, are lost, and only BASS, read after it, stays.
TEST(DocumentReaderTest, ChordTypeResetsTheChordOrChangesNothing)
{
    const TPeriodData period = read(motiveDoc(
        "<CHORDS>"
        "<CHORD TIME=\"240\" SOPRANO=\"20\" CHORD_TYPE=\"DOMINANT_THREE_CHORD\" BASS=\"7\"/>"
        "<CHORD TIME=\"240\" BASS=\"3\" CHORD_TYPE=\"tonic_three_chord\" ALT=\"9\"/>"
        "</CHORDS>"));
    const TChordList& chords = firstMotive(period).chords();
    ASSERT_EQ(chords.size(), 2u);
    EXPECT_EQ(chords[0].name(), "DOMINANT_THREE_CHORD");
    EXPECT_EQ(chords[0].time(), 0);  // read before the type: lost
    EXPECT_EQ(chords[0].voicing(), (TVoicing{-1, -1, -1, 7}));
    EXPECT_EQ(chords[0].duration(), TChord::dominantThreeChord().duration());
    // An unknown name: a chord of no kind that keeps what was read before it.
    EXPECT_EQ(chords[1].name(), "");
    EXPECT_EQ(chords[1].time(), 240);
    EXPECT_EQ(chords[1].voicing(), (TVoicing{-1, 9, -1, 3}));
    EXPECT_EQ(chords[1].base(), 0);
    EXPECT_EQ(chords[1].toneCount(), 0);
    EXPECT_EQ(chords[1].bassTone(), 0);
    EXPECT_EQ(chords[1].order(), 0);
    EXPECT_TRUE(chords[1].allowedIn(TKey(0, false)));
    EXPECT_TRUE(chords[1].allowedIn(TKey(0, true)));
    EXPECT_NE(periodDocument(period).find("<CHORD CHORD_TYPE=\"\" TIME=\"240\" BASS=\"3\" TENOR=\"-1\" ALT=\"9\" SOPRANO=\"-1\"/>"),
              std::string::npos);
}

// Each case reads one NOTE; the fields it does not name keep the defaults time 0, pitch -1 and
// duration 30.
TEST(DocumentReaderTest, NoteTexts)
{
    struct Case {
        std::string attributes;
        TNote expected;
        bool chording;
    };
    const std::vector<Case> cases = {
        {"SIGN=\"SHARP\"", note(0, -1, 30, true), true},
        {"SIGN=\"sharp\"", note(0, -1, 30), true},
        {"CHORDING_NOTE=\"NO\"", note(0, -1, 30), false},
        {"CHORDING_NOTE=\"Yes\"", note(0, -1, 30), false},
        {"DURATION=\"75\"", note(0, -1, 75), true},
        {"DURATION=\"-60\"", note(0, -1, -60), true},
        {"DURATION=\"65566\"", note(0, -1, 30), true},  // the low 16 bits
        {"TIME=\"+7\" PITCH=\"-1\"", note(7, -1, 30), true},
        {"TIME=\"-65534\"", note(-65534, -1, 30), true},  // the furthest a time may lie either way
        {"TIME=\"65534\"", note(65534, -1, 30), true},
    };
    for (const Case& c : cases) {
        const TPeriodData period = read(motiveDoc("<NOTES><NOTE " + c.attributes + "/></NOTES>"));
        ASSERT_EQ(firstMotive(period).notes().size(), 1u) << c.attributes;
        const TNote& n = firstMotive(period).notes()[0];
        EXPECT_EQ(n, c.expected) << c.attributes;
        EXPECT_EQ(n.chordingNote(), c.chording) << c.attributes;
    }
    // A duration with no name, here 75, is written back as the number rather than mapped to a
    // name.
    const TPeriodData odd = read(motiveDoc("<NOTES><NOTE DURATION=\"75\"/></NOTES>"));
    EXPECT_NE(periodDocument(odd).find("DURATION=\"75\""), std::string::npos);
}

TEST(DocumentReaderTest, ListsAndPhrases)
{
    // Within a motive, a later NOTES or CHORDS list replaces an earlier one, even an empty list.
    // The first motive keeps only notes 2 and 3, and the second ends up empty.
    const TPeriodData period = read(doc(
        "<SENTENCE><PHRASE SUFFIX=\"Z\"><MOTIVE>"
        "<NOTES><NOTE TIME=\"1\"/></NOTES><CHORDS><CHORD/></CHORDS><NOTES><NOTE TIME=\"2\"/><NOTE TIME=\"3\"/></NOTES>"
        "</MOTIVE><MOTIVE><NOTES><NOTE/></NOTES><NOTES/><CHORDS><CHORD/></CHORDS><CHORDS></CHORDS></MOTIVE></PHRASE>"
        "<PHRASE SUFFIX=\"D1\"/><PHRASE/></SENTENCE>"));
    const TSentenceData& sentence = period.sentence(0);
    ASSERT_EQ(sentence.phraseCount(), 3);
    // An unknown SUFFIX "Z" and a missing SUFFIX both read as SUFFIX_A; "D1" is a known name.
    EXPECT_EQ(sentence.phrase(0).letter(), SUFFIX_A);
    EXPECT_EQ(sentence.phrase(0).motiveCount(), 2);
    const TMotive& first = sentence.phrase(0).motive(0);
    EXPECT_EQ(first.notes(), (TNoteList{TNote(2, -1, 30), TNote(3, -1, 30)}));
    EXPECT_EQ(first.chords().size(), 1u);
    EXPECT_TRUE(sentence.phrase(0).motive(1).isEmpty());
    EXPECT_EQ(sentence.phrase(1).letter(), SUFFIX_D1);
    EXPECT_EQ(sentence.phrase(1).motiveCount(), 0);
    EXPECT_EQ(sentence.phrase(2).letter(), SUFFIX_A);
}

TEST(DocumentReaderTest, ReadingReplacesSentencesButKeepsTheFileNameAndListener)
{
    // Counts every notification the period sends, so the check below shows that reading sends
    // none.
    struct Counter : TPeriodDataListener {
        int calls = 0;
        void periodChanged() override { ++calls; }
        void tempChanged(int) override { ++calls; }
        void fileNameChanged(std::string) override { ++calls; }
    } counter;
    TPeriodData period = richPeriod();
    period.setFileName("mine.ptt");
    period.setListener(&counter);
    // The document sets only the tempo and one empty sentence. The key is kept from richPeriod,
    // while all sentences are replaced, not merged.
    readPeriod(doc("<TEMP VALUE=\"120\"/><SENTENCE/>"), period);
    EXPECT_EQ(counter.calls, 0);
    EXPECT_EQ(period.listener(), &counter);
    EXPECT_EQ(period.fileName(), "mine.ptt");
    EXPECT_EQ(period.temp(), 120);
    EXPECT_EQ(period.key(), TKey(4, true));  // not in the document: kept
    ASSERT_EQ(period.sentenceCount(), 1);
    EXPECT_EQ(period.sentence(0).phraseCount(), 0);
}

// ---- refusals

struct Refusal {
    std::string document;
    // It is matched with find, so the rest of the message may vary.
    std::string message;  // a piece of the error message
};

// Each value is refused just outside its range. Pitches and voices accept -1 but not -2 or 42, key
// signs stop short of ±8, times stop at ±65534, and tempos 49 and 151 fail where 60 through 137
// read elsewhere in this file.
TEST(DocumentReaderTest, RefusesWhatWouldBreakTheModel)
{
    const std::vector<Refusal> refusals = {
        {motiveDoc("<NOTES><NOTE PITCH=\"42\"/></NOTES>"), "element NOTE, attribute PITCH, value \"42\""},
        {motiveDoc("<NOTES><NOTE PITCH=\"-2\"/></NOTES>"), "element NOTE, attribute PITCH, value \"-2\""},
        {motiveDoc("<CHORDS><CHORD BASS=\"42\"/></CHORDS>"), "element CHORD, attribute BASS, value \"42\""},
        {motiveDoc("<CHORDS><CHORD TENOR=\"-2\"/></CHORDS>"), "element CHORD, attribute TENOR, value \"-2\""},
        {motiveDoc("<CHORDS><CHORD ALT=\"100\"/></CHORDS>"), "element CHORD, attribute ALT, value \"100\""},
        {motiveDoc("<CHORDS><CHORD SOPRANO=\"-1000000\"/></CHORDS>"), "element CHORD, attribute SOPRANO"},
        {doc("<KEY SIGN=\"8\"/>"), "element KEY, attribute SIGN, value \"8\""},
        {doc("<KEY SIGN=\"-8\"/>"), "element KEY, attribute SIGN, value \"-8\""},
        {doc("<MEASURE BEATS_PER_MEASURE=\"0\"/>"), "element MEASURE, attribute BEATS_PER_MEASURE, value \"0\""},
        {doc("<MEASURE BEATS_PER_MEASURE=\"-3\"/>"), "element MEASURE, attribute BEATS_PER_MEASURE, value \"-3\""},
        {doc("<MEASURE BEAT_VALUE=\"0\"/>"), "element MEASURE, attribute BEAT_VALUE, value \"0\""},
        {doc("<MEASURE BEAT_VALUE=\"\"/>"), "element MEASURE, attribute BEAT_VALUE, value \"\""},
        {doc("<MEASURE BEAT_VALUE=\"-120\"/>"), "element MEASURE, attribute BEAT_VALUE, value \"-120\""},
        {doc("<MEASURE BEATS_PER_MEASURE=\"2000000000\"/>"), "element MEASURE, attribute BEATS_PER_MEASURE"},
        {motiveDoc("<NOTES><NOTE DURATION=\"0\"/></NOTES>"), "element NOTE, attribute DURATION, value \"0\""},
        {motiveDoc("<NOTES><NOTE DURATION=\"\"/></NOTES>"), "element NOTE, attribute DURATION, value \"\""},
        {motiveDoc("<NOTES><NOTE DURATION=\"65536\"/></NOTES>"), "element NOTE, attribute DURATION, value \"65536\""},
        {doc("<MOTIVE_TYPE VALUE=\"-30\"/>"), "element MOTIVE_TYPE, attribute VALUE, value \"-30\""},
        {doc("<MOTIVE_TYPE VALUE=\"HALF\"/><SENTENCE/>"), "element MOTIVE_TYPE, attribute VALUE, value \"HALF\""},
        {doc("<MOTIVE_TYPE VALUE=\"211\"/>"), "element MOTIVE_TYPE, attribute VALUE, value \"211\""},
        // The zatakt fits the metre it is read with, but not the metre that comes later.
        {doc("<MOTIVE_TYPE VALUE=\"300\"/><MEASURE BEATS_PER_MEASURE=\"1\"/>"), "value \"300\""},
        // A time that no motive can hold would run the play clock past its range.
        {motiveDoc("<NOTES><NOTE TIME=\"2147483647\"/></NOTES>"), "element NOTE, attribute TIME, value \"2147483647\""},
        {motiveDoc("<NOTES><NOTE TIME=\"65535\"/></NOTES>"), "element NOTE, attribute TIME, value \"65535\""},
        {motiveDoc("<CHORDS><CHORD TIME=\"-65535\"/></CHORDS>"), "element CHORD, attribute TIME, value \"-65535\""},
        {doc("<TEMP VALUE=\"49\"/>"), "element TEMP, attribute VALUE, value \"49\""},
        {doc("<TEMP VALUE=\"151\"/>"), "element TEMP, attribute VALUE, value \"151\""},
    };
    // Every case starts from a fresh period; a read that succeeds is reported with its document,
    // so the failing case can be told apart.
    for (const Refusal& r : refusals) {
        TPeriodData period;
        try {
            readPeriod(r.document, period);
            ADD_FAILURE() << "read: " << r.document;
        } catch (const TDocumentError& error) {
            EXPECT_NE(std::string(error.what()).find(r.message), std::string::npos) << error.what();
        }
    }
}

// Numbers must be plain decimal with nothing around them. A leading space, trailing letters, hex,
// an exponent, a lone minus and values beyond int range are each refused, with the attribute and
// value named.
TEST(DocumentReaderTest, RefusesMalformedNumbersAndXml)
{
    const std::vector<Refusal> refusals = {
        {motiveDoc("<NOTES><NOTE TIME=\"\"/></NOTES>"), "element NOTE, attribute TIME, value \"\": not a decimal"},
        {motiveDoc("<NOTES><NOTE TIME=\" 5\"/></NOTES>"), "attribute TIME, value \" 5\""},
        {motiveDoc("<NOTES><NOTE PITCH=\"5x\"/></NOTES>"), "attribute PITCH, value \"5x\""},
        {motiveDoc("<NOTES><NOTE TIME=\"2147483648\"/></NOTES>"), "attribute TIME, value \"2147483648\""},
        {motiveDoc("<NOTES><NOTE DURATION=\"quarter\"/></NOTES>"), "attribute DURATION, value \"quarter\""},
        {motiveDoc("<CHORDS><CHORD TIME=\"0x10\"/></CHORDS>"), "element CHORD, attribute TIME"},
        {doc("<TEMP VALUE=\"1e2\"/>"), "element TEMP, attribute VALUE"},
        {doc("<KEY SIGN=\"-\"/>"), "element KEY, attribute SIGN"},
        {doc("<MEASURE BEATS_PER_MEASURE=\"\"/>"), "element MEASURE, attribute BEATS_PER_MEASURE"},
        // A long value is shortened in the message.
        {doc("<TEMP VALUE=\"" + std::string(100000, '7') + "\"/>"), "value \"" + std::string(40, '7') + "...\": not"},
        {"<PERIOD><SENTENCE></PERIOD>", "not a well-formed XML document (line 1"},
        {"<PERIOD>\n<TEMP VALUE=\"100\">\n", "line 2"},
        {"", "not a well-formed XML document"},
        {"<!-- only a comment -->", "not a well-formed XML document"},
        {"just text", "not a well-formed"},
        {"<PERIOD/><PERIOD/>", "more than one root element"},
    };
    for (const Refusal& r : refusals) {
        TPeriodData period;
        try {
            readPeriod(r.document, period);
            ADD_FAILURE() << "read: " << r.document;
        } catch (const TDocumentError& error) {
            EXPECT_NE(std::string(error.what()).find(r.message), std::string::npos) << error.what();
        }
    }
}

TEST(DocumentReaderTest, AMessageQuotesControlCharactersHarmlessly)
{
    // A terminal would obey the escape sequence if the message carried it as it stands.
    TPeriodData period;
    try {
        // The escape and bell bytes must appear as "\x1b" and "\x07" text in the message.
        readPeriod(doc("<TEMP VALUE=\"\x1b[2J\x07\"/>"), period);
        ADD_FAILURE();
    } catch (const TDocumentError& error) {
        EXPECT_NE(std::string(error.what()).find("value \"\\x1b[2J\\x07\": not a decimal integer"), std::string::npos)
            << error.what();
    }
}

// The read fails in the second sentence, after key, tempo and one sentence were accepted. The
// period must still write the same text and keep its file name, so nothing may be applied before
// the whole document has been read.
TEST(DocumentReaderTest, AFailedReadLeavesThePeriodAsItWas)
{
    TPeriodData period = richPeriod();
    period.setFileName("kept.ptt");
    const std::string before = periodDocument(period);
    // Fails late: after the key, the tempo and a whole sentence have been read.
    EXPECT_THROW(readPeriod(doc("<KEY SIGN=\"1\" LAD=\"MAJOR\"/><TEMP VALUE=\"60\"/><SENTENCE><PHRASE><MOTIVE/>"
                                "</PHRASE></SENTENCE><SENTENCE><PHRASE><MOTIVE><NOTES><NOTE PITCH=\"99\"/></NOTES>"
                                "</MOTIVE></PHRASE></SENTENCE>"),
                            period),
                 TDocumentError);
    EXPECT_EQ(periodDocument(period), before);
    EXPECT_EQ(period.fileName(), "kept.ptt");
}

// ---- files

class DocumentFileTest : public testsupport::TTempDirTest {};

// Setting the mode first checks that a save keeps the existing file's permissions rather than
// taking those of a new file.
TEST_F(DocumentFileTest, SaveReplacesTheFileAndKeepsItsPermissions)
{
    const fs::path path = dir_ / "piece.ptt";
    std::ofstream(path) << "old";
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    savePeriod(path, richPeriod());
    EXPECT_EQ(slurp(path), periodDocument(richPeriod()));
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    TPeriodData back;
    readPeriodFile(path, back);
    EXPECT_EQ(periodDocument(back), periodDocument(richPeriod()));
    // Exactly one entry left in the folder shows that the temporary file used for the save was
    // renamed away, not left beside the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);  // no temporary left
}

// The folder count staying at 1 shows that the temporary file was removed after the rename failed.
TEST_F(DocumentFileTest, AFailedSaveLeavesNothingBehind)
{
    // The target is a folder that is not empty: the rename fails after the temporary file was written.
    const fs::path target = dir_ / "piece.ptt";
    fs::create_directory(target);
    std::ofstream(target / "inside") << "kept";
    EXPECT_THROW(savePeriod(target, richPeriod()), TFileError);
    EXPECT_EQ(slurp(target / "inside"), "kept");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
    // A missing parent folder is reported as TFileError as well.
    EXPECT_THROW(savePeriod(dir_ / "missing" / "piece.ptt", richPeriod()), TFileError);
}

// A missing file and a folder give TFileError naming the path. A refused document gives
// TDocumentError whose message starts with the path and ": ".
TEST_F(DocumentFileTest, ReadFailuresNameThePath)
{
    TPeriodData period;
    const fs::path missing = dir_ / "missing.ptt";
    try {
        readPeriodFile(missing, period);
        ADD_FAILURE();
    } catch (const TFileError& error) {
        EXPECT_NE(std::string(error.what()).find(missing.string()), std::string::npos);
    }
    const fs::path bad = dir_ / "bad.ptt";
    std::ofstream(bad) << doc("<TEMP VALUE=\"7\"/>");
    try {
        readPeriodFile(bad, period);
        ADD_FAILURE();
    } catch (const TDocumentError& error) {
        EXPECT_EQ(std::string(error.what()).rfind(bad.string() + ": element TEMP", 0), 0u) << error.what();
    }
    EXPECT_THROW(readPeriodFile(dir_, period), TFileError);
}

TEST_F(DocumentFileTest, AMalformedFileIsPlacedAsItsText)
{
    // The parser of a file writes into the text it reads; the line and column of its refusal still count in the
    // text as the file holds it: line ends after names and inside values included.
    const std::string text = "<PERIOD\n>\n<KEY\nSIGN=\"1\"\nLAD=\"a\r\nb\"/>\n<SENTENCE>\n  <PHRASE>\n</SENTENCE>\n";
    std::string expected;
    try {
        TPeriodData period;
        readPeriod(text, period);
        ADD_FAILURE();
    } catch (const TDocumentError& error) {
        expected = error.what();
    }
    ASSERT_NE(expected.find("(line 9, column 3)"), std::string::npos) << expected;
    const fs::path bad = dir_ / "malformed.ptt";
    std::ofstream(bad) << text;
    TPeriodData period;
    try {
        readPeriodFile(bad, period);
        ADD_FAILURE();
    } catch (const TDocumentError& error) {
        // The file error must be the in-memory message with only the path and ": " put in front.
        EXPECT_EQ(error.what(), bad.string() + ": " + expected);
    }
}

}  // namespace
