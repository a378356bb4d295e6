#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

#include "model/commonconsts.h"
#include "model/notes.h"

// The vocabulary of rhythm and pitch schemes.

// A row of durations in ticks; negative values are rests.
using dur_vector = std::vector<DURATION>;

// Melody range: every pitch the scheme engine produces must lie in it (never clamped).
inline constexpr int MELODY_LOW = 13;
inline constexpr int MELODY_HIGH = 34;
// Where a melody starts when nothing else fixes it.
inline constexpr int DEFAULT_START_PITCH = 21;
[[nodiscard]] constexpr bool inMelodyRange(int pitch) { return pitch >= MELODY_LOW && pitch <= MELODY_HIGH; }

// The figure that leads from one chord tone to the next. Directions are chosen by the generator.
enum TURN_ROUND : std::uint8_t {
    TURN_LONE_NOTE = 0,  // analysis only, never generated
    TURN_REPEAT = 1,
    TURN_NEXT_CHORD_TONE = 2,
    TURN_SECOND_CHORD_TONE = 3,
    TURN_THIRD_CHORD_TONE = 4,
    TURN_NEIGHBOUR = 5,
    TURN_PASSING = 6,
    TURN_CHANGING = 7,
    TURN_LEAP_TO_NONCHORD = 8,
    TURN_STEP_THEN_LEAP = 9,
};
inline constexpr int TURN_COUNT = 10;  // including TURN_LONE_NOTE

using turn_vector = std::vector<TURN_ROUND>;

// The fixed groups, each in the order the generators draw from.
inline constexpr std::array<TURN_ROUND, 9> ALL_TURNS = {
    TURN_REPEAT, TURN_NEXT_CHORD_TONE, TURN_SECOND_CHORD_TONE, TURN_THIRD_CHORD_TONE, TURN_NEIGHBOUR,
    TURN_PASSING, TURN_CHANGING, TURN_LEAP_TO_NONCHORD, TURN_STEP_THEN_LEAP};
inline constexpr std::array<TURN_ROUND, 4> CHORD_TURNS = {
    TURN_REPEAT, TURN_NEXT_CHORD_TONE, TURN_SECOND_CHORD_TONE, TURN_THIRD_CHORD_TONE};
inline constexpr std::array<TURN_ROUND, 5> NONCHORD_TURNS = {
    TURN_NEIGHBOUR, TURN_PASSING, TURN_CHANGING, TURN_LEAP_TO_NONCHORD, TURN_STEP_THEN_LEAP};
inline constexpr std::array<TURN_ROUND, 5> SMALL_TURNS = {
    TURN_REPEAT, TURN_NEXT_CHORD_TONE, TURN_PASSING, TURN_NEIGHBOUR, TURN_CHANGING};
inline constexpr std::array<TURN_ROUND, 4> LARGE_TURNS = {
    TURN_SECOND_CHORD_TONE, TURN_THIRD_CHORD_TONE, TURN_LEAP_TO_NONCHORD, TURN_STEP_THEN_LEAP};

template <std::size_t N>
[[nodiscard]] constexpr bool turnIn(const std::array<TURN_ROUND, N>& group, int turn)
{
    return std::find(group.begin(), group.end(), turn) != group.end();
}
[[nodiscard]] constexpr bool isChordTurn(int turn) { return turnIn(CHORD_TURNS, turn); }
[[nodiscard]] constexpr bool isNonChordTurn(int turn) { return turnIn(NONCHORD_TURNS, turn); }
[[nodiscard]] constexpr bool isSmallTurn(int turn) { return turnIn(SMALL_TURNS, turn); }
[[nodiscard]] constexpr bool isLargeTurn(int turn) { return turnIn(LARGE_TURNS, turn); }

// One analysed turn of a motive.
struct TTurnRoundWithDir {
    TURN_ROUND turn = TURN_REPEAT;
    bool up = true;
    std::int32_t noteCount = 0;  // notes of the analysed group; 0 where the turn came from a single interval
    bool endsOnChordTone = true;  // chordingNote of the group's last note

    friend bool operator==(const TTurnRoundWithDir&, const TTurnRoundWithDir&) = default;
};
using turn_dir_vector = std::vector<TTurnRoundWithDir>;

// A beacon: a target pitch at a time. Beacons compare by time only.
struct TLight {
    std::int32_t time = 0;
    std::int32_t pitch = 0;

    friend bool operator==(const TLight& a, const TLight& b) { return a.time == b.time; }
    friend bool operator<(const TLight& a, const TLight& b) { return a.time < b.time; }
};
using light_vector = std::vector<TLight>;  // kept sorted by time

// The first beacon whose time is not earlier than `time`; null when there is none.
[[nodiscard]] inline const TLight* lightAt(const light_vector& lights, int time)
{
    const auto it = std::lower_bound(lights.begin(), lights.end(), TLight{time, 0});
    return it == lights.end() ? nullptr : &*it;
}

// One candidate for the next note in note-by-note editing.
class TScVariant {
public:
    TScVariant() = default;
    explicit TScVariant(int pitch) : pitch(pitch) {}
    TScVariant(const TScVariant&) = default;
    TScVariant& operator=(const TScVariant&) = default;
    virtual ~TScVariant() = default;

    std::int32_t pitch = 0;
    bool leadingTone = false;  // minor key and the pitch on the seventh degree
    dur_vector durations;  // what the rhythm scheme offers for this note
    bool chordTone = false;
    std::int32_t turnIndex = -1;  // position in the pitch scheme of the turn that produced it
    std::int32_t durationIndex = -1;  // position in the rhythm scheme of the offered duration
};

// Variants are keyed by pitch: a pitch is offered once, the first variant inserted for it is kept.
struct TScVariantHash {
    std::size_t operator()(const TScVariant& v) const { return std::hash<std::int32_t>{}(v.pitch); }
};
struct TScVariantEqual {
    bool operator()(const TScVariant& a, const TScVariant& b) const { return a.pitch == b.pitch; }
};
using variant_set = std::unordered_set<TScVariant, TScVariantHash, TScVariantEqual>;

// The previous notes handed to a variant collector (most recent first) or the notes of one measure part handed to
// a turn builder.
using TTurnVector = std::vector<TNote>;

// One measure part of a motive: [start, end) in ticks.
struct TMeasurePart {
    int start = 0;
    int end = 0;
    friend bool operator==(const TMeasurePart&, const TMeasurePart&) = default;
};

// The measure parts of a motive of one measure with this zatakt: one part without anacrusis, the part before the
// bar line and the part after it with one. An unusable metre gives no parts.
[[nodiscard]] std::vector<TMeasurePart> measureParts(int zatakt, int measureLength);
