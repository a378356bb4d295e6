#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "model/glyphs.h"
#include "model/key.h"
#include "model/measure.h"
#include "model/motives.h"
#include "model/notationlayout.h"

namespace {

TNote note(int time, int pitch, int duration, const TKey& key)
{
    TNote n(time, pitch, duration);
    n.setSign(key.signOf(pitch));
    return n;
}

// One line per drawn item, staff and bar line left out: what it is and where it stands.
std::string describe(const TNotationItems& items)
{
    std::ostringstream out;
    for (const TNotationItem& item : items) {
        const int g = item.glyph;
        switch (item.role) {
        case ROLE_STAFF_LINE: case ROLE_BAR_LINE: case ROLE_CLEF: case ROLE_KEY_SIGNATURE: continue;
        case ROLE_LEDGER_LINE: out << "ledger"; break;
        case ROLE_HEAD:
            out << "head " << (g - glyph::HEAD >= 6 ? "open" : "filled") << " state " << (g - glyph::HEAD) % 6 / 2
                << ((g - glyph::HEAD) % 2 ? " down" : " up");
            break;
        case ROLE_DOT: out << "dot"; break;
        case ROLE_ACCIDENTAL: out << "accidental " << g - glyph::ACCIDENTAL + 1; break;
        case ROLE_STEM:
            if (g < 0)
                out << "stem line";
            else
                out << "stem " << ((g - glyph::STEM) >= 3 ? "down" : "up") << " flags " << (g - glyph::STEM) % 3;
            break;
        case ROLE_BEAM: out << "beam"; break;
        case ROLE_REST: out << "rest " << g - glyph::REST; break;
        case ROLE_TIE: out << "tie " << (item.below ? "below" : "above"); break;
        }
        out << " " << item.x << "," << item.y;
        if (!item.isPicture()) out << " " << item.width << "x" << item.height;
        out << "\n";
    }
    return out.str();
}

struct TMeasureCase {
    const char* name;
    TKey key;
    TMeasure measure;
    std::vector<std::array<int, 3>> notes;  // time, pitch, duration
    const char* expected;
};

class MeasurePositions : public ::testing::TestWithParam<TMeasureCase> {};

}  // namespace

TEST_P(MeasurePositions, StandWhereThePainterPutsThem)
{
    const TMeasureCase& c = GetParam();
    TNoteList notes;
    for (const auto& [time, pitch, duration] : c.notes) notes.push_back(note(time, pitch, duration, c.key));
    const TNoteViewList symbols = notation::layoutMeasure(notes, 0, c.measure.length(), c.key, c.measure);
    EXPECT_EQ(describe(notation::placeMeasure(symbols, 0, c.measure.drawWidth())), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    NotationLayout, MeasurePositions,
    ::testing::Values(
        // 2/4: two eighths beamed with stems down; two sixteenths and an eighth beamed with stems up, the sixteenths
        // joined by a second band.
        TMeasureCase{"TwoFour", TKey(0, false), TMeasure(2, 120),
                     {{0, 26, 60}, {60, 27, 60}, {120, 22, 30}, {150, 24, 30}, {180, 25, 60}},
                     "head filled state 1 down 15,46\n"
                     "stem line 15,50 1x39\n"
                     "head filled state 1 down 61,41\n"
                     "stem line 61,45 1x44\n"
                     "beam 15,86 47x3\n"
                     "head filled state 1 up 107,66\n"
                     "stem line 117,17 1x54\n"
                     "head filled state 1 up 130,56\n"
                     "stem line 140,17 1x44\n"
                     "head filled state 1 up 153,51\n"
                     "stem line 163,17 1x39\n"
                     "beam 117,17 47x3\n"
                     "beam 117,22 24x2\n"},
        // 3/4: a dotted eighth and a sixteenth beamed high above the staff, a dotted quarter, an eighth in the bass
        // with ledger lines, C minor.
        TMeasureCase{"ThreeFour", TKey(-3, true), TMeasure(3, 120),
                     {{0, 34, 90}, {90, 33, 30}, {120, 26, 180}, {300, 6, 60}},
                     "ledger 8,20 23x1\n"
                     "ledger 8,10 23x1\n"
                     "head filled state 1 down 15,6\n"
                     "dot 27,4\n"
                     "stem line 15,10 1x44\n"
                     "ledger 77,20 23x1\n"
                     "head filled state 1 down 84,11\n"
                     "accidental 5 77,1\n"
                     "stem line 84,15 1x39\n"
                     "beam 15,51 70x3\n"
                     "beam 75,47 10x2\n"
                     "head filled state 1 down 107,46\n"
                     "dot 119,44\n"
                     "stem down flags 0 107,50\n"
                     "ledger 238,140 23x1\n"
                     "ledger 238,150 23x1\n"
                     "head filled state 1 up 245,146\n"
                     "stem up flags 1 255,116\n"},
        // 6/8: each eighth is a beat of its own and stands apart; two sixteenths of one beat are beamed.
        TMeasureCase{"SixEight", TKey(1, false), TMeasure(6, 60),
                     {{0, 24, 60}, {60, 25, 30}, {90, 26, 30}, {120, 27, 120}, {240, 23, 90}, {330, 22, 30}},
                     "head filled state 1 up 15,56\n"
                     "stem up flags 1 25,26\n"
                     "head filled state 1 down 61,51\n"
                     "stem line 61,55 1x39\n"
                     "head filled state 1 down 84,46\n"
                     "stem line 84,50 1x44\n"
                     "beam 61,91 24x3\n"
                     "beam 61,87 24x2\n"
                     "head filled state 1 down 107,41\n"
                     "stem down flags 0 107,45\n"
                     "head filled state 1 up 199,61\n"
                     "dot 211,64\n"
                     "stem up flags 1 209,31\n"
                     "head filled state 1 up 268,66\n"
                     "stem up flags 2 278,36\n"},
        // Notes of 150 ticks across a beat: a quarter tied to a sixteenth, the tie below the heads when the stems go
        // up (the raised F of G minor keeps its sharp on the first piece only), above them when they go down.
        TMeasureCase{"TieAcrossABeat", TKey(-2, true), TMeasure(3, 120),
                     {{0, 24, 60}, {60, 23, 150}, {210, 27, 150}},
                     "head filled state 1 up 15,56\n"
                     "stem up flags 1 25,26\n"
                     "head filled state 1 up 61,61\n"
                     "accidental 1 51,51\n"
                     "stem up flags 0 71,31\n"
                     "head filled state 1 up 153,61\n"
                     "stem up flags 2 163,31\n"
                     "tie below 65,65 92x0\n"
                     "head filled state 1 down 176,41\n"
                     "stem down flags 0 176,45\n"
                     "head filled state 1 down 268,41\n"
                     "stem down flags 2 268,45\n"
                     "tie above 180,45 92x0\n"},
        // Gaps of 210 ticks become dotted-quarter and sixteenth rests; an empty 4/4 measure a whole rest.
        TMeasureCase{"Rests", TKey(0, false), TMeasure(4, 120), {{0, 26, 30}, {240, 26, 30}},
                     "head filled state 1 down 15,46\n"
                     "stem down flags 2 15,50\n"
                     "rest 2 95,36\n"
                     "dot 108,44\n"
                     "rest 0 173,42\n"
                     "head filled state 1 down 199,46\n"
                     "stem down flags 2 199,50\n"
                     "rest 2 279,36\n"
                     "dot 292,44\n"
                     "rest 0 357,42\n"},
        TMeasureCase{"EmptyMeasure", TKey(0, false), TMeasure(4, 120), {},
                     "rest 4 186,41\n"},
        // C minor: the raised B shows a natural left of its head, the second B nothing.
        TMeasureCase{"FlatKey", TKey(-3, true), TMeasure(2, 120),
                     {{0, 26, 60}, {60, 27, 60}, {120, 26, 60}, {180, 25, 60}},
                     "head filled state 1 down 15,46\n"
                     "accidental 5 8,36\n"
                     "stem line 15,50 1x39\n"
                     "head filled state 1 down 61,41\n"
                     "stem line 61,45 1x44\n"
                     "beam 15,86 47x3\n"
                     "head filled state 1 down 107,46\n"
                     "stem line 107,50 1x44\n"
                     "head filled state 1 down 153,51\n"
                     "stem line 153,55 1x39\n"
                     "beam 107,91 47x3\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NotationLayoutTest, AnacrusisShowsTheEndOfOneMeasureAndTheStartOfTheNext)
{
    const TKey key(-2, true);
    TMotive motive(key, TMeasure(2, 120), 60);
    motive.setNotes({note(180, 24, 60, key), note(240, 26, 120, key), note(360, 27, 60, key)});
    EXPECT_EQ(notation::motiveWidth(motive), 240);

    const std::vector<TMotivePart> parts = notation::layoutMotive(motive);
    ASSERT_EQ(parts.size(), 2U);
    // The first measure from x(180) - 18 to its right edge at x = 1 of the view, the lead's rest laid out but
    // not drawn; the next measure from its start up to x(180) + 18.
    EXPECT_EQ((std::array{parts[0].measureStart, parts[0].measureEnd, parts[0].firstVisible}),
              (std::array{0, 240, 180}));
    EXPECT_EQ((std::array{parts[0].sourceX, parts[0].width, parts[0].targetX}), (std::array{139, 64, 1}));
    EXPECT_EQ(parts[0].symbols.front().duration, 180);
    EXPECT_TRUE(parts[0].symbols.front().isRest());
    EXPECT_EQ(describe(parts[0].items), "head filled state 1 up 153,56\n"
                                        "stem up flags 1 163,26\n");
    EXPECT_EQ((std::array{parts[1].measureStart, parts[1].measureEnd, parts[1].firstVisible}),
              (std::array{240, 420, 240}));
    EXPECT_EQ((std::array{parts[1].sourceX, parts[1].width, parts[1].targetX}), (std::array{0, 175, 65}));
    EXPECT_EQ(describe(parts[1].items), "head filled state 1 down 15,46\n"
                                        "stem down flags 0 15,50\n"
                                        "head filled state 1 down 107,41\n"
                                        "stem down flags 1 107,45\n");

    // Without notes the anacrusis shows its own eighth rest before the bar line.
    motive.clearNotes();
    EXPECT_EQ(describe(notation::layoutMotive(motive).front().items), "rest 1 164,42\n");

    const TMotive whole(key, TMeasure(3, 120), 0);
    EXPECT_EQ(notation::motiveWidth(whole), TMeasure(3, 120).drawWidth());
    EXPECT_EQ(notation::layoutMotive(whole).front().width, TMeasure(3, 120).drawWidth());
}

TEST(NotationLayoutTest, MarksOfTheViewChooseTheHeads)
{
    const TKey key;
    TMotive motive(key, TMeasure(2, 120), 0);
    motive.setNotes({note(0, 26, 60, key), note(60, 27, 60, key), note(120, 22, 120, key)});
    TNoteMarks marks;
    marks.selected = {0, 2};
    marks.highlighted = {1, 2};
    const TMotivePart part = notation::layoutMotive(motive, marks).front();
    ASSERT_EQ(part.symbols.size(), 3U);
    // Selected wins over highlighted.
    EXPECT_EQ(part.symbols[0].state, 2);
    EXPECT_EQ(part.symbols[1].state, 0);
    EXPECT_EQ(part.symbols[2].state, 2);
    EXPECT_EQ(describe(part.items), "head filled state 2 down 15,46\n"
                                    "stem line 15,50 1x39\n"
                                    "head filled state 0 down 61,41\n"
                                    "stem line 61,45 1x44\n"
                                    "beam 15,86 47x3\n"
                                    "head filled state 2 up 107,66\n"
                                    "stem up flags 0 117,36\n");
    // A copy of the motive carries no marks: they belong to the view.
    EXPECT_EQ(notation::layoutMotive(TMotive(motive)).front().symbols[0].state, 1);
}

TEST(NotationLayoutTest, StaffAndBarLine)
{
    const TNotationItems items = notation::placeMeasure({}, 0, 203);
    ASSERT_EQ(items.size(), 11U);
    std::vector<int> rows;
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(items[static_cast<std::size_t>(i)].role, ROLE_STAFF_LINE);
        EXPECT_EQ(items[static_cast<std::size_t>(i)].width, 203);
        rows.push_back(items[static_cast<std::size_t>(i)].y);
    }
    EXPECT_EQ(rows, (std::vector<int>{30, 40, 50, 60, 70, 90, 100, 110, 120, 130}));
    EXPECT_EQ(items[10], (TNotationItem{ROLE_BAR_LINE, -1, 0, 30, 1, 101, false, -1}));
}

TEST(NotationLayoutTest, HeaderPlacesClefAndKeySignature)
{
    // Six sharps: each drawn on both staves, 12 pixels apart from the clef's right edge + 8; the sixth at pitch 29
    // on the treble staff and 15 on the bass staff.
    TNotationItems items = notation::placeHeader(TKey(6, false), 200);
    ASSERT_EQ(items.size(), 1U + 10U + 12U);
    EXPECT_EQ(items[0], (TNotationItem{ROLE_CLEF, glyph::CLEF, 0, 19, 43, 113, false, -1}));
    EXPECT_EQ((std::array{items[1].x, items[1].width}), (std::array{42, 158}));
    const TNotationItem& sixthTreble = items[11 + 10];
    const TNotationItem& sixthBass = items[11 + 11];
    EXPECT_EQ((std::array{sixthTreble.glyph, sixthTreble.x, sixthTreble.y}),
              (std::array{glyph::accidental(ACCIDENTAL_SHARP), 110, notation::yOfPitch(29) - 14}));
    EXPECT_EQ((std::array{sixthBass.x, sixthBass.y}), (std::array{110, notation::yOfPitch(15) - 14}));
    EXPECT_EQ(notation::headerWidth(TKey(6, false)), 43 + 6 * 12 + 11);

    // Three flats: B, E, A on both staves; no key signature leaves the clef alone.
    items = notation::placeHeader(TKey(-3, true), 200);
    std::vector<int> lines;
    for (std::size_t i = 11; i < items.size(); ++i) lines.push_back(items[i].y + glyph::ACCIDENTAL_LINE_ROW);
    std::vector<int> expected;
    for (int pitch : {26, 12, 29, 15, 25, 11}) expected.push_back(notation::yOfPitch(pitch));
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(items[11].glyph, glyph::accidental(ACCIDENTAL_FLAT));
    EXPECT_EQ(notation::placeHeader(TKey(), 200).size(), 11U);
    EXPECT_EQ(notation::headerWidth(TKey()), 43 + 5);
}
