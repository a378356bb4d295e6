/*
 * Implements TUserDialogs with Qt's modal standard dialogs, each returning once the user answers.
 * The toolkit's results are turned into the interface's terms: an empty string for a cancelled
 * file choice, a TSaveAnswer for the save question, and a bool for the confirm and restore
 * questions. Choosing a MIDI device goes to TMidiForm with a callback that lists the output
 * devices. The new-period dialog is run on the caller's own instance.
 */
#include "userdialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "playback/player.h"
#include "ui/dialogs/midiform.h"
#include "ui/dialogs/newdialog.h"

QString TToolkitDialogs::openFileName(QWidget* parent, const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, "Open", folder, filter);
}

QString TToolkitDialogs::saveFileName(QWidget* parent, const QString& title, const QString& folder,
                                      const QString& filter, const QString& extension)
{
    // A QFileDialog object is used rather than the static helper so the default suffix and the
    // overwrite option can be set. setDefaultSuffix adds the extension only when the typed name
    // has none; for example, with extension "mid", "song" becomes "song.mid".
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(extension);
    // The controller asks about replacing a file itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // An accepted dialog with no selected file is treated like Cancel and returns an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool TToolkitDialogs::confirm(QWidget* parent, const QString& title, const QString& text)
{
    // Cancel is the default button, so pressing Enter declines; only an explicit Ok returns true.
    return QMessageBox::warning(parent, title, text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) ==
           QMessageBox::Ok;
}

TSaveAnswer TToolkitDialogs::askToSave(QWidget* parent, const QString& title, const QString& text)
{
    // Save is the default button. Every answer other than Save or Discard, including closing the
    // box, falls to the default branch and becomes CANCEL.
    switch (QMessageBox::question(parent, title, text, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                  QMessageBox::Save)) {
    case QMessageBox::Save:
        return TSaveAnswer::SAVE;
    case QMessageBox::Discard:
        return TSaveAnswer::DISCARD;
    default:
        return TSaveAnswer::CANCEL;
    }
}

bool TToolkitDialogs::askToRestore(QWidget* parent, const QString& title, const QString& text,
                                   const QString& restore, const QString& discard)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QPushButton* restoreButton = box.addButton(restore, QMessageBox::AcceptRole);
    QPushButton* discardButton = box.addButton(discard, QMessageBox::DestructiveRole);
    // The accessible names repeat the caller's labels, so the buttons can be found by the same
    // words they show.
    restoreButton->setAccessibleName(restore);
    discardButton->setAccessibleName(discard);
    box.setDefaultButton(restoreButton);
    box.exec();
    // The answer is read from clickedButton rather than from exec, whose return value does not
    // identify custom buttons; only the restore button gives true.
    return box.clickedButton() == restoreButton;
}

void TToolkitDialogs::error(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::critical(parent, title, text);
}

int TToolkitDialogs::chooseMidiDevice(QWidget* parent, const TMessageBundle& bundle, int current)
{
    // The device list is passed as a callback rather than as a ready list.
    return TMidiForm::choose(parent, bundle, [] { return outputDeviceNames(); }, current);
}

bool TToolkitDialogs::runNewDialog(TNewDialog& dialog)
{
    return dialog.exec() == QDialog::Accepted;
}
