#pragma once

namespace program {

/// The program's screens, in the order the user meets them.
enum class Screen { Intro = 1, Calibration, Parameters, Plot };

/// Shows the screen, creating it on first use: the way every button leads from one screen to the next.
void Show(Screen screen);

} // namespace program
