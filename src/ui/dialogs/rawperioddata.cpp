/*
 * Implements the period outline that the new-period dialog edits: sentences, each a list of
 * TRawPhrase values, with a current sentence index and a current phrase index, each -1 when there
 * is none. The editing methods work on the current sentence or phrase, check the indices and do
 * nothing when they are out of range. They then move the indices to follow the edit and tell the
 * listener through notify. setStructure rebuilds the outline from three flat vectors without
 * notifying, and the get... methods flatten it back into the same form.
 */
#include "rawperioddata.h"

#include <algorithm>

#include "model/commonconsts.h"
#include "ui/messagebundleunit/messagebundle.h"

namespace {
// The motive count of every phrase made by addSentence or addPhrase, and of any phrase for which
// setStructure gets no motive count.
constexpr int NEW_PHRASE_MOTIVES = 2;

// text gets each item and its index; an empty vector gives an empty string. Example: {5, 6} joined
// with " + " gives text(5, 0) + " + " + text(6, 1).
template <typename T>
std::string joined(const std::vector<T>& items, const std::string& separator, auto text)
{
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += separator;
        out += text(items[i], i);
    }
    return out;
}
}  // namespace

// Codes 1 to 4 show as their digits; every other code goes through letterName.
std::string suffixDisplayName(int code)
{
    if (code >= 1 && code <= 4)
        return std::to_string(code);
    return std::string(letterName(code));
}

std::string TRawPhrase::listText() const
{
    // Example: letter 2 and three motives give the bundle's "phrase small" word followed by "-2
    // (3)".
    return bundle_->getMessage("phrase small") + "-" + suffixDisplayName(letter_) + " (" +
           std::to_string(motiveCount_) + ")";
}

std::string TRawLetterScheme::listText() const
{
    return joined(letters_, " + ", [](std::uint8_t letter, std::size_t) { return suffixDisplayName(letter); });
}

// k counts phrases across all sentences, so motiveCounts and letters are flat, in reading order;
// missing entries fall back to NEW_PHRASE_MOTIVES motives and letter 0. Example: phraseCounts {2,
// 1} with motiveCounts {4} give sentences [(4, 0), (2, 0)] and [(2, 0)]. A count of zero or less
// makes an empty sentence. The current indices are not touched, so they may point past the new
// sentences; current() and phrase() check them before use.
void TRawPeriodData::setStructure(const std::vector<int>& phraseCounts, const std::vector<int>& motiveCounts,
                                  const std::vector<std::uint8_t>& letters)
{
    sentences_.clear();
    std::size_t k = 0;
    for (int count : phraseCounts) {
        Sentence sentence;
        for (int i = 0; i < count; ++i, ++k) {
            const int motives = k < motiveCounts.size() ? motiveCounts[k] : NEW_PHRASE_MOTIVES;
            const std::uint8_t letter = k < letters.size() ? letters[k] : 0;
            sentence.emplace_back(*bundle_, motives, letter);
        }
        sentences_.push_back(std::move(sentence));
    }
}

// Returns null for -1 or any index out of range, so callers test the result before using it.
TRawPeriodData::Sentence* TRawPeriodData::current()
{
    if (currentSentence_ < 0 || currentSentence_ >= sentenceCount())
        return nullptr;
    return &sentences_[static_cast<std::size_t>(currentSentence_)];
}

// Calls one of the four listener hooks through a member pointer; with no listener set, the edit
// goes unannounced.
void TRawPeriodData::notify(void (TRawPeriodDataListener::*what)())
{
    if (listener_)
        (listener_->*what)();
}

// A new sentence starts with one phrase of NEW_PHRASE_MOTIVES motives and letter SUFFIX_A. It
// becomes current with its first phrase, so it can be edited at once.
void TRawPeriodData::addSentence()
{
    sentences_.push_back(Sentence{TRawPhrase(*bundle_, NEW_PHRASE_MOTIVES, SUFFIX_A)});
    currentSentence_ = sentenceCount() - 1;
    currentPhrase_ = 0;
    notify(&TRawPeriodDataListener::periodChanged);
}

void TRawPeriodData::deleteSentence()
{
    if (current() == nullptr)
        return;
    sentences_.erase(sentences_.begin() + currentSentence_);
    // After the erase the same index names the next sentence; when the last sentence was deleted,
    // min moves the index back one. Example: deleting index 2 of 3 leaves 2 sentences with current
    // 1. The phrase index resets to 0, or to -1 for an empty sentence.
    if (sentences_.empty()) {
        currentSentence_ = currentPhrase_ = -1;
    } else {
        currentSentence_ = std::min(currentSentence_, sentenceCount() - 1);
        currentPhrase_ = current()->empty() ? -1 : 0;
    }
    notify(&TRawPeriodDataListener::periodChanged);
}

void TRawPeriodData::moveSentence(DIRECTION direction)
{
    // UP moves towards index 0. At either end other falls out of range and nothing moves; the
    // selection travels with the moved sentence.
    const int other = currentSentence_ + (direction == UP ? -1 : 1);
    if (current() == nullptr || other < 0 || other >= sentenceCount())
        return;
    std::swap(sentences_[static_cast<std::size_t>(currentSentence_)], sentences_[static_cast<std::size_t>(other)]);
    currentSentence_ = other;
    notify(&TRawPeriodDataListener::periodChanged);
}

void TRawPeriodData::addPhrase()
{
    Sentence* sentence = current();
    if (sentence == nullptr)
        return;
    sentence->emplace_back(*bundle_, NEW_PHRASE_MOTIVES, SUFFIX_A);
    // The new phrase is appended at the end of the current sentence and becomes current.
    currentPhrase_ = static_cast<int>(sentence->size()) - 1;
    notify(&TRawPeriodDataListener::sentenceChanged);
}

void TRawPeriodData::deletePhrase()
{
    Sentence* sentence = current();
    if (sentence == nullptr || currentPhrase_ < 0 || currentPhrase_ >= static_cast<int>(sentence->size()))
        return;
    sentence->erase(sentence->begin() + currentPhrase_);
    // The index stays on the phrase that took the erased one's place, or moves to the new last
    // phrase when the last one was erased; it is -1 once the sentence is empty.
    currentPhrase_ = sentence->empty() ? -1 : std::min(currentPhrase_, static_cast<int>(sentence->size()) - 1);
    notify(&TRawPeriodDataListener::sentenceChanged);
}

void TRawPeriodData::movePhrase(DIRECTION direction)
{
    Sentence* sentence = current();
    const int other = currentPhrase_ + (direction == UP ? -1 : 1);
    // currentPhrase_ < 0 is checked on its own because with -1 and DOWN, other would be 0 and pass
    // the range check.
    if (sentence == nullptr || currentPhrase_ < 0 || other < 0 || other >= static_cast<int>(sentence->size()))
        return;
    std::swap((*sentence)[static_cast<std::size_t>(currentPhrase_)], (*sentence)[static_cast<std::size_t>(other)]);
    currentPhrase_ = other;
    notify(&TRawPeriodDataListener::sentenceChanged);
}

// count is not range-checked: any int is stored as the motive count.
void TRawPeriodData::setMotiveCount(int count)
{
    Sentence* sentence = current();
    if (sentence == nullptr || currentPhrase_ < 0 || currentPhrase_ >= static_cast<int>(sentence->size()))
        return;
    (*sentence)[static_cast<std::size_t>(currentPhrase_)].setMotiveCount(count);
    notify(&TRawPeriodDataListener::sentenceChanged);
}

void TRawPeriodData::setPhraseLetter(std::uint8_t letter)
{
    Sentence* sentence = current();
    if (sentence == nullptr || currentPhrase_ < 0 || currentPhrase_ >= static_cast<int>(sentence->size()))
        return;
    (*sentence)[static_cast<std::size_t>(currentPhrase_)].setLetter(letter);
    notify(&TRawPeriodDataListener::sentenceChanged);
}

void TRawPeriodData::applyLetterScheme(const TRawLetterScheme& scheme)
{
    const auto& letters = scheme.letters();
    if (letters.empty())
        return;
    // i runs across the phrases of all sentences and wraps around the scheme. Example: letters {A,
    // B} over sentences of 3 and 1 phrases give A, B, A, then B.
    std::size_t i = 0;
    for (Sentence& sentence : sentences_)
        for (TRawPhrase& phrase : sentence)
            phrase.setLetter(letters[i++ % letters.size()]);
    notify(&TRawPeriodDataListener::sentenceChanged);
}

void TRawPeriodData::selectSentence(int index)
{
    if (index < 0 || index >= sentenceCount())
        return;
    currentSentence_ = index;
    // current() cannot be null here because index was checked. The phrase index is kept when it
    // fits the new sentence; otherwise it becomes that sentence's last phrase, or -1 when the
    // sentence is empty. Example: phrase 3 was current and the new sentence has 2 phrases, so it
    // becomes 1.
    const int phrases = static_cast<int>(current()->size());
    if (currentPhrase_ < 0 || currentPhrase_ >= phrases)
        currentPhrase_ = phrases - 1;
    notify(&TRawPeriodDataListener::sentenceSelected);
}

void TRawPeriodData::selectPhrase(int index)
{
    const Sentence* sentence = current();
    if (sentence == nullptr || index < 0 || index >= static_cast<int>(sentence->size()))
        return;
    currentPhrase_ = index;
    notify(&TRawPeriodDataListener::phraseSelected);
}

std::vector<TRawPhrase> TRawPeriodData::currentPhrases() const
{
    // Returns a copy, so later edits do not change what the caller holds.
    if (currentSentence_ < 0 || currentSentence_ >= sentenceCount())
        return {};
    return sentences_[static_cast<std::size_t>(currentSentence_)];
}

const TRawPhrase* TRawPeriodData::phrase() const
{
    if (currentSentence_ < 0 || currentSentence_ >= sentenceCount())
        return nullptr;
    const Sentence& sentence = sentences_[static_cast<std::size_t>(currentSentence_)];
    if (currentPhrase_ < 0 || currentPhrase_ >= static_cast<int>(sentence.size()))
        return nullptr;
    return &sentence[static_cast<std::size_t>(currentPhrase_)];
}

// The three get... vectors have setStructure's layout, so passing them back to setStructure
// rebuilds the same sentences.
std::vector<int> TRawPeriodData::getPhraseCounts() const
{
    std::vector<int> counts;
    for (const Sentence& sentence : sentences_)
        counts.push_back(static_cast<int>(sentence.size()));
    return counts;
}

std::vector<int> TRawPeriodData::getMotiveCounts() const
{
    std::vector<int> counts;
    for (const Sentence& sentence : sentences_)
        for (const TRawPhrase& phrase : sentence)
            counts.push_back(phrase.motiveCount());
    return counts;
}

std::vector<std::uint8_t> TRawPeriodData::getLetters() const
{
    std::vector<std::uint8_t> letters;
    for (const Sentence& sentence : sentences_)
        for (const TRawPhrase& phrase : sentence)
            letters.push_back(phrase.letter());
    return letters;
}

std::string TRawPeriodData::sentenceText(int index) const
{
    // index is zero-based and the shown number one-based: index 0 gives the "sentence" word
    // followed by "-1".
    return bundle_->getMessage("sentence") + "-" + std::to_string(index + 1);
}

std::string TRawPeriodData::structureText() const
{
    const std::string phraseWord = bundle_->getMessage("phrase big");
    return joined(sentences_, " + ", [&](const Sentence& sentence, std::size_t s) {
        const std::string phrases = joined(sentence, " + ", [&](const TRawPhrase& phrase, std::size_t p) {
            // A phrase without a letter is named by its one-based place in its sentence. Example:
            // phrases (letter 0, 2 motives) and (letter 3, 4 motives) in sentence 0 give "(" +
            // sentenceText(0) + " (W-1 (2) + W-3 (4)))", where W is the "phrase big" word.
            const std::string name =
                phrase.letter() == 0 ? std::to_string(p + 1) : suffixDisplayName(phrase.letter());
            return phraseWord + "-" + name + " (" + std::to_string(phrase.motiveCount()) + ")";
        });
        return "(" + sentenceText(static_cast<int>(s)) + " (" + phrases + "))";
    });
}
