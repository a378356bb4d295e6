#pragma once
// The row of tabs over the development panels; a motive dropped on a tab goes to its panel.
#include <QWidget>

#include <vector>

class QStackedLayout;
class TMotive;
class TMotivePanelBase;
class TPanelChooserGroup;

// One tab: a caption drawn raised, or sunken while its panel is shown.
class TPanelChooser : public QWidget {
    Q_OBJECT
public:
    TPanelChooser(TPanelChooserGroup& group, const QString& caption, TMotivePanelBase* panel, int acceptIndex,
                  QWidget* parent = nullptr);
    [[nodiscard]] QString caption() const { return caption_; }
    [[nodiscard]] TMotivePanelBase* panel() const { return panel_; }
    [[nodiscard]] int acceptIndex() const { return acceptIndex_; }
    [[nodiscard]] bool isPressed() const { return pressed_; }
    void setPressed(bool pressed);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    TPanelChooserGroup& group_;
    QString caption_;
    TMotivePanelBase* panel_;
    int acceptIndex_;
    bool pressed_ = false;
};

// The tabs, one pressed at a time; pressing one shows its panel in the panel area.
class TPanelChooserGroup : public QWidget {
    Q_OBJECT
public:
    static constexpr int TABS_PER_ROW = 8;
    // `panels` is where the group shows the tabs' panels, one at a time.
    TPanelChooserGroup(QStackedLayout& panels, QWidget* parent = nullptr);
    TPanelChooser* addTab(const QString& caption, TMotivePanelBase* panel, int acceptIndex = 0);
    [[nodiscard]] const std::vector<TPanelChooser*>& tabs() const { return tabs_; }
    [[nodiscard]] TPanelChooser* current() const { return current_; }
    void tabPressed(TPanelChooser& tab);
    // Whether a tab takes this drag (only ours, and only a motive).
    [[nodiscard]] virtual bool acceptsDrag(const TPanelChooser& tab, const QDropEvent* event) const;
    virtual void motiveDropped(TPanelChooser& tab, const TMotive& motive);

private:
    QStackedLayout& panels_;
    std::vector<TPanelChooser*> tabs_;
    TPanelChooser* current_ = nullptr;
};

// The group of the development area: its tabs take motives dragged from a motive view.
class TMotivePanelChooserGroup : public TPanelChooserGroup {
    Q_OBJECT
public:
    using TPanelChooserGroup::TPanelChooserGroup;
    bool acceptsDrag(const TPanelChooser& tab, const QDropEvent* event) const override;
    void motiveDropped(TPanelChooser& tab, const TMotive& motive) override;
};
