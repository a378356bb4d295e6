#include "chords.h"
#include "chordsteps.h"
#include "key.h"

// The chord tones of a chord over the 42 pitch indices of a key, and the searches that walk them.

int TChord::toneNumber(int pitch, const TKey& key) const
{
    if (!chordsteps::validToneCount(toneCount_))
        return -1;
    const int degree = key.degree(pitch);
    for (int k = 0; k < toneCount_; ++k)
        if (chordsteps::degreeOfTone(base_, k) == degree)
            return k;
    return -1;
}

std::vector<int> TChord::chordTones(const TKey& key) const
{
    std::vector<int> tones;
    if (!chordsteps::validToneCount(toneCount_))
        return tones;
    // The lowest chord tone is the one whose degree lies the fewest steps above the degree of pitch 0.
    const int d0 = key.firstDegree();
    int k = 0;
    int lowest = 7;
    for (int tone = 0; tone < toneCount_; ++tone) {
        int distance = chordsteps::degreeOfTone(base_, tone) - d0;
        if (distance < 0)
            distance += 7;
        if (distance < lowest) {
            lowest = distance;
            k = tone;
        }
    }
    const auto& up = chordsteps::upSteps(toneCount_);
    for (int p = lowest; p < TKey::PITCH_COUNT;) {
        tones.push_back(p);
        p += up[static_cast<std::size_t>(k)];
        k = (k + 1) % toneCount_;
    }
    return tones;
}

bool TChord::isChordTone(int pitch, const TKey& key) const { return toneNumber(pitch, key) >= 0; }

namespace {

// The n-th pitch index from `pitch` in direction `step` (+1 or -1) for which `wanted` holds; indices outside the
// table never count, and leaving the table gives NO_PITCH.
template <typename Predicate>
int walk(int pitch, int n, int step, Predicate wanted)
{
    if (n <= 0)
        return pitch;
    int p = pitch + step;
    if (step > 0 && p < 0)
        p = 0;
    if (step < 0 && p >= TKey::PITCH_COUNT)
        p = TKey::PITCH_COUNT - 1;
    for (; p >= 0 && p < TKey::PITCH_COUNT; p += step)
        if (wanted(p) && --n == 0)
            return p;
    return TKey::NO_PITCH;
}

}  // namespace

int TChord::chordToneAbove(int pitch, int n, const TKey& key) const
{
    return walk(pitch, n, 1, [&](int p) { return isChordTone(p, key); });
}

int TChord::chordToneBelow(int pitch, int n, const TKey& key) const
{
    return walk(pitch, n, -1, [&](int p) { return isChordTone(p, key); });
}

int TChord::nonChordToneAbove(int pitch, int n, const TKey& key) const
{
    return walk(pitch, n, 1, [&](int p) { return !isChordTone(p, key); });
}

int TChord::nonChordToneBelow(int pitch, int n, const TKey& key) const
{
    return walk(pitch, n, -1, [&](int p) { return !isChordTone(p, key); });
}
