#pragma once

#include <QPalette>

namespace rt {

/// The light palette the screens were designed with, whatever the desktop's: the program's own colours (white
/// and red text boxes, red captions, the curves' palette colours and the black axes) are chosen for a light
/// form. It is the palette of Qt's Fusion style, with a selection dark enough for white text on it, alike in
/// active and inactive windows.
const QPalette& DesignedPalette();

} // namespace rt
