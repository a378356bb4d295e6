#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "model/motives.h"
#include "playback/playunit.h"
#include "playback/timer.h"

class TPlayer;
class TPeriodData;

// Schedules motives one after another into a play list: their notes, their chords (held across motive boundaries
// where the harmony goes on) and, when playing live, a click track. The live form feeds the list to a MIDI port
// from its timer, 15 ticks of music per timer period; the offline form only builds the list (for the MIDI file).
class TMotivePlayer {
public:
    static constexpr int TICKS_PER_TIMER_TICK = 15;

    // Offline: no timer, no port, no click track.
    TMotivePlayer();
    // Live: plays to `port` (which may be null: then nothing is sent). With manualStart, appending does not start
    // playback; start() does.
    TMotivePlayer(TPlayer* port, bool manualStart);
    TMotivePlayer(const TMotivePlayer&) = delete;
    TMotivePlayer& operator=(const TMotivePlayer&) = delete;
    ~TMotivePlayer();

    // Schedules the motive after everything appended before; starts playback unless it runs already (or
    // manualStart is set). Throws TTimerError when the timer cannot start (the motive stays in the list).
    void appendMotive(const TMotive& motive, TMotivePlayerListener* listener = nullptr);
    // Plays what was appended (for manualStart).
    void start();
    // Ends playback: every note that is sounding is released, events not yet sent are dropped. Returns the number
    // of note-offs sent; 0 when nothing was playing. Not from a TMotivePlayerListener call (the lock is held there);
    // the stop listener may call it.
    int stop();
    // Timer period := 200 - temp milliseconds (at least 1).
    void setSpeed(int temp);
    void setStopListener(TMotivePlayerStopListener* listener);

    [[nodiscard]] int appendedCount() const { return appendedCount_.load(); }
    [[nodiscard]] bool isOffline() const { return offline_; }
    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] std::vector<TPlayUnit> playList() const;
    [[nodiscard]] std::vector<TPlayUnit> pendingReleases() const;
    // The play list followed by the pending releases: every event the motives make, as the MIDI file holds them.
    [[nodiscard]] std::vector<TPlayUnit> allEvents() const;
    [[nodiscard]] const TRealTimer* timer() const { return timer_.get(); }

private:
    void tick() noexcept;
    void send(const TPlayUnit& unit) noexcept;
    void reset();
    void startLocked();

    std::unique_ptr<TRealTimer> timer_;
    TPlayer* port_ = nullptr;
    std::vector<TPlayUnit> playList_;
    std::vector<TPlayUnit> pendingReleases_;
    TMotive lastMotive_;  // a value reused from motive to motive: a reset on the timer thread must not free memory
    bool hasLastMotive_ = false;
    std::int32_t endTime_ = 0;
    std::int32_t clock_ = 0;
    std::size_t position_ = 0;  // index of the next event to send
    bool active_ = false;  // the timer was started for the current list and has not run out or been stopped
    std::uint64_t resets_ = 0;  // tells stop() that playback ran out while it waited for the timer
    mutable std::mutex lock_;
    std::atomic<int> appendedCount_{0};
    std::atomic<TMotivePlayerStopListener*> stopListener_{nullptr};
    const bool offline_;
    const bool manualStart_;
};

// The events of a whole period in reading order, as an offline player (or, with clicks, a live one) makes them.
[[nodiscard]] std::vector<TPlayUnit> periodEvents(const TPeriodData& period, bool withClicks = false);
