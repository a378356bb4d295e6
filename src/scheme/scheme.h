#pragma once
#include <map>

#include "model/chords.h"
#include "model/key.h"
#include "model/measure.h"
#include "model/motives.h"
#include "schemegenerator.h"
#include "schemelistener.h"
#include "schemetypes.h"

// The rhythm scheme and the pitch scheme from which motives are made, with the analysis of existing motives into the
// same vocabulary and the generation of motives from them. One instance lives as long as the program.
//
// Each scheme has a mode: in order (a sequence consumed through a cursor, wrapping round) or free (a set of allowed
// values drawn from at random; a free rhythm scheme is kept sorted ascending).
class TScheme {
public:
    // Writes the turn's pitches into a measure part's notes from index k on; returns the count written, 0 when the
    // turn cannot be placed there.
    using TTurnBuilder = int (TScheme::*)(TTurnVector& notes, const TChord& chord, bool up, int k);
    // Adds next-note candidates after the previous notes (most recent first).
    using TVariantCollector = void (TScheme::*)(const TTurnVector& previous, const TChord& chord, variant_set& variants,
                                                int turnIndex);

    // Both default schemes in free mode, zatakt 0, empty contrast motives, cursors at 0, no listeners.
    TScheme();
    TScheme(const TScheme&) = delete;
    TScheme& operator=(const TScheme&) = delete;

    // The 21 chord kinds offered for harmony, in catalogue order.
    [[nodiscard]] const TChordList& chords() const { return chords_; }
    [[nodiscard]] TSchemeGenerator& generator() { return generator_; }

    // --- Schemes and modes
    [[nodiscard]] const dur_vector& durations() const { return durations_; }
    [[nodiscard]] bool rhythmInOrder() const { return rhythmInOrder_; }
    [[nodiscard]] const turn_vector& turns() const { return turns_; }
    [[nodiscard]] bool pitchInOrder() const { return pitchInOrder_; }

    // Replaces the rhythm scheme; a free one is sorted ascending at once.
    void setRhythmScheme(const dur_vector& durations, bool inOrder, bool notify = true);
    // Replaces the pitch scheme; its order is kept in both modes.
    void setPitchScheme(const turn_vector& turns, bool inOrder, bool notify = true);
    // Empty the scheme, keep the mode, notify.
    void clearRhythmScheme();
    void clearPitchScheme();
    // 30..240 free; turns 1..9 free; notify.
    void defaultRhythmScheme();
    void defaultPitchScheme();
    // Only in order; otherwise nothing happens and nobody is told.
    void invertRhythmScheme(const TMeasure& measure);
    void mixRhythmScheme(const TMeasure& measure);
    void invertPitchScheme();
    void mixPitchScheme();

    // --- Motives for contrast
    [[nodiscard]] const TMotive& rhythmContrastMotive() const { return rhythmContrastMotive_; }
    [[nodiscard]] const TMotive& pitchContrastMotive() const { return pitchContrastMotive_; }
    void setRhythmContrastMotive(const TMotive& motive) { rhythmContrastMotive_ = motive; }
    void setPitchContrastMotive(const TMotive& motive) { pitchContrastMotive_ = motive; }
    // Empties both contrast motives and restores both default schemes.
    void clearMotives();

    // --- The period's anacrusis, for the measure parts of the rhythm operations
    [[nodiscard]] int zatakt() const { return zatakt_; }
    void setZatakt(int zatakt) { zatakt_ = static_cast<DURATION>(zatakt); }

    // --- Listeners (not owned; null is allowed)
    void setRhythmListener(TSchemeListener* listener) { rhythmListener_ = listener; }
    void setPitchListener(TSchemeListener* listener) { pitchListener_ = listener; }
    [[nodiscard]] TSchemeListener* rhythmListener() const { return rhythmListener_; }
    [[nodiscard]] TSchemeListener* pitchListener() const { return pitchListener_; }
    // A motive was dropped on the rhythm (pitch) drop target: tell that scheme's listener.
    void dropRhythmMotive(const TMotive& motive);
    void dropPitchMotive(const TMotive& motive);

    // --- Reading existing motives
    // The motive's rhythm row; for an empty motive, a copy of the current rhythm scheme.
    [[nodiscard]] dur_vector rhythmOfMotive(const TMotive& motive) const;
    // The strict analysis, turns only, lone notes left out; empty when the analysis fails; for an empty motive, a
    // copy of the current pitch scheme.
    [[nodiscard]] turn_vector turnsOfMotive(const TMotive& motive) const;
    // The lenient analysis, lone notes left out; never empty (a single upward repeat when nothing is left).
    [[nodiscard]] turn_dir_vector turnsWithDirOfMotive(const TMotive& motive) const;
    // One beacon per measure part: time 0 and the pitch of the part's first note (20 when the part has none).
    [[nodiscard]] light_vector partStartPitches(const TMotive& motive) const;

    // --- Cursors of in-order generation
    [[nodiscard]] int pitchCursor() const { return pitchCursor_; }
    [[nodiscard]] int rhythmCursor() const { return rhythmCursor_; }
    void setPitchCursor(int cursor) { pitchCursor_ = cursor; }
    void setRhythmCursor(int cursor) { rhythmCursor_ = cursor; }
    // Where the cursor stands after the next step: 0 when the scheme is free or the step wraps.
    [[nodiscard]] int nextPitchCursor() const;
    [[nodiscard]] int nextRhythmCursor() const;
    // Takes that step (the variant view, as the user accepts notes).
    void movePitchCursor() { pitchCursor_ = nextPitchCursor(); }
    void moveRhythmCursor() { rhythmCursor_ = nextRhythmCursor(); }

    // --- Generation
    // Fills a motive (its notes cleared, its harmony complete) from the schemes over its chords, steered by the
    // beacons (sorted by time). Resets both cursors. A motive without chords is left as it is.
    void generateMotive(TMotive& motive, const light_vector& beacons);
    // Fills a motive from explicit rows, one start pitch per measure part; the scheme's cursors are left alone.
    void rebuildMotive(const dur_vector& durations, const turn_dir_vector& turnsWithDir, const light_vector& startPitches,
                       TMotive& motive);
    // The candidate next notes that the schemes allow at `time` (variants is emptied first). Reads the cursors but
    // never moves them.
    void collectVariants(const TNoteList& notes, const TChord& chord, bool lookAheadPitch, bool lookAheadRhythm,
                         bool firstNote, variant_set& variants, const TMeasure& measure, const TKey& key, int time,
                         int partEnd);

    // The key and measure of the motive being worked on (set by each generation; tests may set them directly).
    [[nodiscard]] const TKey& key() const { return key_; }
    [[nodiscard]] const TMeasure& measure() const { return measure_; }
    void setKeyAndMeasure(const TKey& key, const TMeasure& measure);

    // One turn builder or variant collector by its turn; a turn without one writes or adds nothing.
    int buildTurn(TURN_ROUND turn, TTurnVector& notes, const TChord& chord, bool up, int k);
    void collectTurnVariants(TURN_ROUND turn, const TTurnVector& previous, const TChord& chord, variant_set& variants,
                             int turnIndex);

private:
    void notifyRhythm();
    void notifyPitch();
    // The notes of one measure part [start, end) from an in-order row; `cursor` runs on across parts.
    static TTurnVector notesFromRow(const dur_vector& row, int& cursor, int start, int end);
    TTurnVector notesFromFreeScheme(int start, int end) const;
    int startPitch(const TChord& chord, int target) const;
    bool directionTowards(const TTurnVector& notes, int k, const light_vector& beacons) const;
    void pitchStageInOrder(TTurnVector& notes, const TChord& chord, const light_vector& beacons);
    void pitchStageFree(TTurnVector& notes, const TChord& chord, const light_vector& beacons);

    int buildRepeat(TTurnVector& notes, const TChord& chord, bool up, int k);
    int buildNextChordTone(TTurnVector& notes, const TChord& chord, bool up, int k);
    int buildSecondChordTone(TTurnVector& notes, const TChord& chord, bool up, int k);
    int buildThirdChordTone(TTurnVector& notes, const TChord& chord, bool up, int k);
    int buildNeighbour(TTurnVector& notes, const TChord& chord, bool up, int k);
    int buildPassing(TTurnVector& notes, const TChord& chord, bool up, int k);
    int buildChanging(TTurnVector& notes, const TChord& chord, bool up, int k);
    int buildLeapToNonchord(TTurnVector& notes, const TChord& chord, bool up, int k);
    int buildStepThenLeap(TTurnVector& notes, const TChord& chord, bool up, int k);
    int buildChordTone(TTurnVector& notes, const TChord& chord, bool up, int k, int n);

    void collectRepeat(const TTurnVector& previous, const TChord& chord, variant_set& variants, int turnIndex);
    void collectNextChordTone(const TTurnVector& previous, const TChord& chord, variant_set& variants, int turnIndex);
    void collectSecondChordTone(const TTurnVector& previous, const TChord& chord, variant_set& variants, int turnIndex);
    void collectThirdChordTone(const TTurnVector& previous, const TChord& chord, variant_set& variants, int turnIndex);
    void collectNeighbour(const TTurnVector& previous, const TChord& chord, variant_set& variants, int turnIndex);
    void collectPassing(const TTurnVector& previous, const TChord& chord, variant_set& variants, int turnIndex);
    void collectChanging(const TTurnVector& previous, const TChord& chord, variant_set& variants, int turnIndex);
    void collectLeapToNonchord(const TTurnVector& previous, const TChord& chord, variant_set& variants, int turnIndex);
    void collectStepThenLeap(const TTurnVector& previous, const TChord& chord, variant_set& variants, int turnIndex);
    void collectChordTones(const TTurnVector& previous, const TChord& chord, variant_set& variants, int turnIndex, int n);
    void collectStepNeighbours(const TTurnVector& previous, const TChord& chord, variant_set& variants);
    void addCandidate(variant_set& variants, int pitch, bool chordTone, int turnIndex) const;

    TChordList chords_;
    dur_vector durations_;
    bool rhythmInOrder_ = false;
    turn_vector turns_;
    bool pitchInOrder_ = false;
    DURATION zatakt_ = 0;
    TMotive rhythmContrastMotive_;
    TMotive pitchContrastMotive_;
    std::map<TURN_ROUND, TVariantCollector> variantCollectors_;
    std::map<TURN_ROUND, TTurnBuilder> turnBuilders_;
    int pitchCursor_ = 0;
    int rhythmCursor_ = 0;
    TKey key_;
    TMeasure measure_;
    TSchemeListener* rhythmListener_ = nullptr;
    TSchemeListener* pitchListener_ = nullptr;
    TSchemeGenerator generator_{*this};
};
