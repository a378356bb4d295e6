/*
 * Opens the MIDI output and asks the user only when no device is remembered or the remembered one
 * fails. Each new pick is saved to the configuration file before it is opened.
 */
#include "app/devicechoice.h"

#include <exception>

#include "app/userdialogs.h"
#include "formats/config.h"
#include "playback/playbackservice.h"
#include "ui/messagebundleunit/messagebundle.h"

void TDeviceChoice::openAtStartup(QWidget* parent, const TMessageBundle& bundle)
{
    int device = readConfiguration(configFile_.toStdString());
    // A negative number from the configuration means none is remembered, and a negative answer
    // from the dialog means the user gave up.
    const bool remembered = device >= 0;
    if (!remembered) {
        device = dialogs_.chooseMidiDevice(parent, bundle, -1);
        if (device < 0)
            return;
        remember(device);
    }
    // A device the user has just picked gets no second try. Only a remembered device that fails
    // leads to one more choice, offered with it as the current one.
    if (open(device, parent, bundle) || !remembered)
        return;
    device = dialogs_.chooseMidiDevice(parent, bundle, device);
    if (device < 0)
        return;
    remember(device);
    open(device, parent, bundle);
}

void TDeviceChoice::chooseAgain(QWidget* parent, const TMessageBundle& bundle)
{
    const int device = dialogs_.chooseMidiDevice(parent, bundle, playback_.player().deviceNumber());
    if (device < 0)
        return;
    remember(device);
    open(device, parent, bundle);
}

bool TDeviceChoice::open(int device, QWidget* parent, const TMessageBundle& bundle)
{
    try {
        playback_.openDevice(device);
    } catch (const std::exception&) {
        dialogs_.error(parent, bundle.text("error"), bundle.text("open midi error"));
        return false;
    }
    return true;
}

void TDeviceChoice::remember(int device)
{
    if (!writeConfiguration(device, configFile_.toStdString()) && notRemembered_)
        notRemembered_();
}
