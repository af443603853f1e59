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

QSize deviceSize(QSize logical, qreal ratio) {
    // A hair below the product, so that a product that should be whole but came out just above it stays
    // whole.
    const auto cover = [ratio](int length) { return static_cast<int>(std::ceil(length * ratio - 1e-6)); };
    return {cover(logical.width()), cover(logical.height())};
}

Surface::Surface(QSize client, qreal ratio, QColor background)
    : image_(deviceSize(client, ratio), QImage::Format_RGB32), background_(background), ratio_(ratio),
      client_(client), extent_(client), clip_(image_.size()), stride_(image_.bytesPerLine()),
      dirtyDots_(image_.size()) {
    image_.fill(background_);
}

void Surface::setClient(QSize client) {
    if (client == client_)
        return;
    client_ = client;
    clip_ = deviceSize(client_, ratio_);
    if (extent_.expandedTo(client) == extent_)
        return;
    extent_ = extent_.expandedTo(client);
    QImage grown(deviceSize(extent_, ratio_), QImage::Format_RGB32);
    grown.fill(background_);
    QPainter painter(&grown);
    painter.drawImage(0, 0, image_);
    painter.end();
    image_ = std::move(grown);
    stride_ = image_.bytesPerLine();
    dirtyRects_ |= dirtyDots_.take();
    dirtyDots_ = DirtyDots(image_.size());
}

void Surface::paste(const QImage& pixels) {
    QPainter painter(&image_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, pixels);
    painter.end();
    markDirty(pixels.rect().intersected(image_.rect()));
}

int Surface::deviceWidth(int width) const {
    return std::max(1, static_cast<int>(std::lround(width * ratio_)));
}

inline void Surface::fill(int left, int top, int right, int bottom, QRgb rgb, uchar* bits) {
    for (int y = top; y < bottom; ++y) {
        auto* row = reinterpret_cast<QRgb*>(bits + y * stride_);
        std::fill(row + left, row + right, rgb);
    }
}

void Surface::dot(QPointF at, int width, Color color) {
    if (width >= 1)
        plot(at, deviceWidth(width), toRgb(color), image_.bits());
}

void Surface::dots(std::span<const QPointF> at, int width, Color color) {
    if (width < 1)
        return;
    const int pen = deviceWidth(width);
    const QRgb rgb = toRgb(color);
    uchar* const bits = image_.bits();
    for (const QPointF& point : at)
        plot(point, pen, rgb, bits);
}

void Surface::plot(QPointF at, int width, QRgb rgb, uchar* bits) {
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    if (!span(at.x() * ratio_, width, clip_.width(), x0, x1) ||
        !span(at.y() * ratio_, width, clip_.height(), y0, y1))
        return;
    fill(x0, y0, x1, y1, rgb, bits);
    dirtyDots_.mark(x0, y0, x1 - 1, y1 - 1);
}

void Surface::line(QPointF from, QPointF to, int width, QColor color) {
    const QPointF start = from * ratio_;
    const QPointF end = to * ratio_;
    QPoint a;
    QPoint b;
    if (!pixelOf(start, a) || !pixelOf(end, b))
        return;
    const int pen = deviceWidth(width);
    if (!straightLine(start, a, b, width, color) && !clip_.isEmpty()) {
        // The painter draws on the client's part of the image alone, as if the image were the client's size:
        // a line clipped by a painter's clip rectangle may take other pixels than one clipped at the edge.
        QImage client(image_.bits(), clip_.width(), clip_.height(), stride_, image_.format());
        QPainter painter(&client);
        painter.setPen(QPen(color, pen, Qt::SolidLine, Qt::SquareCap));
        painter.drawLine(a, b);
    }
    const int margin = pen / 2 + 1;
    markDirty(
        spanning(a, b).adjusted(-margin, -margin, margin, margin).intersected(QRect(QPoint(0, 0), clip_)));
}

// A line one logical pixel wide along a row or a column covers, along it, the device pixels from end to end,
// both included, as the painter draws it, and across it the run of device pixels a dot one pixel wide would
// cover; written straight into the scanlines, it costs far less than setting up a painter.
bool Surface::straightLine(QPointF from, QPoint a, QPoint b, int width, QColor color) {
    if (width != 1 || color.alpha() != 255 || (a.x() != b.x() && a.y() != b.y()))
        return false;
    const int across = deviceWidth(1);
    int left = std::max(std::min(a.x(), b.x()), 0);
    int right = std::min(std::max(a.x(), b.x()) + 1, clip_.width());
    int top = std::max(std::min(a.y(), b.y()), 0);
    int bottom = std::min(std::max(a.y(), b.y()) + 1, clip_.height());
    if (a.x() == b.x() && !span(from.x(), across, clip_.width(), left, right))
        return true;
    if (a.x() != b.x() && !span(from.y(), across, clip_.height(), top, bottom))
        return true;
    if (left < right && top < bottom)
        fill(left, top, right, bottom, color.rgb(), image_.bits());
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
    return ratio_ == 1.0 ? region : toLogical(region);
}

QRegion Surface::toLogical(const QRegion& device) const {
    QRegion logical;
    for (const QRect& rect : device) {
        const QPoint topLeft(int(std::floor(rect.left() / ratio_)), int(std::floor(rect.top() / ratio_)));
        const QPoint end(int(std::ceil((rect.right() + 1) / ratio_)),
                         int(std::ceil((rect.bottom() + 1) / ratio_)));
        logical |= QRect(topLeft, end - QPoint(1, 1));
    }
    return logical;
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
