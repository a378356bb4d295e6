#pragma once
#include <QImage>
#include <QMainWindow>

#include <atomic>
#include <map>
#include <memory>
#include <optional>

#include "model/commonconsts.h"
#include "ui/messagebundleunit/messagebundle.h"
#include "playback/motiveplayer.h"
#include "playback/player.h"
#include "playback/playunit.h"
#include "ui/services.h"
#include "model/composition.h"
#include "scheme/scheme.h"
#include "ui/dialogs/temppanel.h"
#include "ui/universalmotivecanvas/periodpanel.h"

class QSplitter;
class TButtonGroupPanel;
class TNavigationTree;
class TTopFrame;
class TUserDialogs;

// Where the controller keeps its files and whom it asks; empty fields take the user's folders and the toolkit's
// dialogs.
struct TStartupOptions {
    QString configFile;
    QString documentsFolder;
    TUserDialogs* dialogs = nullptr;
    // The language of the texts; empty: the system locale's.
    std::optional<TLanguage> language;
};

// The application controller and its window: it owns the period, the scheme, the MIDI output and the motive
// player, runs the file and playback commands, and shows the period view, the navigation tree and the development
// area under the frame's menu and tool bar.
class TMainWindow : public QMainWindow,
                    public TBaseService,
                    public TBaseActionInterface,
                    public TPeriodDataListener,
                    public TTempPanelListener,
                    public TMotivePlayerStopListener,
                    public TPeriodPanelScrollerListener {
    Q_OBJECT
public:
    explicit TMainWindow(const TStartupOptions& options = {});
    ~TMainWindow() override;

    // Reads a document into the period as Open does, without asking for the file; false when it failed.
    bool openFile(const QString& path);
    // Shows every text in another language from now on.
    void setLanguage(TLanguage language) override;
    [[nodiscard]] TLanguage language() const { return language_; }

    // TBaseService
    TPlayer& player() override { return player_; }
    TMotivePlayer& motivePlayer() override { return *motivePlayer_; }
    void playMotive(const TMotive& motive, TMotivePlayerListener* listener) override;
    TScheme& scheme() override { return scheme_; }
    const TMessageBundle& messageBundle() const override { return *bundle_; }
    TPeriodData& period() override { return period_; }
    void setNormalMode(bool normal) override;
    void setFocusedCanvas(QWidget* canvas) override { focusedCanvas_ = canvas; }
    int motiveSetCount() const override;
    QImage& canvasBuffer() override { return canvasBuffer_; }
    QCursor cursor(int number) const override;
    int cursorDelay() const override;
    TPredecessor predecessorOf(const TMotive& motive) const override;
    void motiveChanged(TMotive& motive, QWidget* view) override;

    // TBaseActionInterface
    void newPeriod() override;
    void save() override;
    void saveAs() override;
    void open() override;
    void exportToMidi() override;
    void playAll() override;
    void stopPlay() override;
    void chooseMidiDevice() override;
    void startDemonstration(int number) override;
    void stepByStepHelp() override;
    void theoryHelp() override;
    void about() override;
    void showEditor() override;

    // TPeriodDataListener
    void periodChanged() override;
    void tempChanged(int temp) override;
    void fileNameChanged(std::string fileName) override;

    void tempPanelChanged(int temp) override;
    void stopped() override;
    void scrolled() override {}

    [[nodiscard]] TTopFrame* frame() const { return frame_; }
    [[nodiscard]] TPeriodPanel* periodPanel() const { return periodPanel_; }
    [[nodiscard]] TNavigationTree* navigationTree() const { return tree_; }
    [[nodiscard]] TButtonGroupPanel* buttonGroupPanel() const { return buttonGroup_; }
    [[nodiscard]] bool playing() const { return playing_; }

private:
    void openDeviceAtStartup();
    // Opens a device and sends it the program's instruments; false on failure.
    bool openDevice(int device);
    void sendStartupPrograms();
    void loadCursors();
    void buildDefaultPeriod();
    void buildWorkspace();
    [[nodiscard]] QString documentFolder(const char* sub) const;
    [[nodiscard]] bool replaceConfirmed(const QString& path);
    void showError(const char* key, const QString& path = {});
    // Appends motives to the live player; a timer that will not start is reported, never thrown on.
    void play(const std::vector<std::pair<const TMotive*, TMotivePlayerListener*>>& motives);
    void updateCaption();

    TStartupOptions options_;
    std::unique_ptr<TUserDialogs> ownDialogs_;
    TUserDialogs* dialogs_;

    TPeriodData period_;
    TScheme scheme_;
    TPlayer player_;
    std::unique_ptr<TMotivePlayer> motivePlayer_;
    TLanguage language_;
    std::unique_ptr<TMessageBundle> bundle_;
    // Views built with an earlier language keep their bundle until they are rebuilt.
    std::vector<std::unique_ptr<TMessageBundle>> oldBundles_;
    // The motive views draw into one buffer as wide as a 3/4 measure; no measure of a period is wider.
    QImage canvasBuffer_;
    std::map<int, QCursor> cursors_;

    TTopFrame* frame_ = nullptr;
    QWidget* periodArea_ = nullptr;
    TPeriodPanel* periodPanel_ = nullptr;
    TButtonGroupPanel* buttonGroup_ = nullptr;
    TNavigationTree* tree_ = nullptr;
    QWidget* developmentArea_ = nullptr;
    QWidget* focusedCanvas_ = nullptr;
    class QLabel* soundNotice_ = nullptr;
    std::atomic<bool> playing_ = false;
};
