#pragma once
#include <QImage>
#include <QMainWindow>

#include <map>
#include <memory>
#include <optional>

#include "formats/opendocument.h"
#include "model/composition.h"
#include "playback/playbackservice.h"
#include "scheme/scheme.h"
#include "ui/dialogs/temppanel.h"
#include "ui/messagebundleunit/messagebundle.h"
#include "ui/playbackproxy.h"
#include "ui/services.h"
#include "ui/universalmotivecanvas/periodpanel.h"

class QAction;
class QLabel;
class QMenu;
class TButtonGroupPanel;
class TDevelopmentArea;
class TFastMenu;
class TDeviceChoice;
class TNavigationTree;
class TAutosaver;
class TRecentMenu;
class TDemonstration;
class TStepForm;
class TTheoryForm;
class TTopFrame;
class TUserDialogs;
class TWMelvane;

// Where the controller keeps its files and whom it asks; empty fields take the user's folders and the toolkit's
// dialogs.
struct TStartupOptions {
    QString configFile;
    QString documentsFolder;
    // Where unsaved work is kept against a crash; empty: the user's state folder.
    QString autosaveFolder;
    TUserDialogs* dialogs = nullptr;
    // The language of the texts; empty: the system locale's.
    std::optional<TLanguage> language;
};

// The application controller and its window. The document (period, file, history) and the playback service
// (device, live player) are objects of their own; the window builds the views over them, implements the interfaces
// the views ask through, and runs the commands of the frame.
class TMainWindow : public QMainWindow,
                    public TBaseService,
                    public TBaseActionInterface,
                    public TPeriodDataListener,
                    public TTempPanelListener,
                    public TPeriodPanelScrollerListener {
    Q_OBJECT
public:
    explicit TMainWindow(const TStartupOptions& options = {});
    ~TMainWindow() override;

    // Reads a document into the period as Open does, without asking for the file; false when it failed.
    bool openFile(const QString& path);
    // After a crash: offers the unsaved work it left behind (Restore / Discard); true when it was restored.
    bool offerRecovery();
    // Shows every text in another language from now on.
    void setLanguage(TLanguage language) override;
    [[nodiscard]] TLanguage language() const { return language_; }

    // TBaseService
    TPlayer& player() override { return playback_.player(); }
    void playMotive(const TMotive& motive, int key) override;
    void stopPlayback() override { stopPlay(); }
    void playMotives(const std::vector<std::pair<const TMotive*, int>>& motives) override;
    TPlaybackProxy& playbackProxy() override { return proxy_; }
    TScheme& scheme() override { return scheme_; }
    const TMessageBundle& messageBundle() const override { return *bundle_; }
    TPeriodData& period() override { return document_.period(); }
    void setNormalMode(bool normal) override;
    void setFocusedCanvas(QWidget* canvas) override { focusedCanvas_ = canvas; }
    int motiveSetCount() const override;
    QImage& canvasBuffer() override { return canvasBuffer_; }
    QCursor cursor(int number) const override;
    int cursorDelay() const override;
    TPredecessor predecessorOf(const TMotive& motive) const override;
    void motiveChanged(TMotive& motive, QWidget* view) override;
    TWMelvane& variantWindow() override;
    void aboutToEdit(const std::string& what) override;
    void stepMotive(int index, int step) override;

    // TBaseActionInterface
    void newPeriod() override;
    void save() override;
    void saveAs() override;
    void open() override;
    void exportToMidi() override;
    void playAll() override;
    void stopPlay() override;
    [[nodiscard]] bool playing() const override { return playback_.playing(); }
    void chooseMidiDevice() override;
    void startDemonstration(int number) override;
    // Ends a running demonstration: the user's piece is back.
    void endDemonstration();
    void stepByStepHelp() override;
    void theoryHelp() override;
    void about() override;
    void showEditor() override;

    // TPeriodDataListener
    void periodChanged() override;
    void tempChanged(int temp) override;
    void fileNameChanged(std::string fileName) override;

    void tempPanelChanged(int temp) override;
    void scrolled() override {}

    [[nodiscard]] TDocument& document() { return document_; }
    [[nodiscard]] TPlaybackService& playback() { return playback_; }
    [[nodiscard]] TTopFrame* frame() const { return frame_; }
    [[nodiscard]] TPeriodPanel* periodPanel() const { return periodPanel_; }
    [[nodiscard]] TNavigationTree* navigationTree() const { return tree_; }
    [[nodiscard]] TButtonGroupPanel* buttonGroupPanel() const { return buttonGroup_; }
    [[nodiscard]] QAction* undoAction() const { return undoAction_; }
    [[nodiscard]] QAction* redoAction() const { return redoAction_; }
    void undo();
    void redo();
    // The help windows, null until first asked for.
    [[nodiscard]] TTheoryForm* theoryForm() const { return theoryForm_; }
    [[nodiscard]] TStepForm* stepForm() const { return stepForm_; }
    // The running demonstration; null when none runs.
    [[nodiscard]] TDemonstration* demonstration() const { return demonstration_.get(); }
    [[nodiscard]] TDevelopmentArea* developmentPanels() const { return developmentPanels_; }
    [[nodiscard]] TFastMenu* fastMenu() const { return fastMenu_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void loadCursors();
    void buildWorkspace();
    void buildPeriodViews();
    void buildDevelopmentPanels();
    // Made again in another language; keeps whether it was shown and the motive it works on.
    void buildFastMenu();
    void setFastMenuShown(bool shown);
    void addShortcuts();
    // Undo and redo over the document's history, in an Edit menu after File.
    void buildEditMenu();
    void buildRecentMenu();
    // The File menu's own items in the current language.
    void retitleFileItems();
    void exportAudioFile();
    void updateEditActions();
    void stepHistory(bool forward);
    [[nodiscard]] QString documentFolder(const char* sub) const;
    [[nodiscard]] bool replaceConfirmed(const QString& path);
    void showError(const char* key, const QString& path = {});
    // Unsaved changes are saved, discarded or kept as the user answers; false when the user keeps editing (or the
    // save failed), so the command that asked must not go on.
    [[nodiscard]] bool changesSettled();
    // Saves to `path`; false (with the error shown) when that failed.
    bool saveTo(const QString& path);
    // Hands motives to the live player; a timer that will not start is reported, never thrown on.
    void play(const std::vector<std::pair<const TMotive*, int>>& motives);
    void updateCaption();
    // Plays `count` motives from `first` in reading order.
    void playRange(int first, int count);

    TStartupOptions options_;
    std::unique_ptr<TUserDialogs> ownDialogs_;
    TUserDialogs* dialogs_;

    TLanguage language_;
    std::unique_ptr<TMessageBundle> bundle_;
    // Views built with an earlier language keep their bundle until they are rebuilt.
    std::vector<std::unique_ptr<TMessageBundle>> oldBundles_;
    TDocument document_;
    TAutosaver* autosaver_ = nullptr;
    TRecentMenu* recentMenu_ = nullptr;
    QAction* exportAudioItem_ = nullptr;
    TScheme scheme_;
    TPlaybackService playback_;
    TPlaybackProxy proxy_;
    std::unique_ptr<TDeviceChoice> devices_;
    // The motive views draw into one buffer as wide as a 3/4 measure; no measure of a period is wider.
    QImage canvasBuffer_;
    std::map<int, QCursor> cursors_;

    TTopFrame* frame_ = nullptr;
    QWidget* periodArea_ = nullptr;
    TPeriodPanel* periodPanel_ = nullptr;
    TButtonGroupPanel* buttonGroup_ = nullptr;
    TNavigationTree* tree_ = nullptr;
    QWidget* developmentArea_ = nullptr;
    TDevelopmentArea* developmentPanels_ = nullptr;
    QWidget* focusedCanvas_ = nullptr;
    QLabel* soundNotice_ = nullptr;
    // Made on the first press that needs it.
    TWMelvane* variantWindow_ = nullptr;
    TFastMenu* fastMenu_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    TTheoryForm* theoryForm_ = nullptr;
    TStepForm* stepForm_ = nullptr;
    // Play all scrolls the period view along with the music; playing a single motive does not.
    bool followingPlayAll_ = false;
    // The last rebuild of the period views ran out of memory.
    bool viewsFailed_ = false;
    // Undo or redo is replacing the period with another state of the same piece.
    bool steppingHistory_ = false;
    // Last: it gives the user's document back, so it ends before the document goes.
    std::unique_ptr<TDemonstration> demonstration_;
};
