#pragma once

namespace screens {

class Form2;

/// The calibration screen's context menu and shortcuts: copy its drawing, save it as a PNG at the screen's
/// device resolution.
void offerCalibrationMenu(Form2& form);

} // namespace screens
