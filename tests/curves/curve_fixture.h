#pragma once

#include "curves/lame.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace curves::testing {

/// One PSet call as the generator made it.
struct PlottedPoint {
    float x = 0.0f;
    float y = 0.0f;
    rt::Color color = 0;
};

/// Records every call of the generator in order, so tests can read back what would have been drawn.
class RecordingPlotter : public Plotter {
public:
    void SetDrawWidth(int pixels) override { widths.push_back({pixels, points.size()}); }
    void PSet(float x, float y, rt::Color color) override { points.push_back({x, y, color}); }

    /// A DrawWidth call and the number of points plotted before it.
    struct WidthCall {
        int pixels = 0;
        std::size_t pointsBefore = 0;
    };
    std::vector<WidthCall> widths;
    std::vector<PlottedPoint> points;
};

enum class Figure { Ellipse, Hyperbola, Parabola };

/// The four values that the parameter screen reads from its text boxes.
enum class Field { Amag, Amin, Pot, Param };

/// The variable behind a field, to change one value of a curve's definition.
inline rt::Variant& fieldOf(CurveValues& values, Field field) {
    switch (field) {
    case Field::Amag:
        return values.Amag;
    case Field::Amin:
        return values.Amin;
    case Field::Pot:
        return values.Pot;
    case Field::Param:
        break;
    }
    return values.Param;
}

/// The parameter screen's state after "AVANTI" with the default fields and the given figure and power.
inline CurveValues defaultValues(Figure figure, double Pot = 1.0) {
    const auto code = [figure](Figure f, std::int16_t index) {
        return rt::Variant(figure == f ? index : std::int16_t{0});
    };
    return {20.0,
            15.0,
            Pot,
            20.0,
            code(Figure::Ellipse, 1),
            code(Figure::Hyperbola, 2),
            code(Figure::Parabola, 3)};
}

/// The plot screen's frame: the single-precision degree factor and the origin (110, 75) of a ratio of 0.75.
inline PlotFrame defaultFrame(float CX = 110.0f, float CY = 75.0f) {
    return {3.1415927f / 180.0f, CX, CY};
}

/// One generator run and everything it touched.
struct CurveRun {
    RecordingPlotter plotter;
    std::int16_t Miocolor = 0;
    rt::Variant AO;
};

/// Runs the generator once on a fresh recorder; the counter and AO start as given.
inline CurveRun runCurve(const CurveValues& values, const PlotFrame& frame = defaultFrame(),
                         std::int16_t Miocolor = 0, rt::Variant AO = {}) {
    CurveRun run{{}, Miocolor, AO};
    CALCOLA(values, frame, run.Miocolor, run.AO, run.plotter);
    return run;
}

} // namespace curves::testing
