#include "runtime/surface.h"

#include "runtime/colors.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

// The first pixel of a run `width` pixels wide centred on a coordinate: the pixels whose centres are nearest.
bool firstPixel(double at, int width, int& first) {
    const double start = std::floor(at + 0.5 - width / 2.0);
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

// The run of `width` pixels centred on a coordinate, as firstPixel finds it, clipped to [0, limit): false
// when none of it lies inside. The bounds are tested on the unrounded start, which needs no floor call.
inline bool span(double at, int width, int limit, int& first, int& end) {
    const double start = at + 0.5 - width / 2.0;
    if (!(start >= std::max(1.0 - width, -1e9) && start < std::min(double(limit), 1e9 + 1)))
        return false;
    int left = static_cast<int>(start);
    if (left > start)
        --left;
    first = std::max(left, 0);
    end = int(std::min<qint64>(qint64(left) + width, limit));
    return true;
}

// The rectangle with the two pixels at opposite corners, both included, in whichever order they come.
QRect spanning(QPoint a, QPoint b) {
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

} // namespace

Surface::Surface(QSize size, QColor background)
    : image_(size, QImage::Format_RGB32), background_(background), size_(image_.size()),
      stride_(image_.bytesPerLine()), dirtyDots_(size_) {
    image_.fill(background_);
}

void Surface::resize(QSize size) {
    if (size == image_.size())
        return;
    QImage grown(size, QImage::Format_RGB32);
    grown.fill(background_);
    QPainter painter(&grown);
    painter.drawImage(0, 0, image_);
    painter.end();
    image_ = std::move(grown);
    size_ = image_.size();
    stride_ = image_.bytesPerLine();
    dirtyRects_ |= dirtyDots_.take();
    dirtyDots_ = DirtyDots(size_);
}

inline void Surface::fill(int left, int top, int right, int bottom, QRgb rgb, uchar* bits) {
    for (int y = top; y < bottom; ++y) {
        auto* row = reinterpret_cast<QRgb*>(bits + y * stride_);
        std::fill(row + left, row + right, rgb);
    }
}

void Surface::dot(QPointF at, int width, Color color) {
    plot(at, width, toRgb(color), image_.bits());
}

void Surface::dots(std::span<const QPointF> at, int width, Color color) {
    const QRgb rgb = toRgb(color);
    uchar* const bits = image_.bits();
    for (const QPointF& point : at)
        plot(point, width, rgb, bits);
}

void Surface::plot(QPointF at, int width, QRgb rgb, uchar* bits) {
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    if (width < 1 || !span(at.x(), width, size_.width(), x0, x1) ||
        !span(at.y(), width, size_.height(), y0, y1))
        return;
    fill(x0, y0, x1, y1, rgb, bits);
    dirtyDots_.mark(x0, y0, x1 - 1, y1 - 1);
}

void Surface::line(QPointF from, QPointF to, int width, QColor color) {
    QPoint a;
    QPoint b;
    if (!pixelOf(from, a) || !pixelOf(to, b))
        return;
    if (!straightLine(a, b, width, color)) {
        QPainter painter(&image_);
        painter.setPen(QPen(color, width, Qt::SolidLine, Qt::SquareCap));
        painter.drawLine(a, b);
    }
    const int margin = width / 2 + 1;
    markDirty(spanning(a, b).adjusted(-margin, -margin, margin, margin).intersected(image_.rect()));
}

// A one-pixel line along a row or a column covers the pixels from end to end, both included, as the painter
// draws it; written straight into the scanlines, it costs far less than setting up a painter.
bool Surface::straightLine(QPoint a, QPoint b, int width, QColor color) {
    if (width != 1 || color.alpha() != 255 || (a.x() != b.x() && a.y() != b.y()))
        return false;
    const QRect rect = spanning(a, b).intersected(QRect(QPoint(0, 0), size_));
    if (rect.isEmpty())
        return true;
    fill(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1, color.rgb(), image_.bits());
    return true;
}

void Surface::clear() {
    image_.fill(background_);
    markDirty(image_.rect());
}

QRegion Surface::takeDirtyRegion() {
    QRegion region = std::exchange(dirtyRects_, QRegion());
    if (!dirtyDots_.empty())
        region |= dirtyDots_.take();
    return region;
}

void Surface::markDirty(const QRect& rect) {
    dirtyRects_ |= rect;
}

Surface::DirtyDots::DirtyDots(QSize size)
    : DirtyDots((size.width() >> squareShift) + 1,
                std::vector<std::uint8_t>(std::size_t((size.width() >> squareShift) + 1) *
                                          std::size_t((size.height() >> squareShift) + 1))) {}

Surface::DirtyDots::DirtyDots(int columns, std::vector<std::uint8_t> marked)
    : columns_(columns), marked_(std::move(marked)) {}

void Surface::DirtyDots::mark(int left, int top, int right, int bottom) {
    for (int row = top >> squareShift; row <= bottom >> squareShift; ++row)
        for (int column = left >> squareShift; column <= right >> squareShift; ++column)
            marked_[std::size_t(row) * columns_ + column] = 1;
    left_ = std::min(left_, left);
    top_ = std::min(top_, top);
    right_ = std::max(right_, right);
    bottom_ = std::max(bottom_, bottom);
}

// Each grid row gives one rectangle per run of marked squares, all clipped to the same box: rows of equal
// height, sorted and apart, as a region's rectangles have to be.
QRegion Surface::DirtyDots::take() {
    const QRect box(QPoint(left_, top_), QPoint(right_, bottom_));
    const int side = 1 << squareShift;
    std::vector<QRect> rects;
    for (int row = top_ >> squareShift; row <= bottom_ >> squareShift; ++row) {
        std::uint8_t* line = marked_.data() + std::size_t(row) * columns_;
        for (int column = left_ >> squareShift; column <= right_ >> squareShift; ++column) {
            if (!line[column])
                continue;
            const int first = column;
            while (column <= right_ >> squareShift && line[column])
                line[column++] = 0;
            rects.push_back(QRect(first * side, row * side, (column - first) * side, side).intersected(box));
        }
    }
    *this = DirtyDots(columns_, std::move(marked_));
    QRegion region;
    region.setRects(rects.data(), int(rects.size()));
    return region;
}

} // namespace rt
