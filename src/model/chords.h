#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "commonconsts.h"

class TKey;

// 0x00BBGGRR, as the colour table gives it.
using TColor = std::uint32_t;

// How many of the three upper voices take the root, third, fifth and seventh.
struct TDoubling {
    std::array<std::int32_t, 4> counts{};
    friend bool operator==(const TDoubling&, const TDoubling&) = default;
};

// One placement of the four voices. The bass options run from highest to lowest, 7 apart.
struct TChordArrangement {
    std::int32_t soprano = 0;
    std::int32_t alto = 0;
    std::int32_t tenor = 0;
    std::array<std::int32_t, 3> bassOptions{};
    std::int32_t bassCount = 0;
    std::array<std::uint8_t, 3> usable{};
    std::uint8_t spacing = 0;  // 0 close, 1 open, 2 mixed

    [[nodiscard]] bool anyUsable() const;
};

// Soprano pitch -> arrangements, in soprano order; equal sopranos keep their insertion order. A sorted vector with
// the look-ups of a multimap: the harmoniser builds thousands of these for every motive, and a tree node for every
// arrangement made it spend its time in the allocator.
class TChordArrangementMap {
public:
    using value_type = std::pair<int, TChordArrangement>;
    using iterator = std::vector<value_type>::iterator;
    using const_iterator = std::vector<value_type>::const_iterator;

    TChordArrangementMap() = default;
    // The entries [first, last) of another map.
    TChordArrangementMap(const_iterator first, const_iterator last) : items_(first, last) {}

    [[nodiscard]] iterator begin() { return items_.begin(); }
    [[nodiscard]] iterator end() { return items_.end(); }
    [[nodiscard]] const_iterator begin() const { return items_.begin(); }
    [[nodiscard]] const_iterator end() const { return items_.end(); }
    [[nodiscard]] bool empty() const { return items_.empty(); }
    [[nodiscard]] std::size_t size() const { return items_.size(); }

    // After any arrangement already under `soprano` (at the end when sopranos come in rising order).
    void emplace(int soprano, const TChordArrangement& arrangement)
    {
        items_.emplace(upper_bound(soprano), soprano, arrangement);
    }
    [[nodiscard]] iterator lower_bound(int soprano) { return items_.begin() + rank(soprano, false); }
    [[nodiscard]] const_iterator lower_bound(int soprano) const { return items_.begin() + rank(soprano, false); }
    [[nodiscard]] iterator upper_bound(int soprano) { return items_.begin() + rank(soprano, true); }
    [[nodiscard]] const_iterator upper_bound(int soprano) const { return items_.begin() + rank(soprano, true); }
    // The first arrangement under `soprano`, or end().
    [[nodiscard]] const_iterator find(int soprano) const
    {
        const auto it = lower_bound(soprano);
        return it != end() && it->first == soprano ? it : end();
    }
    [[nodiscard]] std::size_t count(int soprano) const { return rank(soprano, true) - rank(soprano, false); }

private:
    // How many entries lie below `soprano` (or at or below it, with `orEqual`).
    [[nodiscard]] std::size_t rank(int soprano, bool orEqual) const
    {
        std::size_t low = 0;
        std::size_t high = items_.size();
        while (low < high) {
            const std::size_t middle = (low + high) / 2;
            const int key = items_[middle].first;
            if (key < soprano || (orEqual && key == soprano))
                low = middle + 1;
            else
                high = middle;
        }
        return low;
    }

    std::vector<value_type> items_;
};

// Which soprano motions from the previous voicing reach a usable arrangement.
enum MOTION_FLAG { MOTION_LEAP_UP = 0, MOTION_STEP_UP, MOTION_SAME, MOTION_STEP_DOWN, MOTION_LEAP_DOWN, MOTION_TONIC_SOPRANO };

struct TBassHint {
    std::uint8_t previousBassRose = 0;
    std::int32_t referenceBass = -1;
};

// Atlas cells of the function signs and the figures; the glyph table lists them too.
namespace chordcell {
inline constexpr TRect SIGN_DEGREE_1{49, 102, 56, 118};
inline constexpr TRect SIGN_DEGREE_2{57, 102, 62, 118};
inline constexpr TRect SIGN_DEGREE_3{66, 102, 75, 118};
inline constexpr TRect SIGN_DEGREE_4{78, 102, 85, 118};
inline constexpr TRect SIGN_DEGREE_5{49, 122, 56, 138};
inline constexpr TRect SIGN_DEGREE_6{59, 122, 70, 138};
inline constexpr TRect SIGN_DEGREE_7{73, 122, 86, 138};
inline constexpr TRect SIGN_CADENTIAL{94, 98, 101, 114};
inline constexpr TRect SIGN_DEGREE_2_SIXTH{102, 2, 114, 18};
inline constexpr TRect SIGN_DEGREE_3_SIXTH{116, 2, 128, 18};
inline constexpr TRect FIGURE_TRIAD{48, 142, 62, 150};
inline constexpr TRect FIGURE_SIXTH{65, 142, 70, 150};
inline constexpr TRect FIGURE_SIX_FOUR{73, 142, 87, 150};
inline constexpr TRect FIGURE_SEVENTH{48, 154, 53, 162};
inline constexpr TRect FIGURE_SIX_FIVE{56, 154, 70, 162};
inline constexpr TRect FIGURE_FOUR_THREE{72, 154, 86, 162};
inline constexpr TRect FIGURE_SECOND{48, 165, 53, 173};
inline constexpr TRect FIGURE_BLANK{48, 69, 49, 70};
}  // namespace chordcell

// A four-voice setting: soprano, alto, tenor, bass; all -1 when none is chosen.
using TVoicing = std::array<std::int32_t, 4>;
inline constexpr TVoicing NO_VOICING = {-1, -1, -1, -1};

// A diatonic chord of the key, named by function and inversion, with everything needed to set it for four voices.
class TChord {
public:
    TChord() = default;
    TChord(int base, int toneCount, int bassTone);

    // Kind factories, one per named kind.
    static TChord tonicThreeChord();
    static TChord tonicSixthChord();
    static TChord tonicFourChord();
    static TChord topmThreeChord();
    static TChord lowmThreeChord();
    static TChord topmFourChord();
    static TChord subdominantThreeChord();
    static TChord subdominantSixthChord();
    static TChord subdominantFourChord();
    static TChord lowintroThreeChord();
    static TChord lowintroSixthChord();
    static TChord lowintroFourChord();
    static TChord lowintroSixthFifthChord();
    static TChord lowintroFourthThirdChord();
    static TChord lowintroSecondChord();
    static TChord kSixthFourthChord();
    static TChord lowmFourChord();
    static TChord dominantThreeChord();
    static TChord lowmSixthChord();
    static TChord dominantSixthChord();
    static TChord dominantFourChord();
    static TChord dominantSixthFifthChord();
    static TChord dominantFourthThirdChord();
    static TChord dominantSecondChord();
    static TChord topintroSixthChord();
    static TChord topintroFourChord();
    static TChord topintroSixthFifthChord();
    static TChord topintroFourthThirdChord();
    static TChord topintroSecondChord();

    // The kind with this exact name; nullopt when no kind has it.
    [[nodiscard]] static std::optional<TChord> fromName(std::string_view name);
    // All 29 kind names, in table order.
    [[nodiscard]] static const std::array<std::string_view, 29>& kindNames();

    [[nodiscard]] int time() const { return time_; }
    void setTime(int time) { time_ = time; }
    [[nodiscard]] int duration() const { return duration_; }
    void setDuration(int duration) { duration_ = static_cast<DURATION>(duration); }
    [[nodiscard]] int order() const { return order_; }
    [[nodiscard]] bool tonicFunction() const { return tonicFunction_ != 0; }
    [[nodiscard]] TColor colour() const { return colour_; }
    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] int base() const { return base_; }
    [[nodiscard]] int toneCount() const { return toneCount_; }
    [[nodiscard]] int bassTone() const { return bassTone_; }
    [[nodiscard]] const TRect& signCell() const { return signCell_; }
    [[nodiscard]] const TRect& figureCell() const { return figureCell_; }
    [[nodiscard]] const std::vector<TDoubling>& doublings() const { return doublings_; }
    [[nodiscard]] const std::vector<TChordArrangementMap>& arrangementMaps() const { return arrangementMaps_; }
    [[nodiscard]] const std::vector<std::int32_t>& arrangementCounts() const { return arrangementCounts_; }
    [[nodiscard]] const std::array<std::uint8_t, 6>& motionFlags() const { return motionFlags_; }
    [[nodiscard]] const TBassHint& bassHint() const { return bassHint_; }
    [[nodiscard]] bool allowedIn(const TKey& key) const;

    // Voicing.
    void setVoicing(int soprano, int alto, int tenor, int bass);
    void clearVoicing() { voicing_ = NO_VOICING; }
    [[nodiscard]] bool hasVoicing() const { return voicing_[0] != -1; }
    [[nodiscard]] bool sameVoicing(int soprano, int alto, int tenor, int bass) const;
    [[nodiscard]] const TVoicing& voicing() const { return voicing_; }
    [[nodiscard]] int soprano() const { return voicing_[0]; }
    [[nodiscard]] int alto() const { return voicing_[1]; }
    [[nodiscard]] int tenor() const { return voicing_[2]; }
    [[nodiscard]] int bass() const { return voicing_[3]; }

    void setBassHint(int referenceBass, bool previousBassRose);
    [[nodiscard]] bool hasMotion() const;
    [[nodiscard]] int totalArrangementCount() const;
    [[nodiscard]] std::string debugText() const;

    // Chord tones of the key; pitch indices 0..41, TKey::NO_PITCH (42) where there is no such pitch.
    [[nodiscard]] std::vector<int> chordTones(const TKey& key) const;
    [[nodiscard]] bool isChordTone(int pitch, const TKey& key) const;
    [[nodiscard]] int chordToneAbove(int pitch, int n, const TKey& key) const;
    [[nodiscard]] int chordToneBelow(int pitch, int n, const TKey& key) const;
    [[nodiscard]] int nonChordToneAbove(int pitch, int n, const TKey& key) const;
    [[nodiscard]] int nonChordToneBelow(int pitch, int n, const TKey& key) const;
    // Chord-tone number (0 root .. 3 seventh) of a pitch, -1 when it is no chord tone.
    [[nodiscard]] int toneNumber(int pitch, const TKey& key) const;

    // The harmonic step.
    void buildArrangements(const TKey& key, int low, int high);
    void evaluateAgainst(const TVoicing& previous, const TKey& key, int low, int high);
    void chooseVoicing(int targetSoprano);
    // The bass option of an arrangement that the voicing would take: the usable one, within two octaves of the
    // tenor where possible, against the previous bass motion (the bass hint), the lowest of those left.
    [[nodiscard]] int chooseBassOption(const TChordArrangement& arrangement) const;

    // Settings a kind factory makes; used by the factories and by the document reader.
    void setKind(std::string_view name, int order, bool tonicFunction, bool allowedInMinor, TColor colour,
                 const TRect& signCell, const TRect& figureCell, std::vector<TDoubling> doublings);

private:
    std::array<std::uint8_t, 6> motionFlags_{};
    TBassHint bassHint_;
    std::int32_t time_ = 0;
    DURATION duration_ = 0;
    std::int8_t base_ = 0;
    std::int8_t toneCount_ = 0;
    std::int8_t bassTone_ = 0;
    std::vector<TDoubling> doublings_;
    std::vector<TChordArrangementMap> arrangementMaps_;
    std::vector<std::int32_t> arrangementCounts_;
    TVoicing voicing_ = NO_VOICING;
    TRect signCell_;
    TRect figureCell_;
    TColor colour_ = 0;
    std::uint8_t allowedInMajor_ = 1;
    std::uint8_t allowedInMinor_ = 1;
    std::int32_t order_ = 0;
    std::uint8_t tonicFunction_ = 0;
    std::string name_;
};

using TChordList = std::vector<TChord>;

// The first voice-leading rule that the move from `previous` to `next` breaks: 1 more than two voices leap,
// 2 a voice passes its neighbour's previous pitch, 3 all voices move one way (or none moves), 4 consecutive fifths
// or octaves, 5 an augmented melodic step, 6 hidden fifths or octaves between the outer voices; 0 when none.
[[nodiscard]] int voiceLeadingFault(const TVoicing& previous, const TVoicing& next, const TKey& key);

// The 21 kinds offered for harmony, in catalogue order.
[[nodiscard]] TChordList buildChordCatalogue();

// Candidates after a chord of order `threshold`: kinds of that order or later, and tonic-function kinds before it.
struct TCandidateLists {
    TChordList main;
    TChordList tonic;
};
[[nodiscard]] TCandidateLists candidateChords(const TChordList& catalogue, int threshold, const TKey& key);
// The same choice, pointing into the catalogue.
struct TCandidatePointers {
    std::vector<const TChord*> main;
    std::vector<const TChord*> tonic;
};
[[nodiscard]] TCandidatePointers candidateChordPointers(const TChordList& catalogue, int threshold, const TKey& key);
