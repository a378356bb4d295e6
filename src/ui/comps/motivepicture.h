#pragma once
#include <QImage>

#include <set>
#include <string>
#include <vector>

#include "model/chords.h"
#include "model/key.h"
#include "model/measure.h"
#include "model/notationlayout.h"
#include "model/notes.h"

class QPainter;
class TMotive;

// A motive's drawing kept as a picture: laying out and drawing the notes costs far more than a blit, and a period
// view repaints all its motives whenever it scrolls. The picture is drawn again only when what it shows changed.
class TMotivePicture {
public:
    // Draws the motive with the marks and its chords into `area`, a whole motive view: the notation on white, the
    // chord strip at the bottom. The back buffer serves when the picture must be drawn anew.
    void draw(QPainter& view, const QRect& area, const TMotive& motive, const TNoteMarks& marks, QImage& backBuffer);
    // Forgets the picture: the next draw paints afresh.
    void invalidate() { picture_ = QImage(); }
    // The picture as last drawn (null before the first draw).
    [[nodiscard]] const QImage& picture() const { return picture_; }
    // Whether the picture shows exactly this, so that a draw would only blit it.
    [[nodiscard]] bool shows(const QSize& size, const TMotive& motive, const TNoteMarks& marks) const;

private:
    // What the chord strip may show of a chord; the arrangements it carries for the harmoniser are left out.
    struct TChordKey {
        int time;
        int duration;
        std::string name;
        TVoicing voicing;
        TColor colour;
        friend bool operator==(const TChordKey&, const TChordKey&) = default;
    };
    struct TNoteKey {
        TNote note;
        bool chording;
        friend bool operator==(const TNoteKey&, const TNoteKey&) = default;
    };
    // Everything the picture shows.
    struct TKeyData {
        TKey key;
        TMeasure measure;
        int zatakt = 0;
        std::vector<TNoteKey> notes;
        std::vector<TChordKey> chords;
        std::set<int> selected;
        std::set<int> highlighted;
        QSize size;
        friend bool operator==(const TKeyData&, const TKeyData&) = default;
    };
    static TKeyData keyOf(const QSize& size, const TMotive& motive, const TNoteMarks& marks);

    // In the format of the window's back buffer, so that a blit is a copy of rows.
    QImage picture_;
    TKeyData key_;
};
