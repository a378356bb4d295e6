#pragma once
#include <cstdint>

// Views that follow playback. Called from the timer thread with the motive player's lock held (and from the caller's
// thread during stop); an implementation that touches the user interface must hand the work over to its thread.
class TMotivePlayerListener {
public:
    virtual ~TMotivePlayerListener() = default;
    virtual void noteStarted(int motiveNumber, int noteIndex) = 0;
    virtual void noteEnded(int motiveNumber, int noteIndex) = 0;
    virtual void motiveStarted() = 0;
    virtual void motiveEnded() = 0;
};

// Told when playback has come to an end, by running out or by stop. Called without the player's lock, from the
// thread that stopped playback (the timer thread when it ran out).
class TMotivePlayerStopListener {
public:
    virtual ~TMotivePlayerStopListener() = default;
    virtual void stopped() = 0;
};

// One scheduled MIDI event of a play list.
struct TPlayUnit {
    std::int32_t note = 0;
    std::int32_t time = 0;  // ticks from the start of the play list
    std::int32_t channel = 0;
    std::int32_t velocity = 0;
    std::uint8_t on = 0;  // 1 note-on, 0 note-off
    std::int32_t noteIndex = -1;  // the motive note the event belongs to; -1 for chord and click events
    std::int32_t motiveNumber = -1;
    std::uint8_t firstOfMotive = 0;
    std::uint8_t lastOfMotive = 0;
    TMotivePlayerListener* listener = nullptr;

    // The same event: note, channel, velocity and on/off agree.
    [[nodiscard]] bool sameEvent(const TPlayUnit& other) const
    {
        return note == other.note && channel == other.channel && velocity == other.velocity && on == other.on;
    }
};

// Play order, applied with a stable sort so that events of equal rank keep the order they were made in:
//   1. earlier time first;
//   2. at equal times every note-off before any note-on, so that a key released and struck again on the same tick
//      sounds again instead of being cut off at once.
// Nothing else is compared: this is a strict weak ordering whose classes are (time, on).
struct TPlayOrder {
    [[nodiscard]] bool operator()(const TPlayUnit& a, const TPlayUnit& b) const
    {
        if (a.time != b.time)
            return a.time < b.time;
        return a.on < b.on;
    }
};
