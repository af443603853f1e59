#pragma once

#include <functional>

namespace program {

/// The program's screens, in the order the user meets them.
enum class Screen { Intro = 1, Calibration, Parameters, Plot };

/// Shows the screen, creating it on first use: the way every button leads from one screen to the next.
void Show(Screen screen);

/// Who carries Show out: the running program sets itself here, so that the screens, which only call Show,
/// depend on nothing above them.
void SetNavigator(std::function<void(Screen)> navigator);

} // namespace program
