#pragma once
// The row of tabs over the development panels; a motive dropped on a tab goes to its panel.
#include <QWidget>

#include <vector>

class QStackedLayout;
class TMotive;
class TMotivePanelBase;
class TPanelChooserGroup;

// One tab: a caption drawn raised, or sunken and marked while its panel is shown. The caption is always whole.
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
    void changeEvent(QEvent* event) override;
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
    mutable QSize hint_;  // invalid until measured
};

// The tabs, one pressed at a time; pressing one shows its panel in the panel area. They stand in order in as few
// rows as the width allows, split as evenly as those rows allow, each as wide as its caption, a row's spare width
// shared out.
class TPanelChooserGroup : public QWidget {
    Q_OBJECT
public:
    static constexpr int SPACING = 1;
    // `panels` is where the group shows the tabs' panels, one at a time.
    TPanelChooserGroup(QStackedLayout& panels, QWidget* parent = nullptr);
    TPanelChooser* addTab(const QString& caption, TMotivePanelBase* panel, int acceptIndex = 0);
    // At the narrowest, this many rows.
    static constexpr int MOST_ROWS = 4;
    // The count of rows the tabs take at this width.
    [[nodiscard]] int rowsAt(int width) const;
    // Two rows wide; at the least, MOST_ROWS rows wide. The height follows the rows the width gives.
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] const std::vector<TPanelChooser*>& tabs() const { return tabs_; }
    [[nodiscard]] TPanelChooser* current() const { return current_; }
    void tabPressed(TPanelChooser& tab);
    // Whether a tab takes this drag (only ours, and only a motive).
    [[nodiscard]] virtual bool acceptsDrag(const TPanelChooser& tab, const QDropEvent* event) const;
    virtual void motiveDropped(TPanelChooser& tab, const TMotive& motive);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Where each row begins (an index into the tabs) when the rows are this wide at most.
    [[nodiscard]] std::vector<int> rowStarts(int width) const;
    // The narrowest width that holds the tabs in this many rows.
    [[nodiscard]] int widthOfRows(int rows) const;
    [[nodiscard]] int rowHeight() const;
    [[nodiscard]] int heightOfRows(int rows) const;
    void placeTabs();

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
