/*
 * A modal dialog that lists the output devices returned by a lister callback in a combo, with an
 * OK/Cancel pair. If the lister throws, the dialog reports an error and marks itself unlisted, and
 * choose then returns -1 without showing it. An empty list gives a warning but the dialog still
 * opens, with nothing selected.
 */
#include "midiform.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

#include <exception>

#include "model/commonconsts.h"
#include "ui/messagebundleunit/messagebundle.h"

TMidiForm::TMidiForm(QWidget* owner, const TMessageBundle& bundle, const TDeviceLister& devices, int current)
    : QDialog(owner), deviceList_(new QComboBox(this))
{
    setWindowTitle("MIDI Devices");
    deviceList_->setObjectName("deviceList");
    deviceList_->setMinimumWidth(320);
    deviceList_->setAccessibleName("Output port");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Select output port:", this));
    layout->addWidget(deviceList_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Title and text are bundle keys. The box is parented to the owner because this dialog is
    // still under construction and not shown.
    auto message = [&](const char* title, const char* text, QMessageBox::Icon icon) {
        QMessageBox box(icon, QString::fromStdString(bundle.getMessage(title)),
                        QString::fromStdString(bundle.getMessage(text)), QMessageBox::Ok, owner);
        box.exec();
    };
    std::vector<std::string> names;
    try {
        // A throwing lister stops construction early. The combo stays empty and listed_ turns
        // false, which choose checks before exec.
        names = devices();
    } catch (const std::exception&) {
        listed_ = false;
        message("error", "midi device list error", QMessageBox::Critical);
        return;
    }
    for (const std::string& name : names)
        deviceList_->addItem(QString::fromStdString(name));
    if (names.empty()) {
        message("warning", "there are no devices", QMessageBox::Warning);
        // With no devices, an accepted dialog still yields -1 from selectedDevice.
        deviceList_->setCurrentIndex(-1);
        return;
    }
    // An out-of-range current device, such as 5 with three devices, falls back to the first
    // device.
    deviceList_->setCurrentIndex(current < 0 || current >= static_cast<int>(names.size()) ? 0 : current);
}

int TMidiForm::selectedDevice() const
{
    return deviceList_->currentIndex();
}

int TMidiForm::choose(QWidget* owner, const TMessageBundle& bundle, const TDeviceLister& devices, int current)
{
    TMidiForm form(owner, bundle, devices, current);
    // exec is skipped when listing failed, so the user never sees an empty dialog after the error
    // box.
    if (!form.listed() || form.exec() != QDialog::Accepted)
        return -1;
    return form.selectedDevice();
}
