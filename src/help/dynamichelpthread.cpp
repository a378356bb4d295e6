/*
 * Plays a demonstration on its own thread. run walks the stages, showing each page, holding,
 * performing its panel script and replaying its pointer script. Every touch of windows or the
 * document goes through onGui, a blocking call into the session's thread. Each step is a 15 ms
 * pause scaled by timeScale, with cancellation checked between steps. Cancellation ends a run
 * quietly, while failed_, set when a place, click, pick-up or drop is refused, makes run show the
 * error.
 */
#include "dynamichelpthread.h"

#include <QMetaObject>

#include <cmath>

#include "demosession.h"
#include "helpfolders.h"
#include "pointerscript.h"

namespace {
std::atomic<double> timeScale = 1.0;
}

TDynamicHelpThread::TDynamicHelpThread(TDemoSession& session) : session_(session) {}

TDynamicHelpThread::~TDynamicHelpThread()
{
    // abort comes first, so the run's next cancelled() check returns without a call into the
    // session thread; wait then blocks until run returns.
    abort();
    wait();
}

void TDynamicHelpThread::setTimeScale(double scale)
{
    timeScale = scale;
}

template <typename F>
auto TDynamicHelpThread::onGui(F f)
{
    using TResult = std::invoke_result_t<F>;
    if constexpr (std::is_void_v<TResult>) {
        // BlockingQueuedConnection makes the run thread wait until the session's thread has
        // executed f. Called from the session's own thread it would wait on itself, so onGui may
        // only be used from the run thread.
        QMetaObject::invokeMethod(&session_, f, Qt::BlockingQueuedConnection);
    } else {
        TResult result{};
        QMetaObject::invokeMethod(&session_, f, Qt::BlockingQueuedConnection, &result);
        return result;
    }
}

bool TDynamicHelpThread::cancelled()
{
    // aborted_ is checked first, so an abort needs no round trip to the session's thread.
    return aborted_ || onGui([this] { return session_.cancelled(); });
}

void TDynamicHelpThread::pause()
{
    // Example: STEP_MS 15 at scale 0.1 rounds 1.5 to 2 ms. At scale 0, or any scale below 1/30,
    // the result is 0 and the thread only yields.
    const auto ms = static_cast<unsigned long>(std::lround(STEP_MS * timeScale.load()));
    if (ms > 0)
        msleep(ms);
    else
        yieldCurrentThread();
}

void TDynamicHelpThread::setPointer(QPoint screen)
{
    pointer_ = screen;
    onGui([this, screen] { session_.setPointer(screen); });
    ++pointerMoves_;
}

bool TDynamicHelpThread::hold(int steps)
{
    for (int i = 0; i < steps; ++i) {
        if (cancelled())
            return false;
        // The pointer stays at pointer_ but is sent again on every step. A hold of n steps checks
        // cancellation n+1 times, so hold(0) only checks it.
        onGui([this] { session_.setPointer(pointer_); });
        pause();
    }
    return !cancelled();
}

bool TDynamicHelpThread::travel(QPoint to)
{
    for (QPoint at : pointerTravel(pointer_, to)) {
        if (cancelled())
            return false;
        setPointer(at);
        pause();
    }
    return true;
}

bool TDynamicHelpThread::replay(const std::vector<QPoint>& script, int target)
{
    pause();
    // The press opens the variant view at the pointer; the script's points are relative to it.
    onGui([this, target] { session_.press(target, true); });
    bool completed = true;
    for (QPoint point : script) {
        if (cancelled()) {
            completed = false;
            break;
        }
        // The view origin is asked for again at each point, so the script follows the view if it
        // moves during the replay.
        pointer_ = onGui([this, target] { return session_.viewOrigin(target); }) + point;
        onGui([this, target] { session_.movePointer(pointer_, target); });
        ++pointerMoves_;
        pause();
    }
    onGui([this, target] { session_.press(target, false); });
    return completed;
}

bool TDynamicHelpThread::travelTo(const QString& locator)
{
    const std::optional<QPoint> at = onGui([this, &locator] { return session_.place(locator); });
    if (!at) {
        // A missing place means a script that no longer fits, not a cancellation: failed_ tells
        // run to show the error.
        failed_ = true;
        return false;
    }
    return travel(*at);
}

bool TDynamicHelpThread::perform(const std::vector<TPanelAction>& actions)
{
    for (const TPanelAction& action : actions) {
        bool ok = true;
        switch (action.kind) {
        case TPanelAction::HOLD:
            ok = hold(action.steps);
            break;
        case TPanelAction::PRESS:
            ok = travelTo(action.from) && hold(PLACE_HOLD);
            if (ok && !onGui([this, &action] { return session_.click(action.from); }))
                failed_ = true;
            break;
        case TPanelAction::DRAG:
            ok = travelTo(action.from) && hold(PLACE_HOLD);
            if (ok && !onGui([this, &action] { return session_.pickUp(action.from); }))
                failed_ = true;
            // A refused pick-up skips the travel but still reaches dropOn below with an empty
            // place, so nothing stays picked up.
            ok = ok && !failed_ && travelTo(action.to) && hold(PLACE_HOLD / 2);
            // A cancelled drag is let go of where it is; a drop the target refuses is a script that no longer
            // fits the program.
            if (!onGui([this, &action, ok] { return session_.dropOn(ok ? action.to : QString()); }) && ok)
                failed_ = true;
            break;
        case TPanelAction::SWEEP:
            ok = sweep(action);
            break;
        }
        if (!ok || failed_)
            return false;
    }
    return true;
}

bool TDynamicHelpThread::sweep(const TPanelAction& action)
{
    if (!travelTo(action.from) || !hold(PLACE_HOLD))
        return false;
    const std::optional<QPoint> to = onGui([this, &action] { return session_.place(action.to); });
    if (!to || !onGui([this, &action] { return session_.pressOn(action.from); })) {
        failed_ = true;
        return false;
    }
    bool ok = true;
    for (QPoint at : pointerTravel(pointer_, *to)) {
        if (cancelled()) {
            ok = false;
            break;
        }
        pointer_ = at;
        onGui([this, at] { session_.moveHeld(at); });
        ++pointerMoves_;
        pause();
    }
    onGui([this] { session_.releaseHeld(); });
    return ok;
}

void TDynamicHelpThread::run()
{
    failed_ = false;
    pointer_ = onGui([this] { return session_.pointer(); });
    const std::vector<TDemoStage> all = stages();
    bool ok = true;
    for (std::size_t i = 0; ok && i < all.size(); ++i) {
        const TDemoStage& stage = all[i];
        if (!stage.page.isEmpty())
            onGui([this, &stage] { session_.showPage(stage.page); });
        if (i == 0) {
            if (!onGui([this] { return session_.openDocument(documentName()); })) {
                onGui([this] { session_.showError(); });
                break;
            }
            // The first stage's own hold is ignored: it always waits FIRST_HOLD steps after the
            // document opens.
            ok = hold(FIRST_HOLD);
        } else {
            ok = hold(stage.hold);
        }
        if (ok && !stage.panels.isEmpty()) {
            const auto actions = readPanelScript(helpFile("dynamichelp", stage.panels + ".xml"));
            // A panel script that stops because of cancellation is not an error; only an
            // unreadable file or failed_ shows it.
            if (!actions || (!perform(*actions) && failed_)) {
                onGui([this] { session_.showError(); });
                break;
            }
            ok = !cancelled();
        }
        if (!ok || stage.script.isEmpty())
            continue;
        const auto script = readPointerScript(helpFile("dynamichelp", stage.script + ".xml"));
        loaded_ = script.has_value();
        if (!loaded_) {
            onGui([this] { session_.showError(); });
            break;
        }
        if (stage.modeButton >= 0)
            onGui([this, &stage] { session_.chooseMode(stage.modeButton); });
        if (!script->empty()) {
            const QPoint start = onGui([this, &stage] { return session_.pressPoint(stage.target); });
            ok = travel(start) && hold(START_HOLD) && replay(*script, stage.target);
        }
    }
    // This is reached after a normal end, after cancellation and after every error break, so the
    // session always finishes.
    onGui([this] { session_.finish(); });
    pointer_ = {};
    loaded_ = false;
}
