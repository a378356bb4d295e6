#pragma once
#include <QWidget>

#include <array>
#include <functional>

class QPushButton;
class QTextBrowser;
class TMessageBundle;

// What the step-by-step window asks of the controller; motive ranges are in reading order.
struct TStepActions {
    std::function<void(int first, int count)> play;
    std::function<void()> playAll;
    std::function<void()> stop;
    // Brings the motives the page talks about into view.
    std::function<void(int first, int count)> show;
};

// A range of motives of the example piece, in reading order.
struct TMotiveRange {
    int first;
    int count;
};

// The tour through the example piece: eight pages, each about its own part of the piece, with buttons that play the
// motive, phrase and sentence of the step. Created once, shown and hidden.
class TStepForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int STEP_COUNT = 8;
    // The example piece has two sentences of two phrases of two motives: step s plays motive s, phrase s / 2 and
    // sentence s / 4.
    static constexpr int MOTIVES_PER_PHRASE = 2;
    static constexpr int MOTIVES_PER_SENTENCE = 4;
    // The motives each page shows.
    static const std::array<TMotiveRange, STEP_COUNT> STEP_RANGES;

    TStepForm(const TMessageBundle& bundle, TStepActions actions, QWidget* parent = nullptr);

    // Step 0 in a shown window.
    void start();
    void showStep(int step);
    [[nodiscard]] int step() const { return step_; }
    [[nodiscard]] QTextBrowser* browser() const { return browser_; }

private:
    static constexpr int WIDTH = 605;
    static constexpr int HEIGHT = 417;
    static constexpr int MARGIN = 9;
    static constexpr int BROWSER_HEIGHT = 348;
    static constexpr int BUTTON_TOP = 365;
    static constexpr int BUTTON_HEIGHT = 28;
    static constexpr int BUTTON_GAP = 2;
    // A button at least `width` wide, wider when its caption needs it.
    QPushButton* button(const char* name, const QString& text, int width);

    TStepActions actions_;
    int step_ = 0;
    QTextBrowser* browser_;
    QPushButton* previous_;
    QPushButton* next_;
};
