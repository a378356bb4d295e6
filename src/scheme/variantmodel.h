#pragma once
#include <cstdint>

#include "model/chords.h"
#include "model/key.h"
#include "model/measure.h"
#include "model/motives.h"
#include "model/notes.h"

// What the variant view asks of the motive it fills: key, metre and length, the chords that lead into the
// position, and how a chosen chord or note goes into the motive. The models neither own nor copy the motives; the
// caller keeps them alive while the view is open.
class TVariantModel {
public:
    virtual ~TVariantModel() = default;

    [[nodiscard]] virtual const TKey& key() const = 0;
    [[nodiscard]] virtual const TMeasure& measure() const = 0;
    // The notes to show; null when the model shows none.
    [[nodiscard]] virtual const TNoteList* notes() const = 0;
    // The chords to show, with the preceding motive's chords in the measures before the motive (negative times).
    [[nodiscard]] virtual const TChordList& displayChords() = 0;
    [[nodiscard]] virtual int scroll() const = 0;
    virtual void setScroll(int scroll) = 0;
    // Measure length + leadIn, in ticks.
    [[nodiscard]] virtual int length() const = 0;
    [[nodiscard]] virtual bool offersChords() const = 0;
    [[nodiscard]] virtual bool offersNotes() const = 0;
    virtual void putChord(const TChord& chord) = 0;
    virtual void putNote(const TNote& note) = 0;
    // May shrink a candidate chord list for the measure position `time`.
    virtual void filterCandidates(TChordList& candidates, int time) const = 0;
    // How the motive is linked to its predecessor (LINK_KIND).
    [[nodiscard]] virtual std::uint8_t linkKind() const = 0;
    [[nodiscard]] virtual std::uint8_t noteFlag() const = 0;
    // The note a new first note continues from; an empty note when there is none.
    [[nodiscard]] virtual TNote continuationNote() const = 0;
    // Where `scroll` starts.
    [[nodiscard]] virtual int leadIn() const = 0;
};

// Chords only: the base of the other three models.
class TChordMotiveVariantModel : public TVariantModel {
public:
    TChordMotiveVariantModel(TMotive& motive, const TMotive* preceding, int leadIn, int linkKind);

    [[nodiscard]] const TKey& key() const override { return motive_.key(); }
    [[nodiscard]] const TMeasure& measure() const override { return motive_.measure(); }
    [[nodiscard]] const TNoteList* notes() const override { return nullptr; }
    [[nodiscard]] const TChordList& displayChords() override;
    [[nodiscard]] int scroll() const override { return scroll_; }
    void setScroll(int scroll) override { scroll_ = scroll; }
    [[nodiscard]] int length() const override { return motive_.measure().length() + leadIn_; }
    [[nodiscard]] bool offersChords() const override { return true; }
    [[nodiscard]] bool offersNotes() const override { return false; }
    void putChord(const TChord& chord) override;
    void putNote(const TNote&) override {}
    void filterCandidates(TChordList&, int) const override {}
    [[nodiscard]] std::uint8_t linkKind() const override { return linkKind_; }
    [[nodiscard]] std::uint8_t noteFlag() const override { return 0; }
    [[nodiscard]] TNote continuationNote() const override { return TNote(); }
    [[nodiscard]] int leadIn() const override { return leadIn_; }

protected:
    [[nodiscard]] TMotive& motive() const { return motive_; }
    [[nodiscard]] const TMotive* preceding() const { return preceding_; }

private:
    int scroll_;
    int leadIn_;
    TMotive& motive_;
    const TMotive* preceding_;
    TChordList work_;
    std::uint8_t linkKind_;
};

// Notes one after another; chords too when the mode offers them.
class TMotiveVariantModel : public TChordMotiveVariantModel {
public:
    TMotiveVariantModel(TMotive& motive, const TMotive* preceding, int leadIn, int linkKind, int noteFlag,
                        bool offersChords);

    [[nodiscard]] const TNoteList* notes() const override { return &motive().notes(); }
    [[nodiscard]] bool offersChords() const override { return offersChords_ != 0; }
    [[nodiscard]] bool offersNotes() const override { return true; }
    // Appends, or replaces the last note when it starts at the same time; nothing at or after the motive's end.
    void putNote(const TNote& note) override;
    [[nodiscard]] std::uint8_t noteFlag() const override { return noteFlag_; }

private:
    std::uint8_t offersChords_;
    std::uint8_t noteFlag_;
};

// Chords for the notes the motive already has.
class TRawVariantModel : public TChordMotiveVariantModel {
public:
    using TChordMotiveVariantModel::TChordMotiveVariantModel;

    // Keeps the candidates under which the notes of the measure around `time` fit.
    void filterCandidates(TChordList& candidates, int time) const override;
};

// Edits the notes in place: a new note goes in at its time and trims what it overlaps.
class TEditMotiveVariantModel : public TMotiveVariantModel {
public:
    TEditMotiveVariantModel(TMotive& motive, const TMotive* preceding, int leadIn, int linkKind);

    // A note put at the time of the one put last takes its place: it goes into the notes as they were before
    // that one, so passing over candidates loses none of the notes they overlapped.
    void putNote(const TNote& note) override;
    // The preceding motive's last note when it lasts to that motive's end, so an edit can tie on to it.
    [[nodiscard]] TNote continuationNote() const override;

private:
    int slotTime_ = -1;
    TNoteList slotBase_;
};

// The start of the measure that holds `time` (times before the motive lie in the measures before it).
[[nodiscard]] int measureStartOf(int time, int measureLength);

// Whether the notes fit under the chord: each is a chord tone, the last of them, or a non-chord tone reached or
// left by one step from a chord tone. Rests and notes without pitch are not judged.
[[nodiscard]] bool notesFitChord(const TNoteList& notes, const TChord& chord, const TKey& key);
