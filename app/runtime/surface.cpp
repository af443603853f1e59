/*
 * Draws dots and lines into a backing image and gathers the changes in one bounding rectangle,
 * which takeDirty() hands over and empties. Coordinates become whole pixels through firstPixel();
 * when it refuses one, the drawing call does nothing.
 */
#include "surface.h"

#include <QPainter>

#include <cmath>

namespace rt {
namespace {

// The first pixel of a run `width` pixels wide centred on a coordinate: the pixels whose centres are nearest.
bool firstPixel(double at, int width, int& first) {
    // Pixel n has its centre at n + 0.5. At 10.2, width 3 gives floor(9.2) = 9, so pixels 9 to 11;
    // width 2 gives floor(9.7) = 9, so pixels 9 and 10.
    const double start = std::floor(at + 0.5 - width / 2.0);
    // Converting a NaN, an infinity or a value beyond int's range would be undefined, so these are
    // refused before the cast.
    if (!std::isfinite(start) || std::abs(start) > 1e9)
        return false;
    first = static_cast<int>(start);
    return true;
}

bool pixelOf(QPointF at, QPoint& pixel) {
    int x = 0;
    int y = 0;
    if (!firstPixel(at.x(), 1, x) || !firstPixel(at.y(), 1, y))
        return false;
    pixel = {x, y};
    return true;
}

} // namespace

QColor toQColor(Color color) {
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

Surface::Surface(QSize size, QColor background)
    : image_(size, QImage::Format_RGB32), background_(background) {
    image_.fill(background_);
}

void Surface::resize(QSize size) {
    if (size == image_.size())
        return;
    QImage grown(size, QImage::Format_RGB32);
    grown.fill(background_);
    QPainter painter(&grown);
    painter.drawImage(0, 0, image_);
    // The painter must finish with the image before it is moved away.
    painter.end();
    image_ = std::move(grown);
}

void Surface::dot(QPointF at, int width, Color color) {
    int left = 0;
    int top = 0;
    if (width < 1 || !firstPixel(at.x(), width, left) || !firstPixel(at.y(), width, top))
        return;
    // Clipping to the image keeps the direct writes below within its rows.
    const QRect rect = QRect(left, top, width, width).intersected(image_.rect());
    if (rect.isEmpty())
        return;
    const QRgb rgb = toQColor(color).rgb();
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
        // QRect's right() is the last column inside, so one is added for the exclusive end that
        // std::fill expects.
        std::fill(row + rect.left(), row + rect.right() + 1, rgb);
    }
    markDirty(rect);
}

void Surface::line(QPointF from, QPointF to, int width, QColor color) {
    QPoint a;
    QPoint b;
    if (!pixelOf(from, a) || !pixelOf(to, b))
        return;
    QPainter painter(&image_);
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(a, b);
    // The pen also colours pixels beside the two points, so the rectangle grows by more than half
    // the width: width 3 gives 3 / 2 + 1 = 2 on each side.
    const int margin = width / 2 + 1;
    markDirty(QRect(a, b).normalized().adjusted(-margin, -margin, margin, margin).intersected(image_.rect()));
}

void Surface::clear() {
    image_.fill(background_);
    markDirty(image_.rect());
}

QRect Surface::takeDirty() {
    return std::exchange(dirty_, QRect());
}

void Surface::markDirty(const QRect& rect) {
    dirty_ |= rect;
}

} // namespace rt
