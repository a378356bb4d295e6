/*
 * Maps between canvas pixels and a motive's times and pitch rows, and makes small edits: deleting
 * a note, dropping chords, placing lights, regenerating or copying a motive's music. Times count
 * 30 units per sixteenth. A motive with an anacrusis is drawn in two parts, its first measure from
 * the motive's start at x = 1 and the rest after a bar line, so the time and x maps branch on
 * zatakt().
 */
#include "canvasedits.h"

#include <algorithm>

#include "model/harmony.h"
#include "model/notationlayout.h"
#include "scheme.h"
#include "variantmodel.h"

namespace canvas {

namespace {

// x is snapped down to whole sixteenths from LEFT: x = LEFT + 2*PIXELS_PER_SIXTEENTH + 1 gives 60,
// and x left of LEFT gives 0.
[[nodiscard]] int sixteenthsAt(int x) { return std::max(x - LEFT, 0) / PIXELS_PER_SIXTEENTH * 30; }

}  // namespace

int barLineX(const TMotive& motive)
{
    if (motive.zatakt() <= 0) return 0;
    // The anacrusis part is the measure's drawing from its motive's start on, copied to x = 1.
    const int width = motive.measure().drawWidth();
    const int from = notation::xOfTime(motive.startOffset()) - 18;
    return 1 + width - from;
}

int timeAtX(const TMotive& motive, int x)
{
    const int length = motive.measure().length();
    const int end = motive.endTime();
    // Clamped to end - 30, the last sixteenth, so a click past the end lands on the motive's last
    // step.
    if (motive.zatakt() <= 0) return std::min(sixteenthsAt(x), end - 30);
    const int bar = barLineX(motive);
    // Left of the bar line, time counts from the motive's start within the first measure; right of
    // it, from the measure's length.
    if (x < bar) return std::min(motive.startOffset() + sixteenthsAt(x), length - 30);
    return std::min(length + sixteenthsAt(x - bar), end - 30);
}

int xAtTime(const TMotive& motive, int time)
{
    if (motive.zatakt() <= 0) return notation::xOfTime(time);
    const int length = motive.measure().length();
    // The inverse of timeAtX: before the measure's end x is relative to the motive's start, after
    // it x counts from the bar line.
    if (time < length) return notation::xOfTime(time - motive.startOffset());
    return barLineX(motive) + notation::xOfTime(time - length);
}

int yAtRow(int row)
{
    return notation::yOfPitch(row);
}

int rowAtY(int y, int viewHeight)
{
    const int notation = viewHeight - CHORD_STRIP;
    if (y > notation) return NO_ROW;
    // Rows go up one per ROW_HEIGHT pixels, starting at row 6 on the strip's top edge, and are
    // clamped to the allowed rows.
    return std::clamp((notation - y) / ROW_HEIGHT + 6, LOWEST_ROW, HIGHEST_ROW);
}

bool sameMusic(const TMotive& a, const TMotive& b)
{
    const auto sameChord = [](const TChord& x, const TChord& y) {
        return x.name() == y.name() && x.time() == y.time() && x.duration() == y.duration() &&
               x.voicing() == y.voicing();
    };
    // Chords are compared only by name, time, duration and voicing; differing chord counts compare
    // unequal.
    return a.notes() == b.notes() && std::equal(a.chords().begin(), a.chords().end(), b.chords().begin(),
                                                b.chords().end(), sameChord);
}

bool deleteNoteAt(TMotive& motive, int time)
{
    TNoteList notes = motive.notes();
    // Only the first note starting at time is removed, and the motive is written back only when
    // one was found.
    const auto it = std::find_if(notes.begin(), notes.end(), [time](const TNote& n) { return n.time() == time; });
    if (it == notes.end()) return false;
    notes.erase(it);
    motive.setNotes(notes);
    return true;
}

void dropChordsFrom(TMotive& motive, int time)
{
    const int from = measureStartOf(time, motive.measure().length());
    TChordList chords = motive.chords();
    std::erase_if(chords, [from](const TChord& c) { return c.time() >= from; });
    motive.setChords(chords);
}

int nextNoteTime(const TMotive& motive)
{
    // The last note's end is used, but never a time before the motive's start.
    return motive.notes().empty() ? motive.startOffset() : std::max(motive.notes().back().endTime(), motive.startOffset());
}

void placeLight(light_vector& lights, int time, int pitch)
{
    const TLight light{time, pitch};
    // lights must already be sorted; a light at the same time is replaced, otherwise the new one
    // is inserted in order.
    const auto it = std::lower_bound(lights.begin(), lights.end(), light);
    if (it != lights.end() && it->time == time)
        *it = light;
    else
        lights.insert(it, light);
}

void generateOverLights(TScheme& scheme, TMotive& motive, light_vector lights, const TPredecessor& predecessor)
{
    const int start = motive.startOffset();
    const int end = motive.endTime();
    std::erase_if(lights, [&](const TLight& l) { return l.time < start || l.time >= end; });
    std::sort(lights.begin(), lights.end());
    // Chords are rebuilt from the predecessor only when the harmony is incomplete.
    if (!motive.isHarmonyComplete()) {
        motive.clearChords();
        harmoniseMotive(motive, predecessor.motive, predecessor.linkKind, scheme.chords());
    }
    scheme.generateMotive(motive, lights);
}

void replaceMotive(TMotive& target, const TMotive& source, const TPredecessor& predecessor,
                   const TChordList& catalogue)
{
    // Notes are shifted by the difference of starts and dropped if outside the target: source
    // start 0, target start 60 moves a note at 30 to 90.
    const int shift = target.startOffset() - source.startOffset();
    TNoteList notes;
    for (TNote note : source.notes()) {
        note.setTime(note.time() + shift);
        if (note.time() >= target.startOffset() && note.endTime() <= target.endTime())
            notes.push_back(note);
    }
    target.setNotes(notes);
    target.clearChords();
    harmoniseMotive(target, predecessor.motive, predecessor.linkKind, catalogue);
}

}  // namespace canvas
