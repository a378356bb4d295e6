#include "schemepanel.h"

#include <QHBoxLayout>

#include "commonset.h"
#include "ui/comps/gatherer.h"

TSchemePanel::TSchemePanel(TBaseService& service, QWidget* parent)
    : TMotivePanelBase(service, parent), rythm_(new TRythmSet(service, this)), turnRound_(new TTurnRoundSet(service, this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(rythm_, 1);
    row->addWidget(turnRound_, 1);
}

void TSchemePanel::acceptMotive(const TMotive& motive, int index)
{
    if (index == TAKE_CONTRAST) {
        rythm_->setContrastMotive(motive);
        turnRound_->setContrastMotive(motive);
        return;
    }
    rythm_->gatherer()->takeElementsFromMotive(motive);
    turnRound_->gatherer()->takeElementsFromMotive(motive);
}

void TSchemePanel::periodReplaced()
{
    rythm_->releaseCommand();
    turnRound_->releaseCommand();
}
