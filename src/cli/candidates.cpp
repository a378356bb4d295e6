/*
 * Implements the candidates command. It reads a period, prepares one motive the way a press in the
 * variant view does, and prints the chord or note candidates at one time without saving anything.
 * The options are checked first; the motive index is checked against the period's motive count,
 * and the time against the range of the prepared model. In the chord modes, the period copy's
 * chords are dropped from the pressed time before setUpPressInPeriod builds the model.
 * TChordCandidates or TNoteCandidates then fill from the model and the scheme, and chordLines
 * formats the chord case.
 */
#include <limits>

#include "commands.h"
#include "scheme/canvasedits.h"
#include "scheme/scheme.h"
#include "scheme/variantcandidates.h"
#include "scheme/variantpress.h"

namespace {

constexpr std::string_view USAGE =
    "Usage: melvane-cli candidates IN.ptt --motive K --at T [--raw | --notes]\n"
    "\n"
    "Prints what the variant view offers when motive K is pressed, at time T of that motive, without changing the\n"
    "document. The motive is prepared as a press prepares it: its predecessor and link kind come from the period,\n"
    "and in the note mode its chords are rebuilt first when their count is wrong and an anacrusis takes the\n"
    "predecessor's last chord.\n"
    "  --motive K   the motive in reading order (sentences, phrases, motives), from 0\n"
    "  --at T       a time in ticks inside the motive: 0 is its start; an anacrusis motive counts as its notes do\n"
    "               (from the measure length less the anacrusis)\n"
    "  --raw        only the chords that fit the notes already in the measure (choose a chord for current notes)\n"
    "  --notes      the candidate notes instead of chords, from the default schemes\n"
    "\n"
    "Chords: the first line is \"link L after NAME S,A,T,B\" (the link kind 0..4 and the chord the candidates follow,\n"
    "or \"after none\"), then one line per candidate chord in the order the view lists them: its name, then\n"
    "\" S,A,T,B\" (pitch indices) for every arrangement the view shows, doubling by doubling, soprano ascending.\n"
    "Notes: one line \"TIME PITCH DURATION\" per candidate note (a negative duration is a rest).\n"
    "Exit status: 0 done, 1 a file that cannot be read or a time outside the motive, 2 a wrong call (also a\n"
    "motive K that the period does not have).\n";

// Joins the four voices with commas, index 0 first. For example, {20,17,13,6} gives "20,17,13,6".
std::string voicingText(const TVoicing& v)
{
    return std::to_string(v[0]) + ',' + std::to_string(v[1]) + ',' + std::to_string(v[2]) + ',' + std::to_string(v[3]);
}

std::string chordLines(const TChordCandidates& candidates, int linkKind)
{
    std::string out = "link " + std::to_string(linkKind) + " after ";
    // A null previous() means no chord comes before the candidates, and the line ends with "none".
    if (const TChord* q = candidates.previous())
        out += q->name() + ' ' + voicingText(q->voicing()) + '\n';
    else
        out += "none\n";
    // An index loop is used because arrangements() is looked up by the same position as the chord
    // in chords().
    for (int i = 0; i < static_cast<int>(candidates.chords().size()); ++i) {
        out += candidates.chords()[static_cast<std::size_t>(i)].name();
        // Each shown arrangement adds " S,A,T,B" to the chord's line; a chord with no arrangements
        // prints its name alone.
        for (const TShownArrangement& shown : candidates.arrangements(i))
            out += ' ' + voicingText(shown.voicing);
        out += '\n';
    }
    return out;
}

int runCandidates(const TOptions& options)
{
    // This check comes before the file is read, so the conflicting call fails with status 2
    // without any reading.
    if (options.has("--raw") && options.has("--notes"))
        throw TUsageError("--raw and --notes cannot be given together");
    // Only a lower bound of 0 is enforced here; the upper bound needs the motive count, which is
    // known only after the file is read.
    const auto motive = options.intValue("--motive", 0, std::numeric_limits<int>::max());
    if (!motive)
        throw TUsageError("candidates needs --motive K");
    // Any int is allowed here, since the valid range, leadIn to length - 1, is known only once the
    // model is built.
    const auto at = options.intValue("--at", std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (!at)
        throw TUsageError("candidates needs --at T");

    TPeriodData period = readDocumentArgument(options.arguments().front());
    const int count = static_cast<int>(period.motivesInOrder().size());
    // Example: with 3 motives, K = 3 reports "outside 0..2". With no motives, every K fails, and
    // the note explains the odd "0..-1".
    if (*motive >= count)
        throw TUsageError("--motive: " + std::to_string(*motive) + " is outside 0.." + std::to_string(count - 1) +
                          (count == 0 ? " (the period has no motive)" : ""));

    // --notes selects NOTE, --raw selects CHORD_UNDER_NOTES, and neither selects NEW_CHORD; giving
    // both was rejected above.
    const TPressMode mode = options.has("--notes") ? TPressMode::NOTE
                            : options.has("--raw") ? TPressMode::CHORD_UNDER_NOTES
                                                   : TPressMode::NEW_CHORD;
    TScheme scheme;
    // The scheme takes the period's anacrusis before the press is set up and before the candidates
    // are filled from it.
    scheme.setZatakt(period.zatakt());
    // A press in a chord mode starts the harmony anew from the measure pressed, as the window's press does; the
    // period here is the command's own copy.
    if (mode != TPressMode::NOTE)
        canvas::dropChordsFrom(*period.motivesInOrder()[static_cast<std::size_t>(*motive)], *at);
    const TVariantPress press = setUpPressInPeriod(period, *motive, mode, scheme.chords());
    TVariantModel& model = *press.model;
    // The range is half-open. For example, leadIn 0 and length 480 accept 0..479. This throws
    // std::runtime_error, not TUsageError, so the dispatcher exits with 1, as the usage text
    // promises.
    if (*at < model.leadIn() || *at >= model.length())
        throw std::runtime_error("time " + std::to_string(*at) + " is outside motive " + std::to_string(*motive) +
                                 ", which runs from " + std::to_string(model.leadIn()) + " to " +
                                 std::to_string(model.length() - 1));

    std::string text;
    if (mode == TPressMode::NOTE) {
        TNoteCandidates notes;
        notes.fill(model, scheme, *at);
        for (const TNote& note : notes.notes())
            text += std::to_string(note.time()) + ' ' + std::to_string(note.pitch()) + ' ' +
                    std::to_string(note.duration()) + '\n';
    } else {
        TChordCandidates chords;
        chords.fill(model, *at, scheme.chords());
        text = chordLines(chords, model.linkKind());
    }
    // All lines are built first and written in one call.
    printOut(text);
    return 0;
}

// Registers at static initialisation; minArguments and maxArguments of 1 mean exactly the input
// file.
const TCommandRegistration registration({
    .name = "candidates",
    .summary = "the chords or notes the variant view offers at a time of a motive",
    .usage = USAGE,
    .options = {{"--motive", true}, {"--at", true}, {"--raw", false}, {"--notes", false}},
    .minArguments = 1,
    .maxArguments = 1,
    .run = runCandidates,
});

}  // namespace
