#pragma once

#include "base/variant.h"
#include "curves/lame.h"

#include <cstdint>

namespace screens {

/// What the plot screen takes from the rest of the program: the calibrated ratio, the curve's definition and
/// colour counter, and the way back to the parameter screen. The registry hands it to the screen, which so
/// depends on no other screen.
class PlotInputs {
public:
    virtual ~PlotInputs() = default;

    /// The calibration screen's height-to-width ratio, Incr.
    virtual double Incr() const = 0;
    /// The parameter screen's figure and values.
    virtual curves::CurveValues curveValues() const = 0;
    /// The parameter screen's colour counter, which each plot raises.
    virtual std::int16_t& Miocolor() = 0;
    /// The parameter screen's power, which the power sequence sets as if each were typed.
    virtual rt::Variant& Pot() = 0;
    /// Shows the parameter screen.
    virtual void showParameters() = 0;
};

} // namespace screens
