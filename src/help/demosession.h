#pragma once
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "demoplaces.h"
#include "drawnpointer.h"
#include "formats/opendocument.h"
#include "helpform.h"
#include "scheme/schemetypes.h"
#include "model/motives.h"

class QMimeData;
class TDevelopmentArea;
class TFastMenu;
class TMessageBundle;
class TPeriodPanel;
class TScheme;
namespace dragdata {
class TScriptedDrag;
}

// What a demonstration needs of the controller, all on the user-interface thread.
struct TDemoDesk {
    // Opens a document as Open does, without asking; false when it failed.
    std::function<bool(const QString& path)> openDocument;
    // The canvas a target code names (high byte: 255 the focused canvas, below 48 a development canvas, 48 and
    // above the motive set code - 48); null when there is none.
    std::function<QWidget*(int target)> canvas;
    std::function<void(const QString& title, const QString& text)> error;
    // The panels that panel scripts name places in; either may be null.
    std::function<TDevelopmentArea*()> developmentArea;
    std::function<TPeriodPanel*()> periodPanel;
    // The fast menu, shown for the run when a script names a place in it.
    std::function<TFastMenu*()> fastMenu;
    // The user's schemes, kept aside with the document; null leaves them alone.
    TScheme* scheme = nullptr;
};

// Target codes: the high byte chooses the canvas, the low byte the button (1 left, 2 right).
[[nodiscard]] constexpr int motiveTarget(int motiveSet, int button = 1) { return ((48 + motiveSet) << 8) | button; }
// The canvas of variant slot `slot` of development panel `panel` (the panels in tab order, sequence up first).
[[nodiscard]] constexpr int developmentTarget(int panel, int slot, int button = 1)
{
    return ((panel * 3 + slot) << 8) | button;
}

// The hidden 4 x 4 panel at (-5, -5) through which demonstrations press and release on canvases by target code.
class THiddenPanel : public QWidget {
    Q_OBJECT
public:
    THiddenPanel(std::function<QWidget*(int target)> canvas, QWidget* parent);
    // A press or release on the canvas of `code` at its centre; false when the code names no canvas.
    bool deliver(int code, bool press);
    // A press or release of the left button on any control, at `local`.
    static void deliverTo(QWidget* widget, QPoint local, bool press, Qt::MouseButton button = Qt::LeftButton);

private:
    std::function<QWidget*(int target)> canvas_;
};

// The side of a demonstration that lives on the user-interface thread: the help window, the working document and
// the user's own document kept aside, the hidden panel. Every call comes from the demonstration thread through a
// synchronised call.
class TDemoSession : public QObject {
    Q_OBJECT
public:
    TDemoSession(const TMessageBundle& bundle, TDocument& document, TDemoDesk desk, QWidget* window);
    // Tests take the path of a platform that will not move the pointer: the demonstration draws its own.
    static void forceDrawnPointer(bool force);
    ~TDemoSession() override;

    void showPage(const QString& name);
    // Copies the demonstration's document (named after its script) to the working file "temp.ptt" in the user's
    // state folder and opens that; false when either failed.
    bool openDocument(const QString& name);
    [[nodiscard]] bool cancelled() const;
    // The screen position of the origin of the variant view; while none is open, of the canvas of `target`.
    [[nodiscard]] QPoint viewOrigin(int target) const;
    // Where a press on the canvas of `target` happens (its centre), on the screen; the pointer when there is none.
    [[nodiscard]] QPoint pressPoint(int target) const;
    // Presses the interaction mode button `index` of the period view, as the user would.
    void chooseMode(int index);
    // Sets the pointer and passes it, with the button held, to the canvas of `target`: the canvas that was pressed
    // hands the pointer on to the variant view.
    void movePointer(QPoint screen, int target);
    void setPointer(QPoint screen);
    [[nodiscard]] QPoint pointer() const;
    bool press(int target, bool down);
    // Whether the pointer is drawn by the demonstration (the platform does not move the real one).
    [[nodiscard]] bool drawnPointer() const { return drawn_; }
    [[nodiscard]] TDrawnPointer* pointerOverlay() const { return overlay_; }

    // The places of panel scripts (demoplaces.h), on the screen; nothing when the locator names no place.
    [[nodiscard]] std::optional<QPoint> place(const QString& locator);
    // A click on the place, with the button shown held in between.
    bool click(const QString& locator);
    // Takes up what the handle at the place drags; false when there is no handle there.
    bool pickUp(const QString& locator);
    // Drops what was taken up on the place, through the target's own drop handling; true when it took the drop.
    bool dropOn(const QString& locator);
    // Presses on the place and keeps the button held; false when there is no such place.
    bool pressOn(const QString& locator);
    // Moves the pointer with the button held over the control pressed, then lets go of it there.
    void moveHeld(QPoint screen);
    void releaseHeld();
    void showError();
    // Closes the variant view and the help window, and gives the user's document back.
    void finish();
    [[nodiscard]] THelpForm* helpForm() const { return helpForm_; }
    [[nodiscard]] THiddenPanel* hiddenPanel() const { return hiddenPanel_; }

signals:
    void finished();

private:
    [[nodiscard]] QWidget* variantView() const;
    [[nodiscard]] QWidget* canvas(int target) const;
    [[nodiscard]] TDemoPlace placeOf(const QString& locator) const;

    const TMessageBundle& bundle_;
    TDocument& document_;
    TDemoDesk desk_;
    TDocument::TSnapshot userDocument_;
    // The user's schemes: opening the demonstration's piece resets them.
    struct TSchemes {
        dur_vector durations;
        bool rhythmInOrder = false;
        turn_vector turns;
        bool pitchInOrder = false;
        TMotive rhythmContrast;
        TMotive pitchContrast;
    };
    std::optional<TSchemes> userSchemes_;
    QPointer<THelpForm> helpForm_;
    QPointer<THiddenPanel> hiddenPanel_;
    QPointer<TDrawnPointer> overlay_;
    bool drawn_ = false;
    bool pointerChecked_ = false;
    QPoint drawnAt_;
    std::unique_ptr<QMimeData> carried_;
    std::unique_ptr<dragdata::TScriptedDrag> drag_;
    QPointer<QWidget> held_;
    // The fast menu this run showed, hidden again at the end.
    QPointer<QWidget> shownFastMenu_;
    QString workingFile_;
    bool finished_ = false;
};
