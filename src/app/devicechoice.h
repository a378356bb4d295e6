#pragma once
#include <QString>

#include <functional>

class QWidget;
class TMessageBundle;
class TPlaybackService;
class TUserDialogs;

// Which MIDI output the program plays on: the one remembered in the configuration file, else the one the user
// picks; a device that fails to open is reported and the user picks again once.
class TDeviceChoice {
public:
    TDeviceChoice(TPlaybackService& playback, TUserDialogs& dialogs, QString configFile)
        : playback_(playback), dialogs_(dialogs), configFile_(std::move(configFile))
    {
    }

    // Told when a choice could not be remembered (an unwritable configuration folder).
    void setNotRememberedHandler(std::function<void()> handler) { notRemembered_ = std::move(handler); }

    void openAtStartup(QWidget* parent, const TMessageBundle& bundle);
    // The device dialog of the Tools menu.
    void chooseAgain(QWidget* parent, const TMessageBundle& bundle);

private:
    // False when the device would not open (the error is shown).
    bool open(int device, QWidget* parent, const TMessageBundle& bundle);
    void remember(int device);

    TPlaybackService& playback_;
    TUserDialogs& dialogs_;
    QString configFile_;
    std::function<void()> notRemembered_;
};
