/*
 * Draws a motive's notation and chord strip once into an image and reuses that image until the
 * motive, the marks or the size change. keyOf copies everything the image depends on into a
 * TKeyData, and shows compares that stored copy field by field against the live motive. draw
 * repaints only on a mismatch. It caches the new image and key only when both painters finished
 * without a resource error.
 */
#include "motivepicture.h"

#include <QPainter>

#include "model/motives.h"
#include "chordpainter.h"
#include "notepainter.h"
#include "scheme/canvasedits.h"
#include "ui/resourcefactory.h"

TMotivePicture::TKeyData TMotivePicture::keyOf(const QSize& size, const TMotive& motive, const TNoteMarks& marks)
{
    // Each note is stored together with its chordingNote() result, so a change in either one
    // counts as a change of the picture.
    TKeyData key{motive.key(), motive.measure(), motive.zatakt(), {}, {}, marks.selected, marks.highlighted, size};
    key.notes.reserve(motive.notes().size());
    for (const TNote& note : motive.notes())
        key.notes.push_back({note, note.chordingNote()});
    key.chords.reserve(motive.chords().size());
    for (const TChord& chord : motive.chords())
        key.chords.push_back({chord.time(), chord.duration(), chord.name(), chord.voicing(), chord.colour()});
    return key;
}

bool TMotivePicture::shows(const QSize& size, const TMotive& motive, const TNoteMarks& marks) const
{
    // Cheap scalar and size checks come first, so the per-note and per-chord loops below only run
    // when the counts already agree. A null picture means it was never drawn or was invalidated,
    // and never matches.
    if (picture_.isNull() || key_.size != size || !(key_.key == motive.key()) || !(key_.measure == motive.measure()) ||
        key_.zatakt != motive.zatakt() || key_.selected != marks.selected || key_.highlighted != marks.highlighted ||
        key_.notes.size() != motive.notes().size() || key_.chords.size() != motive.chords().size())
        return false;
    for (std::size_t i = 0; i < key_.notes.size(); ++i) {
        const TNote& note = motive.notes()[i];
        if (!(key_.notes[i] == TNoteKey{note, note.chordingNote()}))
            return false;
    }
    for (std::size_t i = 0; i < key_.chords.size(); ++i) {
        const TChordKey& kept = key_.chords[i];
        const TChord& chord = motive.chords()[i];
        // Only the chord fields kept in TChordKey are compared, so other changes to a chord reuse
        // the old image.
        if (kept.time != chord.time() || kept.duration != chord.duration() || kept.name != chord.name() ||
            !(kept.voicing == chord.voicing()) || !(kept.colour == chord.colour()))
            return false;
    }
    return true;
}

void TMotivePicture::draw(QPainter& view, const QRect& area, const TMotive& motive, const TNoteMarks& marks,
                          QImage& backBuffer)
{
    if (!shows(area.size(), motive, marks)) {
        // The key is taken before painting, so it describes exactly the motive state this image is
        // drawn from.
        TKeyData key = keyOf(area.size(), motive, marks);
        QImage picture(area.size(), QImage::Format_RGB32);
        picture.fill(Qt::white);
        bool whole = true;
        {
            // The painter lives in its own scope so it has ended on the image before the image is
            // blitted or moved into the cache.
            QPainter p(&picture);
            try {
                TNotePainter::paintMotive(p, motive, backBuffer, marks);
            } catch (const TResourceError&) {
                // Start-up refuses to run without the atlas; a view drawn before that check shows no notes.
                whole = false;
            }
            // The strip takes the bottom CHORD_STRIP rows: an area 120 high with a 24-pixel strip
            // fills rows 96 to 119. It is filled before the chords are drawn so they land on top
            // of it.
            const int stripTop = area.height() - canvas::CHORD_STRIP;
            p.fillRect(0, stripTop, area.width(), canvas::CHORD_STRIP, QColor(236, 236, 236));
            try {
                chordpaint::drawMotiveChords(p, motive, area.height());
            } catch (const TResourceError&) {
                whole = false;
            }
        }
        // A partial image is still shown, but key_ and picture_ stay as they were, so shows keeps
        // failing and the next draw paints again.
        if (!whole) {
            // Not kept: the next paint tries again.
            view.drawImage(area.topLeft(), picture);
            return;
        }
        picture_ = std::move(picture);
        key_ = std::move(key);
    }
    view.drawImage(area.topLeft(), picture_);
}
