/*
 * Implements the "new" command: it starts from the default period outline, overrides each part an
 * option gives, checks that the parts agree, then builds the period and saves it to the -o path.
 * The phrase counts are read first, because their sum fixes how many motive counts and letters
 * must follow. The metre is read before the zatakt, because the measure length bounds the zatakt.
 * Every check throws TUsageError before savePeriod runs, so a rejected call writes nothing.
 */
#include <numeric>

#include "formats/document.h"
#include "commands.h"

namespace {

constexpr std::string_view USAGE =
    "Usage: melvane-cli new [--phrases 2,2] [--motives 2,2,2,2] [--letters A,B,A1,B1] [--key SIGN]\n"
    "                       [--major|--minor] [--metre 2/4] [--zatakt TICKS] [--tempo 100] -o OUT.ptt\n"
    "\n"
    "Writes a new period with empty motives. An option left out takes the value of the default period:\n"
    "  --phrases N,...   phrases of each sentence (default 2,2)\n"
    "  --motives N,...   motives of each phrase in reading order (default 2 to a phrase)\n"
    "  --letters L,...   letter of each phrase in reading order, A B C D E A1 B1 C1 D1 E1 A2\n"
    "                    (default A,B,A1,B1; needed for any other number of phrases)\n"
    "  --key SIGN        accidentals of the key signature, -7 (flats) .. 7 (sharps) (default -2)\n"
    "  --major, --minor  the mode (default minor)\n"
    "  --metre B/D       B beats of a 1/D note, D one of 1, 2, 4, 8, 16 (default 2/4)\n"
    "  --zatakt TICKS    anacrusis, 0 or up to the measure less a sixteenth; a quarter is 120 (default 60)\n"
    "  --tempo T         50..150 (default 100)\n"
    "  -o OUT.ptt        the document to write\n";

// Bounds each single entry of --phrases and --motives, not their sums; the total of motives is
// checked against MAX_MOTIVES separately.
constexpr int MAX_COUNT = 100;  // phrases of a sentence, motives of a phrase

// Splits at the first slash and checks the note value first, because the beat value it yields
// bounds the beats. For "3/4", beatValue is WHOLE_REST_TICKS / 4, and beats may run from 1 to
// MAX_MEASURE_LENGTH / beatValue.
TMeasure parseMetre(const std::string& text)
{
    const auto slash = text.find('/');
    if (slash == std::string::npos)
        throw TUsageError("--metre: \"" + text + "\" is not of the form BEATS/NOTE, like 3/4");
    const int note = parseIntArgument(text.substr(slash + 1), "--metre note value", 1, 16);
    // parseIntArgument already limits the note to 1..16; this rejects the values in between, such
    // as 3 or 12.
    if (note != 1 && note != 2 && note != 4 && note != 8 && note != 16)
        throw TUsageError("--metre: the note value must be 1, 2, 4, 8 or 16");
    const int beatValue = WHOLE_REST_TICKS / note;
    const int beats = parseIntArgument(text.substr(0, slash), "--metre beats", 1, MAX_MEASURE_LENGTH / beatValue);
    return TMeasure(beats, beatValue);
}

// Linear search over the letter codes, comparing the text exactly with what letterName gives for
// each.
std::uint8_t parseLetter(const std::string& text)
{
    for (int letter = FIRST_LETTER; letter <= LAST_LETTER; ++letter)
        if (letterName(letter) == text)
            return static_cast<std::uint8_t>(letter);
    throw TUsageError("--letters: \"" + text + "\" is not a phrase letter (A B C D E A1 B1 C1 D1 E1 A2)");
}

int runNew(const TOptions& options)
{
    const std::filesystem::path output = requiredOutput(options, "new");
    TNewPeriodOutline outline = defaultPeriodOutline();

    // A zero entry is within range, so a sentence may be given no phrases; an empty or malformed
    // list throws inside intList.
    const auto phrases = options.intList("--phrases", 0, MAX_COUNT);
    if (phrases)
        outline.phraseCounts = *phrases;
    // Motive counts and letters are both indexed by phrase in reading order, so both must have
    // exactly this many entries; for example, --phrases 2,3 gives 5.
    const auto phraseTotal =
        static_cast<std::size_t>(std::accumulate(outline.phraseCounts.begin(), outline.phraseCounts.end(), 0));

    // Without --motives, every phrase gets two, sized to the current total so that a changed
    // --phrases still matches; a given list is only checked.
    if (const auto motives = options.intList("--motives", 0, MAX_COUNT))
        outline.motiveCounts = *motives;
    else
        outline.motiveCounts.assign(phraseTotal, 2);
    // For example, --phrases 3 alone fills 2,2,2 and passes, while --phrases 3 --motives 2,2
    // throws "2 counts for 3 phrases".
    if (outline.motiveCounts.size() != phraseTotal)
        throw TUsageError("--motives: " + std::to_string(outline.motiveCounts.size()) + " counts for " +
                          std::to_string(phraseTotal) + " phrases");
    // A period that could not be read back is not written.
    if (const auto motiveTotal = std::accumulate(outline.motiveCounts.begin(), outline.motiveCounts.end(), std::size_t{0});
        motiveTotal > MAX_MOTIVES)
        throw TUsageError("--motives: " + std::to_string(motiveTotal) + " motives in all; a period holds at most " +
                          std::to_string(MAX_MOTIVES));

    // Given letters replace the default list whole. Without --letters the default list stays, so
    // any other phrase total fails the check below, and the message then asks for --letters.
    if (const auto letters = options.textList("--letters")) {
        outline.letters.clear();
        for (const std::string& letter : *letters)
            outline.letters.push_back(parseLetter(letter));
    }
    if (outline.letters.size() != phraseTotal)
        throw TUsageError("--letters: " + std::to_string(outline.letters.size()) + " letters for " +
                          std::to_string(phraseTotal) + " phrases" + (options.has("--letters") ? "" : "; give --letters"));

    // The mode starts from the default key, and at most one of the two flags may override it.
    if (options.has("--major") && options.has("--minor"))
        throw TUsageError("give --major or --minor, not both");
    bool minor = outline.key.minor();
    if (options.has("--major"))
        minor = false;
    if (options.has("--minor"))
        minor = true;
    // Without --key, the sign of the default key is kept, but the key is rebuilt so that a changed
    // mode still applies.
    const int sign = options.intValue("--key", TKey::MIN_SIGN, TKey::MAX_SIGN).value_or(outline.key.sign());
    outline.key = TKey(sign, minor);

    // Settled before the zatakt, because the zatakt's upper bound is the length of this measure.
    if (const auto metre = options.value("--metre"))
        outline.measure = parseMetre(*metre);
    const int length = outline.measure.length();
    // For a measure of length L, a given zatakt must lie in 0..L - SIXTEENTH_TICKS, and the bound
    // is clamped at 0 for a measure shorter than a sixteenth. Without --zatakt, the default is
    // kept only if it fits the chosen metre; otherwise the user must give one.
    if (const auto zatakt = options.intValue("--zatakt", 0, std::max(0, length - SIXTEENTH_TICKS)))
        outline.zatakt = *zatakt;
    else if (outline.zatakt > length - SIXTEENTH_TICKS)
        throw TUsageError("the default zatakt of " + std::to_string(outline.zatakt) + " ticks does not fit a measure of " +
                          std::to_string(length) + " ticks; give --zatakt");
    outline.temp = options.intValue("--tempo", MIN_TEMP, MAX_TEMP).value_or(outline.temp);

    // buildNew lays out the sentences, phrases and motives from the outline, and only then is the
    // file written.
    TPeriodData period;
    period.buildNew(outline);
    savePeriod(output, period);
    return 0;
}

// Registers the command through a static object; the option table is what TOptions::parse accepts
// for it, and zero minimum and maximum arguments admit no positional argument.
const TCommandRegistration registration({
    .name = "new",
    .summary = "write a new period with empty motives",
    .usage = USAGE,
    .options = {{"--phrases", true}, {"--motives", true}, {"--letters", true}, {"--key", true}, {"--major", false},
                {"--minor", false}, {"--metre", true}, {"--zatakt", true}, {"--tempo", true}, {"-o", true}},
    .minArguments = 0,
    .maxArguments = 0,
    .run = runNew,
});

}  // namespace
