#pragma once

#include <QPointF>

#include <functional>

class QPainter;
class QPaintDevice;

namespace screens {

/// One of the introduction page's formula blocks set for a paint device: how far it reaches above and below
/// its baseline, in the device's pixels, and its drawing with the left end of its baseline at a point.
struct SetFormula {
    qreal ascent = 0;
    qreal descent = 0;
    std::function<void(QPainter& painter, QPointF baseline)> draw;
};

/// Sets formula block 1, 2 or 3 for a device, which must outlive what it gives. The registry hands the
/// introduction page's typesetter over this way to what else prints the formulas.
using FormulaSetter = std::function<SetFormula(int block, const QPaintDevice& device)>;

} // namespace screens
