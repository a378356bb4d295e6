#pragma once
#include <QPoint>
#include <QString>

#include <optional>
#include <vector>

// A pointer path of a demonstration: root DYNAMIC_HELP, then MOVE elements with integer X and Y, points relative to
// the variant view in the order to replay. Nothing when the file is missing or is no such script; a script without
// MOVE elements is an empty path.
[[nodiscard]] std::optional<std::vector<QPoint>> readPointerScript(const QString& path);

// One step of a panel script: the pointer goes to a place (see demoplaces.h) and clicks it, drags from one place to
// another, sweeps with the button held from one place to another (over one control), or holds still.
struct TPanelAction {
    enum Kind { PRESS, DRAG, SWEEP, HOLD };
    Kind kind = HOLD;
    QString from;
    QString to;
    int steps = 0;
    bool operator==(const TPanelAction&) const = default;
};

// A panel script: root DYNAMIC_HELP, then PRESS AT, DRAG FROM TO, SWEEP FROM TO and HOLD STEPS elements in the
// order to perform.
// Nothing when the file is missing, is no such script or an element lacks its attributes.
[[nodiscard]] std::optional<std::vector<TPanelAction>> readPanelScript(const QString& path);

// The positions a pointer passes on its way from `from` to `to`: each axis takes min(30, distance) steps of the
// distance divided by its steps, rounded; the last position is `to` itself.
[[nodiscard]] std::vector<QPoint> pointerTravel(QPoint from, QPoint to);
