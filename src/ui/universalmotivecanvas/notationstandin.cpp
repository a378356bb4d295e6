/*
 * Draws a plain staff picture with two five-line staves, text letters for clefs, "#" or "b" signs
 * and numbers for the metre, and filled or hollow heads for notes. The header routine returns the
 * width it used. Notes are placed from their time and pitch by fixed pixel steps.
 */
#include "notationstandin.h"

namespace {
// Five pixels per pitch step: pitch 30 gives y 30, pitch 16 gives y 100.
int yOf(int pitch) { return 180 - 5 * pitch; }

void staff(QPainter& p, int from, int to)
{
    p.setPen(Qt::black);
    for (int y : {30, 40, 50, 60, 70, 90, 100, 110, 120, 130})
        p.drawLine(from, y, to, y);
}
}  // namespace

int drawHeaderStandIn(QPainter& p, const TKey& key, const TMeasure& measure)
{
    const int n = key.sign() < 0 ? -key.sign() : key.sign();
    // For three signs: 43 + 27 + 11 + 15 = 96.
    const int width = 43 + n * 9 + 11 + 15;
    staff(p, 0, width);
    QFont font = p.font();
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(0, 30, 40, 40), Qt::AlignCenter, "G");
    p.drawText(QRect(0, 90, 40, 40), Qt::AlignCenter, "F");
    static constexpr int sharps[] = {30, 27, 31, 28, 25, 29, 26};
    static constexpr int flats[] = {26, 29, 25, 28, 31, 27, 30};
    for (int i = 0; i < n; ++i) {
        const int pitch = key.sign() > 0 ? sharps[i] : flats[i];
        // Each sign is drawn twice, the second 14 pitch steps lower, which is 70 pixels down on
        // the lower staff.
        for (int staffOffset : {0, 14}) {
            const int y = yOf(pitch - staffOffset);
            p.drawText(QRect(43 + 8 + i * 9 - 4, y - 8, 12, 16), Qt::AlignCenter, key.sign() > 0 ? "#" : "b");
        }
    }
    const int x = 43 + n * 9 + 11;
    for (int top : {30, 90}) {
        p.drawText(QRect(x, top, 14, 20), Qt::AlignCenter, QString::number(measure.beatsPerMeasure()));
        // beatValue 120 prints 4.
        p.drawText(QRect(x, top + 20, 14, 20), Qt::AlignCenter, QString::number(480 / measure.beatValue()));
    }
    return width;
}

void drawMotiveStandIn(QPainter& p, const TMotive& motive, int width)
{
    staff(p, 0, width);
    p.drawLine(0, 30, 0, 130);
    const int start = motive.startOffset();
    for (const TNote& note : motive.notes()) {
        // Integer division: an offset of 60 gives 2 * 23 + 19 = 65, and offsets of 0..29 share x
        // 19.
        const int x = ((note.time() - start) / 30) * 23 + 19;
        if (note.isRest() || !note.hasPitch()) {
            p.fillRect(x - 3, 56, 7, 4, Qt::black);
            continue;
        }
        const int y = yOf(note.pitch());
        // Durations of 240 and more get hollow heads, and only those under 480 get a stem.
        p.setBrush(note.duration() >= 240 ? Qt::white : Qt::black);
        p.drawEllipse(QPoint(x, y), 5, 4);
        if (note.duration() < 480)
            p.drawLine(x + 5, y, x + 5, y - 30);
    }
}
