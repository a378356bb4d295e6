// melvane-cli on every document of the fuzzers' seed corpus: a hostile document ("bad-") gives a clear error naming
// the file and exit status 1, a good one ("ok-") prints and exits with 0; never a crash.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string quoted(const std::string& word)
{
    std::string q = "'";
    for (char c : word)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

class HostileDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "melvane-hostile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The exit status of `melvane-cli show path`, -1 when it did not exit (a signal); its output in out_ and err_.
    int show(const fs::path& path)
    {
        const std::string command = quoted(MELVANE_CLI) + " show " + quoted(path.string()) + " >" +
                                    quoted((dir_ / "out").string()) + " 2>" + quoted((dir_ / "err").string());
        const int raw = std::system(command.c_str());
        out_ = slurp(dir_ / "out");
        err_ = slurp(dir_ / "err");
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    fs::path dir_;
    std::string out_;
    std::string err_;
};

TEST_F(HostileDocumentTest, ShowRefusesEveryHostileDocumentWithAClearError)
{
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(MELVANE_TEST_DATA) / "corpus" / "document"))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    int hostile = 0;
    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        SCOPED_TRACE(name);
        const int status = show(file);
        if (name.rfind("bad-", 0) == 0) {
            ++hostile;
            EXPECT_EQ(status, 1);
            EXPECT_EQ(out_, "");
            // The path, then what is wrong with it.
            EXPECT_NE(err_.find(file.string() + ": "), std::string::npos) << err_;
            EXPECT_GT(err_.size(), file.string().size() + 10) << err_;
        } else {
            EXPECT_EQ(status, 0) << err_;
            EXPECT_EQ(err_, "");
        }
    }
    EXPECT_GT(hostile, 0);
}

}  // namespace
