/*
 * Routes sound notices to a settable handler, once per distinct text, and asks the sound module
 * about JACK.
 */
#include "playback/soundsystem.h"

#include <cstdio>
#include <mutex>
#include <set>

#include "playback/soundmodule.h"

namespace {

std::mutex noticeMutex;
TSoundNoticeHandler noticeHandler;
std::set<std::string> noticesGiven;

}  // namespace

bool jackServerRunning()
{
    TSoundBackend* backend = soundBackend();
    return backend != nullptr && backend->jackServerRunning();
}

void setSoundNoticeHandler(TSoundNoticeHandler handler)
{
    std::lock_guard lock(noticeMutex);
    noticeHandler = std::move(handler);
}

void soundNotice(const std::string& text)
{
    TSoundNoticeHandler handler;
    {
        std::lock_guard lock(noticeMutex);
        if (!noticesGiven.insert(text).second)
            return;
        handler = noticeHandler;
    }
    // The handler runs on a copy, outside the lock, so it may itself set a handler or pass a
    // notice without deadlocking.
    if (handler)
        handler(text);
    else
        std::fprintf(stderr, "melvane: %s\n", text.c_str());
}
