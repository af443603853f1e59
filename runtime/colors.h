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

} // namespace rt
