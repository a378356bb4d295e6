#pragma once
// What reading a document gives, for comparing two ways of reading the same one.
#include <string>
#include <string_view>

#include "formats/document.h"

namespace support {

// The period in the program's layout, or the reason for the refusal. A malformed document and a NUL byte are
// placed by line and column, which text in front shifts: they give their kind only.
inline std::string readOutcome(const std::string& text)
{
    TPeriodData period;
    try {
        readPeriod(text, period);
        return "read " + periodDocument(period);
    } catch (const TDocumentError& error) {
        const std::string message = error.what();
        for (const char* placed : {"not a well-formed", "a NUL byte"})
            if (message.rfind(placed, 0) == 0)
                return placed;
        return "refused " + message;
    }
}

// The same document sent through the XML parser: a comment in front takes it out of the plain form that the reader
// takes from the text as it stands. Empty for a text whose first bytes the parser reads for its encoding (a byte
// order mark, a declaration): only a text that starts with a tag or a blank means the same behind a comment.
inline std::string throughTheParser(const std::string& text)
{
    if (text.empty() || std::string_view(" \t\n\r<").find(text[0]) == std::string_view::npos || text.rfind("<?", 0) == 0)
        return {};
    return "<!---->" + text;
}

}  // namespace support
