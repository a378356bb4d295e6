#pragma once
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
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
    static constexpr int CLICK_STEP = 30;  // ticks from one click of the click track to the next

    // Offline: no timer, no port, no click track.
    TMotivePlayer();
    // Live: plays to `port` (which may be null: then nothing is sent). With manualStart, appending does not start
    // playback; start() does.
    TMotivePlayer(TPlayer* port, bool manualStart);
    TMotivePlayer(const TMotivePlayer&) = delete;
    TMotivePlayer& operator=(const TMotivePlayer&) = delete;
    ~TMotivePlayer();

    // Schedules the motive after everything appended before; starts playback unless it runs already (or
    // manualStart is set). Throws TTimerError when the timer cannot start (the motive stays in the list). False,
    // with nothing scheduled, for a motive of no measure length or one whose events would pass the play clock.
    bool appendMotive(const TMotive& motive, TMotivePlayerListener* listener = nullptr);
    // Plays what was appended (for manualStart).
    void start();
    // Ends playback: every note that is sounding is released, events not yet sent are dropped. Returns the number
    // of note-offs sent; 0 when nothing was playing. Not from a TMotivePlayerListener call (the lock is held there);
    // the stop listener may call it.
    int stop();
    // The timer period of the tempo (timerPeriodOfTempo).
    void setSpeed(int temp);
    void setStopListener(TMotivePlayerStopListener* listener);

    [[nodiscard]] int appendedCount() const { return appendedCount_.load(); }
    [[nodiscard]] bool isOffline() const { return offline_; }
    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] std::vector<TPlayUnit> playList() const;
    [[nodiscard]] std::vector<TPlayUnit> pendingReleases() const;
    // The play list followed by the pending releases: every event the motives make, as the MIDI file holds them.
    [[nodiscard]] std::vector<TPlayUnit> allEvents() const;
    // allEvents() without a copy, for a player that is done: the player is left empty, as after stop().
    [[nodiscard]] std::vector<TPlayUnit> takeAllEvents();
    // Room for `events` more events in the play list, so that it does not grow step by step.
    void reserve(std::size_t events);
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
    // What appending a motive needs of the one before: its zatakt and the voicing of the chord it leaves sounding.
    bool hasLastMotive_ = false;
    int lastZatakt_ = 0;
    std::optional<TVoicing> lastHeldVoicing_;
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

// A period too long for the play clock: its events cannot all be scheduled.
class TPlayClockError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The latest time an event of `motiveCount` motives can have when no measure is longer than `measureLength` ticks
// and no note ends more than `noteEnd` ticks after the start of its motive: a motive starts at most a measure after
// the end of the one before and ends at most two measures after its start; its clicks run one step past its end.
constexpr std::int64_t playLengthBound(std::int64_t motiveCount, std::int64_t measureLength, std::int64_t noteEnd)
{
    return (motiveCount - 1) * 3 * measureLength + measureLength +
           std::max(2 * measureLength + TMotivePlayer::CLICK_STEP, noteEnd);
}

// The events of a whole period in reading order, as an offline player (or, with clicks, a live one) makes them.
// Throws TPlayClockError for a period whose events would pass the play clock, rather than leave out its end.
[[nodiscard]] std::vector<TPlayUnit> periodEvents(const TPeriodData& period, bool withClicks = false);
