/*
 * Builds the rhythm and pitch scheme panels on a shared base widget. TCommonSet places a mode
 * chooser, a grid of generator and command buttons, a drop area and show button for the motive for
 * contrast, a wrapping row of element buttons with drag tiles, and under them a gatherer and a
 * delete strip. A subclass fills the row with addRowButton, may set rowEnd_, registers as the
 * scheme's listener and only then calls build, which reads the row and lays everything out.
 * Presses go through dispatcher_ to the scheme's generator, and schemeChanged pulls the scheme
 * back into the gatherer, chooser and row marks.
 */
#include "commonset.h"

#include <QDropEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

#include "contrastmenuform.h"
#include "model/glyphs.h"
#include "scheme/scheme.h"
#include "ui/comps/commandbuttons.h"
#include "ui/comps/dragsupport.h"
#include "ui/comps/gatherer.h"
#include "ui/resourcefactory.h"
#include "ui/services.h"

namespace {

// Margin kept from the set's edges; each line of the element row also starts at this x.
constexpr int EDGE = 6;
constexpr int CATEGORIES = 5;
// Between the generators and the commands; between one element of the row and the next one's tile.
constexpr int GROUP_GAP = 8;
constexpr int ELEMENT_GAP = 1;

}  // namespace

// --- TModeChooser

TModeChooser::TModeChooser(TBaseService& service, bool pitch, QWidget* parent) : QWidget(parent)
{
    const TMessageBundle& bundle = service.messageBundle();
    auto* label = new QLabel(bundle.text("scheme mode"), this);
    label->setAlignment(Qt::AlignCenter);
    // The pitch chooser's glyphs sit two places after the rhythm ones: rhythm uses offsets 0 and 1
    // from MODE_BUTTON_UP and MODE_BUTTON_DOWN, pitch uses 2 and 3, with the in-order picture
    // first.
    const int base = pitch ? 2 : 0;
    inOrder_ = new TRealButton(glyphPicture(glyph::MODE_BUTTON_UP + base), glyphPicture(glyph::MODE_BUTTON_DOWN + base),
                               bundle.text("scheme in order"), this);
    free_ = new TRealButton(glyphPicture(glyph::MODE_BUTTON_UP + base + 1), glyphPicture(glyph::MODE_BUTTON_DOWN + base + 1),
                            bundle.text("scheme free"), this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(label);
    column->addWidget(inOrder_);
    column->addWidget(free_);
    // The chooser starts in free mode; schemeChanged sets it from the scheme once the set is
    // built.
    free_->setDown(true);
    // The two buttons act as a pair: pressing one releases the other, and modeChanged carries true
    // for in order and false for free.
    connect(inOrder_, &TRealButton::toggledDown, this, [this] {
        free_->setDown(false);
        emit modeChanged(true);
    });
    connect(free_, &TRealButton::toggledDown, this, [this] {
        inOrder_->setDown(false);
        emit modeChanged(false);
    });
    adjustSize();
}

bool TModeChooser::inOrder() const { return inOrder_->isDown(); }

// Sets both buttons so that exactly one is down; schemeChanged uses it to follow the scheme.
void TModeChooser::setInOrder(bool inOrder)
{
    inOrder_->setDown(inOrder);
    free_->setDown(!inOrder);
}

// --- TContrastDropArea

TContrastDropArea::TContrastDropArea(const QString& hint, QWidget* parent, int glyphIndex)
    : QWidget(parent), glyph_(glyphIndex)
{
    setAcceptDrops(true);
    setToolTip(hint);
    setAccessibleName(hint);
    // build places the show button to the right of this area by its width, so this size fixes that
    // spacing.
    setFixedSize(16, 32);
}

void TContrastDropArea::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), FACE_COLOUR);
    p.drawPixmap(0, 0, glyphPicture(glyph_));
}

// Accepts only drags whose data dragdata::motiveOf turns into a motive; dragEnterEvent runs the
// same test, so entering and moving give the same verdict.
void TContrastDropArea::dragMoveEvent(QDragMoveEvent* event)
{
    if (dragdata::motiveOf(event) != nullptr)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TContrastDropArea::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

// The data is checked again here, and only a motive leads to motiveDropped, which build connects
// to setContrastMotive.
void TContrastDropArea::dropEvent(QDropEvent* event)
{
    const TMotive* motive = dragdata::motiveOf(event);
    if (motive == nullptr) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit motiveDropped(*motive);
}

// --- TCommonSet

TCommonSet::TCommonSet(TBaseService& service, bool pitch, QWidget* parent)
    : QWidget(parent), service_(service), pitch_(pitch), chooser_(new TModeChooser(service, pitch, this)),
      schemeService_(std::make_unique<TPanelSchemeService>(service))
{
    chooser_->move(EDGE, EDGE);
    // Hands the command id, the panel's scheme service and the current mode to the scheme's
    // generator; the result is the id whose button buttonPressed keeps down, and a negative result
    // changes nothing.
    dispatcher_ = [this](int id, TSchemeService& schemeService, bool inOrder) {
        return service_.scheme().generator().generate(id, schemeService, inOrder);
    };
}

TCommonSet::~TCommonSet() = default;

// Linear search by button value; returns nullptr when no row button carries that value.
TGroupButton* TCommonSet::rowButton(int value) const
{
    const auto found = std::find_if(rowButtons_.begin(), rowButtons_.end(),
                                    [value](const TGroupButton* b) { return b->value() == value; });
    return found != rowButtons_.end() ? *found : nullptr;
}

// rowButtons_ and rowTiles_ grow together, so index i in one matches index i in the other, which
// showRowButton and layoutRow rely on. The tile's accessible name is the drag-handle text followed
// by the element's name.
TGroupButton* TCommonSet::addRowButton(TGroupButton* button, const QString& name, bool shown)
{
    button->setAccessibleName(name);
    button->setToolTip(name);
    row_.append(button);
    rowButtons_.push_back(button);
    auto* tile = new TElementDragged(button, this);
    tile->setAccessibleName(service_.messageBundle().text("drag handle") + " " + name);
    rowTiles_.push_back(tile);
    button->setVisible(shown);
    tile->setVisible(shown);
    return button;
}

// index must be below rowButtons_.size(); it is not checked.
void TCommonSet::showRowButton(std::size_t index, bool shown)
{
    rowButtons_[index]->setVisible(shown);
    rowTiles_[index]->setVisible(shown);
}

void TCommonSet::layoutRow()
{
    // From the left, wrapping where a narrow set has no room; the rests button (if any) after the last element.
    const int right = std::max(width(), minimumWidth()) - EDGE;
    int x = EDGE;
    int y = ELEMENT_ROW_TOP;
    int rowHeight = 0;
    const auto place = [&](int w, int h) {
        // The x > EDGE test stops an element wider than a line from wrapping onto one empty line
        // after another; it is placed at the line start and overflows instead. Example with width
        // 300, so right 294: at x 280 an element 30 wide would end at 310, so x goes back to 6 and
        // y drops by the finished line's tallest height plus TGatherer::ROW_GAP.
        if (x + w > right && x > EDGE) {
            x = EDGE;
            y += rowHeight + TGatherer::ROW_GAP;
            rowHeight = 0;
        }
        rowHeight = std::max(rowHeight, h);
    };
    for (std::size_t i = 0; i < rowButtons_.size(); ++i) {
        TGroupButton* button = rowButtons_[i];
        // Hidden buttons take no room, so showing rests or notes changes where the row wraps.
        if (button->isHidden())
            continue;
        place(TGatherer::TILE_WIDTH + button->width(), button->height());
        rowTiles_[i]->setGeometry(x, y, TGatherer::TILE_WIDTH, button->height());
        button->move(x + TGatherer::TILE_WIDTH, y);
        // Each element takes its tile, then its button, then ELEMENT_GAP before the next tile.
        x += TGatherer::TILE_WIDTH + button->width() + ELEMENT_GAP;
    }
    if (rowEnd_ != nullptr) {
        place(COLUMN_GAP + rowEnd_->width(), rowEnd_->height());
        // No gap goes before the end button when it has been wrapped to the start of a line.
        rowEnd_->move(x == EDGE ? x : x + COLUMN_GAP, y);
    }
    // Bottom of the last line; layoutLower places the gatherer from it, so layoutRow must run
    // first.
    rowBottom_ = y + rowHeight;
}

QSize TCommonSet::sizeHint() const
{
    // Wide enough for the element row in one line; the set with the longer row gets the more room.
    int x = EDGE;
    for (const TGroupButton* button : rowButtons_)
        if (!button->isHidden())
            x += TGatherer::TILE_WIDTH + button->width() + ELEMENT_GAP;
    // Counts only shown buttons, like layoutRow without wrapping; the height asked for is just the
    // minimum.
    if (rowEnd_ != nullptr)
        x += COLUMN_GAP + rowEnd_->width();
    return {std::max(minimumWidth(), x + EDGE), minimumHeight()};
}

void TCommonSet::build(TGatherer* gatherer, const QString& gathererName)
{
    const TMessageBundle& bundle = service_.messageBundle();

    // Fifteen generators in five columns of three, then the five plain commands, one per category.
    const int first = pitch_ ? TSchemeGenerator::FIRST_PITCH_COMMAND : 0;
    const int left = chooser_->width() + 16;
    for (int category = 0; category < CATEGORIES; ++category) {
        for (int k = 0; k < 4; ++k) {
            // Trace for category 2: k from 0 to 2 gives ids first+8 to first+10 in column 2, rows
            // 0 to 2; k 3 gives id first+11 in column 7, row 0, pushed right by GROUP_GAP.
            const int id = first + 4 * category + k;
            TFlatButtonWithID* button = makeCommandButton(id, bundle, this);
            const int column = k == 3 ? CATEGORIES + category : category;
            const int rowIndex = k == 3 ? 0 : k;
            // The commands stand apart, a little to the right of the generators, in the top row.
            const int gap = k == 3 ? GROUP_GAP : 0;
            button->move(left + gap + column * (BUTTON_WIDTH + COLUMN_GAP), EDGE + rowIndex * (BUTTON_HEIGHT + ROW_GAP));
            commands_.add(button);
        }
    }
    // Under the commands: the drop area of the motive for contrast and the button that shows it.
    const int commandsLeft = left + GROUP_GAP + CATEGORIES * (BUTTON_WIDTH + COLUMN_GAP);
    const int right = commandsLeft + CATEGORIES * (BUTTON_WIDTH + COLUMN_GAP) - COLUMN_GAP;
    const int below = EDGE + BUTTON_HEIGHT + ROW_GAP;
    contrastDrop_ = new TContrastDropArea(bundle.text("motive for contrast"), this);
    contrastDrop_->move(commandsLeft, below + 2);
    connect(contrastDrop_, &TContrastDropArea::motiveDropped, this,
            [this](const TMotive& motive) { setContrastMotive(motive); });
    showContrast_ = new TFlatButton(glyphPicture(glyph::SHOW_CONTRAST), bundle.text("show motive for contrast"), this);
    showContrast_->setFixedSize(20, 36);
    showContrast_->move(commandsLeft + contrastDrop_->width() + COLUMN_GAP, below);
    connect(showContrast_, &TFlatButton::clicked, this, &TCommonSet::showContrastMotive);

    gatherer_ = gatherer;
    gatherer_->setAccessibleName(gathererName);
    // Maps each row value to the accessible name given in addRowButton, so the gatherer can name
    // its elements; the row must therefore be filled before build runs.
    std::map<int, QString> names;
    for (const TGroupButton* b : rowButtons_)
        names.emplace(b->value(), b->accessibleName());
    gatherer_->setElementNames(std::move(names), bundle.text("drag handle"));
    deleter_ = new TDeleter(this);
    deleter_->setAccessibleName(bundle.text("delete strip"));
    deleter_->setToolTip(bundle.text("delete strip"));
    // Switching the chooser sets the gatherer's mode at once.
    connect(chooser_, &TModeChooser::modeChanged, this, [this](bool inOrder) { gatherer_->setInOrder(inOrder); });
    // The element row wraps; the command rows set the width.
    setMinimumSize(right + EDGE, 160);
    // layoutRow comes before layoutLower because the latter reads rowBottom_; schemeChanged comes
    // last, once gatherer_ is set, so the chooser and the marks show the scheme from the start.
    layoutRow();
    layoutLower();
    schemeChanged();
}

void TCommonSet::layoutLower()
{
    // Resize events can arrive before build has made the gatherer and the deleter, so nothing is
    // placed until then.
    if (gatherer_ == nullptr)
        return;
    // As far below the element row as the row stands below the set's top row of commands.
    const int top = rowBottom_ + GATHERER_GAP - ELEMENT_ROW_TOP;
    const int width = this->width() - 2 * EDGE;
    // The gatherer takes what is left above the delete strip, but never less than 40 pixels, even
    // when the set is shorter.
    const int gathererHeight = std::max(40, height() - top - TDeleter::STRIP_HEIGHT - EDGE);
    gatherer_->setGeometry(EDGE, top, width, gathererHeight);
    deleter_->setGeometry(EDGE, top + gathererHeight, width, TDeleter::STRIP_HEIGHT);
}

void TCommonSet::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutRow();
    layoutLower();
}

void TCommonSet::releaseCommand()
{
    // Releases the button of the last kept command when commands_ has one for pressed_, then
    // forgets it.
    if (TFlatButtonWithID* old = commands_.button(pressed_))
        old->setDown(false);
    pressed_ = -1;
}

void TCommonSet::buttonPressed(int id)
{
    // The generator decides which button stays down, so the marked button may differ from the
    // pressed one; on a negative result the earlier marked button stays down.
    const int result = dispatcher_(id, *schemeService_, inOrderOfScheme());
    if (result < 0)
        return;
    releaseCommand();
    pressed_ = result;
    if (TFlatButtonWithID* now = commands_.button(pressed_))
        now->setDown(true);
}

void TCommonSet::schemeChanged()
{
    // Does nothing before build.
    if (gatherer_ == nullptr)
        return;
    gatherer_->loadFromScheme();
    chooser_->setInOrder(gatherer_->inOrder());
    const std::vector<int> present = gatherer_->values();
    // A row button is marked when its value occurs anywhere in the gatherer's values.
    for (TGroupButton* b : rowButtons_)
        b->setMarked(std::find(present.begin(), present.end(), b->value()) != present.end());
}

void TCommonSet::motiveDropped(const TMotive& motive)
{
    if (gatherer_ != nullptr)
        gatherer_->takeElementsFromMotive(motive);
}

void TCommonSet::showContrastMotive()
{
    TContrastMenuForm::showAt(service_, contrastMotive(), showContrast_);
}

// --- TRythmSet

TRythmSet::TRythmSet(TBaseService& service, QWidget* parent) : TCommonSet(service, false, parent)
{
    // With the bundles of makeMessageBundle, a Russian bundle gives the English list here, since
    // RUSSIAN_LISTS has no duration group.
    const auto names = service.messageBundle().getMessageList("duration group");
    const QString rest = service.messageBundle().text("rest element");
    // The row shows the longest first; the rests follow, hidden.
    for (int slot = DURATION_COUNT - 1; slot >= 0; --slot) {
        const auto length = static_cast<std::int16_t>(durationOfIndex(slot));
        // A slot past the end of the name list is named by its length number instead.
        const QString name = slot < static_cast<int>(names.size()) ? QString::fromStdString(names[slot])
                                                                    : QString::number(length);
        addRowButton(new TDurationButton(row_, length, this), name);
    }
    for (int slot = DURATION_COUNT - 1; slot >= 0; --slot) {
        // Rests carry the negated duration as their value, which is how showRests tells them
        // apart; they start hidden.
        const auto length = static_cast<std::int16_t>(-durationOfIndex(slot));
        const QString name = rest + " " + (slot < static_cast<int>(names.size()) ? QString::fromStdString(names[slot])
                                                                                : QString::number(-length));
        addRowButton(new TDurationButton(row_, length, this), name, false);
    }
    const QString restsHint = service.messageBundle().text("show rests");
    rests_ = new TFlatButton(glyphPicture(glyph::DURATION + DURATION_COUNT + 3), restsHint, this);
    rests_->setAccessibleName(restsHint);
    // The rests button takes the size of the row button with value -120.
    rests_->setFixedSize(durationButton(-120)->size());
    connect(rests_, &TFlatButton::clicked, this, [this] { showRests(!showsRests()); });
    rowEnd_ = rests_;
    // Registers the set with the scheme before build, and the destructor undoes it.
    service.scheme().setRhythmListener(this);
    build(new TRythmGatherer(service.scheme(), this), service.messageBundle().text("rhythm scheme"));
}

TRythmSet::~TRythmSet()
{
    // Clears the listener only while it is still this set, so a set registered later is left in
    // place.
    if (service_.scheme().rhythmListener() == this)
        service_.scheme().setRhythmListener(nullptr);
}

void TRythmSet::showRests(bool rests)
{
    rests_->setDown(rests);
    // What the row no longer shows must not come along with the next drag.
    row_.clearSelection();
    for (std::size_t i = 0; i < rowButtons().size(); ++i)
        showRowButton(i, (rowButtons()[i]->value() < 0) == rests);
    // Layout runs again because the shown buttons differ in number and width, which moves the wrap
    // and rowBottom_.
    layoutRow();
    layoutLower();
}

TDurationButton* TRythmSet::durationButton(int length) const
{
    return static_cast<TDurationButton*>(rowButton(length));
}

// Read from the scheme, not from the chooser; buttonPressed passes it to the generator.
bool TRythmSet::inOrderOfScheme() const { return service_.scheme().rhythmInOrder(); }

void TRythmSet::setContrastMotive(const TMotive& motive) { service_.scheme().setRhythmContrastMotive(motive); }

const TMotive& TRythmSet::contrastMotive() const { return service_.scheme().rhythmContrastMotive(); }

// --- TTurnRoundSet

TTurnRoundSet::TTurnRoundSet(TBaseService& service, QWidget* parent) : TCommonSet(service, true, parent)
{
    const QString turn = service.messageBundle().text("turn element");
    for (TURN_ROUND code : ALL_TURNS)
        addRowButton(new TTurnRoundButton(row_, code, this), turn + " " + QString::number(code));
    service.scheme().setPitchListener(this);
    build(new TTurnRoundGatherer(service.scheme(), this), service.messageBundle().text("pitch scheme"));
}

TTurnRoundSet::~TTurnRoundSet()
{
    // As in TRythmSet: the pitch listener is cleared only while it is still this set.
    if (service_.scheme().pitchListener() == this)
        service_.scheme().setPitchListener(nullptr);
}

TTurnRoundButton* TTurnRoundSet::turnButton(int code) const
{
    return static_cast<TTurnRoundButton*>(rowButton(code));
}

bool TTurnRoundSet::inOrderOfScheme() const { return service_.scheme().pitchInOrder(); }

void TTurnRoundSet::setContrastMotive(const TMotive& motive) { service_.scheme().setPitchContrastMotive(motive); }

const TMotive& TTurnRoundSet::contrastMotive() const { return service_.scheme().pitchContrastMotive(); }
