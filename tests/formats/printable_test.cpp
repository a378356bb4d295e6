// Text from outside as messages show it: control characters escaped, the rest as it was.
#include <gtest/gtest.h>

#include "formats/printable.h"

TEST(PrintableTest, ControlCharactersAndBrokenUtf8AreEscapedAndNothingElse)
{
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain/path name.ptt", "plain/path name.ptt"},
        {"a\x1b[2Jb\x07", "a\\x1b[2Jb\\x07"},  // a terminal would clear the screen and ring
        {"line\nbreak\ttab\rreturn", "line\\x0abreak\\x09tab\\x0dreturn"},
        {"del\x7f", "del\\x7f"},
        {"\xc2\x9b" "31m", "\\xc2\\x9b31m"},  // C1 control: CSI in UTF-8
        {"\x9b" "31m", "\\x9b31m"},           // CSI as a raw byte
        {"\xc3\xa9t\xc3\xa9 \xe2\x99\xaa \xf0\x9f\x8e\xb5", "\xc3\xa9t\xc3\xa9 \xe2\x99\xaa \xf0\x9f\x8e\xb5"},
        {"\xc3", "\\xc3"},                    // cut short
        {"\xc0\xaf", "\\xc0\\xaf"},           // overlong
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
        {"back\\slash", "back\\slash"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(printable(c.text), c.shown) << c.shown;
        EXPECT_EQ(printable(c.shown), c.shown) << "escaping twice changes nothing";
    }
}
