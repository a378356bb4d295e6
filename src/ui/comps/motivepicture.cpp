#include "motivepicture.h"

#include <QPainter>

#include "model/motives.h"
#include "notepainter.h"

TMotivePicture::TKeyData TMotivePicture::keyOf(const QSize& size, const TMotive& motive, const TNoteMarks& marks)
{
    TKeyData key{motive.key(), motive.measure(), motive.zatakt(), {}, {}, marks.selected, marks.highlighted, size};
    key.notes.reserve(motive.notes().size());
    for (const TNote& note : motive.notes())
        key.notes.push_back({note, note.chordingNote()});
    key.chords.reserve(motive.chords().size());
    for (const TChord& chord : motive.chords())
        key.chords.push_back({chord.time(), chord.duration(), chord.name(), chord.voicing(), chord.colour()});
    return key;
}

void TMotivePicture::draw(QPainter& view, const QRect& area, const TMotive& motive, const TNoteMarks& marks,
                          QImage& backBuffer)
{
    TKeyData key = keyOf(area.size(), motive, marks);
    if (picture_.isNull() || !(key == key_)) {
        QImage picture(area.size(), QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter p(&picture);
        try {
            TNotePainter::paintMotive(p, motive, backBuffer, marks);
        } catch (...) {
            // Not kept: a picture that failed is tried again next time.
            p.end();
            view.drawImage(area.topLeft(), picture);
            throw;
        }
        p.end();
        picture_ = std::move(picture);
        key_ = std::move(key);
    }
    view.drawImage(area.topLeft(), picture_);
}
