// The MusicXML score read back: its measures fill the metre, its notes are those of the MIDI file of the period.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "formats/atomicfile.h"
#include "formats/document.h"
#include "formats/musicxml.h"
#include "playback/chordsound.h"
#include "playback/motiveplayer.h"

namespace {

using TNoteTuple = std::tuple<int, int, int>;  // onset, length, MIDI note

// A minor in 3/8 without anacrusis: a raised seventh (G sharp, twice in its measure) and a note of five
// sixteenths, which the notation ties.
const char* const MINOR_THREE_EIGHT = R"(<PERIOD>
    <MEASURE BEATS_PER_MEASURE="3" BEAT_VALUE="EIGHTH"/>
    <KEY LAD="MINOR" SIGN="0"/>
    <TEMP VALUE="130"/>
    <MOTIVE_TYPE VALUE="0"/>
    <SENTENCE>
        <PHRASE SUFFIX="A">
            <MOTIVE>
                <CHORDS>
                    <CHORD CHORD_TYPE="DOMINANT_THREE_CHORD" TIME="0" BASS="3" TENOR="17" ALT="20" SOPRANO="24"/>
                </CHORDS>
                <NOTES>
                    <NOTE TIME="0" PITCH="24" DURATION="EIGHTH" SIGN="SHARP" CHORDING_NOTE="YES"/>
                    <NOTE TIME="60" PITCH="25" DURATION="SIXTEENTH" SIGN="NONE" CHORDING_NOTE="NO"/>
                    <NOTE TIME="90" PITCH="24" DURATION="POINTED_EIGHTH" SIGN="SHARP" CHORDING_NOTE="YES"/>
                </NOTES>
            </MOTIVE>
        </PHRASE>
        <PHRASE SUFFIX="B">
            <MOTIVE>
                <CHORDS>
                    <CHORD CHORD_TYPE="TONIC_THREE_CHORD" TIME="0" BASS="6" TENOR="18" ALT="22" SOPRANO="25"/>
                </CHORDS>
                <NOTES>
                    <NOTE TIME="0" PITCH="25" DURATION="QUARTER_AND_SIXTEENTH" SIGN="NONE" CHORDING_NOTE="YES"/>
                </NOTES>
            </MOTIVE>
        </PHRASE>
    </SENTENCE>
</PERIOD>)";

TPeriodData periodOf(const std::string& text)
{
    TPeriodData period;
    readPeriod(text, period);
    return period;
}

TPeriodData examplePeriod(const char* name)
{
    TPeriodData period;
    readPeriodFile(std::filesystem::path(MELVANE_EXAMPLES) / name, period);
    return period;
}

// Computes the MIDI number as twelve per octave above octave -1 plus the step and the alteration,
// where a missing alter reads as 0; for example, G with alter 1 in octave 4 gives 12*5+7+1 = 68. A
// step letter outside A..G makes the map lookup throw.
int midiOf(pugi::xml_node pitch)
{
    static const std::map<char, int> NATURAL = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    return 12 * (pitch.child("octave").text().as_int() + 1) + NATURAL.at(pitch.child_value("step")[0]) +
           pitch.child("alter").text().as_int();
}

// Holds the notes of each part and the problems the walk found; an empty problem list means every
// measure filled its metre and every tie found its note.
struct TScore {
    std::map<std::string, std::vector<TNoteTuple>> notes;  // part id -> notes, ties joined
    std::vector<std::string> problems;
};

// Walks every part as a reader does: voices by backup, ties joined; reports measures whose voices do not fill
// the metre (an implicit measure is as long as its longest voice).
TScore readScore(const std::string& xml, int measureLength)
{
    pugi::xml_document doc;
    TScore score;
    // A document that does not parse gives this single problem and no parts, so the notes
    // comparison then fails as well.
    if (!doc.load_string(xml.c_str())) {
        score.problems.push_back("not well formed");
        return score;
    }
    for (pugi::xml_node part : doc.child("score-partwise").children("part")) {
        const std::string id = part.attribute("id").value();
        // Indexing creates the part's entry even when it holds no notes.
        auto& notes = score.notes[id];
        // Stores indices rather than references, because notes grows while the walk goes on; the
        // list is sorted only at the end, after no index is needed.
        std::map<int, std::size_t> open;  // voice -> index of the note a tie continues
        // Holds the onset of the current measure in divisions: the sum of the lengths of the
        // measures before it.
        int measureStart = 0;
        for (pugi::xml_node measure : part.children("measure")) {
            const std::string where = id + " measure " + measure.attribute("number").value();
            std::map<int, int> filled;  // voice -> duration
            int cursor = 0;
            for (pugi::xml_node item : measure.children()) {
                const std::string name = item.name();
                // A backup moves the cursor back over the voice just written, so the next voice
                // starts again from the measure's beginning.
                if (name == "backup")
                    cursor -= item.child("duration").text().as_int();
                if (name != "note")
                    continue;
                const int duration = item.child("duration").text().as_int();
                const int voice = item.child("voice").text().as_int();
                // Counts rests as well as pitched notes, since both take time in their voice.
                filled[voice] += duration;
                if (!item.child("rest")) {
                    bool tieStop = false;
                    for (pugi::xml_node tie : item.children("tie"))
                        tieStop = tieStop || std::string(tie.attribute("type").value()) == "stop";
                    const int midi = midiOf(item.child("pitch"));
                    // A tie is joined only in the same voice, on the same pitch, and where the
                    // open note ends exactly at this onset. For example, a quarter at 180 (length
                    // 120) followed by a tied sixteenth at cursor 120 in the measure starting at
                    // 180 becomes one note of length 150.
                    if (tieStop && open.count(voice) != 0 && std::get<2>(notes[open[voice]]) == midi &&
                        std::get<0>(notes[open[voice]]) + std::get<1>(notes[open[voice]]) == measureStart + cursor) {
                        std::get<1>(notes[open[voice]]) += duration;
                    } else {
                        // A stop tie that cannot be joined is reported, and its note is still kept
                        // as a note of its own.
                        if (tieStop)
                            score.problems.push_back(where + ": a tie stops on no note");
                        // The index is taken before emplace_back, so it points at the note about
                        // to be added.
                        open[voice] = notes.size();
                        notes.emplace_back(measureStart + cursor, duration, midi);
                    }
                }
                cursor += duration;
            }
            const bool implicit = std::string(measure.attribute("implicit").value()) == "yes";
            // A declared measure keeps the metre's length, and the max below leaves it unchanged.
            // An implicit one takes its longest voice, so a pickup of one eighth (60) makes the
            // next measure start at 60 rather than at a full measure.
            int length = implicit ? 0 : measureLength;
            for (const auto& [voice, total] : filled)
                length = std::max(length, implicit ? total : length);
            for (const auto& [voice, total] : filled)
                if (total != length)
                    score.problems.push_back(where + ": voice " + std::to_string(voice) + " lasts " +
                                             std::to_string(total) + ", not " + std::to_string(length));
            measureStart += length;
        }
        // Tuples sort by onset, then length, then pitch: the same order midiNotes gives, so the
        // two lists compare directly.
        std::sort(notes.begin(), notes.end());
    }
    return score;
}

// The notes of the MIDI file's events: melody, and chords with bass, from the anacrusis on.
std::map<std::string, std::vector<TNoteTuple>> midiNotes(const TPeriodData& period, int origin)
{
    std::vector<TPlayUnit> events = periodEvents(period);
    // The stable sort keeps the event list's own order wherever TPlayOrder ranks two events alike.
    std::stable_sort(events.begin(), events.end(), TPlayOrder{});
    // Keeps a queue of onsets per channel and note; each off closes the earliest onset still open.
    std::map<std::pair<int, int>, std::vector<int>> open;
    std::map<std::string, std::vector<TNoteTuple>> notes;
    for (const TPlayUnit& u : events) {
        auto& onsets = open[{u.channel, u.note}];
        if (u.on) {
            onsets.push_back(u.time);
            continue;
        }
        // A note that began before the origin is cut to begin at it, so time 0 is where the
        // score's first measure begins.
        const int start = std::max(onsets.front(), origin);
        onsets.erase(onsets.begin());
        // A note that ended at or before the origin, or one of no length, has no place in the
        // score and is dropped.
        if (u.time > start)
            notes[u.channel == MELODY_CHANNEL ? "P1" : "P2"].emplace_back(start - origin, u.time - start, u.note);
    }
    for (auto& [part, list] : notes)
        std::sort(list.begin(), list.end());
    return notes;
}

struct TFixture {
    const char* name;
    TPeriodData period;
};

std::vector<TFixture> fixtures()
{
    return {{"composed default (g minor, 2/4, anacrusis)", examplePeriod("composed-default.ptt")},
            {"a minor in 3/8 with a raised seventh", periodOf(MINOR_THREE_EIGHT)},
            {"develop sequence", examplePeriod("develop-sequence-up.ptt")}};
}

TEST(MusicXmlTest, MeasuresFillTheMetreAndTheNotesAreThoseOfTheMidiFile)
{
    for (const TFixture& f : fixtures()) {
        const std::string xml = musicXmlText(f.period);
        const TScore score = readScore(xml, f.period.measure().length());
        EXPECT_EQ(score.problems, std::vector<std::string>{}) << f.name;
        // The first motive's start offset is the origin that aligns the MIDI events with the
        // score's first measure.
        const TMotive& first = *f.period.motivesInOrder().front();
        const auto expected = midiNotes(f.period, first.startOffset());
        // Guards against two empty melodies comparing equal; at() also fails if the export wrote
        // no P1 part.
        ASSERT_FALSE(expected.at("P1").empty()) << f.name;
        EXPECT_EQ(score.notes.at("P1"), expected.at("P1")) << f.name;
        EXPECT_EQ(score.notes.at("P2"), expected.at("P2")) << f.name;
    }
}

TEST(MusicXmlTest, HeaderKeyMetreTempoAndPartsAreWritten)
{
    const TPeriodData period = examplePeriod("composed-default.ptt");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(musicXmlText(period).c_str()));
    const pugi::xml_node score = doc.child("score-partwise");
    EXPECT_STREQ(score.attribute("version").value(), "4.0");
    const pugi::xml_node melody = score.find_child_by_attribute("part", "id", "P1");
    const pugi::xml_node harmony = score.find_child_by_attribute("part", "id", "P2");
    const pugi::xml_node pickup = melody.child("measure");
    EXPECT_STREQ(pickup.attribute("number").value(), "0");
    EXPECT_STREQ(pickup.attribute("implicit").value(), "yes");
    const pugi::xml_node attributes = pickup.child("attributes");
    // MusicXML counts divisions per quarter note. With 120, score durations are the period's own
    // ticks, and an eighth is 60.
    EXPECT_EQ(attributes.child("divisions").text().as_int(), 120);
    // A key of -2 fifths is two flats, the signature of G minor.
    EXPECT_EQ(attributes.child("key").child("fifths").text().as_int(), -2);
    EXPECT_STREQ(attributes.child("key").child_value("mode"), "minor");
    EXPECT_EQ(attributes.child("time").child("beats").text().as_int(), 2);
    EXPECT_EQ(attributes.child("time").child("beat-type").text().as_int(), 4);
    EXPECT_STREQ(attributes.child("clef").child_value("sign"), "G");
    EXPECT_EQ(pickup.select_node("direction/direction-type/metronome/per-minute").node().text().as_int(), 90);
    EXPECT_STREQ(pickup.select_node("direction/direction-type/words").node().text().get(), "Moderately");

    const pugi::xml_node grand = harmony.child("measure").child("attributes");
    EXPECT_EQ(grand.child("staves").text().as_int(), 2);
    EXPECT_STREQ(grand.find_child_by_attribute("clef", "number", "2").child_value("sign"), "F");
    // Soprano and alto on the upper staff, tenor and bass on the lower, every measure.
    for (pugi::xml_node measure : harmony.children("measure")) {
        // For each voice the last note's staff is kept. The expected map demands exactly voices
        // 1..4 in every measure, each on its staff.
        std::map<int, int> staffOfVoice;
        for (pugi::xml_node note : measure.children("note"))
            staffOfVoice[note.child("voice").text().as_int()] = note.child("staff").text().as_int();
        EXPECT_EQ(staffOfVoice, (std::map<int, int>{{1, 1}, {2, 1}, {3, 2}, {4, 2}}));
    }

    std::vector<std::string> letters;
    for (pugi::xpath_node mark : melody.select_nodes("measure/direction/direction-type/rehearsal"))
        letters.emplace_back(mark.node().text().get());
    // Each phrase's suffix appears as a rehearsal mark, in the order of the phrases.
    EXPECT_EQ(letters, (std::vector<std::string>{"A", "B", "A1", "B1"}));
}

TEST(MusicXmlTest, TheRaisedSeventhIsSpelledAsTheKeySpellsItAndTheNotationsTiesAreKept)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(musicXmlText(periodOf(MINOR_THREE_EIGHT)).c_str()));
    const pugi::xml_node melody = doc.child("score-partwise").find_child_by_attribute("part", "id", "P1");
    std::vector<std::string> first;
    // Each entry is step and alteration, then the shown accidental after the slash. A missing
    // alter or accidental reads as empty, as for the A.
    for (pugi::xml_node note : melody.child("measure").children("note"))
        first.push_back(std::string(note.select_node("pitch/step").node().text().get()) +
                        note.select_node("pitch/alter").node().text().get() + "/" + note.child_value("accidental"));
    // The accidental is shown once in the measure; the second G sharp keeps it.
    EXPECT_EQ(first, (std::vector<std::string>{"G1/sharp", "A/", "G1/"}));

    const pugi::xml_node second = melody.child("measure").next_sibling("measure");
    std::vector<std::string> pieces;
    for (pugi::xml_node note : second.children("note"))
        pieces.push_back(std::string(note.child_value("type")) + (note.child("tie") ? "~" : ""));
    EXPECT_EQ(pieces, (std::vector<std::string>{"quarter~", "16th~", "16th"}));
}

TEST(MusicXmlTest, TheExtensionChoosesTheFormat)
{
    // The extension is matched without regard to case, and only the last path component counts. An
    // unknown or missing extension gives no format.
    EXPECT_EQ(exportFormatOf("a.mid"), EXPORT_FORMAT::MIDI);
    EXPECT_EQ(exportFormatOf("a.MIDI"), EXPORT_FORMAT::MIDI);
    EXPECT_EQ(exportFormatOf("a.musicxml"), EXPORT_FORMAT::MUSICXML);
    EXPECT_EQ(exportFormatOf("dir.mid/a.Xml"), EXPORT_FORMAT::MUSICXML);
    EXPECT_EQ(exportFormatOf("a.mxl"), std::nullopt);
    EXPECT_EQ(exportFormatOf("a"), std::nullopt);
}

TEST(MusicXmlTest, AnExportThatCannotBeWrittenLeavesTheOldFile)
{
    // The process id keeps concurrent runs of this test from sharing a folder.
    const auto folder = std::filesystem::temp_directory_path() / ("musicxml_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto target = folder / "score.musicxml";
    writeFileAtomically(target, "old");
    // Without write permission no new file can be created in the folder, so the export's write
    // must fail.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Root ignores permission bits, so the refusal is only expected for other users. The old file
    // is checked in both cases.
    if (::geteuid() != 0) {
        EXPECT_THROW(exportPeriod(periodOf(MINOR_THREE_EIGHT), target, EXPORT_FORMAT::MUSICXML), TFileError);
    }
    // Full permissions return before the successful export, and before the folder is removed.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    EXPECT_EQ(readWholeFile(target), "old");
    exportPeriod(periodOf(MINOR_THREE_EIGHT), target, EXPORT_FORMAT::MUSICXML);
    EXPECT_NE(readWholeFile(target).find("<score-partwise"), std::string::npos);
    std::filesystem::remove_all(folder);
}

}  // namespace
