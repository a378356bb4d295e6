/*
 * Implements the develop command. It derives variants of one motive by a named way of development.
 * It then appends a new sentence to the end of the period: one phrase holding the source followed
 * by each variant slot. The period's earlier sentences are left as they are, and the result is
 * saved to -o.
 */
#include <string>

#include "formats/document.h"
#include "commands.h"
#include "scheme/development.h"
#include "scheme/scheme.h"

namespace {

constexpr std::string_view USAGE =
    "Usage: melvane-cli develop IN.ptt --motive K --way KEY [--seed N] -o OUT.ptt\n"
    "\n"
    "Develops motive K of IN.ptt (reading order, from 0) by one way and writes the period with one more sentence:\n"
    "one phrase of four motives, the source and the three variants in slot order (an empty slot is an empty motive).\n"
    "A relative way lays its variants over the chords the panel gives its slots.\n"
    "  --motive K    the source motive\n"
    "  --way KEY     \"sequence up\", \"sequence down\", \"repeat\", \"variation\", \"rhythm\", \"piece\", \"other\",\n"
    "                or one of these with \"rel. \" before it (\"rel. sequence up\", ...)\n"
    "  -o OUT.ptt    the document to write\n";

int runDevelop(const TOptions& options)
{
    // The way is checked before anything else, so an unknown key is a wrong call (status 2)
    // without reading the file.
    const auto key = options.value("--way");
    if (!key)
        throw TUsageError("develop needs --way KEY");
    const auto way = wayOfKey(*key);
    if (!way)
        throw TUsageError("--way: \"" + *key + "\" is no way of development");
    // Only the option's presence is checked here; its range needs the motive count, which is known
    // after reading.
    if (!options.has("--motive"))
        throw TUsageError("develop needs --motive K");
    const auto output = requiredOutput(options, "develop");
    TPeriodData period = readDocumentArgument(options.arguments().front());
    const auto motives = period.motivesInOrder();
    // A document without motives is reported as a wrong call, since no K could name one.
    if (motives.empty())
        throw TUsageError("--motive: the document has no motives");
    // K is bounded to 0..count - 1; for example, 4 motives allow 0..3.
    const int k = *options.intValue("--motive", 0, static_cast<int>(motives.size()) - 1);
    // The source is a copy, so it does not depend on the period, which appendSentence changes
    // below.
    const TMotive source = *motives[static_cast<std::size_t>(k)];

    TScheme scheme;
    scheme.setZatakt(period.zatakt());
    const TVariantSlots slots = developMotive(*way, scheme, source);

    TPhraseData phrase;
    phrase.appendMotive(source);
    // The phrase holds the source first, then each slot in order, so three slots make a phrase of
    // four motives.
    for (const TMotive& slot : slots)
        phrase.appendMotive(slot);
    TSentenceData sentence;
    sentence.appendPhrase(phrase);
    period.appendSentence(sentence);
    savePeriod(output, period);
    return 0;
}

const TCommandRegistration registration({
    .name = "develop",
    .summary = "derive three variants of a motive by one way of development",
    .usage = USAGE,
    .options = {{"--motive", true}, {"--way", true}, {"-o", true}},
    .minArguments = 1,
    .maxArguments = 1,
    .run = runDevelop,
});

}  // namespace
