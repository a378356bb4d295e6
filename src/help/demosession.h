#pragma once
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

#include "formats/opendocument.h"
#include "helpform.h"

class TMessageBundle;

// What a demonstration needs of the controller, all on the user-interface thread.
struct TDemoDesk {
    // Opens a document as Open does, without asking; false when it failed.
    std::function<bool(const QString& path)> openDocument;
    // The canvas a target code names (high byte: 255 the focused canvas, below 48 a development canvas, 48 and
    // above the motive set code - 48); null when there is none.
    std::function<QWidget*(int target)> canvas;
    std::function<void(const QString& title, const QString& text)> error;
};

// Target codes: the high byte chooses the canvas, the low byte the button (1 left, 2 right).
[[nodiscard]] constexpr int motiveTarget(int motiveSet, int button = 1) { return ((48 + motiveSet) << 8) | button; }

// The hidden 4 x 4 panel at (-5, -5) through which demonstrations press and release on canvases by target code.
class THiddenPanel : public QWidget {
    Q_OBJECT
public:
    THiddenPanel(std::function<QWidget*(int target)> canvas, QWidget* parent);
    // A press or release on the canvas of `code` at its centre; false when the code names no canvas.
    bool deliver(int code, bool press);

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

    const TMessageBundle& bundle_;
    TDocument& document_;
    TDemoDesk desk_;
    TDocument::TSnapshot userDocument_;
    QPointer<THelpForm> helpForm_;
    QPointer<THiddenPanel> hiddenPanel_;
    QString workingFile_;
    bool finished_ = false;
};
