/*
 * Implements the devices command. It prints each name from outputDeviceNames with its index, the
 * number that play --device takes. The command is marked sound so it runs where the sound module
 * is present.
 */
#include "commands.h"
#include "formats/printable.h"
#include "playback/player.h"

namespace {

constexpr std::string_view USAGE =
    "Usage: melvane-cli devices\n"
    "\n"
    "Lists the MIDI output devices, one line each: the device number and its name. Device 0 is the built-in\n"
    "synthesizer; then come the ALSA sequencer ports and the JACK MIDI ports. 'play --device N' plays to one.\n";

int runDevices(const TOptions&)
{
    const auto names = outputDeviceNames();
    // Device names are passed through printable before they reach the terminal.
    for (std::size_t i = 0; i < names.size(); ++i)
        printOut(std::to_string(i) + ' ' + printable(names[i]) + '\n');
    return 0;
}

const TCommandRegistration registration({
    .name = "devices",
    .summary = "list the MIDI output devices",
    .usage = USAGE,
    .options = {},
    .minArguments = 0,
    .maxArguments = 0,
    .run = runDevices,
    .sound = true,
});

}  // namespace
