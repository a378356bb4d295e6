#pragma once
// The fourteen ways of development, one panel each: three variant slots derived from a dropped motive.
#include <array>

#include "motivepanelbase.h"
#include "model/motives.h"
#include "scheme/development.h"
#include "ui/comps/dragsupport.h"
#include "ui/comps/flatbuttons.h"

#include "ui/universalmotivecanvas/umotivecanvas.h"

class QScrollArea;
class TDragged;

// One variant slot: a read-only motive view and, on its left, the handle that drags the variant as a motive.
class TRawPanel : public QWidget, public TMotiveDragOwner {
    Q_OBJECT
public:
    static constexpr int HANDLE_WIDTH = 9;
    static constexpr int SLOT_WIDTH = 327;
    static constexpr int MIN_SLOT_WIDTH = 160;

    // `number` counts from 1; `playKey` names the variant to the player.
    TRawPanel(TBaseService& service, int number, int playKey, QWidget* parent = nullptr);

    [[nodiscard]] const TMotive& motive() const { return motive_; }
    [[nodiscard]] TMotive& motive() { return motive_; }
    [[nodiscard]] bool empty() const { return motive_.notes().empty(); }
    void setMotive(const TMotive& motive);
    // An empty motive in the period's key and metre.
    void clear();
    void play();
    [[nodiscard]] TUMotiveCanvas* canvas() const { return canvas_; }
    [[nodiscard]] TDragged* handle() const { return handle_; }
    [[nodiscard]] int playKey() const { return playKey_; }
    void setSlotWidth(int width);
    // How much of the slot its motive fills (a short motive leaves the slot's right part empty).
    [[nodiscard]] int shownWidth() const;
    const TMotive& draggedMotive() const override { return motive_; }

private:
    void shown();

    TBaseService& service_;
    int playKey_;
    TMotive motive_;
    TDragged* handle_;
    QScrollArea* scroller_;
    TUMotiveCanvas* canvas_;
};

class TEffectMotivePanel : public TMotivePanelBase, public TButtonListener {
    Q_OBJECT
public:
    enum BUTTON_ID { PLAY_FIRST = 0, MORE = 3, PLAY_ALL = 4 };
    // Keys of the variants in the player's events, apart from every period-view index.
    static constexpr int FIRST_PLAY_KEY = 1'000'000;

    [[nodiscard]] DEVELOPMENT_WAY way() const { return way_; }
    [[nodiscard]] bool hasMore() const { return hasMore_; }
    [[nodiscard]] const TMotive& source() const { return source_; }
    [[nodiscard]] TRawPanel* slot(int index) const { return slots_[static_cast<std::size_t>(index)]; }
    [[nodiscard]] TVariantSlots variants() const;
    [[nodiscard]] TFlatButtonWithID* button(int id) const { return buttons_.button(id); }

    void acceptMotive(const TMotive& motive, int index) override;
    void buttonPressed(int id) override;
    // New variants of the same source, then all three are played.
    virtual void moreEffect();
    // The chords of a slot's view changed.
    virtual void slotChordsChanged(int slot);
    // Another period came: the source and the variants of the old one go, the empty slots take the new key and metre.
    virtual void forgetSource();

protected:
    TEffectMotivePanel(TBaseService& service, DEVELOPMENT_WAY way, bool hasMore, QWidget* parent);
    // The slots share the width; the buttons stay under or beside them.
    void resizeEvent(QResizeEvent* event) override;
    void showVariants(const TVariantSlots& variants);
    void clearSlots();
    virtual void develop();
    void playAll();

    TMotive source_;
    bool accepted_ = false;

private:
    // The panel's width with slots this wide and the buttons beside them.
    [[nodiscard]] static int widthFor(int slotWidth);
    [[nodiscard]] bool buttonsUnderSlots() const;
    void placeControls();

    DEVELOPMENT_WAY way_;
    bool hasMore_;
    std::array<TRawPanel*, SLOT_COUNT> slots_{};
    TFlatGroup buttons_{this};
};

class TBaseRepeatMotivePanel : public TEffectMotivePanel {
    Q_OBJECT
protected:
    using TEffectMotivePanel::TEffectMotivePanel;
};

class TSequenceUpMotivePanel : public TBaseRepeatMotivePanel {
    Q_OBJECT
public:
    explicit TSequenceUpMotivePanel(TBaseService& service, QWidget* parent = nullptr)
        : TBaseRepeatMotivePanel(service, WAY_SEQUENCE_UP, false, parent) {}
};

class TSequenceDownMotivePanel : public TBaseRepeatMotivePanel {
    Q_OBJECT
public:
    explicit TSequenceDownMotivePanel(TBaseService& service, QWidget* parent = nullptr)
        : TBaseRepeatMotivePanel(service, WAY_SEQUENCE_DOWN, false, parent) {}
};

class TRepeatMotivePanel : public TBaseRepeatMotivePanel {
    Q_OBJECT
public:
    explicit TRepeatMotivePanel(TBaseService& service, QWidget* parent = nullptr)
        : TBaseRepeatMotivePanel(service, WAY_REPEAT, false, parent) {}
};

class TVariationMotivePanel : public TEffectMotivePanel {
    Q_OBJECT
public:
    explicit TVariationMotivePanel(TBaseService& service, QWidget* parent = nullptr)
        : TEffectMotivePanel(service, WAY_VARIATION, true, parent) {}
};

class TPieceMotivePanel : public TEffectMotivePanel {
    Q_OBJECT
public:
    explicit TPieceMotivePanel(TBaseService& service, QWidget* parent = nullptr)
        : TEffectMotivePanel(service, WAY_PIECE, true, parent) {}
};

class TNewRythmMotivePanel : public TEffectMotivePanel {
    Q_OBJECT
public:
    explicit TNewRythmMotivePanel(TBaseService& service, QWidget* parent = nullptr)
        : TEffectMotivePanel(service, WAY_RHYTHM, true, parent) {}
};

class TOtherEffectsPanel : public TEffectMotivePanel {
    Q_OBJECT
public:
    explicit TOtherEffectsPanel(TBaseService& service, QWidget* parent = nullptr)
        : TEffectMotivePanel(service, WAY_OTHER, false, parent) {}
};

// The relative ways: the source's rhythm, turns and part start pitches laid over the chords of each slot, which
// the user may change in the slot's view.
class THarmEffectPanel : public TEffectMotivePanel, public TUMotiveCanvasListener {
    Q_OBJECT
public:
    ~THarmEffectPanel() override;
    // A slot's view changed its chords (or notes).
    void motiveEdited(TUMotiveCanvas& canvas) override;
    [[nodiscard]] const TRelativeSource& relativeSource() const { return relative_; }
    // Lays the source over the chords now in the slots; nothing without schemes or complete chords.
    virtual void fillPanels();
    void moreEffect() override;
    void slotChordsChanged(int slot) override;
    void forgetSource() override;

protected:
    THarmEffectPanel(TBaseService& service, DEVELOPMENT_WAY way, bool hasMore, QWidget* parent);
    void develop() override;
    [[nodiscard]] bool slotsComplete() const;

private:
    TRelativeSource relative_;
};

class THarmBaseRepeatPanel : public THarmEffectPanel {
    Q_OBJECT
protected:
    using THarmEffectPanel::THarmEffectPanel;
};

class THarmSequenceUpPanel : public THarmBaseRepeatPanel {
    Q_OBJECT
public:
    explicit THarmSequenceUpPanel(TBaseService& service, QWidget* parent = nullptr)
        : THarmBaseRepeatPanel(service, WAY_REL_SEQUENCE_UP, false, parent) {}
};

class THarmSequenceDownPanel : public THarmBaseRepeatPanel {
    Q_OBJECT
public:
    explicit THarmSequenceDownPanel(TBaseService& service, QWidget* parent = nullptr)
        : THarmBaseRepeatPanel(service, WAY_REL_SEQUENCE_DOWN, false, parent) {}
};

class THarmVariationPanel : public THarmEffectPanel {
    Q_OBJECT
public:
    explicit THarmVariationPanel(TBaseService& service, QWidget* parent = nullptr)
        : THarmEffectPanel(service, WAY_REL_VARIATION, true, parent) {}
};

class THarmRepeatPanel : public THarmEffectPanel {
    Q_OBJECT
public:
    explicit THarmRepeatPanel(TBaseService& service, QWidget* parent = nullptr)
        : THarmEffectPanel(service, WAY_REL_REPEAT, false, parent) {}
};

class THarmPiecePanel : public THarmEffectPanel {
    Q_OBJECT
public:
    explicit THarmPiecePanel(TBaseService& service, QWidget* parent = nullptr)
        : THarmEffectPanel(service, WAY_REL_PIECE, true, parent) {}
};

class THarmRhythmPanel : public THarmEffectPanel {
    Q_OBJECT
public:
    explicit THarmRhythmPanel(TBaseService& service, QWidget* parent = nullptr)
        : THarmEffectPanel(service, WAY_REL_RHYTHM, true, parent) {}
};

class THarmOtherPanel : public THarmEffectPanel {
    Q_OBJECT
public:
    explicit THarmOtherPanel(TBaseService& service, QWidget* parent = nullptr)
        : THarmEffectPanel(service, WAY_REL_OTHER, false, parent) {}
};
