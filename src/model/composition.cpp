/*
 * Builds and walks the tree of sentences, phrases and motives that makes up a period. TPeriodData
 * owns the sentences, and buildNew fills them from an outline before telling any listener.
 * motivesInOrder and sentenceOfEachMotive flatten the tree into two vectors that share one index
 * per motive. predecessorInOrder reads those vectors to decide which earlier motive, if any, a
 * motive's harmony continues from.
 */
#include "composition.h"

TPhraseData::TPhraseData(int motiveCount, std::uint8_t letter, const TKey& key, const TMeasure& measure, int zatakt)
    : motiveCount_(motiveCount), letter_(letter)
{
    for (int i = 0; i < motiveCount; ++i)
        motives_.emplace_back(key, measure, zatakt);
}

void TPhraseData::appendMotive(const TMotive& motive)
{
    motives_.push_back(motive);
    motiveCount_ = static_cast<std::int32_t>(motives_.size());
}

// Copies the musical content and file name but not listener_, so the copy does not report to the
// original's listener.
TPeriodData::TPeriodData(const TPeriodData& other)
    : sentences_(other.sentences_), key_(other.key_), measure_(other.measure_), zatakt_(other.zatakt_),
      temp_(other.temp_), fileName_(other.fileName_)
{
}

// Keeps this object's own listener_ and sends no notification.
TPeriodData& TPeriodData::operator=(const TPeriodData& other)
{
    sentences_ = other.sentences_;
    key_ = other.key_;
    measure_ = other.measure_;
    zatakt_ = other.zatakt_;
    temp_ = other.temp_;
    fileName_ = other.fileName_;
    return *this;
}

void TPeriodData::setTemp(int temp)
{
    temp_ = temp;
    if (listener_)
        listener_->tempChanged(temp);
}

void TPeriodData::setFileName(const std::string& fileName)
{
    fileName_ = fileName;
    if (listener_)
        listener_->fileNameChanged(fileName_);
}

void TPeriodData::notifyChanged()
{
    if (listener_)
        listener_->periodChanged();
}

void TPeriodData::buildNew(const TNewPeriodOutline& outline)
{
    sentences_.clear();
    // next runs over the flat motiveCounts and letters lists across all sentences, and a sentence
    // stops early once either list runs out. With phraseCounts {2, 2}, sentence 0 takes entries 0
    // and 1, and sentence 1 takes entries 2 and 3.
    std::size_t next = 0;
    for (int phraseCount : outline.phraseCounts) {
        TSentenceData sentence;
        for (int i = 0; i < phraseCount && next < outline.motiveCounts.size() && next < outline.letters.size(); ++i, ++next)
            sentence.appendPhrase(TPhraseData(outline.motiveCounts[next], outline.letters[next], outline.key,
                                              outline.measure, outline.zatakt));
        sentences_.push_back(std::move(sentence));
    }
    key_ = outline.key;
    measure_ = outline.measure;
    zatakt_ = static_cast<std::int16_t>(outline.zatakt);
    // setTemp and setFileName each notify the listener, and periodChanged comes last.
    setTemp(outline.temp);
    setFileName(std::string(names::UNTITLED));
    notifyChanged();
}

std::vector<TMotive*> TPeriodData::motivesInOrder()
{
    // The pointers point into the phrases' motive vectors, so adding or removing motives or
    // phrases can leave them dangling.
    std::vector<TMotive*> motives;
    for (TSentenceData& sentence : sentences_)
        for (TPhraseData& phrase : sentence)
            for (TMotive& motive : phrase.motives())
                motives.push_back(&motive);
    return motives;
}

std::vector<const TMotive*> TPeriodData::motivesInOrder() const
{
    std::vector<const TMotive*> motives;
    for (const TSentenceData& sentence : sentences_)
        for (const TPhraseData& phrase : sentence)
            for (const TMotive& motive : phrase.motives())
                motives.push_back(&motive);
    return motives;
}

std::vector<int> TPeriodData::sentenceOfEachMotive() const
{
    std::vector<int> result;
    for (int s = 0; s < sentenceCount(); ++s)
        for (const TPhraseData& phrase : sentences_[static_cast<std::size_t>(s)])
            result.insert(result.end(), phrase.motives().size(), s);
    return result;
}

TPredecessor predecessorInPeriod(const TPeriodData& period, int index)
{
    return predecessorInOrder(period.motivesInOrder(), period.sentenceOfEachMotive(), index);
}

TPredecessor predecessorInOrder(const std::vector<const TMotive*>& motives, const std::vector<int>& sentenceOf,
                                int index)
{
    // An index out of range gets a default TPredecessor.
    if (index < 0 || index >= static_cast<int>(motives.size()))
        return {};
    const TMotive& motive = *motives[static_cast<std::size_t>(index)];
    const bool anacrusis = motive.zatakt() != 0;
    if (index == 0)
        return {nullptr, anacrusis ? LINK_FIRST_WITH_ANACRUSIS : LINK_FIRST};
    const TMotive* previous = motives[static_cast<std::size_t>(index - 1)];
    const bool sameSentence = sentenceOf[static_cast<std::size_t>(index)] == sentenceOf[static_cast<std::size_t>(index - 1)];
    // Links only to a previous motive whose harmony is complete. Across a sentence boundary, it
    // links only when this motive has an anacrusis. Any other case gets no predecessor.
    if (previous->isHarmonyComplete()) {
        if (sameSentence)
            return {previous, LINK_SAME_SENTENCE};
        if (anacrusis)
            return {previous, LINK_NEW_SENTENCE_WITH_ANACRUSIS};
    }
    return {nullptr, LINK_NONE};
}

TNewPeriodOutline defaultPeriodOutline()
{
    TNewPeriodOutline outline;
    outline.phraseCounts = {2, 2};
    outline.motiveCounts = {2, 2, 2, 2};
    outline.letters = {SUFFIX_A, SUFFIX_B, SUFFIX_A1, SUFFIX_B1};
    outline.key = TKey(-2, true);
    outline.measure = TMeasure(2, 120);
    // 60 ticks is an eighth, half of TICKS_PER_QUARTER.
    outline.zatakt = 60;
    outline.temp = DEFAULT_TEMP;
    return outline;
}
