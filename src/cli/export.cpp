#include "formats/atomicfile.h"
#include "commands.h"
#include "playback/midifile.h"

namespace {

constexpr std::string_view USAGE =
    "Usage: melvane-cli export IN.ptt -o OUT.mid\n"
    "\n"
    "Writes the period as a Standard MIDI File (format 1): a conductor track with the metre, key and tempo, then the\n"
    "melody, the upper chord voices and the bass. An existing OUT.mid is replaced only when the new file is whole.\n"
    "  -o OUT.mid   the file to write\n";

int runExport(const TOptions& options)
{
    const auto output = requiredOutput(options, "export");
    const TPeriodData period = readDocumentArgument(options.arguments().front());
    const TBytes bytes = midiFileBytes(period);
    writeFileAtomically(output, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return 0;
}

const TCommandRegistration registration({
    .name = "export",
    .summary = "write the period as a Standard MIDI File",
    .usage = USAGE,
    .options = {{"-o", true}},
    .minArguments = 1,
    .maxArguments = 1,
    .run = runExport,
});

}  // namespace
