#pragma once
#include <cstdint>
#include <string>

#include "commonconsts.h"

// The metre: beatsPerMeasure beats of beatValue ticks.
class TMeasure {
public:
    TMeasure() = default;
    TMeasure(int beatsPerMeasure, int beatValue)
        : beatValue_(static_cast<DURATION>(beatValue)), beatsPerMeasure_(beatsPerMeasure) {}

    [[nodiscard]] int beatValue() const { return beatValue_; }
    [[nodiscard]] int beatsPerMeasure() const { return beatsPerMeasure_; }
    [[nodiscard]] int length() const { return beatsPerMeasure_ * beatValue_; }
    [[nodiscard]] bool isBarLine(int time) const { return length() != 0 && time % length() == 0; }
    // Width of one measure in the editors: 23 pixels per sixteenth and a margin of 19.
    [[nodiscard]] int drawWidth() const { return (beatValue_ / SIXTEENTH_TICKS) * beatsPerMeasure_ * 23 + 19; }

    [[nodiscard]] std::string debugText() const
    {
        return "Measure:" + std::to_string(beatsPerMeasure_) + "/" + std::to_string(beatValue_) + "\n";
    }

    friend bool operator==(const TMeasure&, const TMeasure&) = default;

private:
    DURATION beatValue_ = 120;
    std::int32_t beatsPerMeasure_ = 2;
};
