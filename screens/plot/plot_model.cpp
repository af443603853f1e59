/*
 * Records each activation's frame and each plotted curve, and emits changed() after every change
 * so that listeners can read the lists again.
 */
#include "screens/plot/plot_model.h"

#include "base/qbcolor.h"
#include "runtime/colors.h"

namespace screens {
namespace {

double numberOrZero(const rt::Variant& value) {
    return value.isNumber() ? value.toDouble() : 0.0;
}

} // namespace

QColor PlotModel::Curve::colour() const {
    return rt::toQColor(rt::QBColor(palette));
}

void PlotModel::addFrame(const Frame& frame) {
    frame_ = frame;
    frames_.push_back(frame);
    emit changed();
}

void PlotModel::addCurve(const curves::CurveValues& values, std::int16_t Miocolor, int width,
                         std::vector<QPointF> points) {
    const std::optional<curves::Figure> figure = curves::plottedFigure(values);
    // Values that plot no figure leave before the signal, so listeners are not woken for nothing.
    if (!figure)
        return;
    curves_.push_back({*figure, numberOrZero(values.Amag), numberOrZero(values.Amin), values.Pot.toDouble(),
                       numberOrZero(values.Param), curves::paletteEntry(Miocolor), width, std::move(points)});
    emit changed();
}

// frame_ keeps its extent, without which renderModel would draw nothing, not even the white page
// with no curves.
void PlotModel::clear() {
    frames_.clear();
    curves_.clear();
    emit changed();
}

} // namespace screens
