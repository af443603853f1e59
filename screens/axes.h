#pragma once

#include "runtime/form.h"

namespace screens {

/// The degrees-to-radians factor of the calibration circle and the curves: the single-precision π divided by
/// 180 in single precision (0.017453292).
inline constexpr float degreesToRadians = 3.1415927f / 180.0f;

/// The two axes through the origin (CX, CY), each across the whole scale: the vertical axis first, then the
/// horizontal one, in the form's foreground colour and pen width.
void drawAxes(rt::Form& form, float CX, float CY);

} // namespace screens
