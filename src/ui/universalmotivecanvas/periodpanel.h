#pragma once
#include <QWidget>

#include <vector>

#include "ui/universalmotivecanvas/buttongrouppanel.h"

class QScrollBar;
class TBaseService;
class TKeyBox;
class TPeriodData;
class TUMotiveSet;

// Told when the period strip scrolls.
class TPeriodPanelScrollerListener {
public:
    virtual ~TPeriodPanelScrollerListener() = default;
    virtual void scrolled() = 0;
};

// The whole period as one horizontal strip: the key box, then nested coloured boxes for the period, its sentences
// and phrases, and one motive set per motive; a scroll bar under it moves the strip.
class TPeriodPanel : public QWidget, public TButtonGroupListener {
    Q_OBJECT
public:
    static constexpr int SCROLL_GAP = 10;

    TPeriodPanel(TBaseService& service, TPeriodData& period, QWidget* parent = nullptr);

    // Motive sets in reading order: sentences, phrases, motives.
    [[nodiscard]] const std::vector<TUMotiveSet*>& motiveSets() const { return sets_; }
    [[nodiscard]] int activeIndex() const { return active_; }
    [[nodiscard]] TUMotiveSet* activeSet() const;
    void activate(int index);
    // Scrolls so that the motive set is in view.
    void showSet(int index);
    // Scrolls the box that holds the motive set `levelsUp` frames above it (1 its phrase, 2 its sentence, 3 the
    // period) to the left edge, so the box is seen from its start.
    void showBoxFromStart(int index, int levelsUp);
    // Puts every motive view into an interaction mode.
    void setMode(int mode);
    void modeChosen(int mode) override { setMode(mode); }
    [[nodiscard]] int mode() const { return mode_; }
    void setScrollerListener(TPeriodPanelScrollerListener* listener) { scrollerListener_ = listener; }
    [[nodiscard]] QScrollBar* scrollBar() const { return scroll_; }
    [[nodiscard]] QWidget* strip() const { return strip_; }

    [[nodiscard]] QSize sizeHint() const override;

signals:
    void activeSetChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateScrollRange();

    TBaseService& service_;
    QWidget* strip_;
    QScrollBar* scroll_;
    std::vector<TUMotiveSet*> sets_;
    int active_ = -1;
    int mode_ = 1;
    TPeriodPanelScrollerListener* scrollerListener_ = nullptr;
};
