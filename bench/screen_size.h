#pragma once

#include <QSize>

namespace bench {

/// Sets up the offscreen platform with a screen large enough that a maximised form's client area is exactly
/// `client`. Must run before the application object exists.
void useOffscreenScreenFor(QSize client);

/// The client size asked for with --client=WIDTHxHEIGHT, removed from the arguments; 1920 × 1080 when absent.
QSize takeClientSize(int& argc, char** argv);

} // namespace bench
