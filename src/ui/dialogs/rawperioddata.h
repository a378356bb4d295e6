#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/commonconsts.h"

class TMessageBundle;

// The display name of a phrase letter: "1".."4" for 1..4, "A".."A2" for 5..15, "" for anything else.
[[nodiscard]] std::string suffixDisplayName(int code);

// What the new-period dialog hears from its working outline.
class TRawPeriodDataListener {
public:
    virtual ~TRawPeriodDataListener() = default;
    virtual void periodChanged() = 0;
    virtual void sentenceChanged() = 0;
    virtual void sentenceSelected() = 0;
    virtual void phraseSelected() = 0;
};

// One phrase of the outline: a motive count and a letter (0 for none).
class TRawPhrase {
public:
    TRawPhrase(const TMessageBundle& bundle, int motiveCount, std::uint8_t letter)
        : bundle_(&bundle), motiveCount_(motiveCount), letter_(letter) {}

    [[nodiscard]] int motiveCount() const { return motiveCount_; }
    void setMotiveCount(int count) { motiveCount_ = count; }
    [[nodiscard]] std::uint8_t letter() const { return letter_; }
    void setLetter(std::uint8_t letter) { letter_ = letter; }
    // The phrase list item: "Phrase-A (2)".
    [[nodiscard]] std::string listText() const;

private:
    const TMessageBundle* bundle_;
    int motiveCount_;
    std::uint8_t letter_;
};

// An ordered list of phrase letters, applied to the phrases of an outline in turn.
class TRawLetterScheme {
public:
    TRawLetterScheme(std::vector<std::uint8_t> letters) : letters_(std::move(letters)) {}
    [[nodiscard]] const std::vector<std::uint8_t>& letters() const { return letters_; }
    // "A + B + B1 + A1".
    [[nodiscard]] std::string listText() const;

private:
    std::vector<std::uint8_t> letters_;
};

// The outline that the new-period dialog edits: sentences of phrases, with a current sentence and phrase.
// A copy takes the sentences, both indices and the bundle, never the listener.
class TRawPeriodData {
public:
    enum DIRECTION { UP, DOWN };

    explicit TRawPeriodData(const TMessageBundle& bundle) : bundle_(&bundle) {}
    TRawPeriodData(const TRawPeriodData& other)
        : bundle_(other.bundle_), sentences_(other.sentences_), currentSentence_(other.currentSentence_),
          currentPhrase_(other.currentPhrase_) {}
    // Assignment keeps the target's listener.
    TRawPeriodData& operator=(const TRawPeriodData& other)
    {
        bundle_ = other.bundle_;
        sentences_ = other.sentences_;
        currentSentence_ = other.currentSentence_;
        currentPhrase_ = other.currentPhrase_;
        return *this;
    }

    void setListener(TRawPeriodDataListener* listener) { listener_ = listener; }

    // Rebuilds the sentences without notifying; letters may be empty (every phrase then has none).
    void setStructure(const std::vector<int>& phraseCounts, const std::vector<int>& motiveCounts,
                      const std::vector<std::uint8_t>& letters);

    void addSentence();
    void deleteSentence();
    void moveSentence(DIRECTION direction);
    void addPhrase();
    void deletePhrase();
    void movePhrase(DIRECTION direction);
    void setMotiveCount(int count);
    void setPhraseLetter(std::uint8_t letter);
    void applyLetterScheme(const TRawLetterScheme& scheme);
    void selectSentence(int index);
    void selectPhrase(int index);

    [[nodiscard]] int sentenceCount() const { return static_cast<int>(sentences_.size()); }
    [[nodiscard]] const std::vector<TRawPhrase>& sentence(int i) const { return sentences_.at(static_cast<std::size_t>(i)); }
    [[nodiscard]] int currentSentence() const { return currentSentence_; }
    [[nodiscard]] int currentPhrase() const { return currentPhrase_; }
    // The phrases of the current sentence, empty when there is none.
    [[nodiscard]] std::vector<TRawPhrase> currentPhrases() const;
    // The current phrase, or null.
    [[nodiscard]] const TRawPhrase* phrase() const;

    [[nodiscard]] std::vector<int> getPhraseCounts() const;
    [[nodiscard]] std::vector<int> getMotiveCounts() const;
    [[nodiscard]] std::vector<std::uint8_t> getLetters() const;
    // "(Sentence-1 (PHRASE-A (2) + PHRASE-B (2))) + (Sentence-2 (...))".
    [[nodiscard]] std::string structureText() const;
    // The sentence list item: "Sentence-1".
    [[nodiscard]] std::string sentenceText(int index) const;

private:
    using Sentence = std::vector<TRawPhrase>;
    [[nodiscard]] Sentence* current();
    void notify(void (TRawPeriodDataListener::*what)());

    const TMessageBundle* bundle_;
    std::vector<Sentence> sentences_;
    int currentSentence_ = -1;
    int currentPhrase_ = -1;
    TRawPeriodDataListener* listener_ = nullptr;
};
