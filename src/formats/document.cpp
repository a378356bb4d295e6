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

// ---------------------------------------------------------------- the element tree

// The elements and attributes of a document as the reader takes them: names and values, in document order. Text,
// comments and instructions between elements are left out; the reader has no use for them.
class TTree {
public:
    static constexpr std::uint32_t NONE = std::numeric_limits<std::uint32_t>::max();
    // Offsets into a text of at most a few times the largest document.
    static_assert(MAX_DOCUMENT_SIZE <= NONE / 8);

    TTree() = default;
    TTree(const TTree&) = delete;  // it points into its own copy of the names and values
    TTree& operator=(const TTree&) = delete;
    struct TAttribute {
        std::uint32_t name, nameSize, value, valueSize;
    };

    [[nodiscard]] std::uint32_t root() const { return 0; }
    [[nodiscard]] std::string_view name(std::uint32_t element) const
    {
        return text(elements_[element].name, elements_[element].nameSize);
    }
    [[nodiscard]] std::uint32_t firstChild(std::uint32_t element) const { return elements_[element].firstChild; }
    [[nodiscard]] std::uint32_t nextSibling(std::uint32_t element) const { return elements_[element].nextSibling; }
    [[nodiscard]] std::span<const TAttribute> attributes(std::uint32_t element) const
    {
        return {attributes_.data() + elements_[element].firstAttribute, elements_[element].attributeCount};
    }
    [[nodiscard]] std::string_view name(const TAttribute& attribute) const
    {
        return text(attribute.name, attribute.nameSize);
    }
    [[nodiscard]] std::string_view value(const TAttribute& attribute) const
    {
        return text(attribute.value, attribute.valueSize);
    }
    // The number of children of that name.
    [[nodiscard]] std::size_t count(std::uint32_t element, std::string_view name) const
    {
        std::size_t count = 0;
        for (std::uint32_t child = firstChild(element); child != NONE; child = nextSibling(child))
            count += this->name(child) == name ? 1 : 0;
        return count;
    }
    // The value of the first attribute of that name; empty when there is none.
    [[nodiscard]] std::string_view value(std::uint32_t element, std::string_view name) const
    {
        for (const TAttribute& attribute : attributes(element))
            if (this->name(attribute) == name)
                return value(attribute);
        return {};
    }

    // Takes the document straight from its text when it has the plain form the program writes: elements with
    // double-quoted attributes and blanks between them, no text, comments, instructions, entities or line ends inside
    // values. False for anything else, which the XML parser reads instead (and judges: a malformed document is
    // never taken). The tree points into `text`.
    bool scan(std::string_view text);
    // The document as the XML parser read it; names and values are copied.
    void take(const pugi::xml_node& root);

private:
    struct TElement {
        std::uint32_t name, nameSize;
        std::uint32_t firstAttribute, attributeCount;
        std::uint32_t firstChild, nextSibling;
    };

    [[nodiscard]] std::string_view text(std::uint32_t at, std::uint32_t size) const { return {text_.data() + at, size}; }
    // A new element under the open element `parent` (NONE for the root), after `previous`, its last child so far.
    std::uint32_t append(std::uint32_t parent, std::uint32_t& previous, std::uint32_t name, std::uint32_t nameSize);

    std::string_view text_;
    std::string copied_;  // the names and values of a document that the XML parser read
    std::vector<TElement> elements_;
    std::vector<TAttribute> attributes_;
};

std::uint32_t TTree::append(std::uint32_t parent, std::uint32_t& previous, std::uint32_t name, std::uint32_t nameSize)
{
    const auto index = static_cast<std::uint32_t>(elements_.size());
    elements_.push_back({name, nameSize, static_cast<std::uint32_t>(attributes_.size()), 0, NONE, NONE});
    if (parent != NONE) {
        if (previous == NONE)
            elements_[parent].firstChild = index;
        else
            elements_[previous].nextSibling = index;
        previous = index;
    }
    return index;
}

// The classes of bytes in the plain form. A value holds no quote, entity, markup or blank that the XML parser
// would turn into a space; no '>' either, so that every class stops at the '>' that ends the document.
enum : std::uint8_t { BLANK = 1, NAME_START = 2, NAME = 4, VALUE = 8 };
constexpr std::array<std::uint8_t, 256> BYTE_CLASSES = [] {
    std::array<std::uint8_t, 256> classes{};
    for (int c = 1; c < 256; ++c)
        if (c != '"' && c != '&' && c != '<' && c != '>' && c != '\t' && c != '\n' && c != '\r')
            classes[c] = VALUE;
    for (const char c : {' ', '\t', '\n', '\r'})
        classes[static_cast<unsigned char>(c)] |= BLANK;
    for (int c = 0; c < 256; ++c) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        if (letter)
            classes[c] |= NAME_START | NAME;
        if (c >= '0' && c <= '9')
            classes[c] |= NAME;
    }
    return classes;
}();

bool TTree::scan(std::string_view text)
{
    text_ = text;
    elements_.clear();
    attributes_.clear();
    // The document ends with '>' and blanks; every run of a class below stops at that '>' at the latest, so that the
    // scan never reads past it.
    std::size_t size = text.size();
    while (size > 0 && (BYTE_CLASSES[static_cast<unsigned char>(text[size - 1])] & BLANK) != 0)
        --size;
    if (size == 0 || text[size - 1] != '>')
        return false;
    elements_.reserve(text.size() / 64 + 1);
    attributes_.reserve(text.size() / 16 + 1);
    const char* const begin = text.data();
    const char* const last = begin + size - 1;
    const auto is = [](const char* at, std::uint8_t kind) {
        return (BYTE_CLASSES[static_cast<unsigned char>(*at)] & kind) != 0;
    };
    // Past the run of `kind` at `at`, four bytes a step (a byte is read only when the one before belongs to the run).
    const auto skip = [&is](const char* at, std::uint8_t kind) {
        for (;; at += 4) {
            if (!is(at, kind))
                return at;
            if (!is(at + 1, kind))
                return at + 1;
            if (!is(at + 2, kind))
                return at + 2;
            if (!is(at + 3, kind))
                return at + 3;
        }
    };
    // Past the blanks between two tags: mostly a line end and the indentation of the next line, whose spaces go
    // eight a step while they last.
    const auto lineBreak = [&skip, last](const char* at) {
        at = *at == '\n' ? at + 1 : at;
        constexpr std::uint64_t SPACES = 0x2020202020202020;
        for (std::uint64_t eight = 0; last - at >= 8 && (std::memcpy(&eight, at, 8), eight == SPACES);)
            at += 8;
        return skip(at, BLANK);
    };
    const auto offset = [begin](const char* at) { return static_cast<std::uint32_t>(at - begin); };
    // The open elements, innermost last, each with its last child so far.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> open;
    const char* p = skip(begin, BLANK);
    for (;;) {
        if (*p != '<')
            return false;
        ++p;
        if (*p == '/') {
            const char* const name = p + 1;
            p = is(name, NAME_START) ? skip(name + 1, NAME) : name;
            if (open.empty() || *p != '>' || std::string_view(name, static_cast<std::size_t>(p - name)) !=
                                                  this->name(open.back().first))
                return false;
            open.pop_back();
        } else {
            const char* const name = p;
            if (!is(name, NAME_START))
                return false;
            p = skip(name + 1, NAME);
            std::uint32_t none = NONE;
            const std::uint32_t element =
                append(open.empty() ? NONE : open.back().first, open.empty() ? none : open.back().second,
                       offset(name), offset(p) - offset(name));
            for (;;) {
                const char* const blank = p;
                p = skip(p, BLANK);
                if (*p == '>') {
                    open.emplace_back(element, NONE);
                    break;
                }
                if (*p == '/') {
                    if (*++p != '>')
                        return false;
                    break;
                }
                const char* const attribute = p;
                if (p == blank || !is(attribute, NAME_START))
                    return false;
                p = skip(attribute + 1, NAME);
                if (*p != '=' || *++p != '"')
                    return false;
                const char* const value = ++p;
                p = skip(value, VALUE);
                if (*p != '"')
                    return false;
                attributes_.push_back({offset(attribute), offset(value - 2) - offset(attribute), offset(value),
                                       offset(p) - offset(value)});
                ++elements_[element].attributeCount;
                ++p;
            }
        }
        // At the '>' of a tag: the last one closes the root element, and only it does.
        if (open.empty() || p == last)
            return open.empty() && p == last;
        p = lineBreak(p + 1);
    }
}

// The element itself or the first element among the siblings after it.
pugi::xml_node elementFrom(pugi::xml_node node)
{
    while (node && node.type() != pugi::node_element)
        node = node.next_sibling();
    return node;
}

void TTree::take(const pugi::xml_node& root)
{
    elements_.clear();
    attributes_.clear();
    copied_.clear();
    const auto copy = [this](const char* text) {
        const auto at = static_cast<std::uint32_t>(copied_.size());
        copied_ += text;
        return std::pair(at, static_cast<std::uint32_t>(copied_.size() - at));
    };
    // Depth first without recursion: a document may nest deeper than the stack would allow.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> open;  // as in scan()
    pugi::xml_node node = root;
    while (node) {
        const auto [name, nameSize] = copy(node.name());
        std::uint32_t none = NONE;
        const std::uint32_t element =
            append(open.empty() ? NONE : open.back().first, open.empty() ? none : open.back().second, name, nameSize);
        for (const pugi::xml_attribute& attribute : node.attributes()) {
            const auto [attributeName, attributeNameSize] = copy(attribute.name());
            const auto [value, valueSize] = copy(attribute.value());
            attributes_.push_back({attributeName, attributeNameSize, value, valueSize});
            ++elements_[element].attributeCount;
        }
        if (const pugi::xml_node child = elementFrom(node.first_child())) {
            open.emplace_back(element, NONE);
            node = child;
            continue;
        }
        // On to the next element: a sibling of this one or of the nearest element around it that has one.
        for (;;) {
            if (node == root) {
                node = pugi::xml_node();
                break;
            }
            if (const pugi::xml_node sibling = elementFrom(node.next_sibling())) {
                node = sibling;
                break;
            }
            open.pop_back();
            node = node.parent();
        }
    }
    text_ = copied_;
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
std::size_t motiveCount(const TTree& tree)
{
    std::size_t count = 0;
    for (std::uint32_t sentence = tree.firstChild(tree.root()); sentence != TTree::NONE;
         sentence = tree.nextSibling(sentence)) {
        if (tree.name(sentence) != names::SENTENCE)
            continue;
        for (std::uint32_t phrase = tree.firstChild(sentence); phrase != TTree::NONE; phrase = tree.nextSibling(phrase)) {
            if (tree.name(phrase) == names::PHRASE)
                count += tree.count(phrase, names::MOTIVE);
        }
    }
    return count;
}

class TReader {
public:
    TReader(const TTree& tree, TPeriodData& period) : tree_(tree), period_(period) {}

    void readPeriod()
    {
        period_.clearSentences();
        for (std::uint32_t child = tree_.firstChild(tree_.root()); child != TTree::NONE;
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
    using TAttribute = TTree::TAttribute;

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
        for (std::uint32_t child = tree_.firstChild(element); child != TTree::NONE; child = tree_.nextSibling(child)) {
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
        for (std::uint32_t child = tree_.firstChild(element); child != TTree::NONE; child = tree_.nextSibling(child)) {
            if (tree_.name(child) != names::MOTIVE)
                continue;
            phrase.appendMotive(TMotive(period_.key(), period_.measure(), period_.zatakt()));
            readMotive(child, phrase.motives().back());
        }
    }

    void readMotive(std::uint32_t element, TMotive& motive)
    {
        for (std::uint32_t child = tree_.firstChild(element); child != TTree::NONE; child = tree_.nextSibling(child)) {
            const std::string_view name = tree_.name(child);
            if (name == names::CHORDS) {
                TChordList chords;
                chords.reserve(tree_.count(child, names::CHORD));
                for (std::uint32_t chord = tree_.firstChild(child); chord != TTree::NONE; chord = tree_.nextSibling(chord))
                    if (tree_.name(chord) == names::CHORD)
                        chords.push_back(readChord(chord));
                motive.setChords(std::move(chords));
            } else if (name == names::NOTES) {
                TNoteList notes;
                notes.reserve(tree_.count(child, names::NOTE));
                for (std::uint32_t note = tree_.firstChild(child); note != TTree::NONE; note = tree_.nextSibling(note))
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

    const TTree& tree_;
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
void parseDocument(std::string_view text, TTree& tree)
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
    TTree tree;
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
        TTree tree;
        parseDocument(text, tree);
        TReader(tree, period).readPeriod();
    });
    return period;
}
