#include "telemetry/gsensor_graph.h"

#include <QImage>
#include <algorithm>

namespace korvi::telemetry {

namespace {

// Wide enough for a step count times a coordinate difference, both under 2^33.
using Wide = __int128;

Wide FloorDiv(Wide a, Wide b)  // b > 0
{
    const Wide q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// n / d (d > 0) to the nearest integer, halves to the smaller: where a line passes midway between
// two pixels, the diamond rule lights the upper one (or, for a steep line, the left one).
Wide NearestHalfDown(Wide n, Wide d) { return FloorDiv(2 * n + d - 1, 2 * d); }

struct Point {
    int x = 0;
    int y = 0;
};

// One LineTo: the pixels the diamond rule lights from `from`, included, to `to`, excluded, as far
// as they lie inside the image. The walk is clipped first, so a point far off the bitmap costs no
// more than one across it.
void LineTo(QImage& image, Point from, Point to, QRgb colour)
{
    const Wide dx = Wide{to.x} - from.x;
    const Wide dy = Wide{to.y} - from.y;
    const Wide steps = std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
    if (steps == 0)
        return;
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const Wide major0 = xMajor ? from.x : from.y;
    const Wide minor0 = xMajor ? from.y : from.x;
    const Wide minorDelta = xMajor ? dy : dx;
    const int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const Wide majorExtent = xMajor ? image.width() : image.height();
    const Wide minorExtent = xMajor ? image.height() : image.width();

    // Steps i in [first, last] whose major coordinate major0 + majorStep * i is inside the image.
    Wide first = 0;
    Wide last = steps - 1;
    if (majorStep > 0) {
        first = std::max(first, -major0);
        last = std::min(last, majorExtent - 1 - major0);
    } else {
        first = std::max(first, major0 - (majorExtent - 1));
        last = std::min(last, major0);
    }
    for (Wide i = first; i <= last; ++i) {
        const Wide major = major0 + majorStep * i;
        const Wide minor = minor0 + NearestHalfDown(i * minorDelta, steps);
        if (minor < 0 || minor >= minorExtent)
            continue;
        const int x = static_cast<int>(xMajor ? major : minor);
        const int y = static_cast<int>(xMajor ? minor : major);
        reinterpret_cast<QRgb*>(image.scanLine(y))[x] = colour;
    }
}

bool TakesRgbPixels(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

void DrawGSensorTraces(QImage& graph, const std::vector<CGSensorData>& samples, std::uint64_t durationMs)
{
    const std::uint64_t wholeSecondsMs = durationMs / 1000 * 1000;
    // Under a second the original divided by zero and drew off the bitmap; here nothing is drawn.
    if (samples.empty() || wholeSecondsMs == 0 || graph.isNull())
        return;
    if (!TakesRgbPixels(graph.format()))
        graph =
            graph.convertToFormat(graph.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    const double k = kGraphWidthPixels / static_cast<double>(wholeSecondsMs);
    // With k at most 0.372, even an offset of 2^32 - 1 gives an x that an int holds.
    const auto xOf = [k](const CGSensorData& s) {
        return static_cast<int>(static_cast<double>(static_cast<std::uint32_t>(s.offset)) * k);
    };
    const QRgb pen = 0xFF000000u | kGraphPenRgb;  // opaque, so also right when premultiplied
    const struct {
        int baseline;
        int CGSensorData::*axis;
    } traces[] = {
        {kGraphBaselineX, &CGSensorData::x}, {kGraphBaselineY, &CGSensorData::y}, {kGraphBaselineZ, &CGSensorData::z}};
    for (const auto& trace : traces) {
        const auto pointOf = [&](const CGSensorData& s) {
            return Point{xOf(s), static_cast<int>(trace.baseline - s.*trace.axis * kGraphPixelsPerUnit)};
        };
        Point current = pointOf(samples.front());
        for (const CGSensorData& sample : samples) {
            if (static_cast<std::uint32_t>(sample.offset) > kGraphLastOffsetMs)
                continue;
            const Point next = pointOf(sample);
            LineTo(graph, current, next, pen);
            current = next;
        }
    }
}

}  // namespace korvi::telemetry
