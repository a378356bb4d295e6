#pragma once
#include <QPointer>
#include <QWidget>

#include "eventtranslater.h"
#include "fastschemepanel.h"
#include "ui/comps/commandbuttons.h"
#include "ui/comps/flatbuttons.h"
#include "ui/universalmotivecanvas/umotivecanvas.h"

class QGridLayout;
class QVBoxLayout;
class TBaseService;
class TContrastDropArea;
class TMotive;

// The small window that stays on top and works on the current motive view: the forty scheme commands, a picture
// of the motive's rhythm or pitch scheme, drop areas for schemes and motives for contrast, delete and default
// buttons, stop, the previous and next motive, and two chord choices started as if the view had been pressed.
class TFastMenu : public QWidget,
                  public TButtonListener,
                  public TUMotiveCanvasListener,
                  public TButtonReleasedListener,
                  public TTurnAndRhythmSelectionListener {
    Q_OBJECT
public:
    // IDs of the buttons beside the forty scheme commands (0..39).
    enum ButtonId {
        DELETE_NOTES = 40,
        CLEAR_SCHEMES,
        DEFAULT_SCHEMES,
        SHOW_RHYTHM,
        SHOW_PITCH,
        SHOW_RHYTHM_CONTRAST,
        SHOW_PITCH_CONTRAST,
        STOP,
        PREVIOUS,
        NEXT,
        SELECT_CHORDS,
        CHORDS_UNDER_NOTES,
    };

    explicit TFastMenu(TBaseService& service, QWidget* parent = nullptr);
    ~TFastMenu() override;

    // The motive view to work on (null: none) and its reading-order index in the period view.
    void setCurrentView(TUMotiveCanvas* view, int index);
    [[nodiscard]] TUMotiveCanvas* currentView() const { return view_; }
    [[nodiscard]] int currentIndex() const { return index_; }

    // Every control by its ID: a flat button, a translator or a drop area.
    [[nodiscard]] QWidget* control(int id) const;
    [[nodiscard]] TFlatButtonWithID* commandButton(int id) const { return commands_.button(id); }
    // The command shown pressed, -1 for none.
    [[nodiscard]] int pressedCommand() const { return pressed_; }
    [[nodiscard]] TEventTranslater* translator(int id) const;
    [[nodiscard]] TContrastDropArea* rhythmDrop() const { return rhythmDrop_; }
    [[nodiscard]] TContrastDropArea* pitchDrop() const { return pitchDrop_; }
    [[nodiscard]] TContrastDropArea* rhythmContrastDrop() const { return rhythmContrastDrop_; }
    [[nodiscard]] TContrastDropArea* pitchContrastDrop() const { return pitchContrastDrop_; }
    [[nodiscard]] TFastSchemePanel* schemePicture() const { return picture_; }
    // The picture is in the window.
    [[nodiscard]] bool pictureShown() const { return !picture_->isHidden(); }

    // The picture of the rhythm (pitch) scheme of the current motive, put back into the window if it was taken out.
    void showScheme(bool pitch);
    void hideScheme();
    // Where the window opens on screen: the available geometry of the screen it is on, so that it is never placed
    // off-screen (a compositor that places windows itself may move it anyway).
    void placeOnScreen();
    void keepOnScreen();

    // TButtonListener
    void buttonPressed(int id) override;
    // TButtonReleasedListener
    void buttonReleased(int id) override;
    // TUMotiveCanvasListener
    void motiveEdited(TUMotiveCanvas& canvas) override;
    // TTurnAndRhythmSelectionListener
    void schemeElementSelected(bool pitch, int index) override;

signals:
    // The user closed the window (its title bar), not the program.
    void closedByUser();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildCommands(QGridLayout* grid, bool pitch);
    TFlatButtonWithID* addButton(int id, int glyphIndex, const char* hintKey);
    void runCommand(int id);
    void deleteNotes();
    void leaveView();
    void refreshPicture();

    TBaseService& service_;
    TPanelSchemeService schemeService_;
    QPointer<TUMotiveCanvas> view_;
    int index_ = -1;
    TFlatGroup commands_{this};
    TFlatGroup buttons_{this};
    int pressed_ = -1;
    QVBoxLayout* column_ = nullptr;
    TFastSchemePanel* picture_ = nullptr;
    TContrastDropArea* rhythmDrop_ = nullptr;
    TContrastDropArea* pitchDrop_ = nullptr;
    TContrastDropArea* rhythmContrastDrop_ = nullptr;
    TContrastDropArea* pitchContrastDrop_ = nullptr;
    TEventTranslater* selectChords_ = nullptr;
    TEventTranslater* chordsUnderNotes_ = nullptr;
    bool placed_ = false;
};
