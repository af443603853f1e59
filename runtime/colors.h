#pragma once

#include "base/qbcolor.h"

#include <QColor>
#include <QRgb>

namespace rt {

/// The colour value (red in the low byte) as an opaque pixel of a Qt image.
inline QRgb toRgb(Color color) {
    return qRgb(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

/// The colour value as a Qt colour.
QColor toQColor(Color color);

/// The contrast ratio of two colours as the web's accessibility guidelines define it, from 1 (the same
/// luminance) to 21 (black on white); 4.5 is their least for text, 3 for graphics.
double contrastRatio(const QColor& a, const QColor& b);

/// Black or white, whichever reads better on the background.
QColor readableOn(const QColor& background);

} // namespace rt
