/*
 * Turns each player callback into a call that is posted to this object's thread, and the matching
 * signal is emitted there.
 */
#include "ui/playbackproxy.h"

void TPlaybackProxy::noteStarted(int key, int noteIndex)
{
    // The lambda runs later in this object's event loop. Because `this` is the context, calls that
    // are still pending are dropped once the proxy is destroyed.
    QMetaObject::invokeMethod(this, [this, key, noteIndex] { emit noteStartedInMotive(key, noteIndex); },
                              Qt::QueuedConnection);
}

void TPlaybackProxy::noteEnded(int key, int noteIndex)
{
    QMetaObject::invokeMethod(this, [this, key, noteIndex] { emit noteEndedInMotive(key, noteIndex); },
                              Qt::QueuedConnection);
}

void TPlaybackProxy::motiveStarted(int key)
{
    QMetaObject::invokeMethod(this, [this, key] { emit motiveStartedPlaying(key); }, Qt::QueuedConnection);
}

void TPlaybackProxy::playbackEnded()
{
    QMetaObject::invokeMethod(this, [this] { emit playbackFinished(); }, Qt::QueuedConnection);
}
