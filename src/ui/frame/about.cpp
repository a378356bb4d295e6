#include "about.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QtGlobal>

#include <pugixml.hpp>
#ifdef MELVANE_HAVE_FLUIDSYNTH
#include <fluidsynth.h>
#endif
#ifdef MELVANE_HAVE_RTMIDI
#include <rtmidi/RtMidi.h>
#endif

#ifndef MELVANE_VERSION
#define MELVANE_VERSION "0"
#endif

QString TAbout::aboutText()
{
    QStringList lines;
    lines << "<b>The Melvane</b>" << QString("Version %1").arg(MELVANE_VERSION)
          << "A composition assistant for melodies in the classical period form." << ""
          << "Built with:" << QString("Qt %1").arg(qVersion());
#ifdef MELVANE_HAVE_FLUIDSYNTH
    lines << QString("FluidSynth %1").arg(fluid_version_str());
#endif
#ifdef MELVANE_HAVE_RTMIDI
    lines << QString("RtMidi %1").arg(QString::fromStdString(RtMidi::getVersion()));
#endif
    lines << QString("pugixml %1.%2").arg(PUGIXML_VERSION / 1000).arg(PUGIXML_VERSION % 1000 / 10);
    return lines.join("<br>");
}

TAbout::TAbout(QWidget* owner) : QDialog(owner)
{
    setWindowTitle("About");
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(aboutText(), this);
    text->setObjectName("aboutText");
    text->setTextFormat(Qt::RichText);
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}
