#pragma once
#include <QPoint>
#include <QString>
#include <QThread>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

class TDemoSession;

struct TPanelAction;

// One page of a demonstration: the page shown, then (when it has them) a panel script performed over the panels
// and a script replayed over the variant view while the button is held on the canvas of `target`.
struct TDemoStage {
    QString page;
    QString script;
    int target = 0;
    // Steps to wait before the script, or before the next page when there is none.
    int hold = 200;
    // The interaction mode button pressed before the script (0 select notes, 1 select chords, ...); -1 none.
    int modeButton = -1;
    // The panel script performed after the hold, before the script.
    QString panels;
};

// A scripted demonstration. The thread only waits and moves the pointer; everything that touches windows, the
// document or the players is a synchronised call on the user-interface thread.
class TDynamicHelpThread : public QThread {
    Q_OBJECT
public:
    static constexpr int STEP_MS = 15;
    static constexpr int FIRST_HOLD = 200;
    static constexpr int START_HOLD = 100;
    // Steps the pointer rests on a place before it presses there, and after a drop.
    static constexpr int PLACE_HOLD = 20;

    explicit TDynamicHelpThread(TDemoSession& session);
    // The owner ends the run first (abort, then wait while serving its calls).
    ~TDynamicHelpThread() override;

    // The document the demonstration opens (named after its first script) and its pages.
    [[nodiscard]] virtual QString documentName() const = 0;
    [[nodiscard]] virtual std::vector<TDemoStage> stages() const = 0;

    // Tests run demonstrations faster: every wait is multiplied by the scale (0: no waiting).
    static void setTimeScale(double scale);
    // Ends the run at its next step, as a key press would.
    void abort() { aborted_ = true; }
    [[nodiscard]] int pointerMoves() const { return pointerMoves_; }

protected:
    void run() override;

private:
    template <typename F>
    auto onGui(F f);
    [[nodiscard]] bool cancelled();
    void pause();
    bool hold(int steps);
    bool travel(QPoint to);
    bool replay(const std::vector<QPoint>& script, int target);
    // False when cancelled or when a place could not be found (`failed_`).
    bool perform(const std::vector<TPanelAction>& actions);
    bool travelTo(const QString& locator);
    bool sweep(const TPanelAction& action);
    void setPointer(QPoint screen);

    TDemoSession& session_;
    QPoint pointer_;
    bool loaded_ = false;
    bool failed_ = false;
    std::atomic<bool> aborted_ = false;
    std::atomic<int> pointerMoves_ = 0;
};
