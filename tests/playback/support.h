#pragma once
// Fixtures shared by the playback tests: motives built in code, a port that records what it is sent, and the
// outside checkers (midicsv, mido) for MIDI files.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "model/chords.h"
#include "model/key.h"
#include "model/measure.h"
#include "model/motives.h"
#include "playback/player.h"
#include "playback/playunit.h"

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

// A file in a fresh temporary folder, removed with the fixture.
class TTempDir {
public:
    TTempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "melvane-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TTempDir()
    {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    [[nodiscard]] std::filesystem::path file(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs a shell command; returns its standard output, and its exit status through `status`.
inline std::string run(const std::string& command, int* status = nullptr)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return out;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    const int rc = pclose(pipe);
    if (status != nullptr)
        *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

// Parses a MIDI file with midicsv and with mido, two readers that no one here wrote; returns midicsv's text.
// Fails the test when either refuses the file or mido sees another number of tracks or note events.
inline std::string checkWithOutsideReaders(const std::filesystem::path& path, int expectedTracks = 4)
{
    int status = 0;
    const std::string csv = run("midicsv '" + path.string() + "' 2>&1", &status);
    EXPECT_EQ(status, 0) << csv;
    EXPECT_NE(csv.find("End_of_file"), std::string::npos) << csv;
    const std::string script =
        "import mido, sys\n"
        "m = mido.MidiFile(sys.argv[1])\n"
        "notes = sum(1 for t in m.tracks for e in t if e.type in ('note_on', 'note_off'))\n"
        "print(m.type, len(m.tracks), m.ticks_per_beat, notes)\n";
    const std::string mido = run("/usr/bin/python3 -c \"" + script + "\" '" + path.string() + "' 2>&1", &status);
    EXPECT_EQ(status, 0) << mido;
    std::size_t csvNotes = 0;
    for (std::size_t at = 0; (at = csv.find("Note_", at)) != std::string::npos; ++at)
        ++csvNotes;
    EXPECT_EQ(mido, "1 " + std::to_string(expectedTracks) + " 120 " + std::to_string(csvNotes) + "\n");
    return csv;
}

}  // namespace support
