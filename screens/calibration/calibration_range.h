#pragma once

#include <cstdint>

class QWidget;

namespace rt {
class HScrollBar;
}

namespace screens {

/// The ratio that the calibration bar's position stands for: value × 0.02 + 0.51, in doubles.
double barRatio(int value);

/// The height of the form's client area over its width, in physical length: the ratio at which the
/// calibration circle comes out round. Pixels count as square where the screen reports no sensible size.
double circleRatio(const QWidget& form);

/// The positions of the calibration bar. "OK - continua" refuses the lowest, as it refuses the ratio that an
/// activation sets.
struct BarRange {
    std::int16_t min = 1;
    std::int16_t max = 30;
    bool operator==(const BarRange&) const = default;
};

/// The bar's range for a circle of this ratio: 1 to 30 wherever an accepted position (0.55 to 1.11) comes
/// within half a step of it, from 0.54 to 1.12; beyond, the range grows by whole steps until accepted
/// positions lie on both sides of it, with one refused position below the lowest accepted one.
BarRange barRangeFor(double circleRatio);

/// Keeps the bar's range wide enough for the circle of the form's client area, whenever that changes size.
/// The range only grows: a narrower one could move the bar, which would raise a change the user did not make.
void holdCircleRatio(QWidget& form, rt::HScrollBar& bar);

} // namespace screens
