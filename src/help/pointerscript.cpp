#include "pointerscript.h"

#include <QFile>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int MAX_TRAVEL_STEPS = 30;

int attribute(const QXmlStreamAttributes& attributes, const char* name, bool& ok)
{
    bool read = false;
    const int value = attributes.value(QLatin1String(name)).toInt(&read);
    ok = ok && read;
    return value;
}

}  // namespace

std::optional<std::vector<QPoint>> readPointerScript(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("DYNAMIC_HELP"))
        return std::nullopt;
    std::vector<QPoint> points;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("MOVE")) {
            bool ok = true;
            const int x = attribute(xml.attributes(), "X", ok);
            const int y = attribute(xml.attributes(), "Y", ok);
            if (!ok)
                return std::nullopt;
            points.emplace_back(x, y);
        }
        xml.skipCurrentElement();
    }
    if (xml.hasError())
        return std::nullopt;
    return points;
}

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
