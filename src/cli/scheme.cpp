/*
 * Implements the "scheme" command: it builds both schemes from the options and sets the document's
 * zatakt on them. It can set one motive of the document as the contrast motive, then runs the
 * command IDs that follow the document, in the order given. All commands act on the one scheme, so
 * each sees what the earlier ones changed. Each result is printed on its own line, followed by the
 * final rhythm and pitch schemes.
 */
#include "commands.h"
#include "scheme/scheme.h"
#include "scheme/schemegenerator.h"
#include "schemecommands.h"
#include "schemeoptions.h"

namespace {

constexpr std::string_view USAGE =
    "Usage: melvane-cli scheme IN.ptt [--contrast K] [--rhythm D1,D2,...] [--rhythm-in-order]\n"
    "                   [--pitch T1,T2,...] [--pitch-in-order] [--seed N] ID...\n"
    "\n"
    "Runs scheme commands (IDs 0..39: 0..19 on the rhythm scheme, 20..39 on the pitch scheme) in order, each in the\n"
    "mode its scheme has when it runs, over the metre and zatakt of the period of IN.ptt. Prints one line per\n"
    "command, \"ID RESULT\" (the category a contrast command generated, else -1), then the two schemes.\n"
    "  --contrast K          motive K of IN.ptt (reading order, from 0) is the motive for contrast of both schemes;\n"
    "                        without it the contrast commands analyse the current schemes\n"
    "  --rhythm D1,D2,...    start from this rhythm scheme (ticks, negative = rest) instead of the default\n"
    "  --rhythm-in-order     the rhythm scheme starts in order (else free)\n"
    "  --pitch T1,T2,...     start from this pitch scheme (turn codes 1..9) instead of the default\n"
    "  --pitch-in-order      the pitch scheme starts in order (else free)\n";

// Prints the name, the mode, then the values comma-separated after one space: durations 120,-60 in
// order give "rhythm in-order 120,-60". An empty row prints only name and mode. The cast makes
// enum or character-typed entries print as numbers.
template <typename Row>
std::string rowText(std::string_view name, bool inOrder, const Row& row)
{
    std::string out(name);
    out += inOrder ? " in-order" : " free";
    for (std::size_t i = 0; i < row.size(); ++i) {
        out += i == 0 ? ' ' : ',';
        out += std::to_string(static_cast<int>(row[i]));
    }
    out += '\n';
    return out;
}

int runScheme(const TOptions& options)
{
    const std::vector<std::string>& arguments = options.arguments();
    std::vector<int> ids;
    // The first argument is the document and the rest are IDs; all IDs are checked before the
    // document is read.
    for (std::size_t i = 1; i < arguments.size(); ++i)
        ids.push_back(parseIntArgument(arguments[i], "scheme command ID", 0, TSchemeGenerator::COMMAND_COUNT - 1));
    const TPeriodData period = readDocumentArgument(arguments.front());

    TScheme scheme;
    applySchemeOptions(options, scheme);
    scheme.setZatakt(period.zatakt());
    if (options.has("--contrast")) {
        const auto motives = period.motivesInOrder();
        // Caught first, because with no motives the bound below would be -1.
        if (motives.empty())
            throw TUsageError("--contrast: the document has no motives");
        // The bound follows the document, so a document of 8 motives allows 0..7. The same motive
        // serves for both the rhythm and the pitch scheme.
        const int k = *options.intValue("--contrast", 0, static_cast<int>(motives.size()) - 1);
        scheme.setRhythmContrastMotive(*motives[static_cast<std::size_t>(k)]);
        scheme.setPitchContrastMotive(*motives[static_cast<std::size_t>(k)]);
    }

    std::string text;
    for (int id : ids)
        text += std::to_string(id) + ' ' + std::to_string(runSchemeCommand(id, scheme, period.measure())) + '\n';
    text += rowText("rhythm", scheme.rhythmInOrder(), scheme.durations());
    text += rowText("pitch", scheme.pitchInOrder(), scheme.turns());
    printOut(text);
    return 0;
}

// A maximum of 1 << 20 arguments lets any practical number of IDs follow the document.
const TCommandRegistration registration({
    .name = "scheme",
    .summary = "run scheme commands (generators by category, contrast, clear, default, invert, mix)",
    .usage = USAGE,
    .options = {{"--contrast", true}, {"--rhythm", true}, {"--rhythm-in-order", false}, {"--pitch", true},
                {"--pitch-in-order", false}},
    .minArguments = 1,
    .maxArguments = 1 << 20,
    .run = runScheme,
});

}  // namespace
