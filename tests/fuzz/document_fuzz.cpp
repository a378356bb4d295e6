// Feeds arbitrary bytes to the document reader. A document either reads or is refused with TDocumentError; a
// refusal leaves the period as it was, what reads can be exported as a MIDI file, and written, read back and written
// again to the same text. The reader takes a document in the plain form the program writes from its text, any other
// through the XML parser: both ways read a document alike.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "formats/document.h"
#include "playback/midifile.h"
#include "../support/readoutcome.h"

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const std::string parsed = support::throughTheParser(std::string(text)); !parsed.empty())
        check(support::readOutcome(std::string(text)) == support::readOutcome(parsed));
    TPeriodData period;
    period.setFileName("before.ptt");
    const std::string before = periodDocument(period);
    try {
        readPeriod(text, period);
    } catch (const TDocumentError&) {
        check(periodDocument(period) == before);
        check(period.fileName() == "before.ptt");
        return 0;
    }

    // What the command line's show and export commands do with a document.
    std::string shown;
    for (const TMotive* motive : period.motivesInOrder())
        shown += motive->debugText();
    const TBytes midi = midiFileBytes(period);
    check(midi.size() >= 14);

    // The program's own layout of what was read must read back (an exception here escapes and is a finding) and
    // give the same text again.
    const std::string written = periodDocument(period);
    TPeriodData back;
    readPeriod(written, back);
    check(periodDocument(back) == written);
    return 0;
}
