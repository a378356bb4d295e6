#include "notepainter.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>

#include "model/glyphs.h"
#include "model/key.h"
#include "model/measure.h"
#include "model/motives.h"

namespace {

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
    int l = sign > 0 ? 3 : 6;  // sharps start on F, flats on B
    for (int i = 0; i < std::abs(sign); ++i) {
        if (l == letter) return sign > 0 ? 1 : -1;
        l = (l + (sign > 0 ? 4 : 3)) % 7;
    }
    return 0;
}

std::uint8_t stateOf(const TNote& note)
{
    if (note.selected()) return 2;
    if (note.highlighted()) return 0;
    return 1;
}

void appendRestSymbols(TNoteViewList& out, int gap)
{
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

}  // namespace

TNoteViewList TNotePainter::layoutMeasure(const TNoteList& notes, int measureStart, int measureEnd, const TKey& key,
                                          const TMeasure& measure, int motiveStart)
{
    TNoteViewList out;
    std::vector<const TNote*> sorted;
    for (const TNote& note : notes)
        if (!note.isRest() && note.hasPitch() && note.duration() > 0 && note.time() >= measureStart &&
            note.time() < measureEnd)
            sorted.push_back(&note);
    std::stable_sort(sorted.begin(), sorted.end(), [](const TNote* a, const TNote* b) { return a->time() < b->time(); });

    const int beat = std::max(measure.beatValue(), 1);
    int end = measureStart;
    int groupStart = -1;
    int groupCount = 0;
    int previousBeat = 0;
    bool previousTreble = false;
    bool accidentalShown = false;

    if (motiveStart > measureStart && motiveStart < measureEnd &&
        (sorted.empty() || sorted.front()->time() >= motiveStart)) {
        appendRestSymbols(out, motiveStart - measureStart);
        end = motiveStart;
    }

    auto closeGroup = [&] {
        if (groupCount > 1) {
            out[static_cast<std::size_t>(groupStart)].kind = NOTE_VIEW_BEAM_START;
            out[static_cast<std::size_t>(groupStart)].links = groupCount - 1;
        }
        groupStart = -1;
        groupCount = 0;
    };

    for (const TNote* note : sorted) {
        const bool gap = note->time() > end;
        if (gap) {
            closeGroup();
            appendRestSymbols(out, note->time() - end);
        }
        TNoteView view;
        view.pitch = note->pitch();
        view.duration = static_cast<DURATION>(note->duration());
        view.state = stateOf(*note);
        if (note->sign() != SIGN_NONE && !accidentalShown) {
            accidentalShown = true;
            const int signature = signatureOf(letterOf(note->pitch()), key.sign());
            view.accidental = signature > 0 ? ACCIDENTAL_DOUBLE_SHARP
                              : signature < 0 ? ACCIDENTAL_NATURAL
                                              : ACCIDENTAL_SHARP;
        }

        const int noteBeat = (note->time() - measureStart) / beat;
        const bool treble = note->pitch() > 19;
        if (beamable(note->duration())) {
            if (groupCount > 0 && (noteBeat != previousBeat || treble != previousTreble || gap)) closeGroup();
            if (groupCount == 0) groupStart = static_cast<int>(out.size());
            ++groupCount;
            out.push_back(view);
        } else {
            closeGroup();
            if (drawable(note->duration())) {
                out.push_back(view);
            } else {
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
    if (measureEnd > end) appendRestSymbols(out, measureEnd - end);
    return out;
}

void TNotePainter::drawHead(const TNoteView& note, int x, bool stemUpward)
{
    const int y = yOfPitch(note.pitch);
    drawLedgerLines(x, note.pitch);
    drawGlyph(glyph::head(note.duration >= 240, std::min<int>(note.state, 2), !stemUpward), x - 4, y - 4);
    if (dotted(note.duration)) {
        // A note on a line has its dot in the space above.
        const int dotY = note.pitch % 2 == 0 ? y - 6 : y - 1;
        drawGlyph(glyph::DOT, stemX(x, true) + 2, dotY);
    }
    if (note.accidental != ACCIDENTAL_NONE) {
        const int index = glyph::accidental(note.accidental);
        drawGlyph(index, x - 4 - glyph::rect(index).width(), y - glyph::ACCIDENTAL_LINE_ROW);
    }
}

void TNotePainter::drawSingle(const TNoteView& note, int x, bool stemUpward)
{
    drawHead(note, x, stemUpward);
    if (note.duration >= 480) return;
    const int y = yOfPitch(note.pitch);
    const int index = glyph::stem(flagsOf(note.duration), !stemUpward);
    const TRect& r = glyph::rect(index);
    if (stemUpward)
        drawGlyph(index, stemX(x, true), y - r.height() + 1);
    else
        drawGlyph(index, stemX(x, false), y);
}

void TNotePainter::drawRest(const TNoteView& rest, int time, int measureStart)
{
    const int index = glyph::rest(rest.duration);
    if (index < 0) return;
    const TRect& r = glyph::rect(index);
    int top = 42;
    switch (rest.duration) {
    case 120: case 180: top = 36; break;
    case 240: top = 47; break;
    case 480: top = 41; break;
    default: break;
    }
    top += yOfPitch(26) - 50;  // the rests stand on the treble staff
    // Centred over the cells the rest fills, so that a one-cell rest stands where a note would.
    const int centre = (xOfTime(time - measureStart) + xOfTime(time - measureStart + rest.duration)) / 2 -
                       PIXELS_PER_SIXTEENTH / 2;
    const int left = centre - r.width() / 2;
    drawGlyph(index, left, top);
    if (rest.duration == 90 || rest.duration == 180) drawGlyph(glyph::DOT, left + r.width() + 2, yOfPitch(27) - 1);
}

void TNotePainter::drawTie(int x0, int x1, int y, bool stemUpward)
{
    // A crescent 12 pixels deep, below the heads when the stems go up, above them otherwise.
    const double left = x0 + 3;
    const double right = x1 - 3;
    const double mid = (left + right) / 2;
    const double edge = stemUpward ? y + 6 : y - 6;
    const double outer = stemUpward ? y + 18 : y - 18;
    const double inner = stemUpward ? y + 15.5 : y - 15.5;
    QPainterPath path;
    path.moveTo(left, edge);
    path.cubicTo(left + (mid - left) * 0.5, outer, right - (right - mid) * 0.5, outer, right, edge);
    path.cubicTo(right - (right - mid) * 0.5, inner, left + (mid - left) * 0.5, inner, left, edge);
    canvas_.save();
    canvas_.setRenderHint(QPainter::Antialiasing, true);
    canvas_.setPen(QPen(Qt::black, 0.8));
    canvas_.setBrush(Qt::black);
    canvas_.drawPath(path);
    canvas_.restore();
}

void TNotePainter::drawBeamGroup(const TNoteView* group, int count, const int* xs)
{
    const int middle = group[0].pitch < 20 ? 14 : 26;
    int highest = group[0].pitch;
    int lowest = group[0].pitch;
    for (int i = 1; i < count; ++i) {
        highest = std::max(highest, group[i].pitch);
        lowest = std::min(lowest, group[i].pitch);
    }
    const bool up = (highest - middle) < (middle - lowest - 1);
    const int stemLength = glyph::rect(glyph::stem(0, false)).height();
    const int end = up ? yOfPitch(highest) - stemLength - 3 : yOfPitch(lowest) + stemLength + 3;

    std::vector<int> stems(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        drawHead(group[i], xs[i], up);
        const int column = stemX(xs[i], up);
        stems[static_cast<std::size_t>(i)] = column;
        const int y = yOfPitch(group[i].pitch);
        canvas_.fillRect(column, std::min(y, end), 1, std::abs(y - end) + 1, Qt::black);
    }

    const int primaryTop = up ? end : end - 2;
    canvas_.fillRect(stems.front(), primaryTop, stems.back() - stems.front() + 1, 3, Qt::black);
    const int secondaryTop = up ? end + 5 : end - 6;
    auto band = [&](int x0, int x1) { canvas_.fillRect(std::min(x0, x1), secondaryTop, std::abs(x1 - x0) + 1, 2, Qt::black); };
    for (int i = 0; i + 1 < count; ++i) {
        const bool a = group[i].duration == 30;
        const bool b = group[i + 1].duration == 30;
        const int sa = stems[static_cast<std::size_t>(i)];
        const int sb = stems[static_cast<std::size_t>(i + 1)];
        if (a && b) {
            band(sa, sb);
        } else if (a && (i == 0 || group[i - 1].duration > 30)) {
            band(sa, sa + 10);
        } else if (b && (i + 2 == count || group[i + 2].duration > 30)) {
            band(sb, sb - 9);
        }
    }
}

void TNotePainter::drawMeasure(const TNoteViewList& symbols, int measureStart, int firstVisible)
{
    clear();
    drawStaffLines(0, width_ - 1);
    canvas_.fillRect(0, yOfPitch(30), 1, yOfPitch(10) - yOfPitch(30) + 1, Qt::black);

    int time = measureStart;
    std::size_t i = 0;
    while (i < symbols.size()) {
        const TNoteView& symbol = symbols[i];
        const int x = xOfTime(time - measureStart);
        if (symbol.isRest()) {
            if (time >= firstVisible) drawRest(symbol, time, measureStart);
            time += symbol.duration;
            ++i;
        } else if (symbol.kind == NOTE_VIEW_BEAM_START) {
            const int count = std::min<int>(symbol.links + 1, static_cast<int>(symbols.size() - i));
            std::vector<int> xs;
            for (int k = 0; k < count; ++k) {
                xs.push_back(xOfTime(time - measureStart));
                time += symbols[i + static_cast<std::size_t>(k)].duration;
            }
            drawBeamGroup(&symbols[i], count, xs.data());
            i += static_cast<std::size_t>(count);
        } else if (symbol.kind == NOTE_VIEW_TIED) {
            const bool up = stemUp(symbol.pitch);
            int previousX = -1;
            while (i < symbols.size()) {
                const TNoteView& piece = symbols[i];
                const int px = xOfTime(time - measureStart);
                drawSingle(piece, px, up);
                if (previousX >= 0) drawTie(previousX, px, yOfPitch(piece.pitch), up);
                previousX = px;
                time += piece.duration;
                ++i;
                if (piece.kind != NOTE_VIEW_TIED || piece.links == 0) break;
            }
        } else {
            drawSingle(symbol, x, stemUp(symbol.pitch));
            time += symbol.duration;
            ++i;
        }
    }
}

int TNotePainter::motiveWidth(const TMotive& motive)
{
    const int width = motive.measure().drawWidth();
    const int z = motive.zatakt();
    if (z <= 0) return width;
    const int lead = motive.measure().length() - z;
    return 1 + (width - (xOfTime(lead) - 18)) + xOfTime(lead) + 18;
}

void TNotePainter::paintMotive(QPainter& view, const TMotive& motive, QImage& backBuffer, int x, int y)
{
    const TMeasure& measure = motive.measure();
    const int length = measure.length();
    const int width = measure.drawWidth();
    if (backBuffer.width() < width || backBuffer.height() < STAFF_HEIGHT)
        backBuffer = QImage(std::max(width, backBuffer.width()), std::max<int>(STAFF_HEIGHT, backBuffer.height()),
                            QImage::Format_RGB32);

    auto drawPart = [&](int start, int end, int firstVisible) {
        QPainter p(&backBuffer);
        TNotePainter painter(p, width, STAFF_HEIGHT);
        painter.drawMeasure(layoutMeasure(motive.notes(), start, end, motive.key(), measure, firstVisible), start,
                            firstVisible);
    };

    const int z = motive.zatakt();
    if (z <= 0) {
        drawPart(0, length, 0);
        view.drawImage(x, y, backBuffer, 0, 0, width, STAFF_HEIGHT);
        return;
    }
    const int lead = length - z;
    // The anacrusis: its notes keep the places they have in a full measure, so only the part from the motive's
    // start is shown, with the first head where a measure's first head stands.
    const int from = xOfTime(lead) - 18;
    drawPart(0, length, lead);
    view.drawImage(x + 1, y, backBuffer, from, 0, width - from, STAFF_HEIGHT);
    drawPart(length, length + lead, length);
    view.drawImage(x + 1 + width - from, y, backBuffer, 0, 0, xOfTime(lead) + 18, STAFF_HEIGHT);
}
