/*
 * Lays out the grand staff in two stages. layoutMeasure turns one measure's notes into symbols:
 * rests for the gaps, at most one accidental, beam groups and tied pieces. placeMeasure hands
 * those symbols to TMeasurePlacer, which walks them with a running time and emits bands and glyph
 * pictures positioned by xOfTime, yOfPitch and the atlas sizes. layoutMotive runs both stages for
 * each measure of a motive and splits an anacrusis into two strips, while placeHeader draws the
 * clef and key signature on its own.
 */
#include "notationlayout.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "glyphs.h"
#include "key.h"
#include "measure.h"
#include "motives.h"

namespace notation {
namespace {

// Pitch index of each signature accidental in the order they are added; each bass entry is the
// treble entry minus 14.
constexpr std::array<int, 7> SHARPS_TREBLE = {30, 27, 31, 28, 25, 29, 26};
constexpr std::array<int, 7> SHARPS_BASS = {16, 13, 17, 14, 11, 15, 12};
constexpr std::array<int, 7> FLATS_TREBLE = {26, 29, 25, 28, 31, 27, 30};
constexpr std::array<int, 7> FLATS_BASS = {12, 15, 11, 14, 17, 13, 16};

// A zero sign gets the flat glyph, but callers only draw or measure it when at least one
// accidental exists.
int keyAccidentalGlyph(int sign) { return glyph::accidental(sign > 0 ? ACCIDENTAL_SHARP : ACCIDENTAL_FLAT); }
int keyAccidentalCount(const TKey& key) { return std::min(std::abs(key.sign()), 7); }

// Lengths a single symbol can show: a note value, dotted or not, or a whole note.
bool drawable(int ticks)
{
    switch (ticks) {
    case 30: case 60: case 90: case 120: case 180: case 240: case 360: case 480: return true;
    default: return false;
    }
}

bool beamable(int ticks) { return ticks == 30 || ticks == 60 || ticks == 90; }

// Letter of a pitch index, C = 0 .. B = 6 (index 0 is a D).
int letterOf(int pitch) { return (pitch + 1) % 7; }

// +1 when the key signature sharpens this letter, -1 when it flattens it, 0 when it leaves it alone.
int signatureOf(int letter, int sign)
{
    // Sharps go +4 letters from F and flats +3 from B; sign 2 sharpens F (3) and C (0).
    int l = sign > 0 ? 3 : 6;  // sharps start on F, flats on B
    for (int i = 0; i < std::abs(sign); ++i) {
        if (l == letter) return sign > 0 ? 1 : -1;
        l = (l + (sign > 0 ? 4 : 3)) % 7;
    }
    return 0;
}

void appendRestSymbols(TNoteViewList& out, int gap)
{
    // Largest first: a gap of 210 becomes 180 and 30, and a remainder under 30 gets no rest.
    for (int length : {480, 240, 180, 120, 90, 60, 30}) {
        while (gap >= length) {
            TNoteView rest;
            rest.duration = static_cast<DURATION>(length);
            out.push_back(rest);
            gap -= length;
        }
    }
}

// Lengths of the tied pieces of a note no single symbol shows.
std::vector<int> tiedPieces(int ticks)
{
    // 210 splits as 120 then 90, not the greedy 180 then 30. Other lengths split greedily, so 300
    // becomes 240 and 60, and any remainder under 30 is dropped.
    if (ticks == 150) return {120, 30};
    if (ticks == 210) return {120, 90};
    std::vector<int> pieces;
    for (int length : {480, 360, 240, 180, 120, 90, 60, 30}) {
        while (ticks >= length) {
            pieces.push_back(length);
            ticks -= length;
        }
    }
    return pieces;
}

int flagsOf(int ticks) { return ticks == 30 ? 2 : (ticks == 60 || ticks == 90) ? 1 : 0; }
bool dotted(int ticks) { return ticks == 90 || ticks == 180 || ticks == 360; }

TNotationItem picture(NOTATION_ROLE role, int glyph, int x, int y, int symbol)
{
    const TRect& r = glyph::rect(glyph);
    return {role, glyph, x, y, r.width(), r.height(), false, symbol};
}

TNotationItem band(NOTATION_ROLE role, int x, int y, int width, int height, int symbol)
{
    return {role, -1, x, y, width, height, false, symbol};
}

// Places the symbols of one measure, walking them with the running time.
class TMeasurePlacer {
public:
    TMeasurePlacer(const TNoteViewList& symbols, int measureStart, TNotationItems& items)
        : symbols_(symbols), measureStart_(measureStart), items_(items)
    {
    }

    // time is absolute from measureStart, and xAt makes it measure-relative. Rests before
    // firstVisible are skipped but still advance time, so later symbols keep their places.
    void place(int firstVisible)
    {
        int time = measureStart_;
        std::size_t i = 0;
        while (i < symbols_.size()) {
            const TNoteView& symbol = symbols_[i];
            if (symbol.isRest()) {
                if (time >= firstVisible) rest(i, time);
                time += symbol.duration;
                ++i;
            } else if (symbol.kind == NOTE_VIEW_BEAM_START) {
                // A beam start's links counts its followers, so the group is links + 1 symbols,
                // clamped to those left.
                const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(std::max(symbol.links, 0)) + 1,
                                                                symbols_.size() - i);
                std::vector<int> xs;
                for (std::size_t k = 0; k < count; ++k) {
                    xs.push_back(xAt(time));
                    time += symbols_[i + k].duration;
                }
                beamGroup(i, count, xs);
                i += count;
            } else if (symbol.kind == NOTE_VIEW_TIED) {
                // Every piece of a tied chain keeps the first piece's stem direction; the tie arcs
                // below when the stems go up.
                const bool up = stemUp(symbol.pitch);
                int previousX = -1;
                while (i < symbols_.size()) {
                    const TNoteView& piece = symbols_[i];
                    const int x = xAt(time);
                    single(i, x, up);
                    // From the second piece on, a tie joins the previous head's x to this head's
                    // x.
                    if (previousX >= 0)
                        items_.push_back({ROLE_TIE, -1, previousX, yOfPitch(piece.pitch), x - previousX, 0, up,
                                          static_cast<std::int32_t>(i)});
                    previousX = x;
                    time += piece.duration;
                    ++i;
                    // The chain ends after a piece with links 0 or after one that is not tied.
                    if (piece.kind != NOTE_VIEW_TIED || piece.links == 0) break;
                }
            } else {
                single(i, xAt(time), stemUp(symbol.pitch));
                time += symbol.duration;
                ++i;
            }
        }
    }

private:
    [[nodiscard]] int xAt(int time) const { return xOfTime(time - measureStart_); }

    void ledgerLines(int x, int pitch, int symbol)
    {
        auto line = [&](int p) { items_.push_back(band(ROLE_LEDGER_LINE, x - 11, yOfPitch(p), 23, 1, symbol)); };
        // Pitch 20, between the staves, gets its own line. Above the treble staff, lines stand at
        // 32, 34, ... up to the pitch: 33 gets 32, and 34 gets 32 and 34. Below the bass staff
        // they run likewise from 8 down: 7 gets 8, and 6 gets 8 and 6.
        if (pitch == 20) line(20);
        for (int i = 0, n = pitch >= 32 ? (pitch - 30) / 2 : 0; i < n; ++i) line(32 + 2 * i);
        for (int i = 0, n = pitch <= 8 && pitch >= 0 ? (10 - pitch) / 2 : 0; i < n; ++i) line(8 - 2 * i);
    }

    // Ledger lines, head, dot and accidental of a note whose head stands at x.
    void head(std::size_t index, int x, bool stemUpward)
    {
        const TNoteView& note = symbols_[index];
        const int symbol = static_cast<int>(index);
        const int y = yOfPitch(note.pitch);
        ledgerLines(x, note.pitch, symbol);
        // The head glyph depends on whether the length reaches 240, on the mark state capped at 2
        // and on the stem direction. Its picture sits 4 pixels left of and above x, y.
        items_.push_back(
            picture(ROLE_HEAD, glyph::head(note.duration >= 240, std::min<int>(note.state, 2), !stemUpward), x - 4,
                    y - 4, symbol));
        if (dotted(note.duration)) {
            // A note on a line has its dot in the space above.
            const int dotY = note.pitch % 2 == 0 ? y - 6 : y - 1;
            items_.push_back(picture(ROLE_DOT, glyph::DOT, stemX(x, true) + 2, dotY, symbol));
        }
        if (note.accidental != ACCIDENTAL_NONE) {
            const int accidental = glyph::accidental(note.accidental);
            // The accidental ends where the head picture begins, at x - 4.
            items_.push_back(picture(ROLE_ACCIDENTAL, accidental, x - 4 - glyph::rect(accidental).width(),
                                     y - glyph::ACCIDENTAL_LINE_ROW, symbol));
        }
    }

    void single(std::size_t index, int x, bool stemUpward)
    {
        head(index, x, stemUpward);
        const TNoteView& note = symbols_[index];
        if (note.duration >= 480) return;
        const int y = yOfPitch(note.pitch);
        const int stem = glyph::stem(flagsOf(note.duration), !stemUpward);
        // An up stem is lifted by its height less one so that its bottom row meets the head's y.
        const int top = stemUpward ? y - glyph::rect(stem).height() + 1 : y;
        items_.push_back(picture(ROLE_STEM, stem, stemX(x, stemUpward), top, static_cast<int>(index)));
    }

    void rest(std::size_t index, int time)
    {
        const TNoteView& rest = symbols_[index];
        const int glyphIndex = glyph::rest(rest.duration);
        if (glyphIndex < 0) return;
        const TRect& r = glyph::rect(glyphIndex);
        int top = 42;
        switch (rest.duration) {
        case 120: case 180: top = 36; break;
        case 240: top = 47; break;
        case 480: top = 41; break;
        default: break;
        }
        top += yOfPitch(26) - 50;  // the rests stand on the treble staff
        // Centred over the cells the rest fills, so that a one-cell rest stands where a note would.
        const int centre = (xAt(time) + xAt(time + rest.duration)) / 2 - PIXELS_PER_SIXTEENTH / 2;
        const int left = centre - r.width() / 2;
        const int symbol = static_cast<int>(index);
        items_.push_back(picture(ROLE_REST, glyphIndex, left, top, symbol));
        if (rest.duration == 90 || rest.duration == 180)
            items_.push_back(picture(ROLE_DOT, glyph::DOT, left + r.width() + 2, yOfPitch(27) - 1, symbol));
    }

    void beamGroup(std::size_t first, std::size_t count, const std::vector<int>& xs)
    {
        const TNoteView* group = &symbols_[first];
        // Middle line of the first note's staff: 14 for the bass, 26 for the treble.
        const int middle = group[0].pitch < 20 ? 14 : 26;
        int highest = group[0].pitch;
        int lowest = group[0].pitch;
        for (std::size_t i = 1; i < count; ++i) {
            highest = std::max(highest, group[i].pitch);
            lowest = std::min(lowest, group[i].pitch);
        }
        // Stems go up when the highest note is nearer the middle line than the lowest by more than
        // one step. Middle 26 with pitches 22 and 28 gives 2 < 3, so up; 24 and 28 give 2 < 1, so
        // down.
        const bool up = (highest - middle) < (middle - lowest - 1);
        const int stemLength = glyph::rect(glyph::stem(0, false)).height();
        // All stems end on one line, a zero-flag stem's length plus 3 pixels past the extreme
        // head.
        const int end = up ? yOfPitch(highest) - stemLength - 3 : yOfPitch(lowest) + stemLength + 3;
        const int symbol = static_cast<int>(first);

        std::vector<int> stems(count);
        for (std::size_t i = 0; i < count; ++i) {
            head(first + i, xs[i], up);
            stems[i] = stemX(xs[i], up);
            const int y = yOfPitch(group[i].pitch);
            items_.push_back(
                band(ROLE_STEM, stems[i], std::min(y, end), 1, std::abs(y - end) + 1, static_cast<int>(first + i)));
        }

        // The 3-pixel primary beam runs from the first to the last stem; for down stems it is
        // raised 2 so that its bottom row lies on end.
        const int primaryTop = up ? end : end - 2;
        items_.push_back(band(ROLE_BEAM, stems.front(), primaryTop, stems.back() - stems.front() + 1, 3, symbol));
        // Sixteenths get a second band, between neighbours or as a stub towards the sixteenth's neighbour.
        const int secondaryTop = up ? end + 5 : end - 6;
        auto secondary = [&](int x0, int x1) {
            items_.push_back(band(ROLE_BEAM, std::min(x0, x1), secondaryTop, std::abs(x1 - x0) + 1, 2, symbol));
        };
        // Two adjacent sixteenths share a full band. A sixteenth after a longer note, or first in
        // the group, gets a 10-pixel stub to the right; one before a longer note, or last, gets a
        // 9-pixel stub to the left.
        for (std::size_t i = 0; i + 1 < count; ++i) {
            const bool a = group[i].duration == 30;
            const bool b = group[i + 1].duration == 30;
            if (a && b) {
                secondary(stems[i], stems[i + 1]);
            } else if (a && (i == 0 || group[i - 1].duration > 30)) {
                secondary(stems[i], stems[i] + 10);
            } else if (b && (i + 2 == count || group[i + 2].duration > 30)) {
                secondary(stems[i + 1], stems[i + 1] - 9);
            }
        }
    }

    const TNoteViewList& symbols_;
    int measureStart_;
    TNotationItems& items_;
};

}  // namespace

// Both columns count from x - 4, where head places the head picture; the up case uses a plain
// head's width.
int stemX(int x, bool up) { return up ? x - 4 + glyph::rect(glyph::head(false, 1, false)).width() - 1 : x - 4; }

TNoteViewList layoutMeasure(const TNoteList& notes, int measureStart, int measureEnd, const TKey& key,
                            const TMeasure& measure, int motiveStart, const TNoteMarks& marks)
{
    TNoteViewList out;
    // The notes of the measure in time order, with their indices in the motive for the marks.
    std::vector<std::pair<const TNote*, int>> sorted;
    // Rests, pitchless or zero-length notes and notes starting outside [measureStart, measureEnd)
    // are dropped; a kept note may run past measureEnd.
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const TNote& note = notes[i];
        if (!note.isRest() && note.hasPitch() && note.duration() > 0 && note.time() >= measureStart &&
            note.time() < measureEnd)
            sorted.emplace_back(&note, static_cast<int>(i));
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.first->time() < b.first->time(); });

    const int beat = std::max(measure.beatValue(), 1);
    // end is how far the symbols reach. It only grows, so an overlapping note neither adds rests
    // nor pulls it back.
    int end = measureStart;
    int groupStart = -1;
    int groupCount = 0;
    int previousBeat = 0;
    bool previousTreble = false;
    bool accidentalShown = false;

    // Lead rests appear only when the motive starts inside this measure and no kept note starts
    // before it; end then jumps to motiveStart.
    if (motiveStart > measureStart && motiveStart < measureEnd &&
        (sorted.empty() || sorted.front().first->time() >= motiveStart)) {
        appendRestSymbols(out, motiveStart - measureStart);
        end = motiveStart;
    }

    // A lone note stays single; two or more become a beam start with links = count - 1.
    auto closeGroup = [&] {
        if (groupCount > 1) {
            out[static_cast<std::size_t>(groupStart)].kind = NOTE_VIEW_BEAM_START;
            out[static_cast<std::size_t>(groupStart)].links = groupCount - 1;
        }
        groupStart = -1;
        groupCount = 0;
    };

    for (const auto& [note, index] : sorted) {
        const bool gap = note->time() > end;
        if (gap) {
            closeGroup();
            appendRestSymbols(out, note->time() - end);
        }
        TNoteView view;
        view.pitch = note->pitch();
        view.duration = static_cast<DURATION>(note->duration());
        view.state = marks.stateOf(index);
        // Only the first signed note of the measure shows an accidental: a double sharp where the
        // signature sharpens its letter, a natural where it flattens it, otherwise a sharp.
        if (note->sign() != SIGN_NONE && !accidentalShown) {
            accidentalShown = true;
            const int signature = signatureOf(letterOf(note->pitch()), key.sign());
            view.accidental = signature > 0 ? ACCIDENTAL_DOUBLE_SHARP
                              : signature < 0 ? ACCIDENTAL_NATURAL
                                              : ACCIDENTAL_SHARP;
        }

        // With a beat of 120, a note at measureStart + 150 is in beat 1.
        const int noteBeat = (note->time() - measureStart) / beat;
        const bool treble = note->pitch() > 19;
        if (beamable(note->duration())) {
            // A group breaks at a new beat, at a change of staff (a pitch above 19 is treble) or
            // at a gap.
            if (groupCount > 0 && (noteBeat != previousBeat || treble != previousTreble || gap)) closeGroup();
            if (groupCount == 0) groupStart = static_cast<int>(out.size());
            ++groupCount;
            out.push_back(view);
        } else {
            closeGroup();
            if (drawable(note->duration())) {
                out.push_back(view);
            } else {
                // Lengths no single symbol shows become tied pieces, each but the last linked to
                // the next; only the first piece keeps the accidental.
                const std::vector<int> pieces = tiedPieces(note->duration());
                for (std::size_t i = 0; i < pieces.size(); ++i) {
                    TNoteView piece = view;
                    piece.duration = static_cast<DURATION>(pieces[i]);
                    piece.kind = NOTE_VIEW_TIED;
                    piece.links = i + 1 < pieces.size() ? 1 : 0;
                    if (i > 0) piece.accidental = ACCIDENTAL_NONE;
                    out.push_back(piece);
                }
            }
        }
        previousBeat = noteBeat;
        previousTreble = treble;
        end = std::max(end, note->time() + note->duration());
    }
    closeGroup();
    // No trailing rests are added when the last note reaches or passes measureEnd.
    if (measureEnd > end) appendRestSymbols(out, measureEnd - end);
    return out;
}

void appendStaffLines(TNotationItems& items, int x0, int x1)
{
    if (x1 < x0) return;
    for (int pitch : {30, 28, 26, 24, 22, 18, 16, 14, 12, 10})
        items.push_back(band(ROLE_STAFF_LINE, x0, yOfPitch(pitch), x1 - x0 + 1, 1, -1));
}

int keySignaturePitch(bool sharps, int index, bool bassStaff)
{
    const auto& table = sharps ? (bassStaff ? SHARPS_BASS : SHARPS_TREBLE) : (bassStaff ? FLATS_BASS : FLATS_TREBLE);
    return table.at(static_cast<std::size_t>(index));
}

int headerWidth(const TKey& key)
{
    const int clef = glyph::rect(glyph::CLEF).width();
    const int n = keyAccidentalCount(key);
    // Each accidental takes its width plus 2. Since placeHeader starts the first one at clef + 7,
    // the 11 leaves 6 pixels after the last one.
    if (n == 0) return clef + 5;
    return clef + n * (glyph::rect(keyAccidentalGlyph(key.sign())).width() + 2) + 11;
}

TNotationItems placeHeader(const TKey& key, int width)
{
    TNotationItems items;
    const int clef = glyph::rect(glyph::CLEF).width();
    items.push_back(picture(ROLE_CLEF, glyph::CLEF, 0, 19, -1));
    appendStaffLines(items, clef - 1, width - 1);
    const int accidental = keyAccidentalGlyph(key.sign());
    const int step = glyph::rect(accidental).width() + 2;
    for (int i = 0; i < keyAccidentalCount(key); ++i) {
        const int x = clef - 1 + 8 + i * step;
        for (bool bass : {false, true}) {
            const int y = yOfPitch(keySignaturePitch(key.sign() > 0, i, bass));
            items.push_back(picture(ROLE_KEY_SIGNATURE, accidental, x, y - glyph::ACCIDENTAL_LINE_ROW, -1));
        }
    }
    return items;
}

TNotationItems placeMeasure(const TNoteViewList& symbols, int measureStart, int width, int firstVisible)
{
    TNotationItems items;
    appendStaffLines(items, 0, width - 1);
    // The bar line runs from the top treble line to the bottom bass line: y 30 to 130, which is
    // 101 pixels.
    items.push_back(band(ROLE_BAR_LINE, 0, yOfPitch(30), 1, yOfPitch(10) - yOfPitch(30) + 1, -1));
    TMeasurePlacer(symbols, measureStart, items).place(firstVisible);
    return items;
}

int motiveWidth(const TMotive& motive)
{
    const int width = motive.measure().drawWidth();
    const int z = motive.zatakt();
    if (z <= 0) return width;
    const int lead = motive.measure().length() - z;
    // Sum of layoutMotive's two strips, the first starting at x 1. With lead 180, xOfTime(lead) is
    // 157 and from is 139, so the view is width + 37.
    return 1 + (width - (xOfTime(lead) - 18)) + xOfTime(lead) + 18;
}

std::vector<TMotivePart> layoutMotive(const TMotive& motive, const TNoteMarks& marks)
{
    const TMeasure& measure = motive.measure();
    const int length = measure.length();
    const int width = measure.drawWidth();
    auto part = [&](int start, int end, int firstVisible, int sourceX, int shown, int targetX) {
        TMotivePart p{start, end, firstVisible, sourceX, shown, targetX, {}, {}};
        p.symbols = layoutMeasure(motive.notes(), start, end, motive.key(), measure, firstVisible, marks);
        p.items = placeMeasure(p.symbols, start, width, firstVisible);
        return p;
    };

    const int z = motive.zatakt();
    if (z <= 0) return {part(0, length, 0, 0, width, 0)};
    const int lead = length - z;
    // The anacrusis: its notes keep the places they have in a full measure, so only the part from the motive's
    // start is shown, with the first head where a measure's first head stands.
    const int from = xOfTime(lead) - 18;
    // The first part places the whole first measure but skips its lead rests through firstVisible.
    // The second part holds the next measure's first lead ticks and sits right after the first
    // strip.
    return {part(0, length, lead, from, width - from, 1),
            part(length, length + lead, length, 0, xOfTime(lead) + 18, 1 + width - from)};
}

}  // namespace notation
