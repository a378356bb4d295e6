#pragma once
#include <QObject>

#include "playback/playbackservice.h"

// Carries the player's events over to the GUI thread. The player calls it on its own thread; every call becomes a
// queued signal, so a view that is gone by then simply misses it, and no view pointer ever reaches the player.
class TPlaybackProxy : public QObject, public TPlaybackEvents {
    Q_OBJECT
public:
    using QObject::QObject;

    void noteStarted(int key, int noteIndex) override;
    void noteEnded(int key, int noteIndex) override;
    void motiveStarted(int key) override;
    void playbackEnded() override;

signals:
    void noteStartedInMotive(int key, int noteIndex);
    void noteEndedInMotive(int key, int noteIndex);
    void motiveStartedPlaying(int key);
    void playbackFinished();
};
