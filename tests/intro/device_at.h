#pragma once

#include <QImage>

namespace introtest {

/// A paint device of the given logical resolution, for laying the page out as on a screen of that resolution.
inline QImage deviceAt(int dpi) {
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    return image;
}

} // namespace introtest
