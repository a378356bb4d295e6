/*
 * Lays out and drives the development panels. TRawPanel is one slot: a drag handle beside a
 * horizontally scrolled, read-only canvas that shows the slot's own motive and plays it under its
 * own key. TEffectMotivePanel owns the slots, a Play button for each, an optional More button and
 * Play all. acceptMotive() stores the source, clears the slots and develops it through the scheme,
 * and placeControls() puts the buttons under or beside the slots depending on the panel's height.
 * THarmEffectPanel makes each slot's chords editable and fills the variants only once every slot's
 * harmony is complete.
 */
#include "effectpanels.h"

#include <QScrollArea>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

#include "model/glyphs.h"
#include "scheme/scheme.h"
#include "ui/resourcefactory.h"
#include "ui/services.h"
#include "ui/universalmotivecanvas/umotivecanvas.h"
#include "ui/universalmotivecanvas/umotiveset.h"

namespace {

constexpr int TOP = 6;
constexpr int GAP = 5;
// Between a slot and its Play button.
constexpr int BESIDE = 2;
constexpr int BUTTON_WIDTH = 23;
constexpr int BUTTON_HEIGHT = 17;
constexpr int SCROLL_BAR = 14;

// An empty picture is returned when the resource fails to load, so the button is left blank and
// building the panel does not fail.
QPixmap effectPicture(int offset)
{
    try {
        return TResourceFactory::picture(glyph::EFFECT_BUTTON + offset);
    } catch (const TResourceError&) {
        return {};
    }
}

// This is the cleared state of a slot and of a forgotten source: no notes, in the period's key and
// measure.
TMotive emptyMotiveOf(const TPeriodData& period)
{
    return TMotive(period.key(), period.measure());
}

}  // namespace

// --- TRawPanel

TRawPanel::TRawPanel(TBaseService& service, int number, int playKey, QWidget* parent)
    : QWidget(parent), service_(service), playKey_(playKey), motive_(emptyMotiveOf(service.period())),
      handle_(new TDragged(this, -1, this)), scroller_(new QScrollArea(this)),
      canvas_(new TUMotiveCanvas(service, motive_, playKey, scroller_))
{
    const TMessageBundle& bundle = service.messageBundle();
    const QString n = QString::number(number);
    setAccessibleName(bundle.text("variant") + " " + n);
    handle_->setAccessibleName(bundle.text("variant drag handle") + " " + n);
    canvas_->setAccessibleName(bundle.text("variant view") + " " + n);
    canvas_->setEditingAllowed(false);
    // The slot holds a variant of its own: changing its chords is no step of the period's history.
    canvas_->setShowsPeriodMotive(false);
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroller_->horizontalScrollBar()->setFixedHeight(SCROLL_BAR);
    scroller_->setWidget(canvas_);
    const int height = TUMotiveCanvas::VIEW_HEIGHT + SCROLL_BAR;
    handle_->setGeometry(0, 0, HANDLE_WIDTH, height - TUMotiveCanvas::CHORD_STRIP);
    setFixedHeight(height);
    setSlotWidth(SLOT_WIDTH);
}

void TRawPanel::setSlotWidth(int width)
{
    setFixedWidth(width);
    scroller_->setGeometry(HANDLE_WIDTH, 0, width - HANDLE_WIDTH, height());
}

int TRawPanel::shownWidth() const
{
    // This is the visible part: the slot's width, or less when the canvas is narrower than the
    // scroll area.
    return std::min(width(), HANDLE_WIDTH + canvas_->width());
}

void TRawPanel::setMotive(const TMotive& motive)
{
    motive_ = motive;
    shown();
}

void TRawPanel::clear()
{
    motive_ = emptyMotiveOf(service_.period());
    shown();
}

void TRawPanel::shown()
{
    // The canvas is resized to its hint after each change, so a long motive becomes scrollable.
    canvas_->setFixedSize(canvas_->sizeHint());
    canvas_->update();
}

void TRawPanel::play()
{
    if (!empty())
        service_.playMotive(motive_, playKey_);
}

// --- TEffectMotivePanel

TEffectMotivePanel::TEffectMotivePanel(TBaseService& service, DEVELOPMENT_WAY way, bool hasMore, QWidget* parent)
    : TMotivePanelBase(service, parent), way_(way), hasMore_(hasMore)
{
    const TMessageBundle& bundle = service.messageBundle();
    const auto addButton = [&](int id, int picture, const char* hint) {
        auto* button = new TFlatButtonWithID(id, effectPicture(picture), bundle.text(hint), this);
        button->setFixedSize(BUTTON_WIDTH, BUTTON_HEIGHT);
        buttons_.add(button);
    };
    for (int i = 0; i < SLOT_COUNT; ++i) {
        // Play keys are spaced ten apart per development way, so slot i of way w plays under
        // FIRST_PLAY_KEY + 10*w + i; e.g. way 2, slot 1 gives FIRST_PLAY_KEY + 21.
        slots_[static_cast<std::size_t>(i)] = new TRawPanel(service, i + 1, FIRST_PLAY_KEY + 10 * way + i, this);
        addButton(PLAY_FIRST + i, 0, "play");
    }
    if (hasMore_)
        addButton(MORE, 1, "more");
    addButton(PLAY_ALL, 2, "play all");
    // A low panel keeps the buttons beside the slots rather than under them.
    setMinimumSize(widthFor(TRawPanel::MIN_SLOT_WIDTH), TOP + slot(0)->height() + 1);
    placeControls();
}

int TEffectMotivePanel::widthFor(int slotWidth)
{
    // Each slot is followed by its Play button, then the button column at the end; e.g. three
    // slots 100 wide give 5 + 3*(100+2+23+5) + 23 + 5 = 423.
    return GAP + SLOT_COUNT * (slotWidth + BESIDE + BUTTON_WIDTH + GAP) + BUTTON_WIDTH + GAP;
}

bool TEffectMotivePanel::buttonsUnderSlots() const
{
    // The buttons go under the slots only when a row of buttons, with a gap above and below it,
    // fits beneath them.
    return height() >= TOP + slot(0)->height() + BESIDE + BUTTON_HEIGHT + BESIDE;
}

void TEffectMotivePanel::placeControls()
{
    const bool under = buttonsUnderSlots();
    // Under the slots where the panel is high enough: each slot's Play centred under it, More and Play all at the
    // right end. Else beside them: each Play at its slot's lower right, More and Play all in a column of their own.
    const int spare = under ? width() - (SLOT_COUNT + 1) * GAP : width() - widthFor(0);
    const int slotWidth = std::clamp(spare / SLOT_COUNT, TRawPanel::MIN_SLOT_WIDTH, TRawPanel::SLOT_WIDTH);
    const int bottom = TOP + slot(0)->height();
    const int buttonTop = under ? bottom + BESIDE : bottom - BUTTON_HEIGHT;
    int x = GAP;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        TRawPanel* s = slot(i);
        s->setSlotWidth(slotWidth);
        s->move(x, TOP);
        if (under) {
            buttons_.button(PLAY_FIRST + i)->move(x + (s->shownWidth() - BUTTON_WIDTH) / 2, buttonTop);
            x += slotWidth + GAP;
        } else {
            x += slotWidth + BESIDE;
            buttons_.button(PLAY_FIRST + i)->move(x, buttonTop);
            x += BUTTON_WIDTH + GAP;
        }
    }
    TFlatButtonWithID* more = buttons_.button(MORE);
    if (under) {
        // Here x has passed the last slot plus a gap. Stepping back one gap and one button width
        // makes Play all end flush with the last slot, and More goes to its left.
        x -= GAP + BUTTON_WIDTH;
        buttons_.button(PLAY_ALL)->move(x, buttonTop);
        if (more != nullptr)
            more->move(x - BUTTON_WIDTH - GAP, buttonTop);
    } else {
        // Here x is past the last Play button and its gap, so Play all starts a column of its own
        // with More stacked above it.
        buttons_.button(PLAY_ALL)->move(x, buttonTop);
        if (more != nullptr)
            more->move(x, buttonTop - BUTTON_HEIGHT - GAP);
    }
}

void TEffectMotivePanel::resizeEvent(QResizeEvent* event)
{
    TMotivePanelBase::resizeEvent(event);
    placeControls();
}

TVariantSlots TEffectMotivePanel::variants() const
{
    TVariantSlots result;
    for (int i = 0; i < SLOT_COUNT; ++i)
        result[static_cast<std::size_t>(i)] = slot(i)->motive();
    return result;
}

void TEffectMotivePanel::acceptMotive(const TMotive& motive, int)
{
    source_ = motive;
    accepted_ = true;
    // The slots are cleared first, so a develop() that returns early (the harmonic one) leaves no
    // variants of the previous source.
    clearSlots();
    develop();
}

void TEffectMotivePanel::develop()
{
    TScheme& scheme = service_.scheme();
    scheme.setZatakt(service_.period().zatakt());
    showVariants(developMotive(way_, scheme, source_));
}

void TEffectMotivePanel::showVariants(const TVariantSlots& variants)
{
    for (int i = 0; i < SLOT_COUNT; ++i)
        slot(i)->setMotive(variants[static_cast<std::size_t>(i)]);
    placeControls();
}

void TEffectMotivePanel::clearSlots()
{
    for (TRawPanel* s : slots_)
        s->clear();
    placeControls();
}

void TEffectMotivePanel::buttonPressed(int id)
{
    if (id >= PLAY_FIRST && id < PLAY_FIRST + SLOT_COUNT)
        slot(id - PLAY_FIRST)->play();
    else if (id == MORE)
        moreEffect();
    else if (id == PLAY_ALL)
        playAll();
}

void TEffectMotivePanel::moreEffect()
{
    if (!accepted_)
        return;
    clearSlots();
    develop();
    playAll();
}

void TEffectMotivePanel::slotChordsChanged(int) {}

void TEffectMotivePanel::forgetSource()
{
    source_ = emptyMotiveOf(service_.period());
    accepted_ = false;
    clearSlots();
}

void TEffectMotivePanel::playAll()
{
    // Only the non-empty slots are played, each under its own key, in one call; when all slots are
    // empty, the service is not called.
    std::vector<std::pair<const TMotive*, int>> motives;
    for (const TRawPanel* s : slots_)
        if (!s->empty())
            motives.emplace_back(&s->motive(), s->playKey());
    if (!motives.empty())
        service_.playMotives(motives);
}

// --- THarmEffectPanel

THarmEffectPanel::THarmEffectPanel(TBaseService& service, DEVELOPMENT_WAY way, bool hasMore, QWidget* parent)
    : TEffectMotivePanel(service, way, hasMore, parent)
{
    // The user chooses other chords for the notes of a slot; the variants follow them.
    for (int i = 0; i < SLOT_COUNT; ++i) {
        // Unlike the base slots, these canvases are editable in chord-under-notes mode, and the
        // panel listens to each one so that a chord change reaches slotChordsChanged().
        slot(i)->canvas()->setEditingAllowed(true);
        slot(i)->canvas()->setMode(TUMotiveCanvas::CHORD_UNDER_NOTES);
        slot(i)->canvas()->addListener(this);
    }
}

THarmEffectPanel::~THarmEffectPanel()
{
    for (int i = 0; i < SLOT_COUNT; ++i)
        slot(i)->canvas()->removeListener(this);
}

void THarmEffectPanel::motiveEdited(TUMotiveCanvas& canvas)
{
    // Finds which slot's canvas was edited and passes its index on.
    for (int i = 0; i < SLOT_COUNT; ++i)
        if (slot(i)->canvas() == &canvas)
            slotChordsChanged(i);
}

void THarmEffectPanel::develop()
{
    TScheme& scheme = service_.scheme();
    scheme.setZatakt(service_.period().zatakt());
    // The analysis of a motive without notes would answer with the current schemes: such a motive has none.
    relative_ = source_.notes().empty() ? TRelativeSource{} : relativeSourceOf(scheme, source_);
    if (!relative_.hasSchemes())
        return;
    // Every slot starts as the same working copy carrying the scheme's chords. The variants are
    // filled only once the user has completed each slot's harmony.
    const TMotive working = relativeWorkingCopy(source_, scheme.chords());
    showVariants({working, working, working});
    if (slotsComplete())
        fillPanels();
}

bool THarmEffectPanel::slotsComplete() const
{
    for (int i = 0; i < SLOT_COUNT; ++i)
        if (!slot(i)->motive().isHarmonyComplete())
            return false;
    return true;
}

void THarmEffectPanel::fillPanels()
{
    // Returns early for a chord edit made before any source was accepted, or when the analysis
    // found no schemes.
    if (!accepted_ || !relative_.hasSchemes())
        return;
    showVariants(fillRelativeSlots(way(), service_.scheme(), relative_, variants()));
}

void THarmEffectPanel::moreEffect()
{
    // Unlike the base version, More does not clear the slots: it refills from the chords already
    // chosen and plays the result.
    if (!accepted_ || !relative_.hasSchemes() || !slotsComplete())
        return;
    fillPanels();
    playAll();
}

void THarmEffectPanel::slotChordsChanged(int)
{
    if (slotsComplete())
        fillPanels();
}

void THarmEffectPanel::forgetSource()
{
    // The analysis of the old source is dropped before the base clears the source and the slots.
    relative_ = {};
    TEffectMotivePanel::forgetSource();
}
