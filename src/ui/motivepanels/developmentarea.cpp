/*
 * Builds the tab strip above a scrolled stack of panels: one scheme panel shown under two tabs,
 * then fourteen effect panels in a fixed order. Each panel is registered with the tab group, and
 * the effect panels are also kept in effectPanels_. The scroll area's minimum height comes from
 * the tallest panel, so no panel is ever cut off vertically. periodReplaced() passes a period
 * change to the scheme panel and makes each effect panel forget its source.
 */
#include "developmentarea.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

#include "effectpanels.h"
#include "panelchooser.h"
#include "schemepanel.h"
#include "ui/services.h"

TDevelopmentArea::TDevelopmentArea(TBaseService& service, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);
    // A window narrower than a panel scrolls the panel rather than clipping it.
    auto* scroller = new QScrollArea(this);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    auto* panels = new QWidget(scroller);
    // The tab group gets this stacked layout by reference and switches pages through it.
    stack_ = new QStackedLayout(panels);
    scroller->setWidget(panels);
    tabs_ = new TMotivePanelChooserGroup(*stack_, this);
    column->addWidget(tabs_);
    column->addWidget(scroller, 1);

    const TMessageBundle& bundle = service.messageBundle();
    schemePanel_ = new TSchemePanel(service, panels);
    tabs_->addTab(bundle.text("scheme"), schemePanel_, TSchemePanel::TAKE_SCHEMES);
    // The same scheme panel is added a second time; only the last argument tells the two tabs
    // apart.
    tabs_->addTab(bundle.text("contrast"), schemePanel_, TSchemePanel::TAKE_CONTRAST);
    const std::pair<const char*, TEffectMotivePanel*> effects[] = {
        {"sequence up", new TSequenceUpMotivePanel(service, panels)},
        {"sequence down", new TSequenceDownMotivePanel(service, panels)},
        {"rel. sequence up", new THarmSequenceUpPanel(service, panels)},
        {"rel. sequence down", new THarmSequenceDownPanel(service, panels)},
        {"variation", new TVariationMotivePanel(service, panels)},
        {"repeat", new TRepeatMotivePanel(service, panels)},
        {"rel. variation", new THarmVariationPanel(service, panels)},
        {"rel. repeat", new THarmRepeatPanel(service, panels)},
        {"rhythm", new TNewRythmMotivePanel(service, panels)},
        {"rel. rhythm", new THarmRhythmPanel(service, panels)},
        {"piece", new TPieceMotivePanel(service, panels)},
        {"other", new TOtherEffectsPanel(service, panels)},
        {"rel. piece", new THarmPiecePanel(service, panels)},
        {"rel. other", new THarmOtherPanel(service, panels)},
    };
    for (const auto& [key, panel] : effects) {
        tabs_->addTab(bundle.text(key), panel);
        effectPanels_.push_back(panel);
    }
    // However small the window, a panel is seen whole from top to bottom; a narrow one scrolls sideways only.
    int highest = 0;
    for (int i = 0; i < stack_->count(); ++i)
        highest = std::max(highest, stack_->widget(i)->minimumHeight());
    // The horizontal scroll bar's height is added, so the tallest panel stays whole even when the
    // bar appears.
    scroller->setMinimumHeight(highest + scroller->horizontalScrollBar()->sizeHint().height());
}

void TDevelopmentArea::periodReplaced()
{
    schemePanel_->periodReplaced();
    for (TEffectMotivePanel* panel : effectPanels_)
        panel->forgetSource();
}
