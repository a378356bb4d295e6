/*
 * Implements the compose command. It builds a scheme from the rhythm and pitch options and reads
 * the period. It then runs the requested scheme commands on the scheme, in order, against the
 * period's measure. Finally composePeriod fills every motive, and the result is saved to -o.
 */
#include "formats/document.h"
#include "commands.h"
#include "schemecommands.h"
#include "schemeoptions.h"
#include "scheme/periodcomposer.h"

namespace {

constexpr std::string_view USAGE =
    "Usage: melvane-cli compose IN.ptt -o OUT.ptt [--rhythm D1,D2,...] [--rhythm-in-order]\n"
    "                           [--pitch T1,T2,...] [--pitch-in-order] [--command ID]... [--seed N]\n"
    "\n"
    "Fills every motive of the document, in reading order: a motive whose harmony is incomplete is harmonised\n"
    "after the motive before it, then its notes are generated from the schemes.\n"
    "  --rhythm D,...     the rhythm scheme, durations in ticks (a quarter is 120; negative = rest)\n"
    "                     (default 30,60,90,120,150,180,210,240; \"\" for an empty scheme)\n"
    "  --rhythm-in-order  use the rhythm scheme in order instead of drawing from it freely\n"
    "  --pitch T,...      the pitch scheme, turns 1..9: 1 repeat, 2 next chord tone, 3 second chord tone,\n"
    "                     4 third chord tone, 5 neighbour, 6 passing, 7 changing, 8 leap to a non-chord tone,\n"
    "                     9 step then leap (default 1,2,3,4,5,6,7,8,9; \"\" for an empty scheme)\n"
    "  --pitch-in-order   use the pitch scheme in order instead of drawing from it freely\n"
    "  --command ID       run scheme command ID (0..39) before composing; repeatable, run in the order given\n"
    "  -o OUT.ptt         the document to write\n";

int runCompose(const TOptions& options)
{
    // The output and the scheme command ids are checked before the input is read, so these wrong
    // calls fail without reading the file.
    const std::filesystem::path output = requiredOutput(options, "compose");
    const std::vector<int> commands = schemeCommandIds(options);
    TScheme scheme;
    applySchemeOptions(options, scheme);
    TPeriodData period = readDocumentArgument(options.arguments().front());
    // The scheme takes the period's anacrusis before any scheme command runs or the period is
    // composed.
    scheme.setZatakt(period.zatakt());
    // Commands run in the order given; repeating an id runs it again.
    for (int id : commands)
        runSchemeCommand(id, scheme, period.measure());

    composePeriod(period, scheme);
    // The save happens only after every motive is composed, so an error while composing leaves OUT
    // unwritten by this run.
    savePeriod(output, period);
    return 0;
}

const TCommandRegistration registration({
    .name = "compose",
    .summary = "harmonise and generate every motive from rhythm and pitch schemes",
    .usage = USAGE,
    .options = {{"--rhythm", true}, {"--rhythm-in-order", false}, {"--pitch", true}, {"--pitch-in-order", false},
                {"--command", true}, {"-o", true}},
    .minArguments = 1,
    .maxArguments = 1,
    .run = runCompose,
});

}  // namespace
