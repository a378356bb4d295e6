/*
 * Builds what the variant view offers at a time position and keeps the pointer state for choosing
 * it. TChordCandidates orders and filters the catalogue after the chord sounding before the
 * position, lists each candidate's usable arrangements and puts a chosen voicing into the model.
 * TChordChoice wraps it: fill, then select and selectArrangement, then hovered or commit.
 * TNoteCandidates asks the scheme for variants and flattens them into notes, with a parallel list
 * of origins that accept uses to move the scheme cursors.
 */
#include "variantcandidates.h"

#include <algorithm>

#include "model/composition.h"
#include "model/harmony.h"
#include "scheme.h"

namespace {

// Without a chord before it, the anacrusis of the first motive aims at a dominant.
constexpr int OPENING_ANACRUSIS_THRESHOLD = 15;

}  // namespace

void TChordCandidates::clear()
{
    chords_.clear();
    previous_ = TChord();
    hasPrevious_ = false;
    // After clear, previous() is null and time() is -1.
    time_ = -1;
}

bool TChordCandidates::fill(TVariantModel& model, int time, const TChordList& catalogue)
{
    clear();
    // The list stays empty here, so a failed fill leaves no stale candidates.
    if (time >= model.length())
        return false;
    time_ = time;

    // Q is the last shown chord that starts before the position; the chord before it tells where the bass went.
    const TChordList& shown = model.displayChords();
    // The loop does not stop early: count ends one past the last chord in list order that starts
    // strictly before time. With chords at 0, 96 and 192 and time 192, count is 2, so q is the
    // chord at 96 and beforeQ the one at 0.
    std::size_t count = 0;
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (shown[i].time() < time)
            count = i + 1;
    const TChord* q = count > 0 ? &shown[count - 1] : nullptr;
    const TChord* beforeQ = count > 1 ? &shown[count - 2] : nullptr;

    // A new sentence starts its harmony afresh (first function, whole range), yet its voices still lead on from
    // the chord its anacrusis repeats, so no parallels open it.
    const bool freshStart = model.linkKind() == LINK_NEW_SENTENCE_WITH_ANACRUSIS;
    // Threshold: a fresh start uses 0. A q on any other link uses q's order. Without q it is 15
    // only for the first motive with anacrusis, otherwise 0.
    int threshold = model.linkKind() == LINK_FIRST_WITH_ANACRUSIS ? OPENING_ANACRUSIS_THRESHOLD : 0;
    if (q != nullptr && !freshStart)
        threshold = q->order();
    // A fresh start takes the default-constructed soprano range instead of one derived from q.
    const harmony::TSopranoRange range = freshStart ? harmony::TSopranoRange{} : harmony::sopranoRange(q);

    chords_ = harmony::orderedCandidates(catalogue, threshold, model.key());
    model.filterCandidates(chords_, time);
    // rose is true only when both chords have a voicing and q's bass is higher.
    const bool rose = q != nullptr && beforeQ != nullptr && q->hasVoicing() && beforeQ->hasVoicing() &&
                      q->bass() > beforeQ->bass();
    harmony::prepareCandidates(chords_, model.key(), range, q, rose);
    // previous_ is kept even on a fresh start, so the candidates still lead on from q.
    if (q != nullptr) {
        previous_ = *q;
        hasPrevious_ = true;
    }
    return true;
}

std::vector<TShownArrangement> TChordCandidates::arrangements(int index) const
{
    std::vector<TShownArrangement> shown;
    // An index outside the list gives an empty list.
    if (index < 0 || index >= static_cast<int>(chords_.size()))
        return shown;
    const TChord& chord = chords_[static_cast<std::size_t>(index)];
    const auto& maps = chord.arrangementMaps();
    for (std::size_t d = 0; d < maps.size(); ++d) {
        for (const auto& [soprano, arrangement] : maps[d]) {
            if (!arrangement.anyUsable())
                continue;
            TShownArrangement entry;
            entry.doubling = static_cast<int>(d);
            entry.arrangement = arrangement;
            entry.bassOption = chord.chooseBassOption(arrangement);
            entry.voicing = {arrangement.soprano, arrangement.alto, arrangement.tenor,
                             arrangement.bassOptions[static_cast<std::size_t>(entry.bassOption)]};
            shown.push_back(entry);
        }
    }
    return shown;
}

TChord TChordCandidates::commit(TVariantModel& model, int index, const TShownArrangement& shown) const
{
    // at throws std::out_of_range for a bad index. TChordChoice::commit calls it only with a
    // selected_ that select has range-checked.
    TChord chord = chords_.at(static_cast<std::size_t>(index));
    const TVoicing& v = shown.voicing;
    chord.setVoicing(v[0], v[1], v[2], v[3]);
    const int length = model.measure().length();
    // The chord always spans the whole measure of the model's metre, whatever the filled position
    // inside it.
    chord.setTime(measureStartOf(time_, length));
    chord.setDuration(length);
    model.putChord(chord);
    return chord;
}

bool TChordChoice::fill(TVariantModel& model, int time, const TChordList& catalogue)
{
    // With -1, select rebuilds shown_ as an empty list before the candidates change.
    select(-1);
    return candidates_.fill(model, time, catalogue);
}

void TChordChoice::clear()
{
    candidates_.clear();
    select(-1);
    current_.clearVoicing();
}

void TChordChoice::activate(TVariantModel& model)
{
    const TChord* sounding = chordSoundingAt(model, model.scroll());
    current_ = sounding != nullptr ? *sounding : TChord();
}

void TChordChoice::leave(TVariantModel& model)
{
    // Only a committed chord has a voicing here. Clearing it makes a second leave not scroll
    // again.
    if (current_.hasVoicing() && !model.offersNotes()) {
        model.setScroll(nextBarLine(model.scroll(), model.measure()));
        current_.clearVoicing();
    }
    select(-1);
}

void TChordChoice::select(int candidate)
{
    // Any out-of-range value becomes -1.
    if (candidate < 0 || candidate >= static_cast<int>(candidates_.chords().size()))
        candidate = -1;
    // Arrangements are rebuilt only for a new candidate or for -1, which empties them.
    // Re-selecting the same candidate keeps the list but still drops the arrangement.
    if (candidate != selected_ || candidate == -1)
        shown_ = candidates_.arrangements(candidate);
    selected_ = candidate;
    arrangement_ = -1;
}

void TChordChoice::selectArrangement(int arrangement)
{
    arrangement_ = arrangement >= 0 && arrangement < static_cast<int>(shown_.size()) ? arrangement : -1;
}

std::optional<TChord> TChordChoice::hovered() const
{
    // Both indices were range-checked when set, so indexing below stays within the lists.
    if (selected_ < 0 || arrangement_ < 0)
        return std::nullopt;
    TChord chord = candidates_.chords()[static_cast<std::size_t>(selected_)];
    const TVoicing& v = shown_[static_cast<std::size_t>(arrangement_)].voicing;
    chord.setVoicing(v[0], v[1], v[2], v[3]);
    return chord;
}

bool TChordChoice::commit(TVariantModel& model)
{
    if (selected_ < 0 || arrangement_ < 0)
        return false;
    current_ = candidates_.commit(model, selected_, shown_[static_cast<std::size_t>(arrangement_)]);
    lastPlaced_ = current_;
    // Drops the selection and empties shown_, so a second commit returns false.
    select(-1);
    return true;
}

const TChord* chordSoundingAt(TVariantModel& model, int time)
{
    // The last match in list order wins, with no early stop.
    const TChord* sounding = nullptr;
    for (const TChord& chord : model.displayChords())
        if (chord.time() <= time)
            sounding = &chord;
    return sounding;
}

int nextBarLine(int time, const TMeasure& measure)
{
    // max keeps a length below 1 advancing by one tick. With length 96 and a measure start of 96,
    // the result is 192.
    return measureStartOf(time, measure.length()) + std::max(measure.length(), 1);
}

void TNoteCandidates::clear()
{
    notes_.clear();
    origins_.clear();
    slot_ = -1;
}

void TNoteCandidates::accept(int index, TScheme& scheme) const
{
    if (index < 0 || index >= static_cast<int>(origins_.size()))
        return;
    const TOrigin& origin = origins_[static_cast<std::size_t>(index)];
    // Setting the cursor to the position used and then moving it steps past that position. An
    // index of -1 leaves that scheme's cursor where it is.
    if (origin.durationIndex >= 0) {
        scheme.setRhythmCursor(origin.durationIndex);
        scheme.moveRhythmCursor();
    }
    if (origin.turnIndex >= 0) {
        scheme.setPitchCursor(origin.turnIndex);
        scheme.movePitchCursor();
    }
}

bool TNoteCandidates::fill(TVariantModel& model, TScheme& scheme, int time, unsigned options)
{
    clear();
    if (time >= model.length())
        return false;
    slot_ = time;

    const TMeasure& measure = model.measure();
    const TKey& key = model.key();
    const TChord* sounding = chordSoundingAt(model, time);
    const TChord chord = sounding != nullptr ? *sounding : TChord();
    const TNoteList* motiveNotes = model.notes();
    // The part ends at the next bar line, cut to the model's length.
    const int partEnd = std::min(nextBarLine(time, measure), model.length());
    // With no notes, or none earlier than time, the slot opens the motive.
    const bool firstOfMotive =
        motiveNotes == nullptr ||
        std::none_of(motiveNotes->begin(), motiveNotes->end(), [time](const TNote& n) { return n.time() < time; });
    if (firstOfMotive) {
        scheme.setRhythmCursor(0);
        scheme.setPitchCursor(0);
    }

    variant_set variants;
    scheme.collectVariants(motiveNotes != nullptr ? *motiveNotes : TNoteList{}, chord, (options & LOOK_AHEAD_PITCH) != 0,
                           (options & LOOK_AHEAD_RHYTHM) != 0, measure.isBarLine(time), variants, measure, key, time,
                           partEnd);

    // Iteration order of the unordered set is unspecified. Pitches are unique in it, so sorting by
    // pitch gives a fixed order.
    std::vector<const TScVariant*> byPitch;
    for (const TScVariant& variant : variants)
        byPitch.push_back(&variant);
    std::sort(byPitch.begin(), byPitch.end(), [](const TScVariant* a, const TScVariant* b) { return a->pitch < b->pitch; });
    // A variant with no durations adds no note. notes_ and origins_ grow together, so index i of
    // one matches index i of the other.
    for (const TScVariant* variant : byPitch) {
        for (DURATION duration : variant->durations) {
            TNote note(time, variant->pitch, duration);
            note.setChordingNote(variant->chordTone);
            notes_.push_back(note);
            origins_.push_back({variant->turnIndex, variant->durationIndex});
        }
    }
    // Signs are applied once, to the whole list, with the model's key.
    applySigns(notes_, key);
    return true;
}
