#pragma once

#include <QSize>

namespace bench {

/// Sets up the offscreen platform with a screen large enough that a maximised form's client area is exactly
/// `client` logical pixels, at the device pixel ratio given. Must run before the application object exists.
void useOffscreenScreenFor(QSize client, double devicePixelRatio = 1.0);

/// The client size asked for with --client=WIDTHxHEIGHT, removed from the arguments; 1920 × 1080 when absent.
QSize takeClientSize(int& argc, char** argv);

/// The device pixel ratio asked for with --dpr=RATIO, removed from the arguments; 1 when absent.
double takeDevicePixelRatio(int& argc, char** argv);

} // namespace bench
