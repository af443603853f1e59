#pragma once

namespace screens {

class Form2;

/// Names the calibration screen's controls for assistive technology by what they set, and keeps the
/// surface's description of what it shows, the reference circle at the ratio in the box, up to date.
void describeCalibration(Form2& form);

} // namespace screens
