/*
 * Declares the playback types the controller calls. Two abstract listener interfaces carry note,
 * motive and stop events. TPlayer offers one device, number 0, and tracks whether it is open.
 * TMotivePlayer accepts motives, speed and a stop listener but plays nothing. exportMidi always
 * throws.
 */
#pragma once
// Temporary: the least of playback the controller needs until it lands.
#include <stdexcept>
#include <string>
#include <vector>

#include "model/composition.h"
#include "model/motives.h"

class TMotivePlayerListener {
public:
    virtual ~TMotivePlayerListener() = default;
    virtual void noteStarted(int motiveNumber, int noteIndex) = 0;
    virtual void noteEnded(int motiveNumber, int noteIndex) = 0;
    virtual void motiveStarted() = 0;
    virtual void motiveEnded() = 0;
};

class TMotivePlayerStopListener {
public:
    virtual ~TMotivePlayerStopListener() = default;
    virtual void stopped() = 0;
};

class TPlayer {
public:
    static std::vector<std::string> deviceNames() { return {"Built-in synthesizer"}; }
    void open(int device)
    {
        // Only device 0 is accepted, the one name deviceNames lists; any other number throws
        // before device_ changes, so the open device stays as it was.
        if (device != 0)
            throw std::runtime_error("no such device");
        device_ = device;
    }
    // -1 means no device is open; deviceNumber returns it before open and after close.
    void close() { device_ = -1; }
    [[nodiscard]] int deviceNumber() const { return device_; }
    void programChange(int, int) {}
    [[nodiscard]] bool silent() const { return true; }

private:
    int device_ = -1;
};

class TMotivePlayer {
public:
    TMotivePlayer(TPlayer*, bool) {}
    void appendMotive(const TMotive&, TMotivePlayerListener* = nullptr) {}
    int stop() { return 0; }
    void setSpeed(int) {}
    void setStopListener(TMotivePlayerStopListener* listener) { stopListener_ = listener; }

private:
    TMotivePlayerStopListener* stopListener_ = nullptr;
};

inline void exportMidi(const std::string& path, const TPeriodData&)
{
    // Every call throws std::runtime_error naming the path, and nothing is written.
    throw std::runtime_error("cannot write " + path);
}
