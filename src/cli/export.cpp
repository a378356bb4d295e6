/*
 * Implements the export command. It takes the format from the extension of the -o file, reads the
 * document, and writes it with exportPeriod.
 */
#include "formats/musicxml.h"
#include "commands.h"
#include "options.h"

namespace {

constexpr std::string_view USAGE =
    "Usage: melvane-cli export IN.ptt -o OUT\n"
    "\n"
    "Writes the period in the format the extension of OUT names:\n"
    "  .mid, .midi        a Standard MIDI File (format 1): a conductor track with the metre, key and tempo, then\n"
    "                     the melody, the upper chord voices and the bass\n"
    "  .musicxml, .xml    a MusicXML 4.0 score: the melody on a treble staff, the chords on a grand staff\n"
    "An existing OUT is replaced only when the new file is whole.\n"
    "  -o OUT   the file to write\n";

int runExport(const TOptions& options)
{
    const auto output = requiredOutput(options, "export");
    // The format is checked before the input is read, so a file with an unknown extension is a
    // usage error (status 2) and nothing is read.
    const auto format = exportFormatOf(output);
    if (!format)
        throw TUsageError("cannot tell the format of '" + output.string() +
                          "': give a file ending in .mid, .midi, .musicxml or .xml");
    const TPeriodData period = readDocumentArgument(options.arguments().front());
    exportPeriod(period, output, *format);
    return 0;
}

const TCommandRegistration registration({
    .name = "export",
    .summary = "write the period as a Standard MIDI File or a MusicXML score",
    .usage = USAGE,
    .options = {{"-o", true}},
    .minArguments = 1,
    .maxArguments = 1,
    .run = runExport,
});

}  // namespace
