/*
 * Lays the rhythm set and the turn set side by side and hands a dropped motive to both of them,
 * either as their motive for contrast or as a source of elements for their gatherers. When a new
 * period arrives, both sets drop any command they still show as pressed.
 */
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
    // Each set takes what its element row needs and an equal share of the rest.
    for (QWidget* set : {static_cast<QWidget*>(rythm_), static_cast<QWidget*>(turnRound_)}) {
        set->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        row->addWidget(set);
    }
}

void TSchemePanel::acceptMotive(const TMotive& motive, int index)
{
    // The contrast index goes to both sets and stops here; every other index, not only
    // TAKE_SCHEMES, falls through to the gatherers.
    if (index == TAKE_CONTRAST) {
        rythm_->setContrastMotive(motive);
        turnRound_->setContrastMotive(motive);
        return;
    }
    rythm_->gatherer()->takeElementsFromMotive(motive);
    turnRound_->gatherer()->takeElementsFromMotive(motive);
}

// Both sets are released together so that neither keeps a stale pressed command.
void TSchemePanel::periodReplaced()
{
    rythm_->releaseCommand();
    turnRound_->releaseCommand();
}
