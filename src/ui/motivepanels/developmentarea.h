#pragma once
#include <QWidget>

#include <vector>

class QStackedLayout;
class TBaseService;
class TEffectMotivePanel;
class TMotivePanelChooserGroup;
class TSchemePanel;

// The lower right of the workspace: the sixteen tabs and the panel of the pressed one.
class TDevelopmentArea : public QWidget {
    Q_OBJECT
public:
    explicit TDevelopmentArea(TBaseService& service, QWidget* parent = nullptr);
    [[nodiscard]] TMotivePanelChooserGroup* tabs() const { return tabs_; }
    [[nodiscard]] TSchemePanel* schemePanel() const { return schemePanel_; }
    // In tab order (sequence up first).
    [[nodiscard]] const std::vector<TEffectMotivePanel*>& effectPanels() const { return effectPanels_; }
    // Another period was opened or made (the scheme already reset): nothing of the old one stays on show.
    void periodReplaced();

private:
    QStackedLayout* stack_;
    TMotivePanelChooserGroup* tabs_;
    TSchemePanel* schemePanel_;
    std::vector<TEffectMotivePanel*> effectPanels_;
};
