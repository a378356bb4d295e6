/*
 * Keeps non-overlapping rectangles, each tagged with an owner, and guides a pointer across them.
 * guide nudges a point near an edge into the neighbouring clip, remembers the point for the next
 * call's direction, and tells listeners when the clip under the point changes. clear drops the
 * clips and the tracked state before a new layout is added.
 */
#include "clipmaker.h"

void TClipMaker::clear()
{
    clips_.clear();
    current_ = -1;
    last_ = {};
}

void TClipMaker::add(const TRectWithCheck& clip, int owner)
{
    clips_.push_back({clip, owner});
}

int TClipMaker::clipAt(QPoint p) const
{
    // The first hit wins; with no overlap that is the only one.
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].rect.contains(p))
            return static_cast<int>(i);
    return -1;
}

int TClipMaker::currentOwner() const
{
    return current_ < 0 ? -1 : clips_[static_cast<std::size_t>(current_)].owner;
}

QPoint TClipMaker::guide(QPoint pointer)
{
    QPoint p = pointer;
    const int at = clipAt(p);
    if (at >= 0) {
        const TRectWithCheck& r = clips_[static_cast<std::size_t>(at)].rect;
        // Across the edge the pointer moves towards, once it is within STICKY pixels of it.
        const int dx = p.x() - last_.x();
        // Moving left with left = 40 and x = 41 gives 1 < 2, so the point jumps to x = 38 if a
        // clip is there, else back to 41. On the right edge, with right = 80 and x = 78, it jumps
        // to 81, or to 78.
        if (dx < 0 && p.x() - r.left < STICKY) {
            const QPoint across(r.left - STICKY, p.y());
            p = clipAt(across) >= 0 ? across : QPoint(r.left + 1, p.y());
        } else if (dx > 0 && r.right - 1 - p.x() < STICKY) {
            const QPoint across(r.right - 1 + STICKY, p.y());
            p = clipAt(across) >= 0 ? across : QPoint(r.right - 2, p.y());
        }
    }
    last_ = p;
    const int now = clipAt(p);
    // Listeners fire only on a change of clip; leaving every clip reports -1.
    if (now != current_) {
        current_ = now;
        for (const auto& listener : listeners_)
            listener(currentOwner());
    }
    return p;
}
