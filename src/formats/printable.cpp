/*
 * Makes a message-safe copy of outside text by walking it one position at a time. Each position
 * either starts a well-formed UTF-8 sequence that is no control character, which is copied as it
 * is, or its single byte is written as \xNN and the walk moves on by one byte.
 */
#include "formats/printable.h"

namespace {

void appendEscaped(std::string& out, unsigned char byte)
{
    constexpr char HEX[] = "0123456789abcdef";
    out += "\\x";
    // High nibble first, in lower case: 0x1B becomes \x1b.
    out += HEX[byte >> 4];
    out += HEX[byte & 0x0F];
}

// The length of the well-formed UTF-8 sequence at text[at] that is no control character, or 0.
std::size_t printableSequence(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // Printable ASCII is 0x20..0x7E, so C0 controls and DEL reach the else branch and return 0, as
    // do the bytes 0x80..0xC1.
    if (lead >= 0x20 && lead < 0x7F)
        return 1;
    std::size_t length = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;  // the range of the second byte, narrowed against overlong forms and surrogates
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        if (lead == 0xC2)
            low = 0xA0;  // U+0080..U+009F are the C1 controls
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // Here E0 needs A0 or more against overlong forms, and ED stops at 9F to exclude the
        // surrogates.
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // Here F0 needs 90 or more against overlong forms, and F4 stops at 8F to stay at or below
        // U+10FFFF.
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is rejected, so a final lone C3 becomes \xc3.
    if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF)
            return 0;
    return length;
}

}  // namespace

std::string printable(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        // After a rejected lead byte, the continuation bytes that follow it are not lead bytes
        // either, so each of them is escaped on its own.
        if (const std::size_t length = printableSequence(text, at)) {
            out.append(text.substr(at, length));
            at += length;
        } else {
            appendEscaped(out, static_cast<unsigned char>(text[at]));
            ++at;
        }
    }
    return out;
}

std::string printable(const std::filesystem::path& path) { return printable(std::string_view(path.native())); }
