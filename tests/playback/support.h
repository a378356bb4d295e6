#pragma once
// Fixtures shared by the playback tests: motives built in code and a port that records what it is sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "model/chords.h"
#include "model/key.h"
#include "model/measure.h"
#include "model/motives.h"
#include "playback/player.h"
#include "playback/playunit.h"
#include "filecheck.h"

namespace support {

struct TVoices {
    int soprano, alto, tenor, bass;
};

inline TChord chordAt(int time, TVoices v)
{
    TChord chord = TChord::tonicThreeChord();
    chord.setTime(time);
    chord.setVoicing(v.soprano, v.alto, v.tenor, v.bass);
    return chord;
}

// A motive in C major (pitch index p sounds pitchTable[p]).
inline TMotive motive(int zatakt, std::vector<TChord> chords, std::vector<TNote> notes,
                      TMeasure measure = TMeasure(2, 120), TKey key = TKey(0, false))
{
    TMotive m(key, measure, zatakt);
    m.setChords(chords);
    m.setNotes(notes);
    return m;
}

// One event as text: "time on|off channel note velocity".
inline std::string text(const TPlayUnit& u)
{
    std::ostringstream out;
    out << u.time << (u.on ? " on " : " off ") << u.channel << ' ' << u.note << ' ' << u.velocity;
    return out.str();
}

inline std::vector<std::string> texts(const std::vector<TPlayUnit>& units, int channel = -1)
{
    std::vector<std::string> out;
    for (const TPlayUnit& u : units)
        if (channel == -1 || u.channel == channel)
            out.push_back(text(u));
    return out;
}

// One short message with the time it arrived.
struct TMessage {
    std::array<std::uint8_t, 3> raw{};
    std::size_t size = 0;
    std::chrono::steady_clock::time_point at;

    [[nodiscard]] std::vector<std::uint8_t> bytes() const { return {raw.begin(), raw.begin() + size}; }
    [[nodiscard]] bool noteOn() const { return size == 3 && (raw[0] & 0xF0) == 0x90; }
    [[nodiscard]] bool noteOff() const { return size == 3 && (raw[0] & 0xF0) == 0x80; }
};

// What a recording port was sent; outlives the port, which the player owns.
struct TRecord {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<TMessage> messages;

    TRecord() { messages.reserve(100000); }  // the timer thread must not be the one to allocate

    std::vector<TMessage> snapshot()
    {
        std::lock_guard lock(mutex);
        return messages;
    }
    std::size_t size()
    {
        std::lock_guard lock(mutex);
        return messages.size();
    }
    // Waits until `done` holds for the messages so far.
    bool waitFor(const std::function<bool(const std::vector<TMessage>&)>& done,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, timeout, [&] { return done(messages); });
    }
};

class TRecordingPort : public TMidiPort {
public:
    explicit TRecordingPort(TRecord& record) : record_(record) {}
    void send(const std::uint8_t* bytes, std::size_t size) noexcept override
    {
        const auto now = std::chrono::steady_clock::now();
        std::lock_guard lock(record_.mutex);
        if (record_.messages.size() < record_.messages.capacity()) {
            TMessage& m = record_.messages.emplace_back();
            m.at = now;
            m.size = std::min<std::size_t>(size, 3);
            std::copy(bytes, bytes + m.size, m.raw.begin());
        }
        record_.changed.notify_all();
    }

private:
    TRecord& record_;
};

// The message a play unit makes on the port.
inline std::vector<std::uint8_t> bytesOf(const TPlayUnit& u)
{
    return {static_cast<std::uint8_t>((u.on ? 0x90 : 0x80) | u.channel), static_cast<std::uint8_t>(u.note),
            static_cast<std::uint8_t>(u.velocity)};
}

}  // namespace support
