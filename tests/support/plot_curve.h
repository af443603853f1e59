#pragma once

#include "screens/calibration/form2.h"
#include "screens/navigation.h"
#include "screens/parameters/form3.h"
#include "screens/plot/form4.h"
#include "screens/registry.h"
#include "settle.h"

#include <cstdint>

namespace testsupport {

/// The values of a curve as the parameter screen holds them.
struct Curve {
    bool parabola = false;
    double a = 20.0, b = 15.0, power = 2.0, parameter = 20.0;
};

/// The curve plotted through an activation of the plot screen, over what it shows, as "AVANTI" leads to it
/// (the parameter screen first, so that an active plot screen is activated again), at the calibrated ratio.
inline screens::Form4& plotCurve(const Curve& curve, double ratio = 0.75) {
    program::Form2().Incr = ratio;
    screens::Form3& values = program::Form3();
    values.Eli = static_cast<std::int16_t>(curve.parabola ? 0 : 1);
    values.Ipe = std::int16_t{0};
    values.Par = static_cast<std::int16_t>(curve.parabola ? 3 : 0);
    values.Amag = curve.a;
    values.Amin = curve.b;
    values.Pot = curve.power;
    values.Param = curve.parameter;
    values.Show();
    settle();
    program::Form4().Show();
    settle();
    return program::Form4();
}

} // namespace testsupport
