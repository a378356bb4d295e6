/*
 * Builds the main window's actions, menus and tool bar and routes each trigger to a
 * TBaseActionInterface method. The constructor must create every named action before buildMenus
 * and buildToolBar, because both find the actions on the window by object name. retranslate
 * refills the hints and labels from the message bundle and can run again whenever an action
 * changes. The cursor-delay slider holds a position from 1 to 7, which cursorDelayOfPosition turns
 * into a delay value.
 */
#include "topframe.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>

#include <tuple>

#include "model/commonconsts.h"
#include "ui/messagebundleunit/messagebundle.h"
#include "ui/services.h"
#include "ui/dialogs/temppanel.h"
#include "model/glyphs.h"
#include "ui/frame/atlaspictures.h"

namespace {

// Pairs a tool button's message-bundle hint key with the object name of the action it runs.
struct TToolRow {
    const char* hintKey;
    const char* action;
};

// Button IDs 0..15 in order.
constexpr TToolRow TOOL_ROWS[TTopFrame::TOOL_BUTTON_COUNT] = {
    {"new", "NewAction"},   {"save", "SaveAction"},   {"open", "OpenAction"},   {"play", "PlayAllAction"},
    {"stop", "StopPlayAction"}, {"demo1", "Demo1"},   {"demo2", "Demo2"},       {"demo3", "Demo3"},
    {"demo4", "Demo4"},     {"demo5", "Demo5"},       {"demo6", "Demo6"},       {"demo7", "Demo7"},
    {"demo8", "Demo8"},     {"demo9", "Demo9"},       {"theory", "theoryHelp"}, {"step by step", "stepHelp"},
};

constexpr const char* DEMO_CAPTIONS[9] = {
    "How to select the notes for motive",
    "How to select the notes of motive through Fast Menu",
    "How to select a chord and its location",
    "How to select a chord and its location through Fast Menu",
    "How to use simple (without Rel. prefix) ways of motive development",
    "How to use relative (with Rel. prefix) ways of motive development",
    "How to customize the rhythm scheme",
    "Pitch scheme description",
    "How to edit motive",
};

}  // namespace

int cursorDelayOfPosition(int position)
{
    // Position 1 gives 14 and position 7 gives 8. Anything outside 1..7 gives 11, which is also
    // what the slider's starting position 4 gives.
    return position >= 1 && position <= 7 ? 15 - position : 11;
}

TTopFrame::TTopFrame(QMainWindow& window, TBaseService& service, TBaseActionInterface& actions)
    : QObject(&window), window_(window), service_(service), actions_(actions)
{
    QAction* save = makeAction("SaveAction", "Save", &TBaseActionInterface::save);
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // Ctrl+S works while focus is anywhere in the main window, not only in a focused widget.
    save->setShortcutContext(Qt::WindowShortcut);
    makeAction("NewAction", "New", &TBaseActionInterface::newPeriod)->setShortcut(QKeySequence::New);
    makeAction("SaveAsAction", "Save As...", &TBaseActionInterface::saveAs);
    makeAction("OpenAction", "Open", &TBaseActionInterface::open)->setShortcut(QKeySequence::Open);
    makeAction("ExportToMid", "ExportToMid", &TBaseActionInterface::exportToMidi);
    // The caption is empty; the button shows its hint from the bundle instead.
    makeAction("PlayAllAction", "", &TBaseActionInterface::playAll);
    makeAction("StopPlayAction", "StopPlayAction", &TBaseActionInterface::stopPlay);
    makeAction("NewMidiDevice", "Midi Devices...", &TBaseActionInterface::chooseMidiDevice);
    // The demonstration actions are parented to the window but not added to it. findChild still
    // finds them by their "DemoN" names.
    for (int i = 0; i < 9; ++i) {
        auto* demo = new QAction(DEMO_CAPTIONS[i], &window_);
        demo->setObjectName(QString("Demo%1").arg(i + 1));
        connect(demo, &QAction::triggered, this, [this, i] { actions_.startDemonstration(i + 1); });
    }
    makeAction("stepHelp", "Step-by-step help", &TBaseActionInterface::stepByStepHelp);
    makeAction("theoryHelp", "Theory", &TBaseActionInterface::theoryHelp);
    makeAction("aboutAction", "About", &TBaseActionInterface::about);
    makeAction("viewAction", "Editor", &TBaseActionInterface::showEditor);
    buildMenus();
    buildToolBar();
}

QAction* TTopFrame::makeAction(const char* name, const char* caption, void (TBaseActionInterface::*command)())
{
    auto* action = new QAction(caption, &window_);
    action->setObjectName(name);
    // The member pointer lets this one lambda call whichever interface method the caller passed
    // in.
    connect(action, &QAction::triggered, this, [this, command] { (actions_.*command)(); });
    window_.addAction(action);
    return action;
}

void TTopFrame::buildMenus()
{
    // Returns null when no action has that name. The constructor creates every name used here.
    auto action = [this](const char* name) { return window_.findChild<QAction*>(name); };
    QMenuBar* bar = window_.menuBar();
    QMenu* file = bar->addMenu("File");
    file->addAction(action("NewAction"));
    file->addAction(action("OpenAction"));
    file->addAction(action("SaveAction"));
    file->addAction(action("SaveAsAction"));
    QAction* exportItem = file->addAction("Export to (*.mid)");
    exportItem->setObjectName("ExportToMidItem");
    // The menu item gets its own object name and caption but forwards to the shared action, so the
    // command still has a single handler.
    connect(exportItem, &QAction::triggered, action("ExportToMid"), &QAction::trigger);

    QMenu* view = bar->addMenu("View");
    view->addAction(action("viewAction"));
    view->addSeparator();
    auto* languages = new QActionGroup(this);
    for (auto [name, caption, language] : {std::tuple{"englishAction", "English", TLanguage::ENGLISH},
                                           std::tuple{"russianAction", "Русский", TLanguage::RUSSIAN}}) {
        QAction* item = view->addAction(caption);
        item->setObjectName(name);
        item->setCheckable(true);
        languages->addAction(item);
        // The init-capture copies the structured binding's value into the lambda.
        connect(item, &QAction::triggered, this, [this, language = language] { actions_.setLanguage(language); });
    }
    bar->addMenu("Tools")->addAction(action("NewMidiDevice"));

    QMenu* demo = bar->addMenu("Demo");
    // The menu lists demonstrations 1 and 3 to 8. All nine actions still exist for the tool
    // buttons.
    for (int n : {1, 3, 4, 5, 6, 7, 8})
        demo->addAction(action(qPrintable(QString("Demo%1").arg(n))));

    QMenu* help = bar->addMenu("Help");
    help->addAction(action("theoryHelp"));
    QAction* step = help->addAction("Step-by-step");
    step->setObjectName("stepHelpItem");
    connect(step, &QAction::triggered, action("stepHelp"), &QAction::trigger);
    help->addAction(action("aboutAction"));
}

void TTopFrame::buildToolBar()
{
    toolBar_ = window_.addToolBar("Tools");
    toolBar_->setObjectName("frameToolBar");
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setIconSize(QSize(24, 24));
    // Sixteen buttons, the tempo and the slider share the window's width.
    toolBar_->setStyleSheet("QToolBar { spacing: 0px; } QToolButton { padding: 0px; margin: 0px; }");
    for (int id = 0; id < TOOL_BUTTON_COUNT; ++id) {
        // The separator and the "?" button go in front of button 5, which starts the demonstration
        // group. Another separator goes in front of 14, the help pair.
        if (id == 5) {
            toolBar_->addSeparator();
            // The "?" before the demonstrations opens the theory page.
            auto* helpButton = new QToolButton;
            helpButton->setObjectName("helpButton");
            helpButton->setAutoRaise(true);
            helpButton->setIcon(QIcon(atlasPicture(glyph::TOOLBAR_HELP)));
            helpButton->setIconSize(atlasPicture(glyph::TOOLBAR_HELP).size());
            connect(helpButton, &QToolButton::clicked, this, [this] { actions_.theoryHelp(); });
            toolBar_->addWidget(helpButton);
        }
        if (id == 14)
            toolBar_->addSeparator();
        QAction* action = window_.findChild<QAction*>(TOOL_ROWS[id].action);
        auto* button = new QToolButton;
        button->setObjectName(QString("toolButton%1").arg(id));
        button->setAutoRaise(true);
        button->setDefaultAction(action);
        // Atlas rows TOOLBAR and TOOLBAR_DISABLED are indexed by button ID, so the icons follow
        // the TOOL_ROWS order.
        const QIcon icon = atlasIcon(glyph::TOOLBAR + id, -1, glyph::TOOLBAR_DISABLED + id);
        button->setIcon(icon);
        // setDefaultAction copies the action's texts; keep the hint whatever the action says later.
        connect(action, &QAction::changed, button, [this, id, icon] {
            // The button is looked up through buttons_ rather than captured. It is stored there
            // just below, before any change signal can arrive.
            buttons_[static_cast<std::size_t>(id)]->setIcon(icon);
            // This re-applies the hints of every tool button, not only the one whose action
            // changed.
            retranslate();
        });
        toolBar_->addWidget(button);
        buttons_[static_cast<std::size_t>(id)] = button;
    }
    toolBar_->addSeparator();

    tempLabel_ = new QLabel;
    tempLabel_->setObjectName("tempLabel");
    tempLabel_->setContentsMargins(4, 0, 3, 0);
    toolBar_->addWidget(tempLabel_);
    tempPanel_ = new TTempPanel(service_.messageBundle());
    toolBar_->addWidget(tempPanel_);
    toolBar_->addSeparator();

    auto* delayLabel = new QLabel("VOR cursor delay:");
    delayLabel->setContentsMargins(4, 0, 3, 0);
    toolBar_->addWidget(delayLabel);
    cursorDelay_ = new QSlider(Qt::Horizontal);
    cursorDelay_->setObjectName("cursorDelayTrackBar");
    // Each step is one position, so the slider only takes the seven positions that
    // cursorDelayOfPosition maps.
    cursorDelay_->setRange(1, 7);
    cursorDelay_->setSingleStep(1);
    cursorDelay_->setPageStep(1);
    cursorDelay_->setTickInterval(1);
    cursorDelay_->setTickPosition(QSlider::TicksBelow);
    cursorDelay_->setValue(4);
    cursorDelay_->setFixedWidth(84);
    cursorDelay_->setAccessibleName("VOR cursor delay");
    toolBar_->addWidget(cursorDelay_);
    retranslate();
}

void TTopFrame::retranslate()
{
    const TMessageBundle& bundle = service_.messageBundle();
    for (int id = 0; id < TOOL_BUTTON_COUNT; ++id)
        if (QToolButton* button = buttons_[static_cast<std::size_t>(id)]) {
            button->setToolTip(bundle.text(TOOL_ROWS[id].hintKey));
            button->setAccessibleName(button->toolTip());
        }
    if (toolBar_ != nullptr)
        if (auto* help = toolBar_->findChild<QToolButton*>("helpButton")) {
            help->setToolTip(bundle.text("theory"));
            help->setAccessibleName(help->toolTip());
        }
    if (tempLabel_ != nullptr)
        tempLabel_->setText(bundle.text("temp"));
    if (tempPanel_ != nullptr)
        tempPanel_->fillWords(bundle);
}

int TTopFrame::getCursorDelayPosition() const
{
    // This is the raw slider position from 1 to 7; cursorDelayOfPosition converts it.
    return cursorDelay_->value();
}
