#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "playback/motiveplayer.h"
#include "playback/player.h"
#include "playback/playunit.h"

class TMotive;
class TPeriodData;

// What the live player tells its user. Calls come from the player's timer thread (and from the thread that stops
// playback); a motive is named by the key its owner gave it when it was played, never by a pointer to a view.
class TPlaybackEvents {
public:
    virtual ~TPlaybackEvents() = default;
    virtual void noteStarted(int key, int noteIndex) = 0;
    virtual void noteEnded(int key, int noteIndex) = 0;
    virtual void motiveStarted(int key) = 0;
    // Playback ran out or was stopped.
    virtual void playbackEnded() = 0;
};

// The MIDI output and the live motive player, with their rules in one place: a newly opened device gets the
// program's instruments, the speed follows the document's tempo, and a document change stops playback before the
// views that follow it are rebuilt.
class TPlaybackService : private TMotivePlayerStopListener {
public:
    // The key of a motive whose playback nobody follows.
    static constexpr int NO_KEY = -1;

    TPlaybackService();
    TPlaybackService(const TPlaybackService&) = delete;
    TPlaybackService& operator=(const TPlaybackService&) = delete;
    ~TPlaybackService() override;

    [[nodiscard]] TPlayer& player() { return player_; }
    // Who hears of sounding notes and of the end of playback; null for nobody.
    void setEvents(TPlaybackEvents* events);

    // Opens device `device` (TMidiError on failure) and sends it the program's instruments.
    void openDevice(int device);
    // The same with a port built by the caller (tests, benchmarks).
    void attachDevice(std::unique_ptr<TMidiPort> port, int device);

    // Appends the motives, each with its key, after whatever plays; TTimerError when the timer cannot start.
    void play(const std::vector<std::pair<const TMotive*, int>>& motives);
    // Stops whatever plays, then plays this motive.
    void playMotive(const TMotive& motive, int key);
    void stop();
    [[nodiscard]] bool playing() const;

    void setTempo(int temp);
    [[nodiscard]] unsigned timerPeriod() const;
    // The document was replaced or rebuilt: playback stops (its motives are about to go) and takes the new tempo.
    void documentChanged(const TPeriodData& period);

private:
    // Turns the player's per-motive calls into keyed events.
    class TKeyRelay : public TMotivePlayerListener {
    public:
        TKeyRelay(TPlaybackService& service, int key) : service_(service), key_(key) {}
        void noteStarted(int, int noteIndex) override;
        void noteEnded(int, int noteIndex) override;
        void motiveStarted() override;
        void motiveEnded() override {}

    private:
        TPlaybackService& service_;
        int key_;
    };

    void stopped() override;
    TMotivePlayerListener* relayOf(int key);
    template <typename Call>
    void notify(Call call);

    TPlayer player_;
    TMotivePlayer motivePlayer_;
    // Relays live as long as the service: the timer thread may hold one while the GUI plays something else.
    std::map<int, std::unique_ptr<TKeyRelay>> relays_;
    std::mutex eventsMutex_;
    TPlaybackEvents* events_ = nullptr;
};
