/*
 * Names chords by matching their sign and figure cells against two fixed tables. Spells a pitch
 * index in a key as letter, accidentals and octave by comparing the key's MIDI note with that of C
 * major.
 */
#include "variantnames.h"

#include <array>
#include <utility>

namespace variantnames {

namespace {

using namespace chordcell;

const std::array<std::pair<TRect, const char*>, 10> SIGNS = {{
    {SIGN_DEGREE_1, "I"},
    {SIGN_DEGREE_2, "II"},
    {SIGN_DEGREE_3, "III"},
    {SIGN_DEGREE_4, "IV"},
    {SIGN_DEGREE_5, "V"},
    {SIGN_DEGREE_6, "VI"},
    {SIGN_DEGREE_7, "VII"},
    {SIGN_CADENTIAL, "K"},
    {SIGN_DEGREE_2_SIXTH, "II6"},
    {SIGN_DEGREE_3_SIXTH, "III6"},
}};

// A triad in root position carries no figure.
const std::array<std::pair<TRect, const char*>, 8> FIGURES = {{
    {FIGURE_TRIAD, ""},
    {FIGURE_SIXTH, "6"},
    {FIGURE_SIX_FOUR, "6/4"},
    {FIGURE_SEVENTH, "7"},
    {FIGURE_SIX_FIVE, "6/5"},
    {FIGURE_FOUR_THREE, "4/3"},
    {FIGURE_SECOND, "2"},
    {FIGURE_BLANK, ""},
}};

// Linear scan where the first equal cell wins; returns nullptr when no cell matches.
template <std::size_t N>
const char* lookUp(const std::array<std::pair<TRect, const char*>, N>& table, const TRect& cell)
{
    for (const auto& [rect, text] : table)
        if (rect == cell)
            return text;
    return nullptr;
}

}  // namespace

std::string chordSymbol(const TChord& chord)
{
    const char* sign = lookUp(SIGNS, chord.signCell());
    const char* figure = lookUp(FIGURES, chord.figureCell());
    // An unknown sign gives an empty string even with a known figure, while an unknown figure
    // leaves the sign bare.
    if (sign == nullptr)
        return {};
    return std::string(sign) + (figure != nullptr ? figure : "");
}

std::string pitchName(const TKey& key, int pitch)
{
    if (pitch < 0 || pitch >= TKey::PITCH_COUNT)
        return {};
    // The table starts on a D; C major spells every position without accidentals.
    static const TKey naturals(0, false);
    const int natural = naturals.midiNote(pitch);
    // For example, a pitch whose natural is MIDI 59 and sounds 58 in the key gives alteration -1
    // and so one 'b'. The octave is then 59 / 12 - 1 = 3, making Bb3.
    const int alteration = key.midiNote(pitch) - natural;
    std::string name(1, "DEFGABC"[pitch % 7]);
    if (alteration > 0)
        name += std::string(static_cast<std::size_t>(alteration), '#');
    else if (alteration < 0)
        name += std::string(static_cast<std::size_t>(-alteration), 'b');
    return name + std::to_string(natural / 12 - 1);
}

}  // namespace variantnames
