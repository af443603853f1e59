#pragma once

#include "base/qbcolor.h"
#include "base/variant.h"

#include <cstdint>
#include <optional>

namespace curves {

/// Where the generator draws: the plot screen's surface, or a recorder in tests.
class Plotter {
public:
    virtual ~Plotter() = default;
    virtual void SetDrawWidth(int pixels) = 0;
    /// One point at absolute user coordinates, in the given colour.
    virtual void PSet(float x, float y, rt::Color color) = 0;
};

/// The curve's definition as the parameter screen holds it.
struct CurveValues {
    rt::Variant Amag, Amin, Pot, Param, Eli, Ipe, Par;
};

/// The three figures of the family.
enum class Figure { Ellipse, Hyperbola, Parabola };

/// The figure the values choose, read as the generator reads the choice (the ellipse when Eli equals 1, the
/// hyperbola when Ipe equals 2, the parabola when Par equals 3, the first of them when more are chosen), when
/// a run plots it: nothing when no figure is chosen or a value the chosen figures use is not a number.
std::optional<Figure> plottedFigure(const CurveValues& values);

/// The palette entry, 0 to 15, in which the generator plots with the counter at Miocolor: the counter modulo
/// the palette, never negative, so that a counter that ran past 15 still names a colour.
int paletteEntry(std::int16_t Miocolor);

/// The plot screen's frame: the degrees-to-radians factor and the origin, which is also the clip bound.
struct PlotFrame {
    rt::Variant P1, CX, CY;
};

/// Plots one complete curve of the chosen family: raises the colour counter by one, then for each whole
/// degree 0 to 180 computes a point and, when it lies inside the frame, plots it with its three mirror
/// images. AO receives the parabola's radius at the last angle computed. No value of the curve makes it
/// throw: the counter wraps in 16 bits and picks its colour modulo 16, an angle whose arithmetic leaves the
/// double range is dropped like a point outside the frame, and a run with a value that is not a number (a
/// rejected input) plots nothing. The frame is the plot screen's own: a frame whose P1 is not a single or
/// whose origin is not a number is the caller's fault, an rt::RuntimeError thrown before anything changes.
void CALCOLA(const CurveValues& values, const PlotFrame& frame, std::int16_t& Miocolor, rt::Variant& AO,
             Plotter& plotter);

} // namespace curves
