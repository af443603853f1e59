#include "curves/lame.h"

#include <cmath>
#include <limits>
#include <optional>

namespace curves {
namespace {

using rt::Variant;

constexpr std::int16_t lastAngle = 180;
constexpr int paletteSize = 16;

// Marks a step whose result a double cannot hold; it survives the rest of the arithmetic and drops the angle.
constexpr double unrepresentable = std::numeric_limits<double>::quiet_NaN();

/// One point's offsets from the origin along the two axes.
struct Offsets {
    double x = 0.0;
    double y = 0.0;
};

/// The cosine, sine and tangent of one sampled angle.
struct Angle {
    double c = 0.0;
    double s = 0.0;
    double t = 0.0;
};

/// The figures the choice selects; the parameter screen leaves exactly one of them chosen.
struct Choice {
    bool ellipse = false;
    bool hyperbola = false;
    bool parabola = false;
};

/// The run's snapshot widened to doubles, with the power's reciprocal formed once, as every angle uses it.
struct Run {
    double Amag = 0.0;
    double Amin = 0.0;
    double reciprocal = 0.0;
    double Param = 0.0;
    Choice chosen;
};

// A value left as text by a rejected input is only the number 0 here; numbersFit decides whether it matters.
double numberOrZero(const Variant& v) {
    return v.isNumber() ? v.toDouble() : 0.0;
}

Choice choiceOf(const CurveValues& v) {
    return {v.Eli == Variant(std::int16_t{1}), v.Ipe == Variant(std::int16_t{2}),
            v.Par == Variant(std::int16_t{3})};
}

Run widen(const CurveValues& v, const Choice& choice) {
    return {numberOrZero(v.Amag), numberOrZero(v.Amin), 1.0 / numberOrZero(v.Pot), numberOrZero(v.Param),
            choice};
}

// Whether every value that the chosen figure uses is a number: the semi-axes for the ellipse and the
// hyperbola, the parameter for the parabola, the power for all three.
bool numbersFit(const CurveValues& v, const Choice& choice) {
    const bool axes = v.Amag.isNumber() && v.Amin.isNumber();
    return v.Pot.isNumber() && (!choice.ellipse || axes) && (!choice.hyperbola || axes) &&
           (!choice.parabola || v.Param.isNumber());
}

// The angle as a single (a 16-bit integer times a single), then widened for the trigonometry. A factor so
// large that the product overflows gives non-finite offsets, which the frame test drops.
Angle sample(std::int16_t i, float P1) {
    const double theta = static_cast<float>(i) * P1;
    return {std::cos(theta), std::sin(theta), std::tan(theta)};
}

// |v| to the power 2 / Pot, as a product with the rounded reciprocal. Underflow to 0 is a valid result.
double lamePower(double v, double reciprocal) {
    const double exponent = std::log(v * v) * reciprocal;
    const double result = std::exp(exponent);
    return std::isfinite(exponent) && std::isfinite(result) ? result : unrepresentable;
}

// The three figure tests in their fixed order; an exact zero abandons the angle at once.
std::optional<Offsets> offsetsAt(const Run& run, const Angle& a, Variant& AO) {
    std::optional<Offsets> p;
    if (run.chosen.ellipse) {
        if (a.s == 0.0 || a.c == 0.0)
            return std::nullopt;
        p = Offsets{lamePower(a.c, run.reciprocal) * run.Amag, lamePower(a.s, run.reciprocal) * run.Amin};
    }
    if (run.chosen.hyperbola) {
        if (a.c == 0.0 || a.t == 0.0)
            return std::nullopt;
        p = Offsets{run.Amag / lamePower(a.c, run.reciprocal), lamePower(a.t, run.reciprocal) * run.Amin};
    }
    if (run.chosen.parabola) {
        if (1.0 - a.c == 0.0)
            return std::nullopt;
        const double radius = run.Param / (1.0 - a.c);
        AO = radius;
        p = Offsets{lamePower(a.c, run.reciprocal) * radius, lamePower(a.s, run.reciprocal) * radius};
    }
    return p;
}

// Inside the frame, bounds included. NaN fails every comparison, so finiteness is tested on its own.
bool insideFrame(const Offsets& p, double CX, double CY) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
        return false;
    return !(std::abs(p.x) > CX) && !(std::abs(p.y) > CY);
}

rt::Color colourOf(std::int16_t Miocolor) {
    return rt::QBColor(paletteEntry(Miocolor));
}

void plotMirrored(const Offsets& p, double CX, double CY, const std::int16_t& Miocolor, Plotter& plotter) {
    const float right = static_cast<float>(CX + p.x);
    const float left = static_cast<float>(CX - p.x);
    const float below = static_cast<float>(CY + p.y);
    const float above = static_cast<float>(CY - p.y);
    // A bound that is not a number passes every clip test, and a sum beyond the single range has no point:
    // the angle is dropped like one outside the frame.
    if (!std::isfinite(right) || !std::isfinite(left) || !std::isfinite(below) || !std::isfinite(above))
        return;
    plotter.PSet(right, below, colourOf(Miocolor));
    plotter.PSet(right, above, colourOf(Miocolor));
    plotter.PSet(left, below, colourOf(Miocolor));
    plotter.PSet(left, above, colourOf(Miocolor));
}

} // namespace

std::optional<Figure> plottedFigure(const CurveValues& values) {
    const Choice choice = choiceOf(values);
    if (!numbersFit(values, choice))
        return std::nullopt;
    if (choice.ellipse)
        return Figure::Ellipse;
    if (choice.hyperbola)
        return Figure::Hyperbola;
    if (choice.parabola)
        return Figure::Parabola;
    return std::nullopt;
}

int paletteEntry(std::int16_t Miocolor) {
    return (Miocolor % paletteSize + paletteSize) % paletteSize;
}

void CALCOLA(const CurveValues& values, const PlotFrame& frame, std::int16_t& Miocolor, Variant& AO,
             Plotter& plotter) {
    const float P1 = frame.P1.single();
    const double CX = frame.CX.toDouble();
    const double CY = frame.CY.toDouble();
    Miocolor = static_cast<std::int16_t>(Miocolor + 1);
    const CurveValues snapshot = values;
    plotter.SetDrawWidth(2);
    const Choice choice = choiceOf(snapshot);
    if (!numbersFit(snapshot, choice))
        return;
    const Run run = widen(snapshot, choice);
    for (std::int16_t i = 0; i <= lastAngle; ++i) {
        const std::optional<Offsets> p = offsetsAt(run, sample(i, P1), AO);
        if (p && insideFrame(*p, CX, CY))
            plotMirrored(*p, CX, CY, Miocolor, plotter);
    }
}

} // namespace curves
