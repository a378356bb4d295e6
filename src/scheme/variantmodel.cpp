/*
 * Implements the variant view's models over a motive the caller owns. For display, the
 * predecessor's chords are laid into the measures before time 0. A chosen chord or note is written
 * by copying the motive's list, changing the copy and handing it back through setChords or
 * setNotes. The raw model narrows chord candidates with notesFitChord over the notes of one
 * measure, which measureStartOf locates. The edit model keeps a snapshot between puts, so puts at
 * one time replace each other.
 */
#include "variantmodel.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Keeps a rest a rest when its length changes.
void setLength(TNote& note, int length) { note.setDuration(note.isRest() ? -length : length); }

// Only pitched notes that are not rests count when notes are checked against a chord.
bool judged(const TNote& note) { return !note.isRest() && note.hasPitch(); }

}  // namespace

TChordMotiveVariantModel::TChordMotiveVariantModel(TMotive& motive, const TMotive* preceding, int leadIn, int linkKind)
    : scroll_(leadIn), leadIn_(leadIn), motive_(motive), preceding_(preceding),
      linkKind_(static_cast<std::uint8_t>(linkKind))
{
}

const TChordList& TChordMotiveVariantModel::displayChords()
{
    // work_ is rebuilt on each call, so a reference returned earlier changes with the next call.
    work_.clear();
    if (preceding_ == nullptr || preceding_->chords().empty())
        return motive_.chords();
    const TChordList& before = preceding_->chords();
    // With two preceding chords and a 1920-tick measure, they land at -3840 and -1920. A repeated
    // voicing drops count to 1, which leaves only the first chord, at -1920.
    std::size_t count = before.size();
    // An anacrusis that repeats the preceding motive's last chord shows it once.
    if (!motive_.chords().empty() && motive_.chords().front().voicing() == before.back().voicing())
        --count;
    const int length = motive_.measure().length();
    for (std::size_t i = 0; i < count; ++i) {
        TChord chord = before[i];
        chord.setTime(-static_cast<int>(count - i) * length);
        work_.push_back(std::move(chord));
    }
    work_.insert(work_.end(), motive_.chords().begin(), motive_.chords().end());
    return work_;
}

void TChordMotiveVariantModel::putChord(const TChord& chord)
{
    // A chord replaces the one at its time wherever that stands (choosing again for the anacrusis of a motive
    // whose chords are complete must not give it a third chord); a new one goes in time order.
    TChordList chords = motive_.chords();
    // Only the first chord at that time is replaced. With chords at 0 and 1920, a chord at 960
    // goes between them.
    const auto same = std::find_if(chords.begin(), chords.end(), [&](const TChord& c) { return c.time() == chord.time(); });
    if (same != chords.end()) {
        *same = chord;
    } else {
        const auto later = std::find_if(chords.begin(), chords.end(), [&](const TChord& c) { return c.time() > chord.time(); });
        chords.insert(later, chord);
    }
    motive_.setChords(chords);
}

TMotiveVariantModel::TMotiveVariantModel(TMotive& motive, const TMotive* preceding, int leadIn, int linkKind,
                                         int noteFlag, bool offersChords)
    : TChordMotiveVariantModel(motive, preceding, leadIn, linkKind), offersChords_(offersChords ? 1 : 0),
      noteFlag_(static_cast<std::uint8_t>(noteFlag))
{
}

void TMotiveVariantModel::putNote(const TNote& note)
{
    if (note.time() >= motive().endTime())
        return;
    TNoteList notes = motive().notes();
    // Only the last note is compared, so puts are expected in rising time order.
    if (!notes.empty() && notes.back().time() == note.time())
        notes.back() = note;
    else
        notes.push_back(note);
    motive().setNotes(notes);
}

void TRawVariantModel::filterCandidates(TChordList& candidates, int time) const
{
    // A measure of no length, or one with no judged note, leaves every candidate in place.
    const int length = motive().measure().length();
    if (length <= 0)
        return;
    const int start = measureStartOf(time, length);
    TNoteList inMeasure;
    for (const TNote& note : motive().notes())
        if (note.time() >= start && note.time() < start + length && judged(note))
            inMeasure.push_back(note);
    if (inMeasure.empty())
        return;
    std::erase_if(candidates, [&](const TChord& chord) { return !notesFitChord(inMeasure, chord, motive().key()); });
}

int measureStartOf(int time, int measureLength)
{
    if (measureLength <= 0)
        return time;
    // Rounds down for negative times too: -1 and -1920 with 1920 both give -1920, and 2500 gives
    // 1920.
    const int measures = time >= 0 ? time / measureLength : -((-time + measureLength - 1) / measureLength);
    return measures * measureLength;
}

bool notesFitChord(const TNoteList& notes, const TChord& chord, const TKey& key)
{
    std::vector<const TNote*> melody;
    for (const TNote& note : notes)
        if (judged(note))
            melody.push_back(&note);
    for (std::size_t i = 0; i < melody.size(); ++i) {
        const int p = melody[i]->pitch();
        // For chord tones 3 and 5, melody 3, 4, 5 fits because 4 steps to 5. Melody 4, 7 fails,
        // since 4 has no chord tone a step away. An empty list fits any chord.
        if (chord.isChordTone(p, key) || i + 1 == melody.size())
            continue;
        const bool resolves = chord.isChordTone(melody[i + 1]->pitch(), key) && std::abs(melody[i + 1]->pitch() - p) == 1;
        const bool reached = i > 0 && chord.isChordTone(melody[i - 1]->pitch(), key) && std::abs(melody[i - 1]->pitch() - p) == 1;
        if (!resolves && !reached)
            return false;
    }
    return true;
}

TEditMotiveVariantModel::TEditMotiveVariantModel(TMotive& motive, const TMotive* preceding, int leadIn, int linkKind)
    : TMotiveVariantModel(motive, preceding, leadIn, linkKind, 1, false)
{
}

void TEditMotiveVariantModel::putNote(const TNote& note)
{
    const int s = note.time();
    const int e = note.endTime();
    // Outside the motive a note would land out of order behind its last note.
    if (s < motive().startOffset() || s >= motive().endTime())
        return;
    // slotBase_ keeps the notes from before the first put at s, and later puts at s leave it
    // alone.
    if (s != slotTime_) {
        slotTime_ = s;
        slotBase_ = motive().notes();
    }
    TNoteList result;
    bool placed = false;
    for (TNote current : slotBase_) {
        const int c = current.time();
        const int b = current.endTime();
        if (!placed) {
            if (c == s || s < c) {
                result.push_back(note);
                placed = true;
            } else if (c < s && s < b) {
                // Example: base notes 0-480, 480-960 and 960-1440 with a new note 240-720 give
                // 0-240, the new note, 720-960 and 960-1440.
                setLength(current, s - c);
                result.push_back(current);
                result.push_back(note);
                placed = true;
                continue;
            } else {
                result.push_back(current);
                continue;
            }
        }
        // Placed: what the new note covers goes, what it overlaps starts where it ends.
        if (c >= s && b <= e)
            continue;
        if (c < e && b > e) {
            current.setTime(e);
            setLength(current, b - e);
        }
        result.push_back(current);
    }
    // Every base note ends by s, so the new note goes last.
    if (!placed)
        result.push_back(note);
    motive().setNotes(result);
}

TNote TEditMotiveVariantModel::continuationNote() const
{
    const TMotive* before = preceding();
    if (before == nullptr || before->notes().empty())
        return TNote();
    const TNote& last = before->notes().back();
    // A last note ending at 1800 in a motive ending at 1920 gives an empty note.
    return last.endTime() == before->endTime() ? last : TNote();
}
