// export: the extension of the output names the format.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/testsupport.h"

namespace fs = std::filesystem;

namespace {

using namespace testsupport;

class ExportCliTest : public TCliTest {};

const fs::path EXAMPLES = MELVANE_EXAMPLES;

// Both MIDI names, one of them in upper case, must give the reference file byte for byte. The
// MusicXML names are checked only for the version 4.0 score-partwise root element.
TEST_F(ExportCliTest, TheExtensionChoosesMidiOrMusicXml)
{
    const std::string in = (EXAMPLES / "composed-default.ptt").string();
    for (const std::string name : {"out.mid", "out.MIDI"}) {
        ASSERT_EQ(run({"export", in, "-o", file(name).string()}).status, 0) << name;
        EXPECT_EQ(slurp(file(name)), slurp(EXAMPLES / "composed-default.mid")) << name;
    }
    for (const std::string name : {"out.musicxml", "out.xml"}) {
        const auto r = run({"export", in, "-o", file(name).string()});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(slurp(file(name)).find("<score-partwise version=\"4.0\">"), std::string::npos) << name;
    }
}

TEST_F(ExportCliTest, AnUnknownExtensionIsAWrongCallAndWritesNothing)
{
    const std::string in = (EXAMPLES / "composed-default.ptt").string();
    // "out.mxl" is refused like a plain text name, so that extension does not select MusicXML.
    // Each refusal must list the four accepted extensions.
    for (const std::string name : {"out.txt", "out", "out.mxl"}) {
        const auto r = run({"export", in, "-o", file(name).string()});
        // Status 2 marks a wrong call, not a failed read or write.
        EXPECT_EQ(r.status, 2) << name;
        EXPECT_NE(r.err.find(".mid, .midi, .musicxml or .xml"), std::string::npos) << r.err;
        // The refusal comes before any output file is created.
        EXPECT_FALSE(fs::exists(file(name))) << name;
    }
}

}  // namespace
