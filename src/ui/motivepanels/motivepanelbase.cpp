#include "motivepanelbase.h"

TMotivePanelBase::TMotivePanelBase(TBaseService& service, QWidget* parent) : QWidget(parent), service_(service)
{
    QPalette face = palette();
    face.setColor(QPalette::Window, QColor(212, 208, 200));
    setPalette(face);
    setAutoFillBackground(true);
}
