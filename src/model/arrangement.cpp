#include <algorithm>
#include <cstdlib>

#include "chords.h"
#include "chordsteps.h"
#include "key.h"

// Four-voice arrangements of a chord, the voice-leading check against the previous voicing, and the choice of a
// voicing and its bass.

namespace {

constexpr int VOICING_LOW = 13;
constexpr int VOICING_HIGH = 34;

// Interval class of a downward distance: up to a fourth, a fifth up to an octave, wider.
int intervalClass(int distance)
{
    if (distance <= 3)
        return 1;
    if (distance <= 7)
        return 2;
    return 3;
}

struct TSpacingPattern {
    int sopranoToAlto;
    int altoToTenor;
    std::uint8_t spacing;
};

// Tried in this order for every soprano: close, open, then the two mixed forms.
constexpr std::array<TSpacingPattern, 4> PATTERNS = {{{1, 1, 0}, {2, 2, 1}, {1, 2, 2}, {2, 1, 2}}};

using TCounts = std::array<std::int32_t, 4>;

// Walks the chord tones downward from a voice's own position, calls `place` for every position whose tone still
// has a count and whose distance from `from` has the wanted class; stops once the class is exceeded.
template <typename Place>
void walkVoice(int from, int fromTone, const TCounts& remaining, int wantedClass, int toneCount, Place place)
{
    const auto& down = chordsteps::downSteps(toneCount);
    int p = from;
    int j = fromTone;
    while (p >= 0) {
        if (remaining[static_cast<std::size_t>(j)] > 0) {
            const int cls = intervalClass(from - p);
            if (cls == wantedClass)
                place(p, j);
            else if (cls > wantedClass)
                return;
        }
        p -= down[static_cast<std::size_t>(j)];
        j = (j + toneCount - 1) % toneCount;
    }
}

int direction(int from, int to) { return (to > from) - (to < from); }

bool isAugmentedStep(int steps, int semitones)
{
    // The augmented interval of each number of steps: a second is three semitones, ..., a seventh twelve.
    static constexpr std::array<int, 7> AUGMENTED = {-1, 3, 5, 6, 8, 10, 12};
    return steps >= 1 && steps <= 6 && AUGMENTED[static_cast<std::size_t>(steps)] == semitones;
}

bool inTable(int pitch) { return pitch >= 0 && pitch < TKey::PITCH_COUNT; }

enum VOICE { SOPRANO = 0, ALTO, TENOR, BASS };

}  // namespace

int voiceLeadingFault(const TVoicing& p, const TVoicing& n, const TKey& key)
{
    // 1. At most two voices leap.
    int leaps = 0;
    for (int v = 0; v < 4; ++v)
        if (std::abs(n[v] - p[v]) > 2)
            ++leaps;
    if (leaps > 2)
        return 1;

    // 2. No voice passes the previous position of its neighbour.
    if (n[SOPRANO] < p[ALTO] || n[ALTO] > p[SOPRANO] || n[ALTO] < p[TENOR] || n[TENOR] > p[ALTO] ||
        n[TENOR] < p[BASS] || n[BASS] > p[TENOR])
        return 2;

    // 3. Not all four voices in one direction (or all four still).
    std::array<int, 4> dir{};
    for (int v = 0; v < 4; ++v)
        dir[v] = direction(p[v], n[v]);
    if (dir[0] == dir[1] && dir[1] == dir[2] && dir[2] == dir[3])
        return 3;

    // 4. No consecutive fifths or octaves between any two voices that do not both stay.
    for (int i = 0; i < 4; ++i) {
        for (int j = i + 1; j < 4; ++j) {
            if (dir[i] == 0 && dir[j] == 0)
                continue;
            const int before = (p[i] - p[j]) % 7;
            const int after = (n[i] - n[j]) % 7;
            if ((before == 4 && after == 4) || (before == 0 && after == 0))
                return 4;
        }
    }

    // 5. No augmented melodic step. A pitch outside the table has no sound to measure.
    for (int v = 0; v < 4; ++v) {
        if (!inTable(p[v]) || !inTable(n[v]))
            continue;
        const int steps = std::abs(n[v] - p[v]);
        const auto& table = key.pitchTable();  // both pitches are in it
        const int semitones = std::abs(table[static_cast<std::size_t>(n[v])] - table[static_cast<std::size_t>(p[v])]);
        if (isAugmentedStep(steps, semitones))
            return 5;
    }

    // 6. No hidden fifths or octaves between the outer voices.
    if (dir[SOPRANO] == dir[BASS] && dir[SOPRANO] != 0) {
        const int outer = (n[SOPRANO] - n[BASS]) % 7;
        if (outer == 4 || outer == 0)
            return 6;
    }
    return 0;
}

bool TChordArrangement::anyUsable() const
{
    for (int i = 0; i < bassCount && i < 3; ++i)
        if (usable[static_cast<std::size_t>(i)] != 0)
            return true;
    return false;
}

namespace {

// Every arrangement of a chord, for every soprano of the pitch table, one map per doubling.
std::vector<TChordArrangementMap> arrangeEverySoprano(const TChord& chord, const TKey& key)
{
    const std::vector<TDoubling>& doublings = chord.doublings();
    std::vector<TChordArrangementMap> maps(doublings.size());
    const int tones = chord.toneCount();
    const int bassTone = chord.bassTone();
    if (!chordsteps::validToneCount(tones) || bassTone < 0 || bassTone >= tones)
        return maps;
    const auto& down = chordsteps::downSteps(tones);

    for (std::size_t d = 0; d < doublings.size(); ++d) {
        TChordArrangementMap& map = maps[d];
        for (int s = 0; s < TKey::PITCH_COUNT; ++s) {
            const int k = chord.toneNumber(s, key);
            if (k < 0 || doublings[d].counts[static_cast<std::size_t>(k)] == 0)
                continue;
            for (const TSpacingPattern& pattern : PATTERNS) {
                TCounts remaining = doublings[d].counts;
                --remaining[static_cast<std::size_t>(k)];
                walkVoice(s, k, remaining, pattern.sopranoToAlto, tones, [&](int alto, int altoTone) {
                    TCounts remaining2 = remaining;
                    --remaining2[static_cast<std::size_t>(altoTone)];
                    walkVoice(alto, altoTone, remaining2, pattern.altoToTenor, tones, [&](int tenor, int tenorTone) {
                        // The bass is the first tone of the bass kind at or below the tenor.
                        int b = tenor;
                        int j = tenorTone;
                        while (b >= 0 && j != bassTone) {
                            b -= down[static_cast<std::size_t>(j)];
                            j = (j + tones - 1) % tones;
                        }
                        if (b < 0)
                            return;
                        TChordArrangement arrangement;
                        arrangement.soprano = s;
                        arrangement.alto = alto;
                        arrangement.tenor = tenor;
                        for (int option = b; option >= 0 && arrangement.bassCount < 3; option -= 7)
                            arrangement.bassOptions[static_cast<std::size_t>(arrangement.bassCount++)] = option;
                        arrangement.usable = {1, 1, 1};
                        arrangement.spacing = pattern.spacing;
                        map.emplace(s, arrangement);  // after any arrangement already under s
                    });
                });
            }
        }
    }
    return maps;
}

// What the arrangements of a chord depend on: its degree, tones, bass and doublings, and the key's first degree.
struct TArrangedChord {
    int base;
    int toneCount;
    int bassTone;
    int firstDegree;
    std::vector<TDoubling> doublings;
    std::vector<TChordArrangementMap> maps;

    [[nodiscard]] bool matches(const TChord& chord, const TKey& key) const
    {
        return base == chord.base() && toneCount == chord.toneCount() && bassTone == chord.bassTone() &&
               firstDegree == key.firstDegree() && doublings == chord.doublings();
    }
};

// The arrangements under a soprano do not depend on the range asked for, so each chord is arranged once per key
// over the whole pitch table (per thread, so no lock is needed) and every later range is cut from that.
const std::vector<TChordArrangementMap>& everyArrangement(const TChord& chord, const TKey& key)
{
    thread_local std::vector<TArrangedChord> arranged;
    for (const TArrangedChord& entry : arranged)
        if (entry.matches(chord, key))
            return entry.maps;
    arranged.push_back({chord.base(), chord.toneCount(), chord.bassTone(), key.firstDegree(), chord.doublings(),
                        arrangeEverySoprano(chord, key)});
    return arranged.back().maps;
}

}  // namespace

void TChord::buildArrangements(const TKey& key, int low, int high)
{
    const std::vector<TChordArrangementMap>& every = everyArrangement(*this, key);
    arrangementMaps_.clear();
    arrangementMaps_.reserve(every.size());
    arrangementCounts_.clear();
    for (const TChordArrangementMap& all : every) {
        const auto first = all.lower_bound(std::max(low, 0));
        const auto last = std::max(first, all.upper_bound(std::min(high, TKey::PITCH_COUNT - 1)));
        arrangementMaps_.emplace_back(first, last);
        // The most arrangements under any one soprano.
        std::int32_t best = 0;
        for (auto it = first; it != last;) {
            const auto next = all.upper_bound(it->first);
            best = std::max(best, static_cast<std::int32_t>(next - it));
            it = next;
        }
        arrangementCounts_.push_back(best);
    }
    // Until a check against a previous chord, every motion counts as reachable.
    motionFlags_.fill(1);
}

void TChord::evaluateAgainst(const TVoicing& previous, const TKey& key, int low, int high)
{
    motionFlags_.fill(0);
    for (TChordArrangementMap& map : arrangementMaps_) {
        for (auto it = map.lower_bound(low); it != map.end() && it->first <= high; ++it) {
            TChordArrangement& arrangement = it->second;
            const int s = arrangement.soprano;
            for (int i = 0; i < arrangement.bassCount && i < 3; ++i) {
                const TVoicing next = {s, arrangement.alto, arrangement.tenor,
                                       arrangement.bassOptions[static_cast<std::size_t>(i)]};
                const bool ok = voiceLeadingFault(previous, next, key) == 0;
                arrangement.usable[static_cast<std::size_t>(i)] = ok ? 1 : 0;
                if (!ok)
                    continue;
                const int motion = s - previous[SOPRANO];
                if (motion < -2)
                    motionFlags_[MOTION_LEAP_DOWN] = 1;
                else if (motion < 0)
                    motionFlags_[MOTION_STEP_DOWN] = 1;
                else if (motion > 2)
                    motionFlags_[MOTION_LEAP_UP] = 1;
                else if (motion > 0)
                    motionFlags_[MOTION_STEP_UP] = 1;
                else
                    motionFlags_[MOTION_SAME] = 1;
                if (base_ == 1 && key.degree(s) == 1)
                    motionFlags_[MOTION_TONIC_SOPRANO] = 1;
            }
        }
    }
}

void TChord::chooseVoicing(int targetSoprano)
{
    // The first doubling with any usable arrangement wins; within it, the soprano nearest the target (the lower
    // one on a tie), and its first usable arrangement.
    for (const TChordArrangementMap& map : arrangementMaps_) {
        const TChordArrangement* chosen = nullptr;
        int bestDistance = 0;
        for (auto it = map.lower_bound(VOICING_LOW); it != map.end() && it->first <= VOICING_HIGH;) {
            const int s = it->first;
            const TChordArrangement* firstUsable = nullptr;
            for (; it != map.end() && it->first == s; ++it)
                if (firstUsable == nullptr && it->second.anyUsable())
                    firstUsable = &it->second;
            if (firstUsable == nullptr)
                continue;
            const int distance = std::abs(s - targetSoprano);
            if (chosen == nullptr || distance < bestDistance) {
                chosen = firstUsable;
                bestDistance = distance;
            }
        }
        if (chosen != nullptr) {
            const int option = chooseBassOption(*chosen);
            setVoicing(chosen->soprano, chosen->alto, chosen->tenor,
                       chosen->bassOptions[static_cast<std::size_t>(option)]);
            return;
        }
    }
}

int TChord::chooseBassOption(const TChordArrangement& arrangement) const
{
    const int count = std::clamp(arrangement.bassCount, 1, 3);
    std::vector<int> usable;
    for (int i = 0; i < count; ++i)
        if (arrangement.usable[static_cast<std::size_t>(i)] != 0)
            usable.push_back(i);
    if (usable.empty())
        return count - 1;
    if (usable.size() == 1)
        return usable.front();

    // Keep the bass within two octaves of the tenor where possible.
    std::vector<int> options;
    for (int i : usable)
        if (arrangement.tenor - arrangement.bassOptions[static_cast<std::size_t>(i)] <= 14)
            options.push_back(i);
    if (options.empty())
        options = usable;
    else if (options.size() == 1)
        return options.front();

    // Move the bass against its previous motion.
    if (bassHint_.referenceBass != -1) {
        std::vector<int> contrary;
        for (int i : options) {
            const int bass = arrangement.bassOptions[static_cast<std::size_t>(i)];
            const bool keep = bassHint_.previousBassRose != 0 ? bass <= bassHint_.referenceBass
                                                             : bass > bassHint_.referenceBass;
            if (keep)
                contrary.push_back(i);
        }
        if (!contrary.empty())
            options = contrary;
    }
    return options.back();
}

TCandidatePointers candidateChordPointers(const TChordList& catalogue, int threshold, const TKey& key)
{
    TCandidatePointers lists;
    lists.main.reserve(catalogue.size());
    for (const TChord& chord : catalogue) {
        if (!chord.allowedIn(key))
            continue;
        if (chord.order() >= threshold)
            lists.main.push_back(&chord);
        else if (chord.tonicFunction())
            lists.tonic.push_back(&chord);
    }
    return lists;
}

TCandidateLists candidateChords(const TChordList& catalogue, int threshold, const TKey& key)
{
    const TCandidatePointers pointers = candidateChordPointers(catalogue, threshold, key);
    TCandidateLists lists;
    for (const TChord* chord : pointers.main)
        lists.main.push_back(*chord);
    for (const TChord* chord : pointers.tonic)
        lists.tonic.push_back(*chord);
    return lists;
}
