#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "commonconsts.h"

class TKey;

// One note (or rest) of a motive. Times count from the start of the measure in which the motive begins.
class TNote {
public:
    static constexpr int NO_PITCH = -1;

    TNote() = default;
    TNote(int time, int pitch, int duration)
        : time_(time), pitch_(pitch), duration_(static_cast<DURATION>(duration)) {}

    [[nodiscard]] int time() const { return time_; }
    [[nodiscard]] int pitch() const { return pitch_; }
    [[nodiscard]] int duration() const { return duration_; }
    [[nodiscard]] bool chordingNote() const { return chordingNote_ != 0; }
    [[nodiscard]] std::uint8_t sign() const { return sign_; }
    [[nodiscard]] bool isRest() const { return duration_ < 0; }
    [[nodiscard]] bool hasPitch() const { return pitch_ != NO_PITCH; }
    // Absolute length in ticks, for rests too.
    [[nodiscard]] int length() const { return duration_ < 0 ? -duration_ : duration_; }
    [[nodiscard]] int endTime() const { return time_ + length(); }

    void setTime(int time) { time_ = time; }
    void setPitch(int pitch) { pitch_ = pitch; }
    void setDuration(int duration) { duration_ = static_cast<DURATION>(duration); }
    void setChordingNote(bool chording) { chordingNote_ = chording ? 1 : 0; }
    void setSign(std::uint8_t sign) { sign_ = sign; }

    [[nodiscard]] std::string debugText() const
    {
        return "Note: time:" + std::to_string(time_) + " pitch:" + std::to_string(pitch_) +
               " duration:" + std::to_string(duration_) + "\n";
    }

    // Equal in time, pitch, duration and sign; chording does not count.
    friend bool operator==(const TNote& a, const TNote& b)
    {
        return a.time_ == b.time_ && a.pitch_ == b.pitch_ && a.duration_ == b.duration_ && a.sign_ == b.sign_;
    }
    // Notes are ordered by time alone.
    friend bool operator<(const TNote& a, const TNote& b) { return a.time_ < b.time_; }

private:
    std::int32_t time_ = 0;
    std::int32_t pitch_ = NO_PITCH;
    DURATION duration_ = 30;
    std::uint8_t chordingNote_ = 1;
    std::uint8_t sign_ = SIGN_NONE;
};

using TNoteList = std::vector<TNote>;

// Gives every note the sign its pitch has in the key (the raised leading tone of minor is SHARP).
void applySigns(TNoteList& notes, const TKey& key);
