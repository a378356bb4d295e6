#pragma once
// The rhythm and the pitch scheme sets of the scheme panel: mode chooser, element row, gatherer, delete strip,
// command buttons and the motive for contrast.
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "model/glyphs.h"
#include "scheme/schemegenerator.h"
#include "scheme/schemelistener.h"
#include "ui/comps/commandbuttons.h"
#include "ui/comps/elementbuttons.h"
#include "ui/comps/flatbuttons.h"

class QLabel;
class TBaseService;
class TDeleter;
class TGatherer;
class TMotive;

// The scheme mode: "in order" or free, one of two toggle buttons down.
class TModeChooser : public QWidget {
    Q_OBJECT
public:
    TModeChooser(TBaseService& service, bool pitch, QWidget* parent = nullptr);
    [[nodiscard]] bool inOrder() const;
    // Shows the mode without telling anyone.
    void setInOrder(bool inOrder);
    [[nodiscard]] TRealButton* inOrderButton() const { return inOrder_; }
    [[nodiscard]] TRealButton* freeButton() const { return free_; }

signals:
    void modeChanged(bool inOrder);

private:
    TRealButton* inOrder_;
    TRealButton* free_;
};

// Where a motive is dropped to become the motive for contrast (the fast menu's rhythm and pitch drop areas, which
// take a scheme from the motive, show another picture).
class TContrastDropArea : public QWidget {
    Q_OBJECT
public:
    explicit TContrastDropArea(const QString& hint, QWidget* parent = nullptr, int glyphIndex = glyph::DROP_CONTRAST);

signals:
    void motiveDropped(const TMotive& motive);

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int glyph_;
};

class TCommonSet : public QWidget, public TSchemeListener, public TButtonListener {
    Q_OBJECT
public:
    static constexpr int BUTTON_WIDTH = COMMAND_BUTTON_WIDTH;
    static constexpr int BUTTON_HEIGHT = COMMAND_BUTTON_HEIGHT;
    static constexpr int ROW_GAP = 4;
    static constexpr int COLUMN_GAP = 6;
    static constexpr int ELEMENT_ROW_TOP = 68;
    static constexpr int GATHERER_GAP = 73;
    static constexpr int COMMANDS = 20;
    // Runs a scheme command: (id, service, in order) -> the id to show pressed or -1.
    using TDispatcher = std::function<int(int id, TSchemeService& service, bool inOrder)>;

    ~TCommonSet() override;

    [[nodiscard]] TGatherer* gatherer() const { return gatherer_; }
    [[nodiscard]] TDeleter* deleter() const { return deleter_; }
    [[nodiscard]] TModeChooser* modeChooser() const { return chooser_; }
    [[nodiscard]] TGroup& rowGroup() { return row_; }
    [[nodiscard]] const std::vector<TGroupButton*>& rowButtons() const { return rowButtons_; }
    // The element button of the row with this value, or null.
    [[nodiscard]] TGroupButton* rowButton(int value) const;
    [[nodiscard]] const std::vector<TFlatButtonWithID*>& commandButtons() const { return commands_.buttons(); }
    [[nodiscard]] TFlatButtonWithID* commandButton(int id) const { return commands_.button(id); }
    // The command shown pressed, -1 for none.
    [[nodiscard]] int pressedCommand() const { return pressed_; }
    // No command shown pressed (the schemes were reset for another period).
    void releaseCommand();
    [[nodiscard]] TContrastDropArea* contrastDropArea() const { return contrastDrop_; }
    [[nodiscard]] TFlatButton* showContrastButton() const { return showContrast_; }
    void setDispatcher(TDispatcher dispatcher) { dispatcher_ = std::move(dispatcher); }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] virtual bool inOrderOfScheme() const = 0;
    // Makes the motive the motive for contrast of this set's scheme.
    virtual void setContrastMotive(const TMotive& motive) = 0;
    [[nodiscard]] virtual const TMotive& contrastMotive() const = 0;

    // TButtonListener: a command button.
    void buttonPressed(int id) override;
    // TSchemeListener
    void schemeChanged() override;
    void motiveDropped(const TMotive& motive) override;

protected:
    TCommonSet(TBaseService& service, bool pitch, QWidget* parent);
    // Builds the element row, the gatherer and the rest; the subclass has made its row buttons by then.
    void build(TGatherer* gatherer, const QString& gathererName);
    TGroupButton* addRowButton(TGroupButton* button, const QString& name, bool shown = true);
    // Shows or hides a button of the element row with its tile; layoutRow() then closes the gaps.
    void showRowButton(std::size_t index, bool shown);
    // Places the shown buttons of the element row from the left (wrapping), then `rowEnd_` after them, and the
    // gatherer and the delete strip under them.
    void layoutRow();
    void layoutLower();
    void resizeEvent(QResizeEvent* event) override;

    // A control of the subclass that stands at the end of the element row, or null.
    QWidget* rowEnd_ = nullptr;

    TBaseService& service_;
    TGroup row_;

private:
    void showContrastMotive();

    bool pitch_;
    TModeChooser* chooser_;
    TGatherer* gatherer_ = nullptr;
    TDeleter* deleter_ = nullptr;
    TFlatGroup commands_{this};
    std::vector<TGroupButton*> rowButtons_;
    std::vector<TElementDragged*> rowTiles_;
    TContrastDropArea* contrastDrop_ = nullptr;
    TFlatButton* showContrast_ = nullptr;
    int pressed_ = -1;
    // Where the element row ends below.
    int rowBottom_ = ELEMENT_ROW_TOP;
    TDispatcher dispatcher_;
    std::unique_ptr<TSchemeService> schemeService_;
};

// The rhythm set: eight durations from the half note down, and eight rests of the same lengths that take their
// place in the row while the rests button is down.
class TRythmSet : public TCommonSet {
    Q_OBJECT
public:
    explicit TRythmSet(TBaseService& service, QWidget* parent = nullptr);
    ~TRythmSet() override;
    // The button of a duration (negative: a rest), or null.
    [[nodiscard]] TDurationButton* durationButton(int length) const;
    [[nodiscard]] TFlatButton* restsButton() const { return rests_; }
    // The row shows the rests (true) or the notes.
    void showRests(bool rests);
    [[nodiscard]] bool showsRests() const { return rests_->isDown(); }
    bool inOrderOfScheme() const override;
    void setContrastMotive(const TMotive& motive) override;
    const TMotive& contrastMotive() const override;

private:
    TFlatButton* rests_;
};

// The pitch set: the nine turns.
class TTurnRoundSet : public TCommonSet {
    Q_OBJECT
public:
    explicit TTurnRoundSet(TBaseService& service, QWidget* parent = nullptr);
    ~TTurnRoundSet() override;
    [[nodiscard]] TTurnRoundButton* turnButton(int code) const;
    bool inOrderOfScheme() const override;
    void setContrastMotive(const TMotive& motive) override;
    const TMotive& contrastMotive() const override;
};
