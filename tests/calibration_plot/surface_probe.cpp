/*
 * Turns a form's user coordinates into pixels and compares its drawing with what a test expects.
 * The position functions work from the form's present size and scale, so they must be called again
 * after either changes. columnOf and rowOf count logical pixels, while dotAt and the line
 * functions built on it count device pixels. The comparisons stop at the first pixel that is wrong
 * and report its place.
 */
#include "surface_probe.h"

#include "runtime/colors.h"

#include <QCoreApplication>

#include <cmath>

namespace probe {
namespace {

// Always opaque, as the comparisons with QImage::pixel include the alpha byte.
QRgb rgbOf(rt::Color color) {
    return rt::toQColor(color).rgb();
}

} // namespace

// floor, not a plain cast, keeps a point just left of the form at -1 instead of pulling it into
// column 0. With 1000 pixels over a scale of 500, x = 250.3 gives 500.6 and so column 500.
int columnOf(const rt::Form& form, float x) {
    return static_cast<int>(std::floor(double(x) * form.width() / form.ScaleWidth()));
}

int rowOf(const rt::Form& form, float y) {
    return static_cast<int>(std::floor(double(y) * form.height() / form.ScaleHeight()));
}

QRect dotAt(const rt::Form& form, float x, float y, int width) {
    const double ratio = form.devicePixelRatioF();
    const double column = double(x) * form.width() / form.ScaleWidth() * ratio;
    const double row = double(y) * form.height() / form.ScaleHeight() * ratio;
    const int side = static_cast<int>(std::lround(width * ratio));
    // Adding 0.5 before floor rounds the left edge, column - side / 2, to the nearest pixel. At
    // column 10.7 a side of 1 starts at 10; a side of 2 starts at 10 as well, but at column 10.2
    // it starts at 9.
    const int left = static_cast<int>(std::floor(column + 0.5 - side / 2.0));
    const int top = static_cast<int>(std::floor(row + 0.5 - side / 2.0));
    return {left, top, side, side};
}

int lineColumnOf(const rt::Form& form, float x) {
    // The row passed does not affect the left edge, so any would do.
    return dotAt(form, x, 0.0f, 1).left();
}

int lineRowOf(const rt::Form& form, float y) {
    return dotAt(form, 0.0f, y, 1).top();
}

int lineWidth(const rt::Form& form) {
    return dotAt(form, 0.0f, 0.0f, 1).width();
}

Pixels pixelsIn(const QImage& image, rt::Color color) {
    Pixels found;
    const QRgb rgb = rgbOf(color);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == rgb)
                found.insert({x, y});
    return found;
}

testing::AssertionResult axesAt(const rt::Form& form, int column, int row, const std::set<rt::Color>& points,
                                int width) {
    const QImage image = form.surfaceImage();
    const QRgb foreground = form.palette().color(QPalette::WindowText).rgb();
    std::set<QRgb> overdrawn;
    for (rt::Color color : points)
        overdrawn.insert(rgbOf(color));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // The two bands run across the whole image, from `column` and `row` towards the right
            // and the bottom.
            const bool onAxis = (x >= column && x < column + width) || (y >= row && y < row + width);
            // The colours of `points` are excused only here. Off the axes they are not checked at
            // all; only the foreground is forbidden there.
            if (onAxis && pixel != foreground && !overdrawn.contains(pixel))
                return testing::AssertionFailure() << "axis missing at (" << x << ", " << y << ")";
            if (!onAxis && pixel == foreground)
                return testing::AssertionFailure() << "foreground off the axes at (" << x << ", " << y << ")";
        }
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult showsItsDrawing(const rt::Form& form, const QImage& shown) {
    const QImage drawn = form.surfaceImage();
    const qreal ratio = drawn.devicePixelRatio();
    if (shown.size() != drawn.size())
        return testing::AssertionFailure() << "the window is " << shown.width() << " x " << shown.height();
    // One box around all the controls, so gaps between them are left out too. It is scaled to
    // device pixels and widened to whole ones, which covers a control's edge at a fractional
    // ratio.
    const QRect controls =
        QRectF(QPointF(form.childrenRect().topLeft()) * ratio, QSizeF(form.childrenRect().size()) * ratio)
            .toAlignedRect();
    // A grab may have another pixel format; in the drawing's own format the values can be compared
    // directly.
    const QImage pixels = shown.convertToFormat(drawn.format());
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (!controls.contains(x, y) && pixels.pixel(x, y) != drawn.pixel(x, y))
                return testing::AssertionFailure() << "the window differs at (" << x << ", " << y << ")";
    return testing::AssertionSuccess();
}

void switchTo(rt::Form& form) {
    form.activateWindow();
    // Handling one event can post others, so a single round might leave the activation half done.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace probe
