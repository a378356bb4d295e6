/*
 * Implements the lint command. It runs lintPeriod over the document's chords, prints one line per
 * fault and a summary line, and reports through its exit status whether any faults were found.
 */
#include "commands.h"
#include "scheme/voicelint.h"

namespace {

constexpr std::string_view USAGE =
    "Usage: melvane-cli lint IN.ptt\n"
    "\n"
    "Marks the voice-leading faults of the document's chords, judged in semitones: every voicing on its own, and\n"
    "every move between consecutive voicings of a sentence. Faults: parallel fifths and octaves (any two voices,\n"
    "both moving), hidden fifths and octaves (soprano and bass moving the same way into one while the soprano\n"
    "leaps), voice crossing, wide spacing (more than an octave between soprano and alto or alto and tenor), and a\n"
    "melodic augmented second or tritone in a voice.\n"
    "Prints one line per fault, \"motive K chord J: KIND VOICES\" (motives in reading order from 0, chords of\n"
    "the motive from 0), then a summary line with the count of each kind.\n"
    "Exit status: 0 no fault, 3 faults found, 1 a file that cannot be read, 2 a wrong call.\n";

// Status 3 differs from the 1 and 2 the dispatcher uses for failed reads and wrong calls, so a
// caller can tell found faults from a failed run.
constexpr int FAULTS_FOUND = 3;

int runLint(const TOptions& options)
{
    const TPeriodData period = readDocumentArgument(options.arguments().front());
    const std::vector<TLintFault> faults = lintPeriod(period);
    std::string text;
    for (const TLintFault& fault : faults)
        text += faultLine(fault) + '\n';
    // The summary line is added even when there are no faults, and all lines are written in one
    // call.
    text += summaryLine(faults) + '\n';
    printOut(text);
    return faults.empty() ? 0 : FAULTS_FOUND;
}

const TCommandRegistration registration({
    .name = "lint",
    .summary = "mark the voice-leading faults of the chords (exit 3 when there are any)",
    .usage = USAGE,
    .options = {},
    .minArguments = 1,
    .maxArguments = 1,
    .run = runLint,
});

}  // namespace
