/*
 * Implements the "render" command: it checks the options, reads the document given as the single
 * argument, renders it to WAV bytes and writes them atomically to the -o path. An existing output
 * file is therefore replaced only after rendering has succeeded.
 */
#include <filesystem>

#include "formats/atomicfile.h"
#include "commands.h"
#include "playback/render.h"

namespace {

constexpr std::string_view USAGE =
    "Usage: melvane-cli render IN.ptt -o OUT.wav [--no-click] [--soundfont PATH]\n"
    "\n"
    "Plays the period into the built-in synthesizer offline, at the tempo live playback has, and writes a 16-bit\n"
    "stereo WAV file (44100 Hz).\n"
    "  -o OUT.wav        the file to write\n"
    "  --no-click        leave out the click track\n"
    "  --soundfont PATH  a General MIDI soundfont (default: FluidR3_GM, else TimGM6mb)\n";

int runRender(const TOptions& options)
{
    const auto output = requiredOutput(options, "render");
    TRenderOptions render;
    render.clicks = !options.has("--no-click");
    // A given soundfont is checked before the document is read, so a bad path fails with its own
    // message. An empty value, as from "--soundfont=", is a usage error rather than a file error.
    if (const auto soundfont = options.value("--soundfont")) {
        if (soundfont->empty())
            throw TUsageError("--soundfont needs a path");
        if (!std::filesystem::is_regular_file(*soundfont))
            throw TFileError("cannot read the soundfont " + *soundfont);
        render.soundfont = *soundfont;
    }
    const TPeriodData period = readDocumentArgument(options.arguments().front());
    const TBytes wav = renderPeriodWav(period, render);
    // The byte buffer is viewed as characters in place for the atomic write.
    writeFileAtomically(output, std::string_view(reinterpret_cast<const char*>(wav.data()), wav.size()));
    return 0;
}

const TCommandRegistration registration({
    .name = "render",
    .summary = "render the period to a WAV file with the built-in synthesizer",
    .usage = USAGE,
    .options = {{"-o", true}, {"--no-click", false}, {"--soundfont", true}},
    .minArguments = 1,
    .maxArguments = 1,
    .run = runRender,
    .sound = true,
});

}  // namespace
