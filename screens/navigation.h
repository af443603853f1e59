#pragma once

namespace screens {
class Form2;
class Form3;
} // namespace screens

namespace program {

/// The program's screens, in the order the user meets them.
enum class Screen { Intro = 1, Calibration, Parameters, Plot };

/// Shows the screen, creating it on first use: the way every button leads from one screen to the next.
void Show(Screen screen);

/// Opens the program's guide at the part about the screen, in front; the guide is made on first use.
void ShowGuide(Screen screen);

/// The calibration and parameter screens, created on first use, for the variables that other screens read.
screens::Form2& Form2();
screens::Form3& Form3();

} // namespace program
