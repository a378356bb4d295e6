/*
 * Implements the check command. It reads one document and prints a single summary line: sentence,
 * phrase and motive counts, key, metre, anacrusis and tempo. When -o is given, the same period is
 * written back with savePeriod.
 */
#include "formats/document.h"
#include "commands.h"

namespace {

constexpr std::string_view USAGE =
    "Usage: melvane-cli check IN.ptt [-o OUT.ptt]\n"
    "\n"
    "Reads the document and prints one line: sentences, phrases, motives, key, metre, zatakt and tempo.\n"
    "  -o OUT.ptt   also write the document back in the program's own layout\n";

std::string metreText(const TMeasure& measure)
{
    const int beatValue = measure.beatValue();
    // A fraction is printed only when the beat value divides WHOLE_REST_TICKS evenly. For example,
    // 3 beats of a value that divides it four times print as "3/4"; otherwise the beats and ticks
    // are spelled out.
    if (WHOLE_REST_TICKS % beatValue == 0)
        return std::to_string(measure.beatsPerMeasure()) + "/" + std::to_string(WHOLE_REST_TICKS / beatValue);
    return std::to_string(measure.beatsPerMeasure()) + " beats of " + std::to_string(beatValue) + " ticks";
}

int runCheck(const TOptions& options)
{
    const TPeriodData period = readDocumentArgument(options.arguments().front());
    // The phrase total is summed over the sentences, since the period gives counts only for
    // sentences and motives.
    int phrases = 0;
    for (const TSentenceData& sentence : period.sentences())
        phrases += sentence.phraseCount();
    printOut("sentences " + std::to_string(period.sentenceCount()) + ", phrases " + std::to_string(phrases) +
             ", motives " + std::to_string(period.motivesInOrder().size()) + ", key " +
             std::to_string(period.key().sign()) + (period.key().minor() ? " minor" : " major") + ", metre " +
             metreText(period.measure()) + ", zatakt " + std::to_string(period.zatakt()) + ", tempo " +
             std::to_string(period.temp()) + '\n');
    // The summary is printed before the write, so a failing save still leaves the line on standard
    // output, and the error becomes status 1 in the dispatcher.
    if (const auto output = options.value("-o"))
        savePeriod(*output, period);
    return 0;
}

const TCommandRegistration registration({
    .name = "check",
    .summary = "read a document, print a summary line, optionally write it back",
    .usage = USAGE,
    .options = {{"-o", true}},
    .minArguments = 1,
    .maxArguments = 1,
    .run = runCheck,
});

}  // namespace
