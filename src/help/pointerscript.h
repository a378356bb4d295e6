#pragma once
#include <QPoint>
#include <QString>

#include <optional>
#include <vector>

// A pointer path of a demonstration: root DYNAMIC_HELP, then MOVE elements with integer X and Y, points relative to
// the variant view in the order to replay. Nothing when the file is missing or is no such script; a script without
// MOVE elements is an empty path.
[[nodiscard]] std::optional<std::vector<QPoint>> readPointerScript(const QString& path);

// The positions a pointer passes on its way from `from` to `to`: each axis takes min(30, distance) steps of the
// distance divided by its steps, rounded; the last position is `to` itself.
[[nodiscard]] std::vector<QPoint> pointerTravel(QPoint from, QPoint to);
