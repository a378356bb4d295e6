#pragma once
// What views and panels ask of the controller, and the commands of the frame.
#include <QCursor>

#include <string>
#include <utility>
#include <vector>

#include "model/composition.h"
#include "ui/messagebundleunit/messagebundle.h"

class QImage;
class QWidget;
class TMessageBundle;
class TMotive;
class TPlaybackProxy;
class TPlayer;
class TScheme;
class TWMelvane;

class TBaseService {
public:
    virtual ~TBaseService() = default;
    [[nodiscard]] virtual TPlayer& player() = 0;
    // Stops whatever plays and plays one motive live. Its events reach the views through the playback proxy under
    // `key`, which names the motive to whoever follows it (the period view uses reading-order indices).
    virtual void playMotive(const TMotive& motive, int key) = 0;
    // Stops whatever plays (an edit by the mouse begins).
    virtual void stopPlayback() = 0;
    // Stops whatever plays and plays the motives one after another, each under its key.
    virtual void playMotives(const std::vector<std::pair<const TMotive*, int>>& motives) = 0;
    // Where views hear of sounding notes and of the end of playback, on the GUI thread.
    [[nodiscard]] virtual TPlaybackProxy& playbackProxy() = 0;
    [[nodiscard]] virtual TScheme& scheme() = 0;
    [[nodiscard]] virtual const TMessageBundle& messageBundle() const = 0;
    [[nodiscard]] virtual TPeriodData& period() = 0;
    // Switches the period view back to its first editing mode when normal is false.
    virtual void setNormalMode(bool normal) = 0;
    // The motive view that has the focus; null when the focus left the motive views.
    virtual void setFocusedCanvas(QWidget* canvas) = 0;
    [[nodiscard]] virtual int motiveSetCount() const = 0;
    // A mouse cursor of the editing modes by its number (25 PLAY ... 31 MAYAK, 23 MSELECT); the arrow for others.
    [[nodiscard]] virtual QCursor cursor(int number) const = 0;
    // The back buffer the motive views draw a measure into before copying it.
    [[nodiscard]] virtual QImage& canvasBuffer() = 0;
    // The cursor delay of the variant window, 8..14.
    [[nodiscard]] virtual int cursorDelay() const = 0;
    // The motive before this one and how their harmony links.
    [[nodiscard]] virtual TPredecessor predecessorOf(const TMotive& motive) const = 0;
    // The variant window the motive views open while a button is held.
    [[nodiscard]] virtual TWMelvane& variantWindow() = 0;
    // A motive view changed its motive.
    virtual void motiveChanged(TMotive& motive, QWidget* view) = 0;
    // A view is about to change the period: what it was becomes an undo step named `what`.
    virtual void aboutToEdit(const std::string& what) = 0;
    // Makes the motive `step` places after motive `index` (reading order) the current one; past either end of
    // the period nothing changes.
    virtual void stepMotive(int index, int step) = 0;
};

class TBaseActionInterface {
public:
    virtual ~TBaseActionInterface() = default;
    virtual void newPeriod() = 0;
    virtual void save() = 0;
    virtual void saveAs() = 0;
    virtual void open() = 0;
    virtual void exportToMidi() = 0;
    virtual void playAll() = 0;
    virtual void stopPlay() = 0;
    [[nodiscard]] virtual bool playing() const = 0;
    virtual void chooseMidiDevice() = 0;
    // Demonstrations 1..9.
    virtual void startDemonstration(int number) = 0;
    virtual void stepByStepHelp() = 0;
    virtual void theoryHelp() = 0;
    virtual void about() = 0;
    virtual void showEditor() = 0;
    // Every text from now on in this language.
    virtual void setLanguage(TLanguage language) = 0;
};
