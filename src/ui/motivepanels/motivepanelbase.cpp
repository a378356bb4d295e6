/*
 * Stores the service reference and fills the panel's whole background with the face colour.
 */
#include "motivepanelbase.h"

#include "ui/resourcefactory.h"

TMotivePanelBase::TMotivePanelBase(TBaseService& service, QWidget* parent) : QWidget(parent), service_(service)
{
    QPalette face = palette();
    face.setColor(QPalette::Window, FACE_COLOUR);
    setPalette(face);
    setAutoFillBackground(true);
}
