#include "mainwindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QThread>
#include <QToolBar>
#include <QVBoxLayout>

#include <exception>
#include <new>

#include "app/audioexport.h"
#include "app/autosaver.h"
#include "app/devicechoice.h"
#include "app/paths.h"
#include "app/recentmenu.h"
#include "app/userdialogs.h"
#include "formats/atomicfile.h"
#include "formats/config.h"
#include "formats/document.h"
#include "formats/printable.h"
#include "help/demonstration.h"
#include "help/helpfolders.h"
#include "help/stepform.h"
#include "help/theoryform.h"
#include "model/glyphs.h"
#include "playback/soundsystem.h"
#include "ui/dialogs/newdialog.h"
#include "ui/fastmenu/fastmenu.h"
#include "ui/frame/about.h"
#include "ui/frame/atlaspictures.h"
#include "ui/frame/topframe.h"
#include "ui/motivepanels/developmentarea.h"
#include "ui/motivepanels/effectpanels.h"
#include "ui/resourcefactory.h"
#include "ui/universalmotivecanvas/buttongrouppanel.h"
#include "ui/universalmotivecanvas/navigationtree.h"
#include "ui/universalmotivecanvas/umotivecanvas.h"
#include "ui/universalmotivecanvas/umotiveset.h"
#include "ui/variantviewcomp/wmelvane.h"

namespace {
const QString DOCUMENT_FILTER = "The Melvane documents (*.ptt);;Any file (*)";
const QString MIDI_FILTER = "MIDI files (*.mid *.midi);;MusicXML scores (*.musicxml *.xml);;Any file (*)";
constexpr int CLIENT_WIDTH = 1016;
constexpr int CLIENT_HEIGHT = 546;
constexpr int TITLE_BAR = 32;
constexpr QSize LARGEST_OPENING(1280, 960);
constexpr int CANVAS_BUFFER_HEIGHT = 151;
constexpr int STATUS_MESSAGE_MS = 8000;

// The window's entry points run on the GUI thread; the player's thread reaches the views only through the proxy.
void assertGuiThread(const QObject& window)
{
    Q_ASSERT(window.thread() == QThread::currentThread());
    Q_UNUSED(window);
}
}  // namespace

TMainWindow::TMainWindow(const TStartupOptions& options)
    : options_(options), dialogs_(options.dialogs), language_(options.language.value_or(systemLanguage())),
      bundle_(makeMessageBundle(language_))
{
    if (dialogs_ == nullptr) {
        ownDialogs_ = std::make_unique<TToolkitDialogs>();
        dialogs_ = ownDialogs_.get();
    }
    QString settingsWarning;
    if (options_.configFile.isEmpty()) {
        options_.configFile = paths::configFile();
        settingsWarning = paths::settingsWarning();
    }
    if (options_.documentsFolder.isEmpty())
        options_.documentsFolder = paths::documentsFolder();
    // A window given a settings file of its own (a test, a benchmark) keeps its autosave beside it, away from the
    // user's.
    if (options_.autosaveFolder.isEmpty())
        options_.autosaveFolder = options.configFile.isEmpty()
                                      ? QString::fromStdString(autosaveFolder().string())
                                      : QFileInfo(options_.configFile).absolutePath() + "/autosave";
    autosaver_ = new TAutosaver(document_, options_.autosaveFolder.toStdString(), this);

    playback_.setEvents(&proxy_);
    connect(&proxy_, &TPlaybackProxy::motiveStartedPlaying, this, [this](int key) {
        if (followingPlayAll_ && periodPanel_ != nullptr)
            periodPanel_->showSet(key);
    });
    connect(&proxy_, &TPlaybackProxy::playbackFinished, this, [this] { followingPlayAll_ = false; });

    // Notices of the sound system (a synthesizer with no audio output) go to the status bar, once each. A label
    // of its own keeps them there: hints shown in the status bar would wipe a passing message.
    soundNotice_ = new QLabel(this);
    soundNotice_->setObjectName("soundNotice");
    soundNotice_->setAccessibleName(bundle_->text("sound status"));
    statusBar()->addWidget(soundNotice_, 1);
    setSoundNoticeHandler([this](const std::string& text) {
        QMetaObject::invokeMethod(
            this, [this, text] { soundNotice_->setText(QString::fromStdString(text)); }, Qt::QueuedConnection);
    });
    canvasBuffer_ = QImage(TMeasure(3, TICKS_PER_QUARTER).drawWidth(), CANVAS_BUFFER_HEIGHT, QImage::Format_RGB32);
    devices_ = std::make_unique<TDeviceChoice>(playback_, *dialogs_, options_.configFile);
    devices_->setNotRememberedHandler(
        [this] { statusBar()->showMessage(bundle_->text("config not saved"), STATUS_MESSAGE_MS); });
    devices_->openAtStartup(this, *bundle_);
    // No folder for the settings: the program works on, and says once why it will not remember them.
    if (!settingsWarning.isEmpty())
        statusBar()->showMessage(settingsWarning, STATUS_MESSAGE_MS);

    buildFastMenu();
    frame_ = new TTopFrame(*this, *this, *this);
    if (QAction* chosen = findChild<QAction*>(language_ == TLanguage::RUSSIAN ? "russianAction" : "englishAction"))
        chosen->setChecked(true);
    document_.period().setListener(this);
    buildWorkspace();
    addShortcuts();
    buildEditMenu();
    buildRecentMenu();
    document_.buildNew(defaultPeriodOutline());
    loadCursors();
    frame_->tempPanel()->setListener(this);

    QPalette face = palette();
    face.setColor(QPalette::Window, FACE_COLOUR);
    setPalette(face);
    // The designed size, grown into the screen's free room (less a title bar) up to a limit: the development area
    // below the period view takes all the height it gets.
    const QSize designed(CLIENT_WIDTH, CLIENT_HEIGHT + menuBar()->sizeHint().height() +
                                           frame_->toolBar()->sizeHint().height() + statusBar()->sizeHint().height());
    const QSize room = screen() == nullptr ? designed : screen()->availableGeometry().size() - QSize(0, TITLE_BAR);
    resize(designed.expandedTo(room.boundedTo(LARGEST_OPENING)));
    // Shown again as the last run left it, once the window itself is on screen.
    if (readSetting(options_.configFile.toStdString(), FAST_MENU_SETTING).value_or(0) == 1)
        QMetaObject::invokeMethod(
            this, [this] { if (isVisible()) setFastMenuShown(true); }, Qt::QueuedConnection);
}

TMainWindow::~TMainWindow()
{
    // A running demonstration gives the user's document back while the views still listen.
    endDemonstration();
    // Silence the player before the views that follow it go.
    setSoundNoticeHandler(nullptr);
    playback_.stop();
    playback_.setEvents(nullptr);
    document_.period().setListener(nullptr);
    frame_->tempPanel()->setListener(nullptr);
    delete fastMenu_;
    delete takeCentralWidget();
    // Its preview goes silent through the player, which must still be there.
    delete variantWindow_;
}

void TMainWindow::buildWorkspace()
{
    auto* central = new QWidget(this);
    central->setObjectName("workspace");
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);

    periodArea_ = new QWidget(central);
    periodArea_->setObjectName("periodArea");
    auto* periodLayout = new QVBoxLayout(periodArea_);
    periodLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(periodArea_);

    auto* lower = new QHBoxLayout;
    lower->setSpacing(4);
    auto* navigation = new QVBoxLayout;
    navigation->setSpacing(2);
    buttonGroup_ = new TButtonGroupPanel(*bundle_, central);
    navigation->addWidget(buttonGroup_);
    tree_ = new TNavigationTree(*bundle_, central);
    tree_->setFixedWidth(200);
    tree_->setAccessibleName(bundle_->text("period outline"));
    navigation->addWidget(tree_, 1);
    lower->addLayout(navigation);
    // The scheme and development panels take this place.
    auto* development = new QFrame(central);
    development->setObjectName("developmentArea");
    development->setAccessibleName(bundle_->text("development area"));
    development->setFrameShape(QFrame::StyledPanel);
    development->setFrameShadow(QFrame::Sunken);
    developmentArea_ = development;
    auto* developmentLayout = new QVBoxLayout(development);
    developmentLayout->setContentsMargins(0, 0, 0, 0);
    buildDevelopmentPanels();
    lower->addWidget(development, 1);
    column->addLayout(lower, 1);
    setCentralWidget(central);

    connect(tree_, &TNavigationTree::nodeChosen, this, [this](int kind, int motiveIndex) {
        if (periodPanel_ == nullptr || motiveIndex < 0)
            return;
        periodPanel_->activate(motiveIndex);
        // A motive is brought into view; a sentence or phrase is shown from its start.
        if (kind == TNavigationTree::MOTIVE_NODE)
            periodPanel_->showSet(motiveIndex);
        else
            periodPanel_->showBoxFromStart(motiveIndex, TNavigationTree::MOTIVE_NODE - kind);
    });
}

void TMainWindow::addShortcuts()
{
    // Space plays the period and stops it again, wherever the focus is in the window.
    auto* playOrStop = new QShortcut(QKeySequence(Qt::Key_Space), this);
    playOrStop->setObjectName("playOrStopShortcut");
    connect(playOrStop, &QShortcut::activated, this, [this] {
        if (playing())
            stopPlay();
        else
            playAll();
    });
}

void TMainWindow::loadCursors()
{
    // Cursor pictures in atlas order, with the numbers the editing modes know them by.
    static constexpr int NUMBERS[] = {25, 26, 27, 28, 29, 30, 31, 23};
    for (int i = 0; i < 8; ++i) {
        const QPixmap picture = atlasPicture(glyph::CURSOR + i);
        const auto& spot = glyph::CURSOR_HOTSPOTS[static_cast<std::size_t>(i)];
        if (!picture.isNull())
            cursors_[NUMBERS[i]] = QCursor(picture, spot[0], spot[1]);
    }
}

QCursor TMainWindow::cursor(int number) const
{
    const auto found = cursors_.find(number);
    return found == cursors_.end() ? QCursor(Qt::ArrowCursor) : found->second;
}

QString TMainWindow::documentFolder(const char* sub) const
{
    return paths::madeFolder(options_.documentsFolder + "/" + sub);
}

void TMainWindow::showError(const char* key, const QString& path)
{
    QString text = bundle_->text(key);
    if (!path.isEmpty())
        text += "\n" + path;
    dialogs_->error(this, bundle_->text("error"), text);
}

bool TMainWindow::replaceConfirmed(const QString& path)
{
    if (!QFileInfo::exists(path))
        return true;
    const QString text = bundle_->text("the file") + "\n" + path + "\n" + bundle_->text("already exists");
    return dialogs_->confirm(this, bundle_->text("warning"), text);
}

void TMainWindow::updateCaption()
{
    // "[*]" is where Qt shows the modified mark.
    setWindowTitle(QString::fromStdString(document_.fileName()) + "[*] - " + bundle_->text("themelvane"));
    setWindowModified(document_.modified());
    updateEditActions();
    // Every change shows in the caption, so this is where the autosave hears of it.
    if (autosaver_ != nullptr)
        autosaver_->changed();
}

void TMainWindow::buildEditMenu()
{
    editMenu_ = new QMenu(this);
    undoAction_ = new QAction(this);
    connect(undoAction_, &QAction::triggered, this, &TMainWindow::undo);
    editMenu_->addAction(undoAction_);
    undoAction_->setObjectName("undoAction");
    undoAction_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    redoAction_ = new QAction(this);
    connect(redoAction_, &QAction::triggered, this, &TMainWindow::redo);
    editMenu_->addAction(redoAction_);
    redoAction_->setObjectName("redoAction");
    redoAction_->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // The shortcuts work with the menu closed.
    addAction(undoAction_);
    addAction(redoAction_);
    const QList<QAction*> menus = menuBar()->actions();
    menuBar()->insertMenu(menus.size() > 1 ? menus[1] : nullptr, editMenu_);
    updateEditActions();
}

void TMainWindow::updateEditActions()
{
    if (undoAction_ == nullptr)
        return;
    const auto caption = [this](const char* key, bool can, const std::string& what) {
        QString text = bundle_->text(key);
        if (can && bundle_->hasMessage(what))
            text += ": " + bundle_->text(what);
        return text;
    };
    editMenu_->setTitle(bundle_->text("edit menu"));
    undoAction_->setText(caption("undo", document_.canUndo(), document_.canUndo() ? document_.undoName() : ""));
    redoAction_->setText(caption("redo", document_.canRedo(), document_.canRedo() ? document_.redoName() : ""));
    undoAction_->setEnabled(document_.canUndo());
    redoAction_->setEnabled(document_.canRedo());
}

void TMainWindow::undo()
{
    stepHistory(false);
}

void TMainWindow::redo()
{
    stepHistory(true);
}

void TMainWindow::stepHistory(bool forward)
{
    assertGuiThread(*this);
    if (!(forward ? document_.canRedo() : document_.canUndo()))
        return;
    stopPlay();
    const QScopedValueRollback<bool> stepping(steppingHistory_, true);
    // The views are built anew over the restored period; the motive worked on stays the current one.
    const int active = periodPanel_ == nullptr ? -1 : periodPanel_->activeIndex();
    if (forward)
        document_.redo();
    else
        document_.undo();
    if (periodPanel_ != nullptr && active > 0)
        periodPanel_->activate(active);
    updateCaption();
}

bool TMainWindow::changesSettled()
{
    if (!document_.modified())
        return true;
    switch (dialogs_->askToSave(this, bundle_->text("themelvane"), bundle_->text("save changes"))) {
    case TSaveAnswer::DISCARD:
        return true;
    case TSaveAnswer::CANCEL:
        return false;
    case TSaveAnswer::SAVE:
        break;
    }
    save();
    return !document_.modified();
}

void TMainWindow::closeEvent(QCloseEvent* event)
{
    if (!changesSettled()) {
        event->ignore();
        return;
    }
    playback_.stop();
    autosaver_->clear();
    event->accept();
}

bool TMainWindow::offerRecovery()
{
    const std::vector<TLeftBehind> left = autosaver_->store().leftBehind();
    if (left.empty())
        return false;
    // The newest is offered; older ones are gone with it, whatever the answer.
    const TLeftBehind& newest = left.back();
    const QString name = QString::fromStdString(printable(newest.fileName));
    if (!dialogs_->askToRestore(this, bundle_->text("themelvane"), bundle_->text("restore question").arg(name),
                                bundle_->text("restore"), bundle_->text("discard"))) {
        for (const TLeftBehind& l : left)
            TAutosave::discard(l);
        return false;
    }
    TPeriodData period;
    try {
        readPeriod(newest.text, period);
    } catch (const std::exception&) {
        // Kept for another try: an autosave that cannot be read is no reason to lose it.
        showError("open error", QString::fromStdString(printable(newest.document)));
        return false;
    }
    period.setFileName(newest.fileName);
    document_.restore(period, true);
    for (const TLeftBehind& l : left)
        TAutosave::discard(l);
    autosaver_->changed();
    updateCaption();
    return true;
}

// --- services

void TMainWindow::play(const std::vector<std::pair<const TMotive*, int>>& motives)
{
    assertGuiThread(*this);
    try {
        playback_.play(motives);
    } catch (const std::exception& error) {
        dialogs_->error(this, bundle_->text("error"), QString::fromStdString(error.what()));
    }
}

void TMainWindow::playMotive(const TMotive& motive, int key)
{
    playMotives({{&motive, key}});
}

void TMainWindow::playMotives(const std::vector<std::pair<const TMotive*, int>>& motives)
{
    followingPlayAll_ = false;
    playback_.stop();
    play(motives);
}

void TMainWindow::buildDevelopmentPanels()
{
    // Built again in another language: the panels read their texts once.
    delete developmentPanels_;
    developmentPanels_ = new TDevelopmentArea(*this, developmentArea_);
    developmentArea_->layout()->addWidget(developmentPanels_);
}

void TMainWindow::buildFastMenu()
{
    const bool shown = fastMenu_ != nullptr && fastMenu_->isVisible();
    delete fastMenu_;
    fastMenu_ = new TFastMenu(*this, this);
    connect(fastMenu_, &TFastMenu::closedByUser, this, [this] { setFastMenuShown(false); });
    if (periodPanel_ != nullptr && periodPanel_->activeSet() != nullptr)
        fastMenu_->setCurrentView(periodPanel_->activeSet()->canvas(), periodPanel_->activeIndex());
    fastMenu_->setVisible(shown);
}

void TMainWindow::setFastMenuShown(bool shown)
{
    fastMenu_->setVisible(shown);
    // View > Editor is ticked while the fast menu is shown.
    if (QAction* editor = findChild<QAction*>("viewAction")) {
        editor->setCheckable(true);
        editor->setChecked(shown);
    }
    if (shown) {
        fastMenu_->raise();
        fastMenu_->activateWindow();
    }
    writeSetting(options_.configFile.toStdString(), FAST_MENU_SETTING, shown ? 1 : 0);
}

void TMainWindow::stepMotive(int index, int step)
{
    const int target = index + step;
    if (periodPanel_ == nullptr || target < 0 || target >= motiveSetCount())
        return;
    periodPanel_->activate(target);
    periodPanel_->showSet(target);
}

void TMainWindow::setNormalMode(bool normal)
{
    if (normal || periodPanel_ == nullptr)
        return;
    periodPanel_->setMode(TUMotiveCanvas::FIRST_MODE);
    buttonGroup_->setPressed(0);
}

int TMainWindow::motiveSetCount() const
{
    return periodPanel_ == nullptr ? 0 : static_cast<int>(periodPanel_->motiveSets().size());
}

int TMainWindow::cursorDelay() const
{
    return cursorDelayOfPosition(frame_->getCursorDelayPosition());
}

TPredecessor TMainWindow::predecessorOf(const TMotive& motive) const
{
    if (periodPanel_ == nullptr)
        return {};
    const auto& sets = periodPanel_->motiveSets();
    for (const TUMotiveSet* set : sets)
        if (&set->motive() == &motive)
            return predecessorInPeriod(document_.period(), set->index());
    // A motive shown elsewhere follows the period view's current motive.
    const TUMotiveSet* current = periodPanel_->activeSet();
    if (current == nullptr || !current->motive().isHarmonyComplete())
        return {};
    const TMotive& previous = current->motive();
    const std::size_t next = static_cast<std::size_t>(current->index()) + 1;
    if (next < sets.size() && sets[next]->sentenceCode() != current->sentenceCode()) {
        if (previous.zatakt() == 0)
            return {};
        return {&previous, LINK_NEW_SENTENCE_WITH_ANACRUSIS};
    }
    return {&previous, LINK_SAME_SENTENCE};
}

void TMainWindow::motiveChanged(TMotive&, QWidget* view)
{
    assertGuiThread(*this);
    // The edit is a step of the history (aboutToEdit), so the modified flag follows undo and redo.
    updateCaption();
    if (view != nullptr)
        view->update();
}

TWMelvane& TMainWindow::variantWindow()
{
    if (variantWindow_ == nullptr)
        variantWindow_ = new TWMelvane(*this, this);
    return *variantWindow_;
}

void TMainWindow::aboutToEdit(const std::string& what)
{
    assertGuiThread(*this);
    document_.recordEdit(what);
}

// --- commands

void TMainWindow::newPeriod()
{
    assertGuiThread(*this);
    stopPlay();
    if (!changesSettled())
        return;
    TNewDialog dialog(this, *bundle_);
    // The fast menu stays on top: out of the dialog's way while it is open.
    const bool fastMenuShown = fastMenu_->isVisible();
    fastMenu_->hide();
    const bool accepted = dialogs_->runNewDialog(dialog);
    fastMenu_->setVisible(fastMenuShown);
    if (!accepted)
        return;
    TNewPeriodOutline outline;
    outline.phraseCounts = dialog.getPhraseCounts();
    outline.motiveCounts = dialog.getMotiveCounts();
    outline.letters = dialog.getLetters();
    outline.key = dialog.getKey();
    outline.measure = dialog.getMeasure();
    outline.zatakt = dialog.getZatakt();
    outline.temp = dialog.getTemp();
    document_.buildNew(outline);
    updateCaption();
    show();
    raise();
}

void TMainWindow::save()
{
    if (document_.untitled()) {
        saveAs();
        return;
    }
    const QString path = QString::fromStdString(document_.fileName());
    try {
        document_.save();
    } catch (const std::exception&) {
        showError("save error", path);
    }
    updateCaption();
}

void TMainWindow::saveAs()
{
    stopPlay();
    const QString path = dialogs_->saveFileName(this, bundle_->text("save as title"), documentFolder("ptts"),
                                                DOCUMENT_FILTER, "ptt");
    if (path.isEmpty() || !replaceConfirmed(path))
        return;
    try {
        document_.saveAs(path.toStdString());
        recentMenu_->add(path);
    } catch (const std::exception&) {
        showError("save error", path);
    }
    updateCaption();
}

void TMainWindow::open()
{
    stopPlay();
    show();
    if (!changesSettled())
        return;
    const QString path = dialogs_->openFileName(this, documentFolder("ptts"), DOCUMENT_FILTER);
    if (!path.isEmpty())
        openFile(path);
}

bool TMainWindow::openFile(const QString& path)
{
    assertGuiThread(*this);
    stopPlay();
    // Kept until the new piece is on screen: a piece too large to show gives way to this one again.
    const TPeriodData previous(document_.period());
    const bool wasModified = document_.modified();
    viewsFailed_ = false;
    try {
        document_.open(path.toStdString());
    } catch (const std::exception&) {
        showError("open error", path);
        return false;
    }
    if (viewsFailed_) {
        document_.restore(previous, wasModified);
        showError("document too large", path);
        return false;
    }
    recentMenu_->add(path);
    updateCaption();
    return true;
}

void TMainWindow::buildRecentMenu()
{
    QMenu* file = menuBar()->actions().constFirst()->menu();
    recentMenu_ = new TRecentMenu(
        QFileInfo(options_.configFile).absolutePath() + "/recent.xml", [this](const char* key) { return bundle_->text(key); },
        [this](const QString& path) {
            stopPlay();
            if (changesSettled())
                openFile(path);
        },
        [this](const QString& text) { dialogs_->error(this, bundle_->text("error"), text); }, this);
    // Beneath Open.
    const QList<QAction*> items = file->actions();
    const auto open = std::find_if(items.begin(), items.end(),
                                   [](const QAction* a) { return a->objectName() == "OpenAction"; });
    file->insertMenu(open != items.end() && open + 1 != items.end() ? *(open + 1) : nullptr, recentMenu_);

    exportAudioItem_ = file->addAction(QString());
    exportAudioItem_->setObjectName("exportAudioItem");
    connect(exportAudioItem_, &QAction::triggered, this, &TMainWindow::exportAudioFile);
    retitleFileItems();
}

void TMainWindow::retitleFileItems()
{
    recentMenu_->retitle();
    exportAudioItem_->setText(bundle_->text("export audio"));
}

void TMainWindow::exportAudioFile()
{
    stopPlay();
    const QString path = dialogs_->saveFileName(this, bundle_->text("export audio title"), documentFolder("wavs"),
                                                "WAV audio (*.wav);;Any file (*)", "wav");
    if (path.isEmpty() || !replaceConfirmed(path))
        return;
    try {
        exportAudio(this, document_.period(), path.toStdString(), bundle_->text("rendering audio"),
                    bundle_->text("cancel"));
    } catch (const std::exception&) {
        showError("save error", path);
    }
}

void TMainWindow::exportToMidi()
{
    const QString path = dialogs_->saveFileName(this, bundle_->text("export to midi"), documentFolder("mids"),
                                                MIDI_FILTER, "mid");
    if (path.isEmpty() || !replaceConfirmed(path))
        return;
    try {
        // The name chooses the format; a name of no known kind is written as MIDI, as it always was.
        const std::filesystem::path target = path.toStdString();
        document_.exportTo(target, exportFormatOf(target).value_or(EXPORT_FORMAT::MIDI));
    } catch (const std::exception&) {
        showError("save error", path);
    }
}

void TMainWindow::playAll()
{
    assertGuiThread(*this);
    if (periodPanel_ == nullptr)
        return;
    std::vector<std::pair<const TMotive*, int>> motives;
    for (const TUMotiveSet* set : periodPanel_->motiveSets())
        motives.emplace_back(&set->motive(), set->index());
    followingPlayAll_ = true;
    play(motives);
}

void TMainWindow::stopPlay()
{
    playback_.stop();
}

void TMainWindow::chooseMidiDevice()
{
    stopPlay();
    devices_->chooseAgain(this, *bundle_);
}

void TMainWindow::endDemonstration()
{
    demonstration_.reset();
    // The autosave follows the user's own piece again.
    autosaver_->setPaused(false);
}

void TMainWindow::startDemonstration(int number)
{
    stopPlay();
    endDemonstration();
    if (!changesSettled())
        return;
    TDemoDesk desk;
    desk.openDocument = [this](const QString& path) { return openFile(path); };
    desk.canvas = [this](int target) -> QWidget* {
        if (target == 255)
            return focusedCanvas_;
        if (target < 48) {
            // The development canvases: the variant slots of the panels, in tab order.
            if (developmentPanels_ == nullptr)
                return nullptr;
            const auto& panels = developmentPanels_->effectPanels();
            const auto panel = static_cast<std::size_t>(target / SLOT_COUNT);
            return panel < panels.size() ? static_cast<QWidget*>(panels[panel]->slot(target % SLOT_COUNT)->canvas())
                                         : nullptr;
        }
        if (periodPanel_ == nullptr)
            return nullptr;
        const auto& sets = periodPanel_->motiveSets();
        const auto index = static_cast<std::size_t>(target - 48);
        return index < sets.size() ? static_cast<QWidget*>(sets[index]->canvas()) : nullptr;
    };
    desk.error = [this](const QString& title, const QString& text) { dialogs_->error(this, title, text); };
    desk.developmentArea = [this] { return developmentPanels_; };
    desk.periodPanel = [this] { return periodPanel_; };
    desk.fastMenu = [this] { return fastMenu_; };
    desk.scheme = &scheme_;
    // The demonstration's piece is no work of the user's: a crash during the run must not offer it back.
    autosaver_->setPaused(true);
    demonstration_ = TDemonstration::start(number, *bundle_, document_, std::move(desk), this);
    if (demonstration_ == nullptr)
        autosaver_->setPaused(false);
    else
        connect(demonstration_.get(), &TDemonstration::ended, this, [this] { endDemonstration(); },
                Qt::QueuedConnection);
}

void TMainWindow::stepByStepHelp()
{
    stopPlay();
    endDemonstration();
    if (!changesSettled())
        return;
    if (!dialogs_->confirm(this, bundle_->text("warning"), bundle_->text("step by step start warning")))
        return;
    if (!openFile(helpFile("stepbystep", "step8.ptt")))
        return;
    // The example is a starting point, never a file to write back: Save asks for a name of the user's own.
    document_.period().setFileName(std::string(names::UNTITLED));
    if (stepForm_ == nullptr) {
        TStepActions actions;
        actions.play = [this](int first, int count) { playRange(first, count); };
        actions.playAll = [this] { playAll(); };
        actions.stop = [this] { stopPlay(); };
        actions.show = [this](int first, int count) {
            if (periodPanel_ == nullptr || first >= static_cast<int>(periodPanel_->motiveSets().size()))
                return;
            periodPanel_->activate(first);
            // The phrase of a motive or of two, the sentence of four, else the period, seen from its start.
            periodPanel_->showBoxFromStart(first, count <= 2 ? 1 : count <= 4 ? 2 : 3);
        };
        stepForm_ = new TStepForm(*bundle_, std::move(actions), this);
    }
    stepForm_->start();
}

void TMainWindow::playRange(int first, int count)
{
    if (periodPanel_ == nullptr)
        return;
    const auto& sets = periodPanel_->motiveSets();
    std::vector<std::pair<const TMotive*, int>> motives;
    for (int i = first; i < first + count && i < static_cast<int>(sets.size()); ++i)
        motives.emplace_back(&sets[static_cast<std::size_t>(i)]->motive(), sets[static_cast<std::size_t>(i)]->index());
    followingPlayAll_ = false;
    playback_.stop();
    play(motives);
}

void TMainWindow::theoryHelp()
{
    if (theoryForm_ == nullptr)
        theoryForm_ = new TTheoryForm(*bundle_, this);
    theoryForm_->showTheory();
}

void TMainWindow::about()
{
    TAbout box(this);
    box.exec();
}

void TMainWindow::setLanguage(TLanguage language)
{
    if (language == language_)
        return;
    language_ = language;
    oldBundles_.push_back(std::move(bundle_));
    bundle_ = makeMessageBundle(language);
    frame_->retranslate();
    retitleFileItems();
    buttonGroup_->retranslate(*bundle_);
    tree_->setBundle(*bundle_);
    tree_->setAccessibleName(bundle_->text("period outline"));
    developmentArea_->setAccessibleName(bundle_->text("development area"));
    buildDevelopmentPanels();
    buildFastMenu();
    soundNotice_->setAccessibleName(bundle_->text("sound status"));
    tree_->rebuild(document_.period());
    updateCaption();
}

void TMainWindow::showEditor()
{
    setFastMenuShown(!fastMenu_->isVisible());
}

// --- listeners

void TMainWindow::periodChanged()
{
    assertGuiThread(*this);
    // The player may be sounding motives of the views about to go; it stops first and takes the new tempo.
    playback_.documentChanged(document_.period());
    followingPlayAll_ = false;
    buildPeriodViews();
    // Another piece starts from the default schemes with nothing of the old one on show; a step of the history
    // leaves the schemes and the variants as the user had them.
    if (!steppingHistory_) {
        scheme_.clearMotives();
        if (developmentPanels_ != nullptr)
            developmentPanels_->periodReplaced();
    }
    scheme_.setZatakt(document_.period().zatakt());
    frame_->tempPanel()->setTemp(document_.period().temp());
    updateCaption();
}

void TMainWindow::buildPeriodViews()
{
    focusedCanvas_ = nullptr;
    delete periodPanel_;
    periodPanel_ = nullptr;
    try {
        periodPanel_ = new TPeriodPanel(*this, document_.period(), periodArea_);
    } catch (const std::bad_alloc&) {
        // A period too large to show; whoever replaced the period puts the old one back.
        viewsFailed_ = true;
        tree_->clear();
        return;
    }
    periodArea_->layout()->addWidget(periodPanel_);
    periodArea_->setFixedHeight(periodPanel_->sizeHint().height());
    periodPanel_->setScrollerListener(this);
    buttonGroup_->setListener(periodPanel_);
    buttonGroup_->setPressed(0);
    periodPanel_->setMode(TUMotiveCanvas::FIRST_MODE);
    tree_->rebuild(document_.period());
    connect(periodPanel_, &TPeriodPanel::activeSetChanged, this, [this](int index) {
        fastMenu_->setCurrentView(periodPanel_->activeSet()->canvas(), index);
    });
    periodPanel_->activate(0);
}

void TMainWindow::tempChanged(int temp)
{
    playback_.setTempo(temp);
}

void TMainWindow::fileNameChanged(std::string)
{
    updateCaption();
}

void TMainWindow::tempPanelChanged(int temp)
{
    if (temp == document_.period().temp())
        return;
    document_.period().setTemp(temp);
    document_.setModified();
    updateCaption();
}
