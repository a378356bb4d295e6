/*
 * Defines each chord kind as a factory that fills a TChord from one table row, and keeps the kind
 * names in table order for lookup by name. A factory builds the chord from degree, tone count and
 * bass tone, and setKind then stores the rest of the row. The arrangement code reads the
 * doublings, while the order and the tonic flag decide which chords become candidates.
 * buildChordCatalogue gives the kinds the generator chooses from; the remaining members are small
 * accessors for voicing, bass hint, motion flags and arrangement counts.
 */
#include "chords.h"

#include "key.h"

namespace {

using namespace chordcell;

// Fields follow the order in which the factories give their values: name, degree, tone count, bass
// tone, doublings, order, tonic flag, minor flag, colour, then the two cells.
struct TKindRow {
    std::string_view name;
    int base, toneCount, bassTone;
    std::vector<TDoubling> doublings;
    int order;
    bool tonicFunction;
    bool inMinor;
    TColor colour;
    TRect signCell, figureCell;
};

// Tone counts for the three upper voices, indexed root, third, fifth, seventh. The bass is placed
// separately by the arrangement code, so every doubling in the table sums to three. In the tonic
// sixth chord, d(2,0,1) doubles the root and keeps the third, already in the bass, out of the
// upper voices.
TDoubling d(int root, int third, int fifth, int seventh = 0) { return TDoubling{{root, third, fifth, seventh}}; }

// Takes the row as an rvalue so its doublings are moved into the chord instead of copied.
TChord make(TKindRow&& row)
{
    TChord chord(row.base, row.toneCount, row.bassTone);
    chord.setKind(row.name, row.order, row.tonicFunction, row.inMinor, row.colour, row.signCell, row.figureCell,
                  std::move(row.doublings));
    return chord;
}

}  // namespace

// Stored as int8; every row uses small values: degree 1 to 7, three or four tones, bass tone 0 to
// 3.
TChord::TChord(int base, int toneCount, int bassTone)
    : base_(static_cast<std::int8_t>(base)), toneCount_(static_cast<std::int8_t>(toneCount)),
      bassTone_(static_cast<std::int8_t>(bassTone))
{
}

// The name is copied into an owned string, so the view passed in need not outlive the call. Only
// the minor permission is set here; allowedIn reads it for minor keys.
void TChord::setKind(std::string_view name, int order, bool tonicFunction, bool allowedInMinor, TColor colour,
                     const TRect& signCell, const TRect& figureCell, std::vector<TDoubling> doublings)
{
    doublings_ = std::move(doublings);
    signCell_ = signCell;
    figureCell_ = figureCell;
    colour_ = colour;
    order_ = order;
    tonicFunction_ = tonicFunction ? 1 : 0;
    allowedInMinor_ = allowedInMinor ? 1 : 0;
    name_ = std::string(name);
}

// clang-format off
TChord TChord::tonicThreeChord() { return make({"TONIC_THREE_CHORD", 1, 3, 0, {d(1,1,1), d(2,1,0)}, 1, true, true, 0xFFFFB9, SIGN_DEGREE_1, FIGURE_TRIAD}); }
TChord TChord::tonicSixthChord() { return make({"TONIC_SIXTH_CHORD", 1, 3, 1, {d(2,0,1), d(1,0,2)}, 2, true, true, 0xFFE0DF, SIGN_DEGREE_1, FIGURE_SIXTH}); }
TChord TChord::tonicFourChord() { return make({"TONIC_FOUR_CHORD", 1, 4, 0, {d(0,1,1,1)}, 3, true, true, 0xFFDCB9, SIGN_DEGREE_1, FIGURE_SEVENTH}); }
TChord TChord::topmThreeChord() { return make({"TOPM_THREE_CHORD", 6, 3, 0, {d(1,1,1), d(0,2,1)}, 4, true, true, 0xC7EBD0, SIGN_DEGREE_6, FIGURE_TRIAD}); }
// Order 13, not allowed in minor, yet marked tonic. In a major key with a threshold above 13,
// candidate selection puts it in the tonic list instead of dropping it.
TChord TChord::lowmThreeChord() { return make({"LOWM_THREE_CHORD", 3, 3, 0, {d(1,1,1), d(0,1,2)}, 13, true, false, 0xF4D8FA, SIGN_DEGREE_3, FIGURE_TRIAD}); }
TChord TChord::topmFourChord() { return make({"TOPM_FOUR_CHORD", 6, 4, 0, {d(0,1,1,1)}, 5, false, true, 0xBCE7BF, SIGN_DEGREE_6, FIGURE_SEVENTH}); }
TChord TChord::subdominantThreeChord() { return make({"SUBDOMINANT_THREE_CHORD", 4, 3, 0, {d(1,1,1), d(0,1,2)}, 6, false, true, 0xC7EBD0, SIGN_DEGREE_4, FIGURE_TRIAD}); }
TChord TChord::subdominantSixthChord() { return make({"SUBDOMINANT_SIXTH_CHORD", 4, 3, 1, {d(2,0,1), d(1,0,2)}, 7, false, true, 0xC8FFC1, SIGN_DEGREE_4, FIGURE_SIXTH}); }
TChord TChord::subdominantFourChord() { return make({"SUBDOMINANT_FOUR_CHORD", 4, 4, 0, {d(0,1,1,1)}, 8, false, true, 0xB7FFC6, SIGN_DEGREE_4, FIGURE_SEVENTH}); }
TChord TChord::lowintroThreeChord() { return make({"LOWINTRO_THREE_CHORD", 2, 3, 0, {d(1,1,1), d(0,2,1)}, 9, false, false, 0xD9E8BD, SIGN_DEGREE_2, FIGURE_TRIAD}); }
TChord TChord::lowintroSixthChord() { return make({"LOWINTRO_SIXTH_CHORD", 2, 3, 1, {d(1,1,1)}, 10, false, true, 0xC5E2A5, SIGN_DEGREE_2_SIXTH, FIGURE_BLANK}); }
TChord TChord::lowintroFourChord() { return make({"LOWINTRO_FOUR_CHORD", 2, 4, 0, {d(0,1,1,1)}, 11, false, true, 0xC5E2A5, SIGN_DEGREE_2, FIGURE_SEVENTH}); }
// Order 11 is shared by all four seventh-chord positions on degree 2. Candidate selection only
// compares orders with a threshold, so these kinds always enter or leave the main list together.
TChord TChord::lowintroSixthFifthChord() { return make({"LOWINTRO_SIXTH_FIFTH_CHORD", 2, 4, 1, {d(1,0,1,1)}, 11, false, true, 0xC5E2A5, SIGN_DEGREE_2, FIGURE_SIX_FIVE}); }
TChord TChord::lowintroFourthThirdChord() { return make({"LOWINTRO_FOURTH_THIRD_CHORD", 2, 4, 2, {d(1,1,0,1)}, 11, false, true, 0xC5E2A5, SIGN_DEGREE_2, FIGURE_FOUR_THREE}); }
TChord TChord::lowintroSecondChord() { return make({"LOWINTRO_SECOND_CHORD", 2, 4, 3, {d(1,1,1,0)}, 11, false, true, 0xC5E2A5, SIGN_DEGREE_2, FIGURE_SECOND}); }
// Degree 1 with bass tone 2: the fifth is in the bass.
TChord TChord::kSixthFourthChord() { return make({"K_SIXTH_FOURTH_CHORD", 1, 3, 2, {d(1,1,1)}, 12, false, true, 0xFECBF3, SIGN_CADENTIAL, FIGURE_SIX_FOUR}); }
TChord TChord::lowmFourChord() { return make({"LOWM_FOUR_CHORD", 3, 4, 0, {d(0,1,1,1)}, 14, false, true, 0xF1D0F9, SIGN_DEGREE_3, FIGURE_SEVENTH}); }
TChord TChord::dominantThreeChord() { return make({"DOMINANT_THREE_CHORD", 5, 3, 0, {d(1,1,1), d(0,1,2)}, 15, false, true, 0xE3CCFD, SIGN_DEGREE_5, FIGURE_TRIAD}); }
TChord TChord::lowmSixthChord() { return make({"LOWM_SIXTH_CHORD", 3, 3, 1, {d(1,1,1)}, 15, false, true, 0xE4CCFD, SIGN_DEGREE_3_SIXTH, FIGURE_BLANK}); }
TChord TChord::dominantSixthChord() { return make({"DOMINANT_SIXTH_CHORD", 5, 3, 1, {d(2,0,1), d(1,0,2)}, 16, false, true, 0xE3CEFB, SIGN_DEGREE_5, FIGURE_SIXTH}); }
// The only four-tone kind with two doublings; the second puts the root in an upper voice as well
// and drops the fifth.
TChord TChord::dominantFourChord() { return make({"DOMINANT_FOUR_CHORD", 5, 4, 0, {d(0,1,1,1), d(1,1,0,1)}, 17, false, true, 0xDEC2FC, SIGN_DEGREE_5, FIGURE_SEVENTH}); }
TChord TChord::dominantSixthFifthChord() { return make({"DOMINANT_SIXTH_FIFTH_CHORD", 5, 4, 1, {d(1,0,1,1)}, 17, false, true, 0xDEC2FC, SIGN_DEGREE_5, FIGURE_SIX_FIVE}); }
TChord TChord::dominantFourthThirdChord() { return make({"DOMINANT_FOURTH_THIRD_CHORD", 5, 4, 2, {d(1,1,0,1)}, 17, false, true, 0xDEC2FC, SIGN_DEGREE_5, FIGURE_FOUR_THREE}); }
TChord TChord::dominantSecondChord() { return make({"DOMINANT_SECOND_CHORD", 5, 4, 3, {d(1,1,1,0)}, 17, false, true, 0xDEC2FC, SIGN_DEGREE_5, FIGURE_SECOND}); }
TChord TChord::topintroSixthChord() { return make({"TOPINTRO_SIXTH_CHORD", 7, 3, 1, {d(1,1,1)}, 18, false, true, 0xD7D6FC, SIGN_DEGREE_7, FIGURE_SIXTH}); }
TChord TChord::topintroFourChord() { return make({"TOPINTRO_FOUR_CHORD", 7, 4, 0, {d(0,1,1,1)}, 19, false, true, 0xD0CFFC, SIGN_DEGREE_7, FIGURE_SEVENTH}); }
TChord TChord::topintroSixthFifthChord() { return make({"TOPINTRO_SIXTH_FIFTH_CHORD", 7, 4, 1, {d(1,0,1,1)}, 19, false, true, 0xD0CFFC, SIGN_DEGREE_7, FIGURE_SIX_FIVE}); }
TChord TChord::topintroFourthThirdChord() { return make({"TOPINTRO_FOURTH_THIRD_CHORD", 7, 4, 2, {d(1,1,0,1)}, 19, false, true, 0xD0CFFC, SIGN_DEGREE_7, FIGURE_FOUR_THREE}); }
TChord TChord::topintroSecondChord() { return make({"TOPINTRO_SECOND_CHORD", 7, 4, 3, {d(1,1,1,0)}, 19, false, true, 0xD0CFFC, SIGN_DEGREE_7, FIGURE_SECOND}); }
// clang-format on

namespace {
using TFactory = TChord (*)();
// The kinds in table order, with their factories.
constexpr std::array<std::pair<std::string_view, TFactory>, 29> KINDS = {{
    {"TONIC_THREE_CHORD", &TChord::tonicThreeChord},
    {"TONIC_SIXTH_CHORD", &TChord::tonicSixthChord},
    {"TONIC_FOUR_CHORD", &TChord::tonicFourChord},
    {"TOPM_THREE_CHORD", &TChord::topmThreeChord},
    {"LOWM_THREE_CHORD", &TChord::lowmThreeChord},
    {"TOPM_FOUR_CHORD", &TChord::topmFourChord},
    {"SUBDOMINANT_THREE_CHORD", &TChord::subdominantThreeChord},
    {"SUBDOMINANT_SIXTH_CHORD", &TChord::subdominantSixthChord},
    {"SUBDOMINANT_FOUR_CHORD", &TChord::subdominantFourChord},
    {"LOWINTRO_THREE_CHORD", &TChord::lowintroThreeChord},
    {"LOWINTRO_SIXTH_CHORD", &TChord::lowintroSixthChord},
    {"LOWINTRO_FOUR_CHORD", &TChord::lowintroFourChord},
    {"LOWINTRO_SIXTH_FIFTH_CHORD", &TChord::lowintroSixthFifthChord},
    {"LOWINTRO_FOURTH_THIRD_CHORD", &TChord::lowintroFourthThirdChord},
    {"LOWINTRO_SECOND_CHORD", &TChord::lowintroSecondChord},
    {"K_SIXTH_FOURTH_CHORD", &TChord::kSixthFourthChord},
    {"LOWM_FOUR_CHORD", &TChord::lowmFourChord},
    {"DOMINANT_THREE_CHORD", &TChord::dominantThreeChord},
    {"LOWM_SIXTH_CHORD", &TChord::lowmSixthChord},
    {"DOMINANT_SIXTH_CHORD", &TChord::dominantSixthChord},
    {"DOMINANT_FOUR_CHORD", &TChord::dominantFourChord},
    {"DOMINANT_SIXTH_FIFTH_CHORD", &TChord::dominantSixthFifthChord},
    {"DOMINANT_FOURTH_THIRD_CHORD", &TChord::dominantFourthThirdChord},
    {"DOMINANT_SECOND_CHORD", &TChord::dominantSecondChord},
    {"TOPINTRO_SIXTH_CHORD", &TChord::topintroSixthChord},
    {"TOPINTRO_FOUR_CHORD", &TChord::topintroFourChord},
    {"TOPINTRO_SIXTH_FIFTH_CHORD", &TChord::topintroSixthFifthChord},
    {"TOPINTRO_FOURTH_THIRD_CHORD", &TChord::topintroFourthThirdChord},
    {"TOPINTRO_SECOND_CHORD", &TChord::topintroSecondChord},
}};

// Built at compile time from KINDS, so the name list follows the factory table entry for entry.
constexpr std::array<std::string_view, 29> kindNameTable()
{
    std::array<std::string_view, 29> names{};
    for (std::size_t i = 0; i < KINDS.size(); ++i)
        names[i] = KINDS[i].first;
    return names;
}
constexpr auto KIND_NAMES = kindNameTable();
}  // namespace

// A linear, case-sensitive match over the 29 names, returning a fresh chord on a hit and nothing
// for an unknown name. This is how the eight kinds missing from the catalogue can still be made.
std::optional<TChord> TChord::fromName(std::string_view name)
{
    for (const auto& [kindName, factory] : KINDS)
        if (kindName == name)
            return factory();
    return std::nullopt;
}

const std::array<std::string_view, 29>& TChord::kindNames() { return KIND_NAMES; }

// Twenty-one kinds in table order. The sixth-fifth, fourth-third and second chords of degrees 2
// and 7 and the fourth-third and second chords of degree 5 are left out. candidateChordPointers
// keeps this order and points into the returned list, so the list must outlive those pointers.
TChordList buildChordCatalogue()
{
    return {TChord::tonicThreeChord(),       TChord::tonicSixthChord(),       TChord::tonicFourChord(),
            TChord::topmThreeChord(),        TChord::lowmThreeChord(),        TChord::topmFourChord(),
            TChord::subdominantThreeChord(), TChord::subdominantSixthChord(), TChord::subdominantFourChord(),
            TChord::lowintroThreeChord(),    TChord::lowintroSixthChord(),    TChord::lowintroFourChord(),
            TChord::kSixthFourthChord(),     TChord::lowmFourChord(),         TChord::dominantThreeChord(),
            TChord::lowmSixthChord(),        TChord::dominantSixthChord(),    TChord::dominantFourChord(),
            TChord::dominantSixthFifthChord(), TChord::topintroSixthChord(),  TChord::topintroFourChord()};
}

// The key's mode picks which permission flag is read; candidate selection skips a chord whose flag
// is zero.
bool TChord::allowedIn(const TKey& key) const { return (key.minor() ? allowedInMinor_ : allowedInMajor_) != 0; }

// Voices are stored in the order soprano, alto, tenor, bass, the indexing used by
// voiceLeadingFault.
void TChord::setVoicing(int soprano, int alto, int tenor, int bass) { voicing_ = {soprano, alto, tenor, bass}; }

bool TChord::sameVoicing(int soprano, int alto, int tenor, int bass) const
{
    return voicing_ == TVoicing{soprano, alto, tenor, bass};
}

// Read by chooseBassOption: a referenceBass of -1 means no hint. If the previous bass rose,
// options at or below the reference are kept; otherwise only options above it are kept.
void TChord::setBassHint(int referenceBass, bool previousBassRose)
{
    bassHint_.referenceBass = referenceBass;
    bassHint_.previousBassRose = previousBassRose ? 1 : 0;
}

// Only flags from MOTION_LEAP_UP to MOTION_LEAP_DOWN count. buildArrangements sets every flag,
// while evaluateAgainst clears them and then sets a flag for each soprano motion of an arrangement
// that passes the voice-leading check.
bool TChord::hasMotion() const
{
    for (int i = MOTION_LEAP_UP; i <= MOTION_LEAP_DOWN; ++i)
        if (motionFlags_[static_cast<std::size_t>(i)] != 0)
            return true;
    return false;
}

// Adds up, for each doubling, the largest number of arrangements under any one soprano, as
// recorded by buildArrangements. Two doublings with maxima 3 and 2 give 5, which is not the number
// of all arrangements.
int TChord::totalArrangementCount() const
{
    int total = 0;
    for (int count : arrangementCounts_)
        total += count;
    return total;
}

// Prints only the three constructor values. The dominant sixth-fifth chord gives "Chord: Base:5
// Tone Count:4 Bass:1" followed by a newline; the int8 fields print as numbers because
// std::to_string receives them promoted to int.
std::string TChord::debugText() const
{
    return "Chord: Base:" + std::to_string(base_) + " Tone Count:" + std::to_string(toneCount_) +
           " Bass:" + std::to_string(bassTone_) + "\n";
}
