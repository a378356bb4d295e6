/*
 * Reads demonstration scripts from XML files and computes the pointer positions between two
 * points. Both readers share one template that opens the file, requires a DYNAMIC_HELP root and
 * hands each top-level child to a lambda for its format. That lambda may append an item or reject
 * the whole script, and unknown elements are passed over. pointerTravel does not depend on the
 * readers; it turns two end points into the positions to replay.
 */
#include "pointerscript.h"

#include <QFile>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Caps the steps per axis, so a long move takes at most 30 positions however far it goes.
constexpr int MAX_TRAVEL_STEPS = 30;

// A missing or non-numeric attribute clears `ok` and yields 0; once `ok` is false it stays false
// over later calls, so several reads can share one flag.
int attribute(const QXmlStreamAttributes& attributes, const char* name, bool& ok)
{
    bool read = false;
    const int value = attributes.value(QLatin1String(name)).toInt(&read);
    ok = ok && read;
    return value;
}

// Reads the elements under DYNAMIC_HELP, each through `element` (false: the script is bad).
template <typename T, typename F>
std::optional<std::vector<T>> readScript(const QString& path, F element)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("DYNAMIC_HELP"))
        return std::nullopt;
    std::vector<T> items;
    while (xml.readNextStartElement()) {
        if (!element(xml, items))
            return std::nullopt;
        // Moves past the element's end tag, so the children of an element are never read as script
        // entries.
        xml.skipCurrentElement();
    }
    // A malformed file is rejected as a whole, even after some good elements have been read.
    if (xml.hasError())
        return std::nullopt;
    return items;
}

// An absent attribute and an empty one both clear `ok`.
QString text(const QXmlStreamAttributes& attributes, const char* name, bool& ok)
{
    const QString value = attributes.value(QLatin1String(name)).toString();
    ok = ok && !value.isEmpty();
    return value;
}

}  // namespace

std::optional<std::vector<QPoint>> readPointerScript(const QString& path)
{
    return readScript<QPoint>(path, [](QXmlStreamReader& xml, std::vector<QPoint>& points) {
        if (xml.name() != QLatin1String("MOVE"))
            return true;
        bool ok = true;
        const int x = attribute(xml.attributes(), "X", ok);
        const int y = attribute(xml.attributes(), "Y", ok);
        if (ok)
            points.emplace_back(x, y);
        return ok;
    });
}

std::optional<std::vector<TPanelAction>> readPanelScript(const QString& path)
{
    return readScript<TPanelAction>(path, [](QXmlStreamReader& xml, std::vector<TPanelAction>& actions) {
        const QXmlStreamAttributes attributes = xml.attributes();
        bool ok = true;
        TPanelAction action;
        if (xml.name() == QLatin1String("PRESS")) {
            action.kind = TPanelAction::PRESS;
            action.from = text(attributes, "AT", ok);
        } else if (xml.name() == QLatin1String("DRAG") || xml.name() == QLatin1String("SWEEP")) {
            action.kind = xml.name() == QLatin1String("DRAG") ? TPanelAction::DRAG : TPanelAction::SWEEP;
            action.from = text(attributes, "FROM", ok);
            action.to = text(attributes, "TO", ok);
        } else if (xml.name() == QLatin1String("HOLD")) {
            // No kind is set here: HOLD relies on the default kind of TPanelAction, which is HOLD.
            action.steps = attribute(attributes, "STEPS", ok);
            ok = ok && action.steps >= 0;
        } else {
            return true;
        }
        if (ok)
            actions.push_back(action);
        return ok;
    });
}

// Example: (0,0) to (100,10) gives dx 100 and dy 10, so 30 x-steps of lround(3.33) = 3 and 10
// y-steps of 1. y reaches 10 at the tenth position, and x reaches 90 at the thirtieth, which is
// then replaced by (100,10). Equal end points give the single position `to`.
std::vector<QPoint> pointerTravel(QPoint from, QPoint to)
{
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    const int stepsX = std::min(MAX_TRAVEL_STEPS, std::abs(dx));
    const int stepsY = std::min(MAX_TRAVEL_STEPS, std::abs(dy));
    const int incX = stepsX == 0 ? 0 : static_cast<int>(std::lround(static_cast<double>(dx) / stepsX));
    const int incY = stepsY == 0 ? 0 : static_cast<int>(std::lround(static_cast<double>(dy) / stepsY));
    std::vector<QPoint> path;
    QPoint at = from;
    for (int i = 0; i < std::max(stepsX, stepsY); ++i) {
        if (i < stepsX)
            at.rx() += incX;
        if (i < stepsY)
            at.ry() += incY;
        path.push_back(at);
    }
    // Rounding leaves the last step a few pixels short or over; it lands on the target instead.
    if (path.empty())
        path.push_back(to);
    else
        path.back() = to;
    return path;
}
