#pragma once
// What many tests need: files read and written whole, a fresh temporary folder per test, and runs of the
// command-line program with its output captured.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

namespace fs = std::filesystem;

inline std::string slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void spit(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The names in a folder, sorted.
inline std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A document of `count` empty motives, two to a phrase, in one sentence: large periods are made, not kept.
inline std::string periodOfEmptyMotives(std::size_t count)
{
    std::string text = "<PERIOD><SENTENCE>";
    for (std::size_t i = 0; i < count; i += 2) {
        text += "<PHRASE>";
        for (std::size_t k = i; k < count && k < i + 2; ++k)
            text += "<MOTIVE><CHORDS></CHORDS><NOTES></NOTES></MOTIVE>";
        text += "</PHRASE>";
    }
    return text + "</SENTENCE></PERIOD>";
}

// A word quoted for the shell.
inline std::string quoted(const std::string& word)
{
    std::string q = "'";
    for (char c : word)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// A test with a temporary folder of its own, removed afterwards.
class TTempDirTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "melvane-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    [[nodiscard]] fs::path file(const std::string& name) const { return dir_ / name; }

    fs::path dir_;
};

#ifdef MELVANE_CLI
struct TCliRun {
    int status = -1;
    std::string out;
    std::string err;
};

// A test that runs melvane-cli; its standard output and error are kept in the test's folder.
class TCliTest : public TTempDirTest {
protected:
    [[nodiscard]] TCliRun run(const std::vector<std::string>& args) const
    {
        std::string command = quoted(MELVANE_CLI);
        for (const std::string& arg : args)
            command += " " + quoted(arg);
        command += " </dev/null >" + quoted(file("stdout").string()) + " 2>" + quoted(file("stderr").string());
        const int raw = std::system(command.c_str());
        TCliRun result;
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = slurp(file("stdout"));
        result.err = slurp(file("stderr"));
        return result;
    }
};
#endif

}  // namespace testsupport
