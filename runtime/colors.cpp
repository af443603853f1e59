/*
 * Turns packed colours into Qt's and picks legible text: channels are made linear, weighted into a
 * luminance, and compared as a ratio.
 */
#include "runtime/colors.h"

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour) {
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

} // namespace

QColor toQColor(Color color) {
    return QColor(toRgb(color));
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so argument order doesn't matter.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& background) {
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    // Pure red has luminance 0.2126: black gives 5.25, white 4.0, so black wins.
    return contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
}

} // namespace rt
