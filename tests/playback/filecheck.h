#pragma once
// Temporary files, shell commands, and the outside readers (midicsv, mido) that check every MIDI file we write.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace support {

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
