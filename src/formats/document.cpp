#include "formats/document.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "formats/elementtree.h"
#include "formats/printable.h"
#include "model/duration.h"
#include "playback/motiveplayer.h"

namespace {

// ---------------------------------------------------------------- writing

class TWriter {
public:
    explicit TWriter(std::string& out) : out_(out) {}

    // A start tag: begin(), attribute() for each attribute, then endOpen() or, for an element without children,
    // endEmpty().
    void begin(int level, std::string_view name)
    {
        out_.append(static_cast<std::size_t>(level) * 4, ' ');
        out_ += names::OPEN_TAG;
        out_ += name;
    }
    void attribute(std::string_view name, std::string_view value)
    {
        out_ += ' ';
        out_ += name;
        out_ += names::ATTRIBUTE_START;
        out_ += value;
        out_ += '"';
    }
    void attribute(std::string_view name, int value)
    {
        char buffer[16];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        attribute(name, std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
    }
    void endOpen()
    {
        out_ += names::CLOSE_TAG;
        out_ += '\n';
    }
    void endEmpty()
    {
        out_ += names::CLOSE_EMPTY_TAG;
        out_ += '\n';
    }
    void open(int level, std::string_view name)
    {
        begin(level, name);
        endOpen();
    }
    void close(int level, std::string_view name, bool lineEnd = true)
    {
        out_.append(static_cast<std::size_t>(level) * 4, ' ');
        out_ += names::OPEN_END_TAG;
        out_ += name;
        out_ += names::CLOSE_TAG;
        if (lineEnd)
            out_ += '\n';
    }

private:
    std::string& out_;
};

void writeChord(TWriter& w, int level, const TChord& chord)
{
    w.begin(level, names::CHORD);
    w.attribute(names::CHORD_TYPE, chord.name());
    w.attribute(names::TIME, chord.time());
    w.attribute(names::BASS, chord.bass());
    w.attribute(names::TENOR, chord.tenor());
    w.attribute(names::ALT, chord.alto());
    w.attribute(names::SOPRANO, chord.soprano());
    w.endEmpty();
}

void writeNote(TWriter& w, int level, const TNote& note)
{
    w.begin(level, names::NOTE);
    w.attribute(names::TIME, note.time());
    w.attribute(names::PITCH, note.pitch());
    w.attribute(names::DURATION, durationText(note.duration()));
    w.attribute(names::SIGN, note.sign() == SIGN_SHARP ? names::SIGN_SHARP_NAME : names::SIGN_NONE_NAME);
    w.attribute(names::CHORDING_NOTE, note.chordingNote() ? names::YES : names::NO);
    w.endEmpty();
}

void writeMotive(TWriter& w, int level, const TMotive& motive)
{
    w.open(level, names::MOTIVE);
    // Both lists always get an opening and a closing tag, also when they are empty.
    w.open(level + 1, names::CHORDS);
    for (const TChord& chord : motive.chords())
        writeChord(w, level + 2, chord);
    w.close(level + 1, names::CHORDS);
    w.open(level + 1, names::NOTES);
    for (const TNote& note : motive.notes())
        writeNote(w, level + 2, note);
    w.close(level + 1, names::NOTES);
    w.close(level, names::MOTIVE);
}

void writePhrase(TWriter& w, int level, const TPhraseData& phrase)
{
    w.begin(level, names::PHRASE);
    w.attribute(names::SUFFIX, letterName(phrase.letter()));
    w.endOpen();
    for (const TMotive& motive : phrase.motives())
        writeMotive(w, level + 1, motive);
    w.close(level, names::PHRASE);
}

void writeSentence(TWriter& w, int level, const TSentenceData& sentence)
{
    w.open(level, names::SENTENCE);
    for (const TPhraseData& phrase : sentence)
        writePhrase(w, level + 1, phrase);
    w.close(level, names::SENTENCE);
}

// ---------------------------------------------------------------- reading

// Every motive of the longest period a document may hold fits on the play clock, so that a period that reads also
// plays and exports whole.
static_assert(playLengthBound(MAX_MOTIVES, MAX_MEASURE_LENGTH, MAX_EVENT_TIME + 32768 /* the longest note */) <=
              std::numeric_limits<std::int32_t>::max());

// A text from the document as it may stand in a message: shortened, and with control characters escaped so that
// it cannot disturb the terminal that shows it.
std::string shown(std::string_view text)
{
    constexpr std::size_t MAX_SHOWN = 40;
    std::string result = printable(text.substr(0, MAX_SHOWN));
    if (text.size() > MAX_SHOWN)
        result += "...";
    return result;
}

[[noreturn]] void refuse(std::string_view element, std::string_view attribute, std::string_view value,
                         std::string_view why)
{
    std::string message = "element ";
    message += shown(element);
    message += ", attribute ";
    message += shown(attribute);
    message += ", value \"";
    message += shown(value);
    message += "\": ";
    message += why;
    throw TDocumentError(message);
}

// Why a duration is refused. A number past 16 bits is read as its low 16 bits; when that made it wrong, the reason
// is the range, not what the cut value broke (99999 is no negative zatakt to the one who wrote it).
std::string durationWhy(std::string_view written, int value, std::string why)
{
    if (const auto number = parseDecimal(written); number && *number != value)
        return "a duration must lie in -32768..32767 (the low 16 bits of this one give " + std::to_string(value) + ")";
    return why;
}

// The number of MOTIVE elements the reader would build from the document.
std::size_t motiveCount(const TElementTree& tree)
{
    std::size_t count = 0;
    for (std::uint32_t sentence = tree.firstChild(tree.root()); sentence != TElementTree::NONE;
         sentence = tree.nextSibling(sentence)) {
        if (tree.name(sentence) != names::SENTENCE)
            continue;
        for (std::uint32_t phrase = tree.firstChild(sentence); phrase != TElementTree::NONE; phrase = tree.nextSibling(phrase)) {
            if (tree.name(phrase) == names::PHRASE)
                count += tree.count(phrase, names::MOTIVE);
        }
    }
    return count;
}

class TReader {
public:
    TReader(const TElementTree& tree, TPeriodData& period) : tree_(tree), period_(period) {}

    void readPeriod()
    {
        period_.clearSentences();
        for (std::uint32_t child = tree_.firstChild(tree_.root()); child != TElementTree::NONE;
             child = tree_.nextSibling(child)) {
            const std::string_view name = tree_.name(child);
            if (name == names::MEASURE)
                readMeasure(child);
            else if (name == names::KEY)
                readKey(child);
            else if (name == names::MOTIVE_TYPE)
                readMotiveType(child);
            else if (name == names::TEMP)
                readTemp(child);
            else if (name == names::SENTENCE)
                readSentence(child);
        }
        checkZatakt();
    }

private:
    using TAttribute = TElementTree::TAttribute;

    [[noreturn]] void refuse(std::uint32_t element, const TAttribute& attribute, std::string_view why) const
    {
        ::refuse(tree_.name(element), tree_.name(attribute), tree_.value(attribute), why);
    }

    int decimalOf(std::uint32_t element, const TAttribute& attribute) const
    {
        const auto value = parseDecimal(tree_.value(attribute));
        if (!value)
            refuse(element, attribute, "not a decimal integer");
        return *value;
    }

    int decimalIn(std::uint32_t element, const TAttribute& attribute, int low, int high, std::string_view what) const
    {
        const int value = decimalOf(element, attribute);
        if (value < low || value > high)
            refuse(element, attribute,
                   std::string(what) + " must lie in " + std::to_string(low) + ".." + std::to_string(high));
        return value;
    }

    int durationOf(std::uint32_t element, const TAttribute& attribute) const
    {
        const auto value = parseDuration(tree_.value(attribute));
        if (!value)
            refuse(element, attribute, "not a duration");
        return *value;
    }

    // A duration that `isWrong`, refused with `why` (or the range, when the written number was cut to 16 bits).
    template <typename Wrong>
    int checkedDuration(std::uint32_t element, const TAttribute& attribute, const Wrong& isWrong, std::string why) const
    {
        const int value = durationOf(element, attribute);
        if (isWrong(value))
            refuse(element, attribute, durationWhy(tree_.value(attribute), value, std::move(why)));
        return value;
    }

    int timeOf(std::uint32_t element, const TAttribute& attribute) const
    {
        return decimalIn(element, attribute, -MAX_EVENT_TIME, MAX_EVENT_TIME, "a time");
    }

    int voiceOf(std::uint32_t element, const TAttribute& attribute) const
    {
        return decimalIn(element, attribute, -1, TKey::PITCH_COUNT - 1, "a voice");
    }

    void readMeasure(std::uint32_t element)
    {
        int beats = period_.measure().beatsPerMeasure();
        int beatValue = period_.measure().beatValue();
        for (const TAttribute& attribute : tree_.attributes(element)) {
            const std::string_view name = tree_.name(attribute);
            if (name == names::BEATS_PER_MEASURE)
                beats = decimalIn(element, attribute, 1, std::numeric_limits<int>::max(), "beats per measure");
            else if (name == names::BEAT_VALUE)
                beatValue = checkedDuration(element, attribute, [](int v) { return v <= 0; },
                                            "a beat value must be positive");
        }
        if (static_cast<long long>(beats) * beatValue > MAX_MEASURE_LENGTH)
            ::refuse(tree_.name(element), names::BEATS_PER_MEASURE, tree_.value(element, names::BEATS_PER_MEASURE),
                     "a measure of " + std::to_string(beats) + " beats of " + std::to_string(beatValue) +
                         " ticks is longer than " + std::to_string(MAX_MEASURE_LENGTH) + " ticks");
        period_.setMeasure(TMeasure(beats, beatValue));
    }

    void readKey(std::uint32_t element)
    {
        int sign = period_.key().sign();
        bool minor = period_.key().minor();
        for (const TAttribute& attribute : tree_.attributes(element)) {
            const std::string_view name = tree_.name(attribute);
            if (name == names::SIGN) {
                sign = decimalIn(element, attribute, TKey::MIN_SIGN, TKey::MAX_SIGN, "a key sign");
            } else if (name == names::LAD) {
                if (tree_.value(attribute) == names::MAJOR)
                    minor = false;
                else if (tree_.value(attribute) == names::MINOR)
                    minor = true;
            }
        }
        period_.setKey(TKey(sign, minor));
    }

    void readMotiveType(std::uint32_t element)
    {
        for (const TAttribute& attribute : tree_.attributes(element)) {
            if (tree_.name(attribute) != names::VALUE)
                continue;
            period_.setZatakt(checkedDuration(element, attribute, [](int v) { return v < 0; },
                                              "a zatakt cannot be negative"));
            zataktText_ = std::string(tree_.value(attribute));
        }
    }

    void readTemp(std::uint32_t element)
    {
        for (const TAttribute& attribute : tree_.attributes(element))
            if (tree_.name(attribute) == names::VALUE)
                period_.assignTemp(decimalIn(element, attribute, MIN_TEMP, MAX_TEMP, "a tempo"));
    }

    // The zatakt has to leave at least a sixteenth of the measure it is used with; it is checked where it is used,
    // so that the order of MEASURE and MOTIVE_TYPE does not matter.
    void checkZatakt() const
    {
        const int zatakt = period_.zatakt();
        const int length = period_.measure().length();
        if (zatakt != 0 && zatakt > length - SIXTEENTH_TICKS) {
            const std::string written = zataktText_.value_or(durationText(zatakt));
            ::refuse(names::MOTIVE_TYPE, names::VALUE, written,
                     durationWhy(written, zatakt,
                                 "a zatakt must lie in 0.." + std::to_string(std::max(0, length - SIXTEENTH_TICKS)) +
                                     " in a measure of " + std::to_string(length) + " ticks"));
        }
    }

    void readSentence(std::uint32_t element)
    {
        checkZatakt();
        period_.appendSentence(TSentenceData());
        TSentenceData& sentence = period_.sentence(period_.sentenceCount() - 1);
        for (std::uint32_t child = tree_.firstChild(element); child != TElementTree::NONE; child = tree_.nextSibling(child)) {
            if (tree_.name(child) != names::PHRASE)
                continue;
            sentence.appendPhrase(TPhraseData());
            readPhrase(child, sentence.phrase(sentence.phraseCount() - 1));
        }
    }

    void readPhrase(std::uint32_t element, TPhraseData& phrase)
    {
        for (const TAttribute& attribute : tree_.attributes(element))
            if (tree_.name(attribute) == names::SUFFIX)
                phrase.setLetter(letterOfName(tree_.value(attribute)));
        // Room for every motive first: a motive copies whole when the list grows.
        phrase.motives().reserve(tree_.count(element, names::MOTIVE));
        for (std::uint32_t child = tree_.firstChild(element); child != TElementTree::NONE; child = tree_.nextSibling(child)) {
            if (tree_.name(child) != names::MOTIVE)
                continue;
            phrase.appendMotive(TMotive(period_.key(), period_.measure(), period_.zatakt()));
            readMotive(child, phrase.motives().back());
        }
    }

    void readMotive(std::uint32_t element, TMotive& motive)
    {
        for (std::uint32_t child = tree_.firstChild(element); child != TElementTree::NONE; child = tree_.nextSibling(child)) {
            const std::string_view name = tree_.name(child);
            if (name == names::CHORDS) {
                TChordList chords;
                chords.reserve(tree_.count(child, names::CHORD));
                for (std::uint32_t chord = tree_.firstChild(child); chord != TElementTree::NONE; chord = tree_.nextSibling(chord))
                    if (tree_.name(chord) == names::CHORD)
                        chords.push_back(readChord(chord));
                motive.setChords(std::move(chords));
            } else if (name == names::NOTES) {
                TNoteList notes;
                notes.reserve(tree_.count(child, names::NOTE));
                for (std::uint32_t note = tree_.firstChild(child); note != TElementTree::NONE; note = tree_.nextSibling(note))
                    if (tree_.name(note) == names::NOTE)
                        notes.push_back(readNote(note));
                motive.setNotes(std::move(notes));
            }
        }
    }

    TChord readChord(std::uint32_t element) const
    {
        TChord chord;
        TVoicing voicing = chord.voicing();  // soprano, alto, tenor, bass
        for (const TAttribute& attribute : tree_.attributes(element)) {
            const std::string_view name = tree_.name(attribute);
            if (name == names::CHORD_TYPE) {
                // A known kind replaces the whole chord, what was read before included; an unknown name changes
                // nothing.
                if (auto kind = TChord::fromName(tree_.value(attribute))) {
                    chord = std::move(*kind);
                    voicing = chord.voicing();
                }
            } else if (name == names::TIME) {
                chord.setTime(timeOf(element, attribute));
            } else if (name == names::SOPRANO) {
                voicing[0] = voiceOf(element, attribute);
            } else if (name == names::ALT) {
                voicing[1] = voiceOf(element, attribute);
            } else if (name == names::TENOR) {
                voicing[2] = voiceOf(element, attribute);
            } else if (name == names::BASS) {
                voicing[3] = voiceOf(element, attribute);
            } else {
                continue;
            }
            chord.setVoicing(voicing[0], voicing[1], voicing[2], voicing[3]);
        }
        return chord;
    }

    TNote readNote(std::uint32_t element) const
    {
        TNote note;
        for (const TAttribute& attribute : tree_.attributes(element)) {
            const std::string_view name = tree_.name(attribute);
            if (name == names::TIME) {
                note.setTime(timeOf(element, attribute));
            } else if (name == names::PITCH) {
                note.setPitch(decimalIn(element, attribute, TNote::NO_PITCH, TKey::PITCH_COUNT - 1, "a pitch"));
            } else if (name == names::DURATION) {
                note.setDuration(checkedDuration(element, attribute, [](int v) { return v == 0; },
                                                 "a note cannot last zero ticks"));
            } else if (name == names::SIGN) {
                note.setSign(tree_.value(attribute) == names::SIGN_SHARP_NAME ? SIGN_SHARP : SIGN_NONE);
            } else if (name == names::CHORDING_NOTE) {
                note.setChordingNote(tree_.value(attribute) == names::YES);
            }
        }
        return note;
    }

    const TElementTree& tree_;
    TPeriodData& period_;
    std::optional<std::string> zataktText_;  // the zatakt as the document wrote it, for messages
};

std::pair<int, int> lineAndColumn(std::string_view text, std::ptrdiff_t offset)
{
    int line = 1;
    int column = 1;
    for (std::ptrdiff_t i = 0; i < offset && i < static_cast<std::ptrdiff_t>(text.size()); ++i) {
        if (text[static_cast<std::size_t>(i)] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

}  // namespace

void writePeriod(std::string& out, const TPeriodData& period)
{
    TWriter w(out);
    w.open(0, names::PERIOD);
    w.begin(1, names::MEASURE);
    w.attribute(names::BEATS_PER_MEASURE, period.measure().beatsPerMeasure());
    w.attribute(names::BEAT_VALUE, durationText(period.measure().beatValue()));
    w.endEmpty();
    w.begin(1, names::KEY);
    w.attribute(names::LAD, period.key().minor() ? names::MINOR : names::MAJOR);
    w.attribute(names::SIGN, period.key().sign());
    w.endEmpty();
    w.begin(1, names::TEMP);
    w.attribute(names::VALUE, period.temp());
    w.endEmpty();
    w.begin(1, names::MOTIVE_TYPE);
    w.attribute(names::VALUE, durationText(period.zatakt()));
    w.endEmpty();
    for (const TSentenceData& sentence : period.sentences())
        writeSentence(w, 1, sentence);
    w.close(0, names::PERIOD, false);
}

std::string periodDocument(const TPeriodData& period)
{
    std::string out;
    writePeriod(out, period);
    return out;
}

void savePeriod(const std::filesystem::path& path, const TPeriodData& period)
{
    writeFileAtomically(path, periodDocument(period));
}

namespace {

// A text within the size limit and free of NUL bytes, as the parser needs it.
void checkText(std::string_view text)
{
    if (text.size() > MAX_DOCUMENT_SIZE)
        throw TDocumentError("the document is larger than the limit of " + std::to_string(MAX_DOCUMENT_SIZE >> 20) +
                             " MiB");
    // The XML parser would end the document at the first NUL byte and take a damaged file for a whole one.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
        const auto [line, column] = lineAndColumn(text, static_cast<std::ptrdiff_t>(nul));
        throw TDocumentError("a NUL byte at line " + std::to_string(line) + ", column " + std::to_string(column) +
                             ": a document holds text only");
    }
}

// The elements of the document, once it is known to be one period of bounded size. A document in the plain form the
// program writes is taken from its text as it stands; any other goes through the XML parser, which also tells what
// is wrong with a malformed one.
void parseDocument(std::string_view text, TElementTree& tree)
{
    checkText(text);
    if (!tree.scan(text)) {
        pugi::xml_document document;
        const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
        if (!parsed) {
            const auto [line, column] = lineAndColumn(text, parsed.offset);
            throw TDocumentError("not a well-formed XML document (line " + std::to_string(line) + ", column " +
                                 std::to_string(column) + "): " + parsed.description());
        }
        int roots = 0;
        for (const pugi::xml_node& node : document.children())
            roots += node.type() == pugi::node_element ? 1 : 0;
        if (roots != 1)
            throw TDocumentError(roots == 0 ? "not a well-formed XML document: no root element"
                                            : "not a well-formed XML document: more than one root element");
        tree.take(document.document_element());
    }
    // Counted before anything is built: the views of a period take far more memory than its text.
    if (const std::size_t motives = motiveCount(tree); motives > MAX_MOTIVES)
        throw TDocumentError("the document holds " + std::to_string(motives) + " motives; a period holds at most " +
                             std::to_string(MAX_MOTIVES));
}

// Reads the document into a separate period that starts from the caller's values, so that a failure leaves the
// caller's period as it was. Its sentences are replaced anyway, so they are not copied.
void readInto(std::string_view text, TPeriodData& period)
{
    TElementTree tree;
    parseDocument(text, tree);
    TPeriodData result;
    result.setKey(period.key());
    result.setMeasure(period.measure());
    result.setZatakt(period.zatakt());
    result.assignTemp(period.temp());
    result.setFileName(period.fileName());
    TReader(tree, result).readPeriod();
    period = result;
}

// Runs `read` on the file's text; the message of a failure starts with the path.
template <typename Read>
void readFile(const std::filesystem::path& path, const Read& read)
{
    const std::string text = readWholeFile(path, MAX_DOCUMENT_SIZE);
    try {
        read(text);
    } catch (const TDocumentError& error) {
        throw TDocumentError(printable(path) + ": " + error.what());
    }
}

}  // namespace

void readPeriod(std::string_view text, TPeriodData& period) { readInto(text, period); }

void readPeriodFile(const std::filesystem::path& path, TPeriodData& period)
{
    readFile(path, [&period](std::string_view text) { readInto(text, period); });
}

TPeriodData readPeriodFile(const std::filesystem::path& path)
{
    // Straight into the period returned: nothing of a caller's is at stake, so there is no copy to fall back on.
    TPeriodData period;
    readFile(path, [&period](std::string_view text) {
        TElementTree tree;
        parseDocument(text, tree);
        TReader(tree, period).readPeriod();
    });
    return period;
}
