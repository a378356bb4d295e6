/*
 * Builds a key's pitch table: the constructor finds the major tonic letter from the accidental
 * count, moves it a third down for minor, and finds D's step in that scale. The table then climbs
 * from a D by the mode's steps, and degree reads scale degrees back from D's stored degree.
 */
#include "key.h"

#include <cstdlib>

namespace {
constexpr std::array<int, 7> MAJOR_STEPS = {2, 2, 1, 2, 2, 2, 1};
constexpr std::array<int, 7> MINOR_STEPS = {2, 1, 2, 2, 1, 3, 1};  // harmonic minor
constexpr int LETTER_D = 1;

// Whether the signature's accidentals include D.
bool signatureAltersD(int sign)
{
    const int count = std::abs(sign);
    int letter = sign > 0 ? 3 : 6;  // sharps start on F, flats on B
    const int stride = sign > 0 ? 4 : 3;
    // Sharps step +4 letters from F and flats +3 from B, so D is the fourth accidental either way;
    // only |sign| >= 4 returns true.
    for (int i = 0; i < count; ++i) {
        if (letter == LETTER_D)
            return true;
        letter = (letter + stride) % 7;
    }
    return false;
}
}  // namespace

TKey::TKey(int sign, bool minor) : sign_(sign), minor_(minor ? 1 : 0)
{
    const int count = std::abs(sign);
    int tonic = sign > 0 ? (4 * count) % 7 : (3 * count) % 7;  // letter of the major tonic, C = 0
    if (minor)
        tonic -= 2;  // relative minor a third below
    // Steps from the tonic up to D. A minor, with tonic -2, gives 1 - (-2) = 3; G major gives 8 -
    // 4 = 4.
    const int stepOfD = (tonic <= 1 ? 1 : 8) - tonic;
    firstDegree_ = static_cast<std::uint8_t>(stepOfD + 1);

    int base = 26;
    if (count > 0 && signatureAltersD(sign))
        base = sign > 0 ? 27 : 25;
    if (minor && firstDegree_ == 7)
        base += 1;  // D is the leading tone, raised

    // C major: base 26 and steps from index 1 give 26, 28, 29, 31, 33, 35, 36, 38, D up to D.
    const auto& steps = minor ? MINOR_STEPS : MAJOR_STEPS;
    int k = stepOfD;
    pitchTable_[0] = base;
    for (int i = 1; i < PITCH_COUNT; ++i) {
        pitchTable_[static_cast<std::size_t>(i)] = pitchTable_[static_cast<std::size_t>(i - 1)] + steps[static_cast<std::size_t>(k)];
        k = (k + 1) % 7;
    }
}

int TKey::degree(int pitch) const
{
    int d = (pitch + firstDegree_ - 1) % 7;
    if (d < 0)
        d += 7;
    return d + 1;
}

std::uint8_t TKey::signOf(int pitch) const { return isRaisedLeadingTone(pitch) ? 1 : 0; }

std::string TKey::debugText() const
{
    return std::string("Tonalnost: ") + (minor() ? "Minor" : "Major") + " " + std::to_string(sign_) + "\n";
}
