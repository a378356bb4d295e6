#include "mainwindow.h"

#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QToolBar>
#include <QStatusBar>
#include <QVBoxLayout>

#include <exception>

#include "formats/config.h"
#include "formats/document.h"
#include "app/paths.h"
#include "model/glyphs.h"
#include "ui/frame/atlaspictures.h"
#include "playback/midifile.h"
#include "playback/soundsystem.h"
#include "app/userdialogs.h"
#include "ui/dialogs/newdialog.h"
#include "ui/frame/about.h"
#include "ui/frame/topframe.h"
#include "ui/universalmotivecanvas/buttongrouppanel.h"
#include "ui/universalmotivecanvas/navigationtree.h"
#include "ui/universalmotivecanvas/umotivecanvas.h"
#include "ui/universalmotivecanvas/umotiveset.h"

namespace {
const QString DOCUMENT_FILTER = "The Melvane documents (*.ptt);;Any file (*)";
const QString MIDI_FILTER = "MIDI files (*.mid);;Any file (*)";
const QColor FACE(212, 208, 200);
constexpr int CLIENT_WIDTH = 1016;
constexpr int CLIENT_HEIGHT = 546;
constexpr int CANVAS_BUFFER_HEIGHT = 151;
}  // namespace

TMainWindow::TMainWindow(const TStartupOptions& options)
    : options_(options), dialogs_(options.dialogs), language_(options.language.value_or(systemLanguage())),
      bundle_(makeMessageBundle(language_))
{
    if (dialogs_ == nullptr) {
        ownDialogs_ = std::make_unique<TToolkitDialogs>();
        dialogs_ = ownDialogs_.get();
    }
    if (options_.configFile.isEmpty())
        options_.configFile = paths::configFile();
    if (options_.documentsFolder.isEmpty())
        options_.documentsFolder = paths::documentsFolder();

    motivePlayer_ = std::make_unique<TMotivePlayer>(&player_, false);
    // Notices of the sound system (a synthesizer with no audio output) go to the status bar, once each. A label
    // of its own keeps them there: hints shown in the status bar would wipe a passing message.
    soundNotice_ = new QLabel(this);
    soundNotice_->setObjectName("soundNotice");
    statusBar()->addWidget(soundNotice_, 1);
    setSoundNoticeHandler([this](const std::string& text) {
        QMetaObject::invokeMethod(
            this, [this, text] { soundNotice_->setText(QString::fromStdString(text)); }, Qt::QueuedConnection);
    });
    canvasBuffer_ = QImage(TMeasure(3, TICKS_PER_QUARTER).drawWidth(), CANVAS_BUFFER_HEIGHT, QImage::Format_RGB32);
    openDeviceAtStartup();

    frame_ = new TTopFrame(*this, *this, *this);
    if (QAction* chosen = findChild<QAction*>(language_ == TLanguage::RUSSIAN ? "russianAction" : "englishAction"))
        chosen->setChecked(true);
    period_.setListener(this);
    buildWorkspace();
    buildDefaultPeriod();
    loadCursors();
    frame_->tempPanel()->setListener(this);
    motivePlayer_->setStopListener(this);

    QPalette face = palette();
    face.setColor(QPalette::Window, FACE);
    setPalette(face);
    resize(CLIENT_WIDTH, CLIENT_HEIGHT + menuBar()->sizeHint().height() + frame_->toolBar()->sizeHint().height() +
                             statusBar()->sizeHint().height());
}

TMainWindow::~TMainWindow()
{
    // The player's thread talks to the motive views: silence it before the views go.
    setSoundNoticeHandler(nullptr);
    motivePlayer_->setStopListener(nullptr);
    motivePlayer_->stop();
    period_.setListener(nullptr);
    frame_->tempPanel()->setListener(nullptr);
    delete takeCentralWidget();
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
    navigation->addWidget(tree_, 1);
    lower->addLayout(navigation);
    // The scheme and development panels take this place.
    auto* development = new QFrame(central);
    development->setObjectName("developmentArea");
    development->setFrameShape(QFrame::StyledPanel);
    development->setFrameShadow(QFrame::Sunken);
    developmentArea_ = development;
    lower->addWidget(development, 1);
    column->addLayout(lower, 1);
    setCentralWidget(central);

    connect(tree_, &TNavigationTree::nodeChosen, this, [this](int, int motiveIndex) {
        if (periodPanel_ == nullptr || motiveIndex < 0)
            return;
        periodPanel_->activate(motiveIndex);
        periodPanel_->showSet(motiveIndex);
    });
}

void TMainWindow::buildDefaultPeriod()
{
    period_.buildNew(defaultPeriodOutline());
}

void TMainWindow::openDeviceAtStartup()
{
    int device = readConfiguration(options_.configFile.toStdString());
    const bool fromFile = device >= 0;
    if (!fromFile) {
        device = dialogs_->chooseMidiDevice(this, *bundle_, -1);
        if (device < 0)
            return;
        writeConfiguration(device, options_.configFile.toStdString());
    }
    if (openDevice(device) || !fromFile)
        return;
    device = dialogs_->chooseMidiDevice(this, *bundle_, device);
    if (device < 0)
        return;
    writeConfiguration(device, options_.configFile.toStdString());
    openDevice(device);
}

bool TMainWindow::openDevice(int device)
{
    try {
        player_.open(device);
    } catch (const std::exception&) {
        showError("open midi error");
        return false;
    }
    // A new port starts with default instruments; every port gets the program's.
    sendStartupPrograms();
    return true;
}

void TMainWindow::sendStartupPrograms()
{
    player_.programChange(1, 89);
    player_.programChange(2, 32);
    player_.programChange(0, 1);
    player_.programChange(4, 93);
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
    QString text = QString::fromStdString(bundle_->getMessage(key));
    if (!path.isEmpty())
        text += "\n" + path;
    dialogs_->error(this, QString::fromStdString(bundle_->getMessage("error")), text);
}

bool TMainWindow::replaceConfirmed(const QString& path)
{
    if (!QFileInfo::exists(path))
        return true;
    const QString text = QString::fromStdString(bundle_->getMessage("the file")) + "\n" + path + "\n" +
                         QString::fromStdString(bundle_->getMessage("already exists"));
    return dialogs_->confirm(this, QString::fromStdString(bundle_->getMessage("warning")), text);
}

void TMainWindow::updateCaption()
{
    setWindowTitle(QString::fromStdString(period_.fileName()) + " - " +
                   QString::fromStdString(bundle_->getMessage("themelvane")));
}

// --- services

void TMainWindow::play(const std::vector<std::pair<const TMotive*, TMotivePlayerListener*>>& motives)
{
    try {
        for (const auto& [motive, listener] : motives) {
            playing_ = true;
            motivePlayer_->appendMotive(*motive, listener);
        }
    } catch (const std::exception& error) {
        playing_ = motivePlayer_->isPlaying();
        dialogs_->error(this, bundle_->text("error"), QString::fromStdString(error.what()));
    }
}

void TMainWindow::playMotive(const TMotive& motive, TMotivePlayerListener* listener)
{
    motivePlayer_->stop();
    play({{&motive, listener}});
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
            return predecessorInPeriod(period_, set->index());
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
    if (view != nullptr)
        view->update();
}

// --- commands

void TMainWindow::newPeriod()
{
    stopPlay();
    TNewDialog dialog(this, *bundle_);
    if (!dialogs_->runNewDialog(dialog))
        return;
    TNewPeriodOutline outline;
    outline.phraseCounts = dialog.getPhraseCounts();
    outline.motiveCounts = dialog.getMotiveCounts();
    outline.letters = dialog.getLetters();
    outline.key = dialog.getKey();
    outline.measure = dialog.getMeasure();
    outline.zatakt = dialog.getZatakt();
    outline.temp = dialog.getTemp();
    period_.buildNew(outline);
    showEditor();
}

void TMainWindow::save()
{
    if (period_.fileName() == names::UNTITLED) {
        saveAs();
        return;
    }
    const QString path = QString::fromStdString(period_.fileName());
    try {
        savePeriod(period_.fileName(), period_);
    } catch (const std::exception&) {
        showError("save error", path);
    }
}

void TMainWindow::saveAs()
{
    stopPlay();
    const QString path = dialogs_->saveFileName(this, documentFolder("ptts"), DOCUMENT_FILTER, "ptt");
    if (path.isEmpty() || !replaceConfirmed(path))
        return;
    try {
        savePeriod(path.toStdString(), period_);
    } catch (const std::exception&) {
        showError("save error", path);
        return;
    }
    period_.setFileName(path.toStdString());
}

void TMainWindow::open()
{
    stopPlay();
    showEditor();
    const QString path = dialogs_->openFileName(this, documentFolder("ptts"), DOCUMENT_FILTER);
    if (!path.isEmpty())
        openFile(path);
}

bool TMainWindow::openFile(const QString& path)
{
    stopPlay();
    // Read into a copy, so an unreadable file leaves the piece on screen as it was.
    TPeriodData read(period_);
    try {
        readPeriodFile(path.toStdString(), read);
    } catch (const std::exception&) {
        showError("open error", path);
        return false;
    }
    delete periodPanel_;
    periodPanel_ = nullptr;
    period_ = read;
    period_.setFileName(path.toStdString());
    period_.notifyChanged();
    return true;
}

void TMainWindow::exportToMidi()
{
    const QString path = dialogs_->saveFileName(this, documentFolder("mids"), MIDI_FILTER, "mid");
    if (path.isEmpty() || !replaceConfirmed(path))
        return;
    try {
        const TBytes bytes = midiFileBytes(period_);
        writeFileAtomically(path.toStdString(), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const std::exception&) {
        showError("save error", path);
    }
}

void TMainWindow::playAll()
{
    if (periodPanel_ == nullptr)
        return;
    std::vector<std::pair<const TMotive*, TMotivePlayerListener*>> motives;
    for (TUMotiveSet* set : periodPanel_->motiveSets())
        motives.emplace_back(&set->motive(), set->canvas());
    play(motives);
}

void TMainWindow::stopPlay()
{
    motivePlayer_->stop();
}

void TMainWindow::chooseMidiDevice()
{
    stopPlay();
    const int device = dialogs_->chooseMidiDevice(this, *bundle_, player_.deviceNumber());
    if (device < 0)
        return;
    writeConfiguration(device, options_.configFile.toStdString());
    openDevice(device);
}

void TMainWindow::startDemonstration(int)
{
    stopPlay();
}

void TMainWindow::stepByStepHelp()
{
    stopPlay();
}

void TMainWindow::theoryHelp() {}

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
    buttonGroup_->retranslate(*bundle_);
    tree_->setBundle(*bundle_);
    tree_->rebuild(period_);
    updateCaption();
}

void TMainWindow::showEditor()
{
    show();
    raise();
    activateWindow();
}

// --- listeners

void TMainWindow::periodChanged()
{
    focusedCanvas_ = nullptr;
    delete periodPanel_;
    periodPanel_ = new TPeriodPanel(*this, period_, periodArea_);
    periodArea_->layout()->addWidget(periodPanel_);
    periodArea_->setFixedHeight(periodPanel_->sizeHint().height());
    periodPanel_->setScrollerListener(this);
    buttonGroup_->setListener(periodPanel_);
    buttonGroup_->setPressed(0);
    periodPanel_->setMode(TUMotiveCanvas::FIRST_MODE);
    tree_->rebuild(period_);
    periodPanel_->activate(0);
    scheme_.clearMotives();
    scheme_.setZatakt(period_.zatakt());
    frame_->tempPanel()->setTemp(period_.temp());
    updateCaption();
}

void TMainWindow::tempChanged(int temp)
{
    motivePlayer_->setSpeed(temp);
}

void TMainWindow::fileNameChanged(std::string)
{
    updateCaption();
}

void TMainWindow::tempPanelChanged(int temp)
{
    if (temp != period_.temp())
        period_.setTemp(temp);
}

void TMainWindow::stopped()
{
    playing_ = false;
}
