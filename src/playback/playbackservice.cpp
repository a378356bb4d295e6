/*
 * Connects the MIDI output (TPlayer) to the live motive player and turns the player's per-motive
 * callbacks into keyed TPlaybackEvents. Each followed motive gets a TKeyRelay chosen by its key.
 * Every relay and the stop callback reach the user's events object through notify, which holds
 * eventsMutex_ while calling so that setEvents can swap or clear the object from another thread.
 * Device changes stop playback first and then send the startup programs.
 */
#include "playback/playbackservice.h"

#include "model/commonconsts.h"
#include "model/composition.h"
#include "playback/chordsound.h"

namespace {

// Long enough for the built-in synthesizer to load a drum kit, short enough not to be felt as a stall.
constexpr std::chrono::milliseconds PREPARE_TIMEOUT{250};

}  // namespace

TPlaybackService::TPlaybackService() : motivePlayer_(&player_, false)
{
    motivePlayer_.setStopListener(this);
    setTempo(DEFAULT_TEMP);
}

TPlaybackService::~TPlaybackService()
{
    // The listener is cleared before stopping, so this stop no longer reaches stopped() on a
    // service being destroyed.
    motivePlayer_.setStopListener(nullptr);
    motivePlayer_.stop();
    setEvents(nullptr);
}

void TPlaybackService::setEvents(TPlaybackEvents* events)
{
    std::lock_guard lock(eventsMutex_);
    events_ = events;
}

template <typename Call>
void TPlaybackService::notify(Call call)
{
    // The call runs with the lock held, so once setEvents(nullptr) returns, no callback can still
    // be inside the old events object.
    std::lock_guard lock(eventsMutex_);
    if (events_ != nullptr)
        call(*events_);
}

void TPlaybackService::openDevice(int device)
{
    // Stopping first keeps the timer thread from sending to a port that is being replaced; if open
    // throws, no programs are sent.
    stop();
    player_.open(device);
    sendStartupPrograms(player_);
}

void TPlaybackService::attachDevice(std::unique_ptr<TMidiPort> port, int device)
{
    stop();
    player_.attach(std::move(port), device);
    sendStartupPrograms(player_);
}

TMotivePlayerListener* TPlaybackService::relayOf(int key)
{
    if (key == NO_KEY)
        return nullptr;
    // One relay per key, made on first use and reused after that: key 7 played twice gets the same
    // relay.
    auto& relay = relays_[key];
    if (!relay)
        relay = std::make_unique<TKeyRelay>(*this, key);
    return relay.get();
}

void TPlaybackService::play(const std::vector<std::pair<const TMotive*, int>>& motives)
{
    // The first beat sounds at once, with every voice: a channel holds no instrument until it is first used.
    player_.prepareChannels(PLAYBACK_CHANNELS, PREPARE_TIMEOUT);
    for (const auto& [motive, key] : motives)
        motivePlayer_.appendMotive(*motive, relayOf(key));
}

void TPlaybackService::playMotive(const TMotive& motive, int key)
{
    stop();
    play({{&motive, key}});
}

void TPlaybackService::stop()
{
    motivePlayer_.stop();
}

bool TPlaybackService::playing() const
{
    return motivePlayer_.isPlaying();
}

void TPlaybackService::setTempo(int temp)
{
    motivePlayer_.setSpeed(temp);
}

unsigned TPlaybackService::timerPeriod() const
{
    // A period of 0 means the motive player has no timer.
    return motivePlayer_.timer() == nullptr ? 0 : motivePlayer_.timer()->period();
}

void TPlaybackService::documentChanged(const TPeriodData& period)
{
    stop();
    setTempo(period.temp());
}

void TPlaybackService::stopped()
{
    notify([](TPlaybackEvents& events) { events.playbackEnded(); });
}

void TPlaybackService::TKeyRelay::noteStarted(int, int noteIndex)
{
    service_.notify([&](TPlaybackEvents& events) { events.noteStarted(key_, noteIndex); });
}

void TPlaybackService::TKeyRelay::noteEnded(int, int noteIndex)
{
    service_.notify([&](TPlaybackEvents& events) { events.noteEnded(key_, noteIndex); });
}

void TPlaybackService::TKeyRelay::motiveStarted()
{
    service_.notify([&](TPlaybackEvents& events) { events.motiveStarted(key_); });
}
