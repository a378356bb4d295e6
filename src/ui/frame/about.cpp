/*
 * Builds the about dialog's rich text from the program version, the Qt runtime version, the sound
 * module's library lines and the pugixml version. It shows the text in a label above an OK button.
 */
#include "about.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QtGlobal>

#include <pugixml.hpp>

#include "playback/soundmodule.h"

#ifndef MELVANE_VERSION
// A build that does not define the version shows "0".
#define MELVANE_VERSION "0"
#endif

QString TAbout::aboutText()
{
    QStringList lines;
    lines << "<b>The Melvane</b>" << QString("Version %1").arg(MELVANE_VERSION)
          << "A composition assistant for melodies in the classical period form." << ""
          << "Built with:" << QString("Qt %1").arg(qVersion());
    // The sound libraries come with the sound module, which tells their versions.
    for (const std::string& library : soundLibraryVersions())
        lines << QString::fromStdString(library);
    // PUGIXML_VERSION is split by integer arithmetic: the thousands give the first number, and the
    // remaining hundreds and tens give the second.
    lines << QString("pugixml %1.%2").arg(PUGIXML_VERSION / 1000).arg(PUGIXML_VERSION % 1000 / 10);
    return lines.join("<br>");
}

TAbout::TAbout(QWidget* owner) : QDialog(owner)
{
    setWindowTitle("About");
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(aboutText(), this);
    text->setObjectName("aboutText");
    // Rich text is needed so that the bold title and the <br> joins render. The empty entry
    // becomes a blank line.
    text->setTextFormat(Qt::RichText);
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}
