/*
 * A floating tool window that repeats the scheme commands for the motive view given to
 * setCurrentView. Button presses arrive in buttonPressed, which runs scheme commands through the
 * scheme generator and handles the tool buttons; the two chord translators pass their presses on
 * to the view. The picture panel shows the current motive's rhythm or pitch scheme and follows
 * edits through the view's listener and playback through the playback proxy. A click on one of its
 * elements becomes a note selection in the view. The menu places itself beside its owner the first
 * time it is shown.
 */
#include "fastmenu.h"

#include <QGridLayout>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

#include "model/glyphs.h"
#include "scheme/scheme.h"
#include "ui/motivepanels/commonset.h"
#include "ui/motivepanels/contrastmenuform.h"
#include "ui/playbackproxy.h"
#include "ui/resourcefactory.h"
#include "ui/services.h"

namespace {

// EDGE is the margin and base spacing in pixels; CATEGORIES is the number of command columns in
// each of the two grids.
constexpr int EDGE = 4;
constexpr int TOOL_BUTTON = 28;
constexpr int CATEGORIES = 5;

// The plain commands that only empty or reset a scheme: the picture stays as it is.
bool keepsPicture(int id)
{
    // For these ids runCommand leaves the view's selection and the picture as they are.
    return id == 3 || id == 7 || id == 23 || id == 27;
}

}  // namespace

TFastMenu::TFastMenu(TBaseService& service, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), service_(service), schemeService_(service)
{
    const TMessageBundle& bundle = service.messageBundle();
    setObjectName("fastMenu");
    setWindowTitle(bundle.text("fast menu"));
    setAccessibleName(bundle.text("fast menu"));
    QPalette face = palette();
    face.setColor(QPalette::Window, FACE_COLOUR);
    setPalette(face);
    setAutoFillBackground(true);
    // The hints are the only words on its buttons; a tool window is seldom the active one.
    setAttribute(Qt::WA_AlwaysShowToolTips);

    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(EDGE, EDGE, EDGE, EDGE);
    column_->setSpacing(EDGE);
    // SetFixedSize gives the window its layout's size hint, so showing or hiding the picture grows
    // or shrinks the window.
    column_->setSizeConstraint(QLayout::SetFixedSize);
    picture_ = new TFastSchemePanel(this);
    picture_->setAccessibleName(bundle.text("scheme picture"));
    picture_->setSelectionListener(this);
    column_->addWidget(picture_, 0, Qt::AlignLeft);
    // The picture stays hidden until showScheme first asks for it.
    picture_->hide();

    // The rhythm commands beside the pitch commands, each with its drop areas and show buttons.
    auto* sets = new QHBoxLayout;
    sets->setSpacing(3 * EDGE);
    // The rhythm grid comes first, then the pitch grid.
    for (bool pitch : {false, true}) {
        auto* grid = new QGridLayout;
        grid->setSpacing(2);
        buildCommands(grid, pitch);
        sets->addLayout(grid);
    }
    column_->addLayout(sets);

    auto* tools = new QHBoxLayout;
    tools->setSpacing(2);
    tools->addWidget(addButton(DELETE_NOTES, glyph::FAST_MENU, "delete all notes"));
    tools->addWidget(addButton(CLEAR_SCHEMES, glyph::FAST_MENU + 1, "delete all from scheme"));
    tools->addWidget(addButton(DEFAULT_SCHEMES, glyph::FAST_MENU + 2, "default scheme"));
    tools->addSpacing(2 * EDGE);
    tools->addWidget(addButton(STOP, glyph::TOOLBAR + 4, "stop"));
    tools->addSpacing(2 * EDGE);
    // The chord choices, pictured as the period view's mode buttons for the same modes.
    selectChords_ = new TEventTranslater(SELECT_CHORDS, TUMotiveCanvas::NEW_CHORD, glyphPicture(glyph::MODE_GROUP_UP + 1),
                                         bundle.text("select chords"), this);
    selectChords_->setAccessibleName(bundle.text("fast menu select chords"));
    chordsUnderNotes_ = new TEventTranslater(CHORDS_UNDER_NOTES, TUMotiveCanvas::CHORD_UNDER_NOTES,
                                             glyphPicture(glyph::MODE_GROUP_UP + 2),
                                             bundle.text("select chords under notes"), this);
    chordsUnderNotes_->setAccessibleName(bundle.text("fast menu chords under notes"));
    for (TEventTranslater* t : {selectChords_, chordsUnderNotes_}) {
        t->setListeners(this, this);
        // Both translators start without a view, so they stay disabled until setCurrentView.
        t->setView(nullptr);
        tools->addWidget(t);
    }
    tools->addStretch();
    tools->addWidget(addButton(PREVIOUS, glyph::FAST_MENU + 3, "move to left"));
    tools->addWidget(addButton(NEXT, glyph::FAST_MENU + 4, "move to right"));
    column_->addLayout(tools);

    // The sounding note of the current motive is marked in the rhythm picture.
    const TPlaybackProxy& proxy = service_.playbackProxy();
    connect(&proxy, &TPlaybackProxy::noteStartedInMotive, this, [this](int key, int note) {
        // Only the rhythm picture of the view's own motive is marked. The note number counts only
        // positive durations, and && evaluates seen++ only for those. Example: durations {2, -1,
        // 1} with note 1 mark row entry 2.
        if (view_ == nullptr || key != view_->playKey() || picture_->showsPitch())
            return;
        const dur_vector& row = picture_->durations();
        int seen = 0;
        for (int i = 0; i < static_cast<int>(row.size()); ++i)
            if (row[static_cast<std::size_t>(i)] > 0 && seen++ == note)
                picture_->setSounding(i);
    });
    // -1 clears the mark when playback ends.
    connect(&proxy, &TPlaybackProxy::playbackFinished, this, [this] { picture_->setSounding(-1); });
}

TFastMenu::~TFastMenu()
{
    // Stops listening to the current view and clears its selection before the menu goes.
    leaveView();
}

void TFastMenu::buildCommands(QGridLayout* grid, bool pitch)
{
    const TMessageBundle& bundle = service_.messageBundle();
    // Pitch command ids start at TSchemeGenerator::FIRST_PITCH_COMMAND and rhythm ones at 0, four
    // per category. Example: category 2, row 1 of the rhythm grid is id 9.
    const int first = pitch ? TSchemeGenerator::FIRST_PITCH_COMMAND : 0;
    // One column per category: its two opposites, their contrast, and the plain command of the category.
    for (int category = 0; category < CATEGORIES; ++category)
        for (int k = 0; k < 4; ++k) {
            TFlatButtonWithID* button = makeCommandButton(first + 4 * category + k, bundle, this);
            commands_.add(button);
            grid->addWidget(button, k, category);
        }
    const auto tall = [this](int id, int glyphIndex, const char* key) {
        TFlatButtonWithID* button = addButton(id, glyphIndex, key);
        button->setFixedSize(18, 36);
        return button;
    };
    auto* drop = new TContrastDropArea(bundle.text(pitch ? "drag drop for pitch" : "drag drop for ryhtm"), this,
                                       pitch ? glyph::DROP_PITCH : glyph::DROP_RHYTHM);
    auto* contrast = new TContrastDropArea(bundle.text("motive for contrast"), this);
    // The contrast handler captures this scheme by reference and stays bound to it, while the drop
    // handler looks the scheme up again on each drop.
    TScheme& scheme = service_.scheme();
    connect(drop, &TContrastDropArea::motiveDropped, this, [this, pitch](const TMotive& motive) {
        // The scheme set of the development area takes it (and shows it); without one the scheme takes it itself.
        TScheme& s = service_.scheme();
        if (pitch) {
            if (s.pitchListener() != nullptr)
                s.dropPitchMotive(motive);
            else
                s.setPitchScheme(s.turnsOfMotive(motive), true);
        } else if (s.rhythmListener() != nullptr) {
            s.dropRhythmMotive(motive);
        } else {
            s.setRhythmScheme(s.rhythmOfMotive(motive), true);
        }
    });
    connect(contrast, &TContrastDropArea::motiveDropped, this, [&scheme, pitch](const TMotive& motive) {
        if (pitch)
            scheme.setPitchContrastMotive(motive);
        else
            scheme.setRhythmContrastMotive(motive);
    });
    (pitch ? pitchDrop_ : rhythmDrop_) = drop;
    (pitch ? pitchContrastDrop_ : rhythmContrastDrop_) = contrast;
    // The drop area and its show button span rows 0 and 1, and the contrast area and its button
    // span rows 2 and 3, in the two columns after the command columns.
    grid->addWidget(drop, 0, CATEGORIES, 2, 1, Qt::AlignCenter);
    grid->addWidget(tall(pitch ? SHOW_PITCH : SHOW_RHYTHM, pitch ? glyph::SHOW_PITCH : glyph::SHOW_RHYTHM,
                         pitch ? "current motive turn scheme" : "current motive rythm scheme"),
                    0, CATEGORIES + 1, 2, 1, Qt::AlignCenter);
    grid->addWidget(contrast, 2, CATEGORIES, 2, 1, Qt::AlignCenter);
    grid->addWidget(tall(pitch ? SHOW_PITCH_CONTRAST : SHOW_RHYTHM_CONTRAST, glyph::SHOW_CONTRAST,
                         "show motive for contrast"),
                    2, CATEGORIES + 1, 2, 1, Qt::AlignCenter);
}

TFlatButtonWithID* TFastMenu::addButton(int id, int glyphIndex, const char* hintKey)
{
    auto* button = new TFlatButtonWithID(id, glyphPicture(glyphIndex), service_.messageBundle().text(hintKey), this);
    button->setFixedSize(TOOL_BUTTON, TOOL_BUTTON);
    // buttons_ collects the tool and show buttons and commands_ the scheme commands; control()
    // searches both by id, then the translators.
    buttons_.add(button);
    return button;
}

QWidget* TFastMenu::control(int id) const
{
    if (TFlatButtonWithID* b = commands_.button(id))
        return b;
    if (TFlatButtonWithID* b = buttons_.button(id))
        return b;
    // Null for an id that is in none of them.
    return translator(id);
}

TEventTranslater* TFastMenu::translator(int id) const
{
    if (id == SELECT_CHORDS)
        return selectChords_;
    return id == CHORDS_UNDER_NOTES ? chordsUnderNotes_ : nullptr;
}

void TFastMenu::setCurrentView(TUMotiveCanvas* view, int index)
{
    // Only a different view is left, which stops listening to it and clears its selection; passing
    // the same view again keeps its selection.
    if (view != view_)
        leaveView();
    view_ = view;
    // index_ is -1 without a view, which PREVIOUS and NEXT check before stepping.
    index_ = view == nullptr ? -1 : index;
    if (view_ != nullptr) {
        view_->removeListener(this);
        view_->addListener(this);
    }
    for (TEventTranslater* t : {selectChords_, chordsUnderNotes_})
        t->setView(view);
    // The picture follows to the new motive; the modes stay as the user has them.
    refreshPicture();
}

void TFastMenu::leaveView()
{
    if (view_ == nullptr)
        return;
    view_->removeListener(this);
    // view_ itself is not reset here; setCurrentView assigns it right after.
    view_->clearSelection();
}

void TFastMenu::refreshPicture()
{
    // A null motive is passed when there is no view.
    picture_->setMotive(view_ == nullptr ? nullptr : &view_->motive(), service_.scheme());
}

void TFastMenu::showScheme(bool pitch)
{
    if (picture_->isHidden()) {
        picture_->show();
        // activate recomputes the layout at once, so the grown size is known before keepOnScreen
        // measures it.
        column_->activate();
        // Grown by the picture: still whole on the screen.
        if (isVisible())
            keepOnScreen();
    }
    picture_->setShowsPitch(pitch);
    refreshPicture();
    picture_->setSelectionListener(this);
    // Each show starts with no element selected.
    picture_->clearSelection();
    // The notes the picture selects are edited in the select-notes mode: the period view goes back to it, with its
    // mode buttons, so that they show the mode the views are in.
    if (view_ != nullptr && view_->mode() != TUMotiveCanvas::EDIT)
        service_.setNormalMode(false);
}

void TFastMenu::hideScheme()
{
    picture_->hide();
    // activate shrinks the fixed-size window back at once.
    column_->activate();
}

void TFastMenu::buttonPressed(int id)
{
    // Ids below TSchemeGenerator::COMMAND_COUNT are scheme commands; every other button has an id
    // of its own.
    if (id >= 0 && id < TSchemeGenerator::COMMAND_COUNT) {
        runCommand(id);
        return;
    }
    switch (id) {
    case DELETE_NOTES:
        deleteNotes();
        break;
    case CLEAR_SCHEMES:
        service_.scheme().clearRhythmScheme();
        service_.scheme().clearPitchScheme();
        break;
    case DEFAULT_SCHEMES:
        service_.scheme().defaultRhythmScheme();
        service_.scheme().defaultPitchScheme();
        break;
    case SHOW_RHYTHM:
    case SHOW_PITCH:
        showScheme(id == SHOW_PITCH);
        break;
    case SHOW_RHYTHM_CONTRAST:
        // The contrast form opens at the show button that was pressed.
        TContrastMenuForm::showAt(service_, service_.scheme().rhythmContrastMotive(), buttons_.button(id));
        break;
    case SHOW_PITCH_CONTRAST:
        TContrastMenuForm::showAt(service_, service_.scheme().pitchContrastMotive(), buttons_.button(id));
        break;
    case STOP:
        service_.stopPlayback();
        break;
    case PREVIOUS:
    case NEXT:
        // Stepping needs the view's index, so nothing happens without a view.
        if (index_ >= 0)
            service_.stepMotive(index_, id == NEXT ? 1 : -1);
        break;
    default:
        // A translator: its press is handed on to the view.
        break;
    }
}

void TFastMenu::runCommand(int id)
{
    // The fast menu always runs the commands in order, whatever mode the scheme sets show.
    const int result = service_.scheme().generator().generate(id, schemeService_, true);
    // A result of -1 leaves the pressed button as it is. Any other result becomes the button shown
    // held down, and the previous one is released; an id with no button is skipped by the null
    // checks.
    if (result != -1) {
        if (TFlatButtonWithID* old = commands_.button(pressed_))
            old->setDown(false);
        pressed_ = result;
        if (TFlatButtonWithID* now = commands_.button(pressed_))
            now->setDown(true);
    }
    // After any other command, the view's selection is cleared and the picture of the command's
    // kind, rhythm or pitch, is shown.
    if (keepsPicture(id) || view_ == nullptr)
        return;
    view_->clearSelection();
    showScheme(TSchemeGenerator::isPitchCommand(id));
    view_->update();
}

void TFastMenu::deleteNotes()
{
    // Playback stops even when there is nothing to delete.
    service_.stopPlayback();
    if (view_ == nullptr || !view_->editingAllowed() || view_->motive().notes().empty())
        return;
    // beginEdit and finishEdit bracket the change, and finishEdit is given the "delete all notes
    // step" key.
    view_->beginEdit();
    view_->motive().clearNotes();
    view_->finishEdit("delete all notes step");
}

void TFastMenu::buttonReleased(int)
{
    // The picture is refreshed each time a translator's press ends.
    refreshPicture();
}

void TFastMenu::motiveEdited(TUMotiveCanvas&)
{
    refreshPicture();
}

void TFastMenu::schemeElementSelected(bool pitch, int index)
{
    if (view_ == nullptr)
        return;
    const int noteCount = static_cast<int>(view_->motive().notes().size());
    // The element index maps to notes through notesOfTurn, given the motive's note count, for
    // pitch, and through notesOfRhythmElement for rhythm, both working from what the picture
    // currently shows.
    view_->setSelection(pitch ? notesOfTurn(picture_->turns(), index, noteCount)
                                  : notesOfRhythmElement(picture_->durations(), index));
}

void TFastMenu::placeOnScreen()
{
    QWidget* owner = parentWidget();
    // Uses the owner's screen, else the primary screen; with neither, the window stays where it
    // is.
    QScreen* screen = owner != nullptr && owner->screen() != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect available = screen->availableGeometry();
    // The frame can be smaller than the layout wants before the first show, so the size hint sets
    // a floor.
    const QSize size = frameGeometry().size().expandedTo(sizeHint());
    // Beside the main window where the screen has room; else over its lower right corner, where the development
    // area's scheme commands are, which the fast menu repeats.
    QPoint at = available.topRight() - QPoint(size.width(), 0);
    if (owner != nullptr) {
        const QRect main = owner->frameGeometry();
        // Example: main window right edge 1000, menu 200 wide, available right edge 1919: 1200 <
        // 1919, so the menu goes to x 1001 at the main window's top. With an available right edge
        // of 1099, it is set over the main window's lower right corner instead. Without an owner,
        // it sits at the screen's top right.
        at = main.right() + size.width() < available.right() ? QPoint(main.right() + 1, main.top())
                                                             : main.bottomRight() - QPoint(size.width(), size.height());
    }
    move(at);
    keepOnScreen();
}

void TFastMenu::keepOnScreen()
{
    QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect available = screen->availableGeometry();
    const QSize size = frameGeometry().size().expandedTo(sizeHint());
    QPoint at = pos();
    // Each coordinate is clamped into the available area. max keeps the upper bound from falling
    // below the lower one when the window is bigger than the area, and the window then sits at the
    // left or top edge.
    at.setX(std::clamp(at.x(), available.left(), std::max(available.left(), available.right() - size.width())));
    at.setY(std::clamp(at.y(), available.top(), std::max(available.top(), available.bottom() - size.height())));
    if (at != pos())
        move(at);
}

void TFastMenu::showEvent(QShowEvent* event)
{
    // Placement happens only on the first show; later shows keep the window where it was.
    if (!placed_) {
        placed_ = true;
        placeOnScreen();
    }
    refreshPicture();
    QWidget::showEvent(event);
}

void TFastMenu::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    emit closedByUser();
}

void TFastMenu::hideEvent(QHideEvent* event)
{
    // A motive choice held from here ends with the window.
    for (TEventTranslater* t : {selectChords_, chordsUnderNotes_})
        t->letGo(QCursor::pos());
    QWidget::hideEvent(event);
}
