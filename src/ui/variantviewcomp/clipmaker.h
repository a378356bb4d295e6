#pragma once
#include <QPoint>

#include <cstdint>
#include <functional>
#include <vector>

// A rectangle of the variant view that the pointer can be in.
struct TRectWithCheck {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    [[nodiscard]] bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    [[nodiscard]] bool contains(QPoint p) const { return contains(p.x(), p.y()); }
};

// Pointer guidance: areas (clips) side by side with sticky edges. A pointer that comes within two pixels of the
// edge of its clip that it moves towards is put two pixels across into the neighbour, or one pixel back when there
// is none, so it never rests on a border between two cells.
class TClipMaker {
public:
    static constexpr int STICKY = 2;

    void clear();
    // Adds a clip with its owner's tag; clips do not overlap.
    void add(const TRectWithCheck& clip, int owner);
    // Where the pointer should be; the current clip follows it.
    [[nodiscard]] QPoint guide(QPoint pointer);
    // The owner of the current clip; -1 outside every clip.
    [[nodiscard]] int currentOwner() const;
    // Told with the new owner when the pointer moves into another clip.
    void addListener(std::function<void(int)> listener) { listeners_.push_back(std::move(listener)); }

private:
    struct TClip {
        TRectWithCheck rect;
        int owner;
    };
    [[nodiscard]] int clipAt(QPoint p) const;

    std::vector<TClip> clips_;
    std::vector<std::function<void(int)>> listeners_;
    int current_ = -1;
    QPoint last_;
};
