/*
 * Checks the two naming helpers. chordSymbol gives a chord's function numeral with any figure,
 * such as V7 or K6/4, and a default chord gives an empty string. pitchName spells a pitch number
 * as letter, accidental and octave in a key, and pitches -1 and 42 give an empty string.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "scheme/variantnames.h"

TEST(VariantNames, ChordsByFunctionSignAndFigure)
{
    const std::vector<std::pair<TChord, std::string>> rows = {
        {TChord::tonicThreeChord(), "I"},          {TChord::tonicSixthChord(), "I6"},
        {TChord::dominantFourChord(), "V7"},       {TChord::dominantSixthFifthChord(), "V6/5"},
        {TChord::kSixthFourthChord(), "K6/4"},     {TChord::lowintroSixthChord(), "II6"},
        {TChord::dominantFourthThirdChord(), "V4/3"}, {TChord::topintroSecondChord(), "VII2"},
    };
    // The chord's name is printed on failure so the failing row can be told apart.
    for (const auto& [chord, symbol] : rows)
        EXPECT_EQ(variantnames::chordSymbol(chord), symbol) << chord.name();
    EXPECT_EQ(variantnames::chordSymbol(TChord()), "");
}

TEST(VariantNames, PitchesByLetterAccidentalAndOctave)
{
    const TKey cMajor(0, false);
    const TKey gMinor(-2, true);
    using Row = std::tuple<const TKey*, int, std::string>;
    const std::vector<Row> rows = {
        {&cMajor, 20, "C4"}, {&cMajor, 13, "C3"}, {&cMajor, 0, "D1"},   {&gMinor, 23, "F#4"},
        {&gMinor, 19, "Bb3"}, {&gMinor, 24, "G4"}, {&cMajor, -1, ""},   {&cMajor, 42, ""},
    };
    for (const auto& [key, pitch, name] : rows)
        EXPECT_EQ(variantnames::pitchName(*key, pitch), name) << pitch;
}
