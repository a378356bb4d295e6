#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "key.h"
#include "measure.h"
#include "motives.h"

// The observer of the one period: the controller.
class TPeriodDataListener {
public:
    virtual ~TPeriodDataListener() = default;
    virtual void periodChanged() = 0;
    virtual void tempChanged(int temp) = 0;
    virtual void fileNameChanged(std::string fileName) = 0;
};

class TPhraseData {
public:
    TPhraseData() = default;
    TPhraseData(int motiveCount, std::uint8_t letter, const TKey& key, const TMeasure& measure, int zatakt);

    [[nodiscard]] int motiveCount() const { return motiveCount_; }
    [[nodiscard]] std::uint8_t letter() const { return letter_; }
    void setLetter(std::uint8_t letter) { letter_ = letter; }
    [[nodiscard]] const std::vector<TMotive>& motives() const { return motives_; }
    [[nodiscard]] std::vector<TMotive>& motives() { return motives_; }
    [[nodiscard]] TMotive& motive(int i) { return motives_.at(static_cast<std::size_t>(i)); }
    [[nodiscard]] const TMotive& motive(int i) const { return motives_.at(static_cast<std::size_t>(i)); }
    // Used by the reader; keeps the count equal to the list.
    void appendMotive(const TMotive& motive);

private:
    std::int32_t motiveCount_ = 0;
    std::uint8_t letter_ = SUFFIX_A;
    std::vector<TMotive> motives_;
};

class TSentenceData {
public:
    void appendPhrase(const TPhraseData& phrase) { phrases_.push_back(phrase); }
    [[nodiscard]] int phraseCount() const { return static_cast<int>(phrases_.size()); }
    [[nodiscard]] TPhraseData& phrase(int i) { return phrases_.at(static_cast<std::size_t>(i)); }
    [[nodiscard]] const TPhraseData& phrase(int i) const { return phrases_.at(static_cast<std::size_t>(i)); }
    [[nodiscard]] auto begin() { return phrases_.begin(); }
    [[nodiscard]] auto end() { return phrases_.end(); }
    [[nodiscard]] auto begin() const { return phrases_.begin(); }
    [[nodiscard]] auto end() const { return phrases_.end(); }

private:
    std::vector<TPhraseData> phrases_;
};

// What the new-period dialog hands over.
struct TNewPeriodOutline {
    std::vector<int> phraseCounts;  // phrases of each sentence
    std::vector<int> motiveCounts;  // motives of each phrase, in reading order
    std::vector<std::uint8_t> letters;  // letter of each phrase, in reading order
    TKey key;
    TMeasure measure;
    int zatakt = 0;
    int temp = DEFAULT_TEMP;
};

// The composition: sentences of phrases of motives, with the period-wide key, metre, zatakt, tempo and file name.
class TPeriodData {
public:
    TPeriodData() = default;
    // A copy has no listener.
    TPeriodData(const TPeriodData& other);
    TPeriodData& operator=(const TPeriodData& other);

    void setListener(TPeriodDataListener* listener) { listener_ = listener; }
    [[nodiscard]] TPeriodDataListener* listener() const { return listener_; }

    void clearSentences() { sentences_.clear(); }
    void appendSentence(const TSentenceData& sentence) { sentences_.push_back(sentence); }
    [[nodiscard]] int sentenceCount() const { return static_cast<int>(sentences_.size()); }
    [[nodiscard]] TSentenceData& sentence(int i) { return sentences_.at(static_cast<std::size_t>(i)); }
    [[nodiscard]] const TSentenceData& sentence(int i) const { return sentences_.at(static_cast<std::size_t>(i)); }
    [[nodiscard]] const std::vector<TSentenceData>& sentences() const { return sentences_; }

    [[nodiscard]] const TKey& key() const { return key_; }
    void setKey(const TKey& key) { key_ = key; }
    [[nodiscard]] const TMeasure& measure() const { return measure_; }
    void setMeasure(const TMeasure& measure) { measure_ = measure; }
    [[nodiscard]] int zatakt() const { return zatakt_; }
    void setZatakt(int zatakt) { zatakt_ = static_cast<std::int16_t>(zatakt); }
    [[nodiscard]] int temp() const { return temp_; }
    // Assigns and tells the listener.
    void setTemp(int temp);
    // Assigns without telling anyone (the reader).
    void assignTemp(int temp) { temp_ = temp; }
    [[nodiscard]] const std::string& fileName() const { return fileName_; }
    void setFileName(const std::string& fileName);
    void notifyChanged();

    // Replaces the tree by a new outline; tells the listener tempo, file name, then the whole period.
    void buildNew(const TNewPeriodOutline& outline);

    // Motives in reading order: sentences, phrases, motives.
    [[nodiscard]] std::vector<TMotive*> motivesInOrder();
    [[nodiscard]] std::vector<const TMotive*> motivesInOrder() const;
    // The sentence index of each motive, in reading order.
    [[nodiscard]] std::vector<int> sentenceOfEachMotive() const;

private:
    std::vector<TSentenceData> sentences_;
    TKey key_;
    TMeasure measure_;
    std::int16_t zatakt_ = 0;
    std::int32_t temp_ = DEFAULT_TEMP;
    TPeriodDataListener* listener_ = nullptr;
    std::string fileName_ = std::string(names::UNTITLED);
};

// How a motive's harmony continues from the one before it.
enum LINK_KIND {
    LINK_FIRST_WITH_ANACRUSIS = 0,
    LINK_FIRST = 1,
    LINK_NEW_SENTENCE_WITH_ANACRUSIS = 2,
    LINK_NONE = 3,
    LINK_SAME_SENTENCE = 4,
};

struct TPredecessor {
    const TMotive* motive = nullptr;  // the preceding motive, or none
    int linkKind = LINK_NONE;
};

// The predecessor and link kind of the motive at reading-order index i of the period.
[[nodiscard]] TPredecessor predecessorInPeriod(const TPeriodData& period, int index);
// The same, from the period's reading order and the sentence of each motive, taken once for a walk over all of
// them (asking the period each time would cost a pass over the whole period for every motive).
[[nodiscard]] TPredecessor predecessorInOrder(const std::vector<const TMotive*>& motives,
                                              const std::vector<int>& sentenceOf, int index);

// The controller's default period: g minor, 2/4, an eighth of anacrusis, tempo 100, sentences [A, B] and [A1, B1]
// with two motives to a phrase.
[[nodiscard]] TNewPeriodOutline defaultPeriodOutline();
