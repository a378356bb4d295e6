#pragma once
#include <array>
#include <cstdint>
#include <string>

// A key: a count of accidentals (-7 flats .. +7 sharps) and a mode. The pitch table maps the pitch indices 0..41
// (six diatonic octaves from a D) to MIDI note numbers; minor keys use harmonic minor.
class TKey {
public:
    static constexpr int PITCH_COUNT = 42;
    static constexpr int NO_PITCH = 42;  // what a search returns when there is no such pitch
    static constexpr int MIN_SIGN = -7;
    static constexpr int MAX_SIGN = 7;

    TKey() : TKey(0, false) {}
    TKey(int sign, bool minor);

    [[nodiscard]] int sign() const { return sign_; }
    [[nodiscard]] bool minor() const { return minor_ != 0; }
    [[nodiscard]] int firstDegree() const { return firstDegree_; }
    [[nodiscard]] const std::array<std::int32_t, PITCH_COUNT>& pitchTable() const { return pitchTable_; }
    // The MIDI note of a pitch index 0..41.
    [[nodiscard]] int midiNote(int pitch) const { return pitchTable_.at(static_cast<std::size_t>(pitch)); }

    // Scale degree 1..7 of a pitch index.
    [[nodiscard]] int degree(int pitch) const;
    // The raised seventh of harmonic minor.
    [[nodiscard]] bool isRaisedLeadingTone(int pitch) const { return minor() && degree(pitch) == 7; }
    // The accidental sign a note at this pitch carries in this key.
    [[nodiscard]] std::uint8_t signOf(int pitch) const;

    [[nodiscard]] std::string debugText() const;

    friend bool operator==(const TKey& a, const TKey& b) { return a.sign_ == b.sign_ && a.minor_ == b.minor_; }

private:
    std::int32_t sign_;
    std::uint8_t minor_;
    std::uint8_t firstDegree_ = 1;
    std::array<std::int32_t, PITCH_COUNT> pitchTable_{};
};
