/*
 * Sets up a press in a motive view. In the note modes, the motive's chords are made complete and
 * an anacrusis takes the predecessor's last chord; then the mode decides which model wraps the
 * motive. Period presses first find the motive by reading order and the predecessor the period
 * view gives it. predecessorOutsidePeriod picks the motive and link kind that a motive outside the
 * period follows.
 */
#include "variantpress.h"

#include <stdexcept>
#include <string>

#include "model/harmony.h"

namespace {

// The anacrusis sounds the chord the predecessor ends with.
void takeAnacrusisChord(TMotive& motive, const TMotive& predecessor)
{
    // Requires a predecessor with chords. The chord moves to time 0 for one measure, overwriting a
    // chord already at 0 or going in front.
    TChord chord = predecessor.chords().back();
    chord.setTime(0);
    chord.setDuration(motive.measure().length());
    TChordList chords = motive.chords();
    if (!chords.empty() && chords.front().time() == 0)
        chords.front() = chord;
    else
        chords.insert(chords.begin(), chord);
    motive.setChords(chords);
}

}  // namespace

bool isNoteMode(TPressMode mode)
{
    return mode == TPressMode::CHORD_AND_NOTE || mode == TPressMode::EDIT || mode == TPressMode::NOTE;
}

TVariantPress setUpPress(TMotive& motive, const TPredecessor& predecessor, TPressMode mode,
                         const TChordList& catalogue)
{
    const TMotive* before = predecessor.motive;
    if (isNoteMode(mode)) {
        if (static_cast<int>(motive.chords().size()) != motive.chordCount())
            harmoniseMotive(motive, before, predecessor.linkKind, catalogue);
        // This runs after harmonising, so the predecessor's chord is what stands at time 0 when
        // the model is built.
        if (motive.zatakt() != 0 && before != nullptr && !before->chords().empty())
            takeAnacrusisChord(motive, *before);
    }

    TVariantPress press;
    press.predecessor = predecessor;
    const int leadIn = motive.startOffset();
    const int link = predecessor.linkKind;
    switch (mode) {
    case TPressMode::CHORD_AND_NOTE:
        press.model = std::make_unique<TMotiveVariantModel>(motive, before, leadIn, link, 0, true);
        break;
    case TPressMode::NOTE:
        press.model = std::make_unique<TMotiveVariantModel>(motive, before, leadIn, link, 0, false);
        break;
    case TPressMode::EDIT:
        // Both edit models wrap the same motive, so a chord put through chordModel shows in the
        // note model's motive at once.
        press.model = std::make_unique<TEditMotiveVariantModel>(motive, before, leadIn, link);
        press.chordModel = std::make_unique<TChordMotiveVariantModel>(motive, before, leadIn, link);
        break;
    case TPressMode::NEW_CHORD:
        press.model = std::make_unique<TChordMotiveVariantModel>(motive, before, leadIn, link);
        break;
    case TPressMode::CHORD_UNDER_NOTES:
        press.model = std::make_unique<TRawVariantModel>(motive, before, leadIn, link);
        break;
    }
    return press;
}

TVariantPress setUpPressInPeriod(TPeriodData& period, int index, TPressMode mode, const TChordList& catalogue)
{
    const std::vector<TMotive*> motives = period.motivesInOrder();
    if (index < 0 || index >= static_cast<int>(motives.size()))
        throw std::out_of_range("no motive " + std::to_string(index) + " in a period of " +
                                std::to_string(motives.size()));
    return setUpPress(*motives[static_cast<std::size_t>(index)], predecessorInPeriod(period, index), mode, catalogue);
}

TPredecessor predecessorOutsidePeriod(const TPeriodData& period, int currentIndex)
{
    const std::vector<const TMotive*> motives = period.motivesInOrder();
    if (currentIndex < 0 || currentIndex >= static_cast<int>(motives.size()))
        return {};
    const TMotive* current = motives[static_cast<std::size_t>(currentIndex)];
    // There is no predecessor when the index is out of range or the current motive's harmony is
    // incomplete.
    if (!current->isHarmonyComplete())
        return {};
    const std::vector<int> sentenceOf = period.sentenceOfEachMotive();
    const std::size_t next = static_cast<std::size_t>(currentIndex) + 1;
    // With sentences 0, 0, 1, index 1 is followed by a new sentence and links only if it has an
    // anacrusis. The last index has no next motive and links as the same sentence.
    if (next < motives.size() && sentenceOf[next] != sentenceOf[next - 1]) {
        if (current->zatakt() == 0)
            return {};
        return {current, LINK_NEW_SENTENCE_WITH_ANACRUSIS};
    }
    return {current, LINK_SAME_SENTENCE};
}
