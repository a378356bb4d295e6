#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "chords.h"
#include "key.h"
#include "measure.h"
#include "notes.h"

// One measure of melody with its harmony, possibly starting with an anacrusis (the zatakt). A plain value.
// Times count from the start of the first (possibly incomplete) measure the motive touches.
class TMotive {
public:
    TMotive() = default;
    TMotive(const TKey& key, const TMeasure& measure, int zatakt = 0)
        : key_(key), measure_(measure), zatakt_(static_cast<DURATION>(zatakt)) {}
    // A copy has no number; assignment keeps the target's number.
    TMotive(const TMotive& other)
        : key_(other.key_), measure_(other.measure_), zatakt_(other.zatakt_), notes_(other.notes_), chords_(other.chords_) {}
    TMotive& operator=(const TMotive& other)
    {
        key_ = other.key_;
        measure_ = other.measure_;
        zatakt_ = other.zatakt_;
        notes_ = other.notes_;
        chords_ = other.chords_;
        return *this;
    }

    [[nodiscard]] const TKey& key() const { return key_; }
    [[nodiscard]] const TMeasure& measure() const { return measure_; }
    [[nodiscard]] int zatakt() const { return zatakt_; }
    [[nodiscard]] const TNoteList& notes() const { return notes_; }
    [[nodiscard]] const TChordList& chords() const { return chords_; }
    [[nodiscard]] int number() const { return number_; }
    void setNumber(int number) { number_ = number; }

    [[nodiscard]] int startOffset() const { return zatakt_ == 0 ? 0 : measure_.length() - zatakt_; }
    [[nodiscard]] int endTime() const { return startOffset() + measure_.length(); }
    // One chord per measure the motive touches.
    [[nodiscard]] int chordCount() const { return zatakt_ == 0 ? 1 : 2; }
    [[nodiscard]] bool isHarmonyComplete() const { return static_cast<int>(chords_.size()) == chordCount(); }
    [[nodiscard]] bool isEmpty() const { return notes_.empty() && chords_.empty(); }
    // Same notes and the same chord voicings (chord kinds and times are not compared).
    [[nodiscard]] bool sameContent(const TMotive& other) const;

    void setNotes(TNoteList notes) { notes_ = std::move(notes); }
    void clearNotes() { notes_.clear(); }
    void setChords(TChordList chords) { chords_ = std::move(chords); }
    void clearChords() { chords_.clear(); }
    void clear()
    {
        notes_.clear();
        chords_.clear();
    }
    void setZatakt(int zatakt) { zatakt_ = static_cast<DURATION>(zatakt); }

    [[nodiscard]] std::string debugText() const;

private:
    TKey key_;
    TMeasure measure_;
    DURATION zatakt_ = 0;
    TNoteList notes_;
    TChordList chords_;
    std::int32_t number_ = -1;
};

// The durations of a motive as one list, rests for the gaps (negative), from its start offset to one measure later.
[[nodiscard]] std::vector<DURATION> rhythmOfMotive(const TMotive& motive);
