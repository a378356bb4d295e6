/*
 * Implements the "show" command: it reads the single document argument and collects every motive's
 * debug text in reading order. The collected text is printed with a single call.
 */
#include "commands.h"

namespace {

constexpr std::string_view USAGE =
    "Usage: melvane-cli show IN.ptt\n"
    "\n"
    "Prints the debug text of every motive of the document, in reading order (sentences, phrases, motives).\n";

int runShow(const TOptions& options)
{
    const TPeriodData period = readDocumentArgument(options.arguments().front());
    std::string text;
    for (const TMotive* motive : period.motivesInOrder())
        text += motive->debugText();
    printOut(text);
    return 0;
}

const TCommandRegistration registration({
    .name = "show",
    .summary = "print the debug text of every motive",
    .usage = USAGE,
    .options = {},
    .minArguments = 1,
    .maxArguments = 1,
    .run = runShow,
});

}  // namespace
