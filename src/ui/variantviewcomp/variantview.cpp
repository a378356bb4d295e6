/*
 * Shows two halves for choosing a variant. The left half holds the chord candidates and, below
 * them, the arrangements of the chord under the pointer; the right half holds candidate notes
 * coloured by scale degree. open fills both halves from the models and starts a timer that replays
 * the last pointer position. pointer picks a half from x and switches halves through leave, which
 * commits the chord or keeps the note, and activate, which refills the half and rebuilds the
 * clips. It then lets the clip maker nudge the point and hands it to chordPointer or notePointer.
 * Hovering sounds the chord or note, and cell changes are posted as accessibility events.
 */
#include "variantview.h"

#include <QAccessible>
#include <QCursor>
#include <QPainter>

#include <algorithm>

#include "model/glyphs.h"
#include "playback/chordsound.h"
#include "playback/player.h"
#include "scheme/scheme.h"
#include "scheme/variantmodel.h"
#include "scheme/variantnames.h"
#include "ui/comps/chordpainter.h"
#include "ui/resourcefactory.h"
#include "ui/services.h"
#include "variantaccessible.h"

namespace {

// The gap between the last row of chords and the first row of arrangements.
constexpr int ARRANGEMENT_GAP = 12;

// Note cells are coloured by scale degree, 1 to 7.
const QColor DEGREE_COLOURS[7] = {{255, 236, 170}, {214, 240, 255}, {220, 255, 214}, {255, 222, 236},
                                  {255, 214, 190}, {232, 222, 255}, {255, 250, 214}};

QColor activeBackground()
{
    return chordpaint::colourOf(TVariantView::ACTIVE_BACKGROUND);
}

QRect rectOf(const TRectWithCheck& r)
{
    // TRectWithCheck keeps the right and bottom edges exclusive, so they convert straight to width
    // and height: left 10 and right 40 give width 30.
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

}  // namespace

TVariantView::TVariantView(TBaseService& service, QWidget* parent) : QWidget(parent), service_(service)
{
    // Safe to call for every view, since the factory goes in only once.
    variantaccess::install();
    setFixedSize(2 * HALF_WIDTH, VIEW_HEIGHT);
    setAttribute(Qt::WA_OpaquePaintEvent);
    repeat_.setInterval(REPEAT_MS);
    // While the pointer rests the guidance and the hovering go on; before its first move there is nothing to
    // repeat (a made-up position would take the pointer over to the other half).
    connect(&repeat_, &QTimer::timeout, this, [this] {
        // last_ is empty until the first move after open, so nothing is replayed before then.
        if (isOpen() && last_)
            pointer(*last_);
    });
}

TVariantView::~TVariantView()
{
    // No accessibility events from a view half gone.
    destroying_ = true;
    // close silences the sound and clears the lists; destroying_ keeps its cellsChanged from
    // posting an event.
    close();
}

// Only the column x == HALF_WIDTH - 1, the divider line, keeps the current half, so a pointer
// resting on the line does not flip halves. If HALF_WIDTH were 200, x 198 is chords, 199 keeps the
// current half, and 200 is notes.
int TVariantView::halfAt(int x, int current)
{
    if (x >= HALF_WIDTH) return NOTE_HALF;
    if (x <= HALF_WIDTH - 2) return CHORD_HALF;
    return current;
}

TRectWithCheck TVariantView::chordCell(int index)
{
    const int left = TChordCandidates::columnOf(index) * CELL_WIDTH;
    const int top = TOP + TChordCandidates::rowOf(index) * CELL_HEIGHT;
    return {left, top, left + CELL_WIDTH, top + CELL_HEIGHT};
}

TRectWithCheck TVariantView::arrangementCell(int index) const
{
    // Arrangements start below all the chord rows plus the gap, so where they are depends on the
    // current number of candidates.
    const int first = TOP + chords_.candidates().rowCount() * CELL_HEIGHT + ARRANGEMENT_GAP;
    const int left = (index % TChordCandidates::CELLS_PER_ROW) * CELL_WIDTH;
    const int top = first + (index / TChordCandidates::CELLS_PER_ROW) * CELL_HEIGHT;
    return {left, top, left + CELL_WIDTH, top + CELL_HEIGHT};
}

TRectWithCheck TVariantView::noteCell(int index)
{
    // Note cells start at the middle, NOTES_PER_ROW to a row.
    const int left = HALF_WIDTH + (index % NOTES_PER_ROW) * NOTE_CELL_WIDTH;
    const int top = TOP + (index / NOTES_PER_ROW) * CELL_HEIGHT;
    return {left, top, left + NOTE_CELL_WIDTH, top + CELL_HEIGHT};
}

void TVariantView::open(TVariantModel& model, TVariantModel* chordModel, int noteTime, int half)
{
    // Closing first means a reopen starts silent, with empty lists and no clips.
    close();
    model_ = &model;
    chordModel_ = chordModel;
    noteTime_ = noteTime;
    active_ = half;
    last_.reset();
    // The other half shows its candidates from the start too.
    TVariantModel& chords = this->chordModel();
    // This fills the half that is not being activated; activate fills the active one, so both
    // halves show candidates.
    if (half == NOTE_HALF && chords.offersChords())
        chords_.fill(chords, chords.scroll(), service_.scheme().chords());
    else if (half == CHORD_HALF && model.offersNotes())
        notes_.fill(model, service_.scheme(), noteTime_);
    activate(half);
    repeat_.start();
    cellsChanged();
    update();
}

void TVariantView::commitChord()
{
    // modelChanged is emitted only when the commit reports a change.
    if (isOpen() && chords_.commit(chordModel()))
        emit modelChanged();
}

void TVariantView::adoptShown()
{
    if (active_ == CHORD_HALF)
        commitChord();
    else
        acceptNote();
}

void TVariantView::acceptNote()
{
    // The note shown is in the motive already; taking it moves the schemes on past what it used.
    if (hoveredNote_ >= 0 && hoveredNote_ < static_cast<int>(notes_.notes().size()))
        notes_.accept(hoveredNote_, service_.scheme());
}

void TVariantView::close()
{
    repeat_.stop();
    soundChord(std::nullopt);
    soundNote(-1);
    chords_.clear();
    notes_.clear();
    clips_.clear();
    model_ = nullptr;
    chordModel_ = nullptr;
    cellsChanged();
}

void TVariantView::activate(int half)
{
    active_ = half;
    if (half == CHORD_HALF) {
        TVariantModel& model = chordModel();
        if (model.offersChords()) {
            chords_.fill(model, model.scroll(), service_.scheme().chords());
            chords_.activate(model);
        }
    } else if (model_->offersNotes()) {
        notes_.fill(*model_, service_.scheme(), noteTime_);
    }
    // Clips are built only for the active half; moving into the other half switches halves before
    // any guidance there.
    guideWithin(half);
}

void TVariantView::leave(int half)
{
    if (half == CHORD_HALF) {
        soundChord(std::nullopt);
        // Going over to the notes confirms the arrangement shown; the chords then move on to the next measure.
        commitChord();
        // The commit must come before leave, which moves the chords on to the next measure.
        if (chordModel().offersChords())
            chords_.leave(chordModel());
    } else {
        soundNote(-1);
        // The note put last stays; the next one follows it.
        if (hoveredNote_ >= 0 && hoveredNote_ < static_cast<int>(notes_.notes().size())) {
            acceptNote();
            // The next note candidates start where the kept note ends.
            noteTime_ = notes_.notes()[static_cast<std::size_t>(hoveredNote_)].endTime();
        }
        hoveredNote_ = -1;
    }
}

void TVariantView::guideWithin(int half)
{
    clips_.clear();
    if (half == CHORD_HALF) {
        for (int i = 0; i < static_cast<int>(chords_.candidates().chords().size()); ++i)
            clips_.add(chordCell(i), i);
        for (int i = 0; i < static_cast<int>(chords_.shownArrangements().size()); ++i)
            clips_.add(arrangementCell(i), 1000 + i);
    } else {
        for (int i = 0; i < static_cast<int>(notes_.notes().size()); ++i)
            clips_.add(noteCell(i), i);
    }
}

void TVariantView::pointer(QPoint at)
{
    if (!isOpen())
        return;
    last_ = at;
    const int half = halfAt(at.x(), active_);
    // Crossing halves leaves the old one, activates the new one, and tells accessibility clients
    // that the cells were reordered.
    if (half != active_) {
        leave(active_);
        activate(half);
        cellsChanged();
        update();
    }
    // last_ keeps the point before guidance, so the timer replays the raw position. The system
    // cursor is moved only while the view is visible.
    const QPoint guided = clips_.guide(at);
    if (guided != at && isVisible())
        QCursor::setPos(mapToGlobal(guided));
    if (active_ == CHORD_HALF)
        chordPointer(guided);
    else
        notePointer(guided);
}

void TVariantView::chordPointer(QPoint at)
{
    const int count = static_cast<int>(chords_.candidates().chords().size());
    for (int i = 0; i < count; ++i)
        if (chordCell(i).contains(at)) {
            // Only a newly selected chord changes the arrangements, and so the clips; that is why
            // guidance is rebuilt here.
            if (chords_.selected() != i) {
                soundChord(std::nullopt);
                chords_.select(i);
                cellsChanged();
                describe(CHORD_HALF);
                guideWithin(CHORD_HALF);
                update();
            }
            return;
        }
    const int shown = static_cast<int>(chords_.shownArrangements().size());
    for (int i = 0; i < shown; ++i)
        if (arrangementCell(i).contains(at)) {
            if (chords_.selectedArrangement() != i) {
                chords_.selectArrangement(i);
                // A newly entered arrangement sounds at once; staying in the one already selected
                // restarts its sound only if it had fallen silent.
                soundChord(chords_.hovered());
                cellFocused();
                update();
            } else if (!soundingChord_) {
                soundChord(chords_.hovered());
            }
            return;
        }
    // Between the cells the chord last shown stays and falls silent.
    soundChord(std::nullopt);
}

void TVariantView::notePointer(QPoint at)
{
    const TNoteList& candidates = notes_.notes();
    for (int i = 0; i < static_cast<int>(candidates.size()); ++i)
        if (noteCell(i).contains(at)) {
            if (hoveredNote_ != i) {
                hoveredNote_ = i;
                soundNote(i);
                // The hovered note goes into the model at once and modelChanged is emitted;
                // leaving the half then keeps it.
                model_->putNote(candidates[static_cast<std::size_t>(i)]);
                emit modelChanged();
                describe(NOTE_HALF);
                update();
            } else if (noteKey_ < 0) {
                soundNote(i);
            }
            return;
        }
    soundNote(-1);
}

void TVariantView::describe(int half)
{
    QString text;
    // With nothing under the pointer, an empty text is emitted.
    if (half == CHORD_HALF && chords_.selected() >= 0)
        text = chordName(chords_.candidates().chords()[static_cast<std::size_t>(chords_.selected())]);
    else if (half == NOTE_HALF && hoveredNote_ >= 0)
        text = noteName(notes_.notes()[static_cast<std::size_t>(hoveredNote_)]);
    emit described(half, text);
    cellFocused();
}

QString TVariantView::chordName(const TChord& chord) const
{
    return service_.messageBundle().text("chord cell") + " " + QString::fromStdString(variantnames::chordSymbol(chord));
}

QString TVariantView::noteName(const TNote& note) const
{
    const TMessageBundle& bundle = service_.messageBundle();
    const std::vector<std::string> values = bundle.getMessageList("duration group");
    // The length is counted in sixteenths, and the list is indexed by that count minus one. If
    // SIXTEENTH_TICKS were 30, a length of 90 gives entry 2; 45 is not a whole number of
    // sixteenths and reads "1/16".
    const int value = note.length() / SIXTEENTH_TICKS - 1;
    const QString length = note.length() % SIXTEENTH_TICKS == 0 && value >= 0 && value < static_cast<int>(values.size())
                               ? QString::fromStdString(values[static_cast<std::size_t>(value)])
                               : QString("%1/16").arg(note.length() / SIXTEENTH_TICKS);
    if (note.isRest() || !note.hasPitch())
        return bundle.text("rest cell") + ", " + length;
    // A pitch name needs the model's key; with no model the name is left empty.
    const std::string pitch = model_ != nullptr ? variantnames::pitchName(model_->key(), note.pitch()) : std::string();
    return bundle.text("note cell") + " " + QString::fromStdString(pitch) + ", " + length;
}

int TVariantView::cellCount() const
{
    if (!isOpen())
        return 0;
    // Cells are ordered chords, then arrangements, then notes; cellInfo and cellFocused count in
    // the same order.
    return static_cast<int>(chords_.candidates().chords().size() + chords_.shownArrangements().size() +
                            notes_.notes().size());
}

TVariantView::TCellInfo TVariantView::cellInfo(int index) const
{
    TCellInfo info;
    // Both counts are zero while the view is closed, so any index falls through to the empty info.
    const int chords = isOpen() ? static_cast<int>(chords_.candidates().chords().size()) : 0;
    const int arrangements = isOpen() ? static_cast<int>(chords_.shownArrangements().size()) : 0;
    if (index < 0 || index >= cellCount())
        return info;
    if (index < chords) {
        info.rect = rectOf(chordCell(index));
        info.name = chordName(chords_.candidates().chords()[static_cast<std::size_t>(index)]);
        info.current = index == chords_.selected();
        return info;
    }
    index -= chords;
    if (index < arrangements) {
        // The hovered chord with its voices from the bass up.
        const TChord& chord = chords_.candidates().chords()[static_cast<std::size_t>(chords_.selected())];
        const TVoicing& voicing = chords_.shownArrangements()[static_cast<std::size_t>(index)].voicing;
        QStringList voices;
        // Voice 3 is the bass, so the names are read from the bass up to voice 0.
        for (int v = 3; v >= 0; --v)
            voices << QString::fromStdString(variantnames::pitchName(chordModel().key(), voicing[static_cast<std::size_t>(v)]));
        info.rect = rectOf(arrangementCell(index));
        info.name = chordName(chord) + ": " + voices.join(' ');
        info.current = index == chords_.selectedArrangement();
        return info;
    }
    index -= arrangements;
    // Only note cells set the half; chord and arrangement cells keep the default.
    info.half = NOTE_HALF;
    info.rect = rectOf(noteCell(index));
    info.name = noteName(notes_.notes()[static_cast<std::size_t>(index)]);
    info.current = index == hoveredNote_;
    return info;
}

void TVariantView::cellsChanged()
{
    // ObjectReorder makes clients read the children again; no event is built when no client is
    // listening.
    if (destroying_ || !QAccessible::isActive())
        return;
    QAccessibleEvent event(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
}

void TVariantView::cellFocused()
{
    if (!QAccessible::isActive())
        return;
    // The innermost cell under the pointer in the active half: an arrangement before its chord.
    const int chords = static_cast<int>(chords_.candidates().chords().size());
    const int arrangements = static_cast<int>(chords_.shownArrangements().size());
    int focused = -1;
    if (active_ == NOTE_HALF && hoveredNote_ >= 0)
        focused = chords + arrangements + hoveredNote_;
    else if (active_ == CHORD_HALF && chords_.selectedArrangement() >= 0)
        focused = chords + chords_.selectedArrangement();
    else if (active_ == CHORD_HALF && chords_.selected() >= 0)
        focused = chords_.selected();
    if (focused < 0 || focused >= cellCount())
        return;
    QAccessibleEvent event(this, QAccessible::Focus);
    // The cell number is shifted past the view's child widgets to get the accessible child index.
    event.setChild(variantaccess::childIndexOfCell(this, focused));
    QAccessible::updateAccessibility(&event);
}

void TVariantView::soundChord(const std::optional<TChord>& chord)
{
    // The same voicing keeps sounding and is not struck again.
    const bool same = soundingChord_ && chord && soundingChord_->voicing() == chord->voicing();
    if (same || model_ == nullptr)
        return;
    if (soundingChord_)
        soundOff(*soundingChord_, service_.player(), chordModel().key());
    soundingChord_.reset();
    // A chord without a voicing stays silent, and soundingChord_ stays empty.
    if (chord && chord->hasVoicing()) {
        soundOn(*chord, service_.player(), chordModel().key());
        soundingChord_ = chord;
    }
}

void TVariantView::soundNote(int index)
{
    // The previous note is always stopped first, so at most one melody note sounds.
    if (noteKey_ >= 0) {
        service_.player().noteOff(MELODY_CHANNEL, noteKey_, noteVelocity_);
        noteKey_ = -1;
    }
    if (index < 0 || model_ == nullptr)
        return;
    const TNote& note = notes_.notes()[static_cast<std::size_t>(index)];
    // Rests and pitches outside the key's range are not sounded, and noteKey_ stays -1.
    if (note.isRest() || !note.hasPitch() || note.pitch() < 0 || note.pitch() >= TKey::PITCH_COUNT)
        return;
    noteKey_ = model_->key().midiNote(note.pitch());
    service_.player().noteOn(MELODY_CHANNEL, noteKey_, noteVelocity_);
}

void TVariantView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(0, 0, HALF_WIDTH, VIEW_HEIGHT, active_ == CHORD_HALF ? activeBackground() : Qt::white);
    painter.fillRect(HALF_WIDTH, 0, HALF_WIDTH, VIEW_HEIGHT, active_ == NOTE_HALF ? activeBackground() : Qt::white);
    painter.setPen(QColor(180, 180, 180));
    // The divider is drawn in the one column that halfAt assigns to neither half.
    painter.drawLine(HALF_WIDTH - 1, 0, HALF_WIDTH - 1, VIEW_HEIGHT);
    if (!isOpen())
        return;
    paintChordHalf(painter);
    paintNoteHalf(painter);
}

void TVariantView::paintChordHalf(QPainter& painter)
{
    const TChordList& candidates = chords_.candidates().chords();
    for (int i = 0; i < static_cast<int>(candidates.size()); ++i) {
        const TChord& chord = candidates[static_cast<std::size_t>(i)];
        // A one-pixel inset leaves a gap between neighbouring cells.
        const QRect cell = rectOf(chordCell(i)).adjusted(1, 1, -1, -1);
        painter.fillRect(cell, chordpaint::colourOf(chord.colour()));
        painter.setPen(i == chords_.selected() ? QPen(Qt::black, 2) : QPen(QColor(150, 150, 150)));
        painter.drawRect(cell);
        chordpaint::drawSign(painter, cell.left() + 3, cell.top() + 5, chord);
        // The soprano's ways from the chord before: up and down by leap or step, held.
        const auto& motion = chord.motionFlags();
        painter.setPen(QColor(60, 60, 60));
        const int ax = cell.right() - 8;
        const QString arrows[] = {"\u21D1", "\u2191", "\u2192", "\u2193", "\u21D3"};
        QString shown;
        for (int m = MOTION_LEAP_UP; m <= MOTION_LEAP_DOWN; ++m)
            if (motion[static_cast<std::size_t>(m)] != 0)
                shown += arrows[m];
        QFont small = painter.font();
        small.setPixelSize(8);
        painter.setFont(small);
        // The arrows are drawn in a narrow 14-pixel column with wrapping, so several of them
        // stack.
        painter.drawText(QRect(ax - 6, cell.top(), 14, cell.height()), Qt::AlignCenter | Qt::TextWrapAnywhere,
                         shown);
    }
    // The arrangements of the candidate under the pointer: the four voices on a small staff each.
    const auto& shown = chords_.shownArrangements();
    const QColor colour = chords_.selected() >= 0
                              ? chordpaint::colourOf(candidates[static_cast<std::size_t>(chords_.selected())].colour())
                              : QColor(Qt::white);
    for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
        const QRect cell = rectOf(arrangementCell(i)).adjusted(1, 1, -1, -1);
        // The selected arrangement is drawn darker and the others lighter than the chord's colour.
        painter.fillRect(cell, i == chords_.selectedArrangement() ? colour.darker(115) : colour.lighter(108));
        painter.setPen(i == chords_.selectedArrangement() ? QPen(Qt::black, 2) : QPen(QColor(170, 170, 170)));
        painter.drawRect(cell);
        // Bass on the left up to the soprano on the right, high pitches high; the line is the middle C.
        const auto yOf = [&cell](int pitch) { return cell.bottom() - 3 - pitch * (cell.height() - 6) / 34; };
        painter.setPen(QColor(190, 190, 190));
        painter.drawLine(cell.left() + 3, yOf(20), cell.right() - 3, yOf(20));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        const TVoicing& voicing = shown[static_cast<std::size_t>(i)].voicing;
        for (int v = 0; v < 4; ++v)
            if (voicing[static_cast<std::size_t>(v)] >= 0)
                painter.drawEllipse(QPoint(cell.left() + 7 + (3 - v) * 7, yOf(voicing[static_cast<std::size_t>(v)])), 2,
                                    2);
        painter.setBrush(Qt::NoBrush);
    }
}

void TVariantView::paintNoteHalf(QPainter& painter)
{
    const TNoteList& candidates = notes_.notes();
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    for (int i = 0; i < static_cast<int>(candidates.size()); ++i) {
        const TNote& note = candidates[static_cast<std::size_t>(i)];
        const QRect cell = rectOf(noteCell(i)).adjusted(1, 1, -1, -1);
        // A rest or an out-of-range pitch gives degree 0, which is drawn as a grey cell marked
        // "-".
        const int degree = note.hasPitch() && note.pitch() >= 0 && note.pitch() < TKey::PITCH_COUNT
                               ? model_->key().degree(note.pitch())
                               : 0;
        painter.fillRect(cell, degree >= 1 && degree <= 7 ? DEGREE_COLOURS[degree - 1] : QColor(235, 235, 235));
        painter.setPen(i == hoveredNote_ ? QPen(Qt::black, 2) : QPen(QColor(150, 150, 150)));
        painter.drawRect(cell);
        // Lengths in 30-tick steps, minus one, pick one of eight duration glyphs: 60 gives 1, and
        // 480 would give 15 and is clamped to 7.
        const int value = std::clamp(note.length() / 30 - 1, 0, 7);
        // If the glyph cannot be loaded, the cell is drawn without it.
        try {
            const QPixmap picture = TResourceFactory::picture(glyph::DURATION + value);
            // The picture's white ground takes the cell's colour.
            painter.setCompositionMode(QPainter::CompositionMode_Multiply);
            painter.drawPixmap(cell.left() + 2, cell.top() + (cell.height() - picture.height()) / 2, picture);
            // The normal mode is restored so the degree text is drawn normally.
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        } catch (const TResourceError&) {
        }
        painter.setPen(Qt::black);
        painter.drawText(cell.adjusted(20, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         degree > 0 ? QString::number(degree) : QString("-"));
    }
}
