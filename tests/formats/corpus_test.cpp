// Replays the fuzzers' seed corpus through the readers in every build, so a fixed finding stays fixed. A file's
// name says what it must give: "ok-" reads, "bad-" is refused; any other file (a finding kept as it was found)
// only has to do one or the other without crashing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "formats/config.h"
#include "formats/document.h"
#include "../support/readoutcome.h"

namespace fs = std::filesystem;

namespace {

const fs::path CORPUS = fs::path(MELVANE_TEST_DATA) / "corpus";

std::string slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<fs::path> filesOf(const fs::path& folder)
{
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

bool startsWith(const fs::path& path, std::string_view prefix)
{
    return path.filename().string().rfind(prefix, 0) == 0;
}

TEST(CorpusTest, EveryDocumentReadsOrIsRefusedAndARefusalChangesNothing)
{
    const std::vector<fs::path> files = filesOf(CORPUS / "document");
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        TPeriodData period;
        period.buildNew(defaultPeriodOutline());
        period.setFileName("kept.ptt");
        const std::string before = periodDocument(period);
        bool read = false;
        try {
            readPeriod(slurp(file), period);
            read = true;
        } catch (const TDocumentError& error) {
            EXPECT_NE(std::string(error.what()), "");
            EXPECT_EQ(periodDocument(period), before);
        }
        EXPECT_EQ(period.fileName(), "kept.ptt");
        if (startsWith(file, "ok-")) {
            EXPECT_TRUE(read);
        } else if (startsWith(file, "bad-")) {
            EXPECT_FALSE(read);
        }
        if (read) {
            // What was read writes out in a layout that reads back to the same text.
            const std::string written = periodDocument(period);
            TPeriodData back;
            readPeriod(written, back);
            EXPECT_EQ(periodDocument(back), written);
        }
    }
}

TEST(CorpusTest, ThePlainFormReadsAsTheXmlParserReadsIt)
{
    // A document in the plain form the program writes is read from its text as it stands, any other through the
    // XML parser: both must read it alike.
    std::vector<std::string> texts = {
        "<PERIOD><TEMP VALUE=\"120\"/><KEY SIGN=\"2\" SIGN=\"-1\"/></PERIOD>",
        "<PERIOD ><TEMP VALUE=\"90\" /></PERIOD>\n\n",
        "<PERIOD><TEMP VALUE='90'/></PERIOD>",
        "<PERIOD><TEMP VALUE=\"9&#48;\"/></PERIOD>",
        "<PERIOD><TEMP VALUE=\"9\t0\"/></PERIOD>",
        "<PERIOD><TEMP VALUE=\" 90\"/></PERIOD>",
        "<PERIOD><TEMP VALUE=\"90>\"/></PERIOD>",
        "<PERIOD><TEMP VALUE = \"90\"/></PERIOD>",
        "<PERIOD><TEMP VALUE=\"90\"DURATION=\"1\"/></PERIOD>",
        "<PERIOD><TEMP VALUE=\"\xc3\xa9\x01\"/></PERIOD>",
        "<PERIOD><!-- a comment --><TEMP VALUE=\"90\"/></PERIOD>",
        "<PERIOD>text<TEMP VALUE=\"90\"/></PERIOD>",
        "<PERIOD><TEMP VALUE=\"90\"></TEMP ></PERIOD>",
        "<PERIOD><TEMP VALUE=\"90\"></TEMPO></PERIOD>",
        "<PERIOD><TEMP VALUE=\"90\"></PERIOD>",
        "<PERIOD><TEMP-2 VALUE=\"90\"/><tEMP1 VALUE=\"9\"/></PERIOD>",
        "<PERIOD/><PERIOD/>",
        "<PERIOD></PERIOD>trailing",
        "  <PERIOD>  </PERIOD>  ",
        "<PERIOD>",
        "<PERIOD",
        "",
        "<SENTENCE><PHRASE SUFFIX=\"B1\"><MOTIVE><NOTES><NOTE TIME=\"0\" PITCH=\"5\" DURATION=\"QUARTER\"/></NOTES>"
        "</MOTIVE></PHRASE></SENTENCE>",
        std::string(300, '<'),
    };
    for (const fs::path& file : filesOf(CORPUS / "document"))
        texts.push_back(slurp(file));
    for (const fs::path& file : filesOf(MELVANE_EXAMPLES))
        if (file.extension() == ".ptt")
            texts.push_back(slurp(file));
    for (const std::string& text : texts) {
        if (const std::string parsed = support::throughTheParser(text); !parsed.empty()) {
            EXPECT_EQ(support::readOutcome(text), support::readOutcome(parsed)) << text.substr(0, 200);
        }
    }
}

TEST(CorpusTest, EveryConfigurationGivesADeviceOrMinusOne)
{
    const std::vector<fs::path> files = filesOf(CORPUS / "config");
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const int device = readConfiguration(file);
        EXPECT_GE(device, -1);
        if (startsWith(file, "ok-")) {
            EXPECT_GE(device, 0);
        } else if (startsWith(file, "bad-")) {
            EXPECT_EQ(device, -1);
        }
    }
}

}  // namespace
