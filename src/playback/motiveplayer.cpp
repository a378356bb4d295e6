#include "playback/motiveplayer.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "model/composition.h"
#include "playback/chordsound.h"
#include "playback/player.h"

namespace {

constexpr int CHORD_VELOCITY = 90;
constexpr int BASS_VELOCITY = 110;
constexpr int BAR_NOTE_VELOCITY = 110;
constexpr int NOTE_VELOCITY = 105;
constexpr int CLICK_STEP = TMotivePlayer::CLICK_STEP;
constexpr int BAR_CLICK_KEY = 62;
constexpr int BAR_CLICK_VELOCITY = 100;
constexpr int CLICK_KEY = 60;
constexpr int CLICK_VELOCITY = 80;

[[nodiscard]] bool validPitch(int pitch) { return pitch >= 0 && pitch < TKey::PITCH_COUNT; }

[[nodiscard]] bool onBarLine(int time, int measureLength) { return time % measureLength == 0; }

// Whether every event of the motive, appended after `endTime`, has a time the play clock can hold: the motive
// starts at most a measure after `endTime`, its chords and clicks end within two more, its notes where they say.
[[nodiscard]] bool fitsOnTheClock(const TMotive& motive, int endTime, int measureLength)
{
    const std::int64_t start = std::int64_t{endTime} + measureLength;
    std::int64_t latest = start + 2 * std::int64_t{measureLength} + CLICK_STEP;
    for (const TNote& note : motive.notes())
        latest = std::max(latest, start + note.time() + std::abs(note.duration()));
    return latest <= std::numeric_limits<std::int32_t>::max();
}

[[nodiscard]] int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

TPlayUnit unit(int note, int time, int channel, int velocity, bool on)
{
    TPlayUnit u;
    u.note = note;
    u.time = time;
    u.channel = channel;
    u.velocity = velocity;
    u.on = on ? 1 : 0;
    return u;
}

// A chord struck (on) or released (off) at `time`: soprano, alto, tenor on the chord channel, then the bass. A chord
// without a voicing makes no events; a voice outside the pitch table is skipped.
void addChord(std::vector<TPlayUnit>& events, const TChord& chord, const TKey& key, int time, bool on)
{
    if (!chord.hasVoicing())
        return;
    const int pitches[4] = {chord.soprano(), chord.alto(), chord.tenor(), chord.bass()};
    for (int voice = 0; voice < 4; ++voice) {
        if (!validPitch(pitches[voice]))
            continue;
        const bool bass = voice == 3;
        events.push_back(unit(key.midiNote(pitches[voice]), time, bass ? BASS_CHANNEL : CHORD_CHANNEL,
                              bass ? BASS_VELOCITY : CHORD_VELOCITY, on));
    }
}

// Sorts a motive's events into play order, keeping the order of equal ones: by insertion, since they come as a few
// runs already in order, where a merge would first allocate a buffer.
void sortInPlayOrder(std::vector<TPlayUnit>& events)
{
    for (std::size_t i = 1; i < events.size(); ++i) {
        const TPlayUnit u = events[i];
        std::size_t j = i;
        for (; j > 0 && TPlayOrder{}(u, events[j - 1]); --j)
            events[j] = events[j - 1];
        events[j] = u;
    }
}

// The chord of a motive that is still sounding at its end: the one whose release was held back.
const TChord* heldChord(const TMotive& motive)
{
    const auto& chords = motive.chords();
    if (chords.empty())
        return nullptr;
    if (motive.chordCount() == 1)
        return &chords[0];
    return chords.size() >= 2 ? &chords[1] : nullptr;  // an anacrusis motive with one chord released it itself
}

}  // namespace

TMotivePlayer::TMotivePlayer() : offline_(true), manualStart_(false) {}

TMotivePlayer::TMotivePlayer(TPlayer* port, bool manualStart)
    : timer_(std::make_unique<TRealTimer>()), port_(port), offline_(false), manualStart_(manualStart)
{
    timer_->setTickHandler([this](TRealTimer&) { tick(); });
}

TMotivePlayer::~TMotivePlayer()
{
    if (timer_)
        timer_->stop();
}

bool TMotivePlayer::appendMotive(const TMotive& motive, TMotivePlayerListener* listener)
{
    const int L = motive.measure().length();
    if (L <= 0)
        return false;  // a metre of no length has no time to play in
    std::lock_guard lock(lock_);
    if (!fitsOnTheClock(motive, endTime_, L))
        return false;  // live, a period too long for the clock plays up to the motive that no longer fits
    const int c = motive.chordCount();
    const int z = motive.zatakt();
    const int B = floorDiv(endTime_, L) * L;
    const auto& chords = motive.chords();
    const TKey& key = motive.key();

    std::vector<TPlayUnit> events;
    events.reserve(motive.notes().size() * 2 + 24 + static_cast<std::size_t>(std::max(0, 2 * L / CLICK_STEP) * 2));
    const auto releaseHeld = [&](const std::vector<TPlayUnit>& held, int time) {
        for (TPlayUnit u : held) {
            u.time = time;
            events.push_back(u);
        }
    };

    int S = 0;
    if (hasLastMotive_) {
        const std::vector<TPlayUnit> held = pendingReleases_;  // the held chord's note-offs, if any
        pendingReleases_.clear();
        if (lastZatakt_ == z) {
            S = B;
            if (chords.empty()) {
                releaseHeld(held, endTime_);
            } else {
                // An anacrusis motive whose first chord is the chord already sounding lets it ring on.
                const bool continues = lastHeldVoicing_ && chords[0].voicing() == *lastHeldVoicing_ && z != 0;
                if (!continues) {
                    addChord(events, chords[0], key, endTime_, true);
                    releaseHeld(held, endTime_);
                }
            }
        } else {
            S = onBarLine(endTime_, L) ? endTime_ : B + L;
            releaseHeld(held, S);
            if (!chords.empty())
                addChord(events, chords[0], key, S, true);
        }
    } else {
        S = B;
        if (!chords.empty())
            addChord(events, chords[0], key, S, true);
    }

    const int E = c == 1 ? S + L : S + 2 * L - z;
    if (!chords.empty()) {
        addChord(c == 1 ? pendingReleases_ : events, chords[0], key, S + L, false);
        if (c == 2 && chords.size() >= 2) {
            addChord(events, chords[1], key, S + L, true);
            addChord(pendingReleases_, chords[1], key, E, false);
        }
    }

    if (!offline_) {
        // From the end of the motive before, so that the clicks run on without a gap or overlap.
        for (int t = endTime_; t < E; t += CLICK_STEP) {
            const bool bar = onBarLine(t, L);
            const int clickKey = bar ? BAR_CLICK_KEY : CLICK_KEY;
            const int velocity = bar ? BAR_CLICK_VELOCITY : CLICK_VELOCITY;
            events.push_back(unit(clickKey, t, CLICK_CHANNEL, velocity, true));
            events.push_back(unit(clickKey, t + CLICK_STEP, CLICK_CHANNEL, velocity, false));
        }
    }

    const auto& notes = motive.notes();
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const TNote& note = notes[i];
        // A note without pitch, a rest or a note of no length sounds nothing (a zero-length note would sort its
        // note-off before its note-on and hang).
        if (!validPitch(note.pitch()) || note.duration() <= 0)
            continue;
        const int start = S + note.time();
        const int velocity = onBarLine(start, L) ? BAR_NOTE_VELOCITY : NOTE_VELOCITY;
        for (bool on : {true, false}) {
            TPlayUnit u = unit(key.midiNote(note.pitch()), on ? start : start + note.duration(), MELODY_CHANNEL,
                               velocity, on);
            u.noteIndex = static_cast<std::int32_t>(i);
            u.motiveNumber = motive.number();
            u.listener = listener;
            events.push_back(u);
        }
    }

    sortInPlayOrder(events);
    if (!offline_ && listener != nullptr && !events.empty()) {
        events.front().firstOfMotive = 1;
        events.front().listener = listener;
        events.back().lastOfMotive = 1;
        events.back().listener = listener;
    }

    playList_.insert(playList_.end(), events.begin(), events.end());
    endTime_ = E;
    hasLastMotive_ = true;
    lastZatakt_ = z;
    const TChord* held = heldChord(motive);
    lastHeldVoicing_ = held != nullptr ? std::optional(held->voicing()) : std::nullopt;
    if (timer_ && !active_ && !manualStart_)
        startLocked();
    appendedCount_.fetch_add(1);
    return true;
}

void TMotivePlayer::start()
{
    std::lock_guard lock(lock_);
    if (timer_ && !active_)
        startLocked();
}

void TMotivePlayer::startLocked()
{
    position_ = 0;
    clock_ = 0;
    active_ = true;
    try {
        timer_->start();
    } catch (...) {
        active_ = false;
        throw;
    }
}

void TMotivePlayer::send(const TPlayUnit& u) noexcept
{
    if (port_ != nullptr) {
        if (u.on)
            port_->noteOn(u.channel, u.note, u.velocity);
        else
            port_->noteOff(u.channel, u.note, u.velocity);
    }
    if (u.listener == nullptr)
        return;
    if (u.noteIndex != -1) {
        if (u.on)
            u.listener->noteStarted(u.motiveNumber, u.noteIndex);
        else
            u.listener->noteEnded(u.motiveNumber, u.noteIndex);
    }
    if (u.firstOfMotive)
        u.listener->motiveStarted();
    else if (u.lastOfMotive)
        u.listener->motiveEnded();
}

void TMotivePlayer::tick() noexcept
{
    {
        std::lock_guard lock(lock_);
        if (!active_)
            return;
        // Every event that is due, so that an event off the 15-tick grid or out of order is late, never lost.
        while (position_ < playList_.size() && playList_[position_].time <= clock_)
            send(playList_[position_++]);
        if (position_ < playList_.size()) {
            clock_ += TICKS_PER_TIMER_TICK;
            return;
        }
        for (const TPlayUnit& u : pendingReleases_)
            send(u);
        reset();
        timer_->stop();
    }
    if (TMotivePlayerStopListener* listener = stopListener_.load())
        listener->stopped();
}

int TMotivePlayer::stop()
{
    std::uint64_t resets = 0;
    {
        std::lock_guard lock(lock_);
        if (!active_ && !manualStart_)
            return 0;
        resets = resets_;
    }
    // Outside the lock: stopping waits for a running tick, which takes the lock.
    if (timer_)
        timer_->stop();
    int count = 0;
    {
        std::lock_guard lock(lock_);
        if (resets_ != resets)
            return 0;  // it ran out meanwhile and has told the stop listener
        std::vector<TPlayUnit> unsent;  // note-ons never sent: their note-offs must not be sent either
        const auto walk = [&](const TPlayUnit& u) {
            if (u.lastOfMotive && u.listener != nullptr)
                u.listener->motiveEnded();
            if (u.on) {
                unsent.push_back(u);
                return;
            }
            const auto match = std::find_if(unsent.begin(), unsent.end(), [&](const TPlayUnit& on) {
                return on.note == u.note && on.channel == u.channel && on.velocity == u.velocity;
            });
            if (match != unsent.end()) {
                unsent.erase(match);
                return;
            }
            if (port_ != nullptr)
                port_->noteOff(u.channel, u.note, u.velocity);
            ++count;
        };
        for (std::size_t i = position_; i < playList_.size(); ++i)
            walk(playList_[i]);
        for (const TPlayUnit& u : pendingReleases_)
            walk(u);
        if (port_ != nullptr)
            port_->allNotesOff();
        reset();
    }
    if (TMotivePlayerStopListener* listener = stopListener_.load())
        listener->stopped();
    return count;
}

// Clearing keeps the capacity: the timer thread runs this and must not free or allocate. The appended count goes
// with the rest, so that whoever sees playback ended also sees the count at 0.
void TMotivePlayer::reset()
{
    appendedCount_.store(0);
    playList_.clear();
    pendingReleases_.clear();
    endTime_ = 0;
    hasLastMotive_ = false;
    clock_ = 0;
    position_ = 0;
    active_ = false;
    ++resets_;
}

void TMotivePlayer::setSpeed(int temp)
{
    if (timer_)
        timer_->setPeriod(timerPeriodOfTempo(temp));
}

void TMotivePlayer::setStopListener(TMotivePlayerStopListener* listener) { stopListener_.store(listener); }

bool TMotivePlayer::isPlaying() const
{
    std::lock_guard lock(lock_);
    return active_;
}

std::vector<TPlayUnit> TMotivePlayer::playList() const
{
    std::lock_guard lock(lock_);
    return playList_;
}

std::vector<TPlayUnit> TMotivePlayer::pendingReleases() const
{
    std::lock_guard lock(lock_);
    return pendingReleases_;
}

std::vector<TPlayUnit> TMotivePlayer::allEvents() const
{
    std::lock_guard lock(lock_);
    std::vector<TPlayUnit> events = playList_;
    events.insert(events.end(), pendingReleases_.begin(), pendingReleases_.end());
    return events;
}

std::vector<TPlayUnit> TMotivePlayer::takeAllEvents()
{
    std::lock_guard lock(lock_);
    std::vector<TPlayUnit> events = std::move(playList_);
    events.insert(events.end(), pendingReleases_.begin(), pendingReleases_.end());
    reset();
    return events;
}

void TMotivePlayer::reserve(std::size_t events)
{
    std::lock_guard lock(lock_);
    playList_.reserve(playList_.size() + events);
}

std::vector<TPlayUnit> periodEvents(const TPeriodData& period, bool withClicks)
{
    std::unique_ptr<TMotivePlayer> player =
        withClicks ? std::make_unique<TMotivePlayer>(nullptr, true) : std::make_unique<TMotivePlayer>();
    const std::vector<const TMotive*> motives = period.motivesInOrder();
    // A note sounds twice, on and off; each of a motive's two chords strikes and releases four voices.
    std::size_t events = 0;
    for (const TMotive* motive : motives)
        events += 2 * motive->notes().size() + 16;
    player->reserve(events);
    int index = 0;
    for (const TMotive* motive : motives) {
        ++index;
        if (!player->appendMotive(*motive) && motive->measure().length() > 0)
            throw TPlayClockError("the period is too long to play: its events from motive " + std::to_string(index) +
                                  " on would pass the play clock");
    }
    return player->takeAllEvents();
}
