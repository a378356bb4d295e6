#pragma once
#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class TMessageBundle;

// The list of output devices, in device order; throws when it cannot be read.
using TDeviceLister = std::function<std::vector<std::string>()>;

// "MIDI Devices": picks the output device.
class TMidiForm : public QDialog {
    Q_OBJECT
public:
    TMidiForm(QWidget* owner, const TMessageBundle& bundle, const TDeviceLister& devices, int current);

    // The chosen device, or -1.
    [[nodiscard]] int selectedDevice() const;
    [[nodiscard]] QComboBox* deviceList() const { return deviceList_; }
    // False when the device list could not be read (the dialog then is not shown).
    [[nodiscard]] bool listed() const { return listed_; }

    // Shows the dialog modally; the chosen device, or -1 on Cancel or when there is nothing to choose.
    static int choose(QWidget* owner, const TMessageBundle& bundle, const TDeviceLister& devices, int current);

private:
    QComboBox* deviceList_;
    bool listed_ = true;
};
