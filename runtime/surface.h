#pragma once

#include "base/qbcolor.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRegion>

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace rt {

/// The device pixels that cover a logical size at a device pixel ratio, the last part-covered row and column
/// included.
QSize deviceSize(QSize logical, qreal ratio);

/// The pixels a form draws on, kept in a backing image so that a covered window shows its drawing again.
/// Points and lines arrive in logical pixel coordinates (the form's scale has already mapped them) and land
/// on the image's device pixels, `ratio` of them to a logical pixel: a width of w logical pixels is round(w ×
/// ratio) device pixels, centred on the point. At ratio 1 device and logical pixels are the same.
class Surface {
public:
    Surface(QSize client, qreal ratio, QColor background);

    /// The drawing in device pixels, as large as the largest client area so far.
    const QImage& image() const { return image_; }
    qreal ratio() const { return ratio_; }
    /// The client area in logical pixels, to which drawing is clipped.
    QSize client() const { return client_; }
    /// The largest client area so far, in logical pixels.
    QSize extent() const { return extent_; }
    /// Draws from now on in a client area of this many logical pixels. The image only grows: a smaller client
    /// keeps every pixel for when the window grows again, and new area is background.
    void setClient(QSize client);
    /// Lays device pixels over the image from its top-left corner, as far as they reach.
    void paste(const QImage& pixels);

    /// A square dot `width` pixels wide over the pixels whose centres lie nearest the point.
    void dot(QPointF at, int width, Color color);
    /// The dots one after another, as that many dot calls would draw them.
    void dots(std::span<const QPointF> at, int width, Color color);
    /// A line `width` pixels wide between the pixels that hold the two points, both ends included.
    void line(QPointF from, QPointF to, int width, QColor color);
    /// Everything back to the background colour.
    void clear();

    /// The part changed since the last call, which the window has to repaint, in logical pixels rounded out
    /// to whole device pixels: the lines' rectangles and, for the dots, the squares of a coarse grid that
    /// hold changed pixels, so that a curve does not make the window repaint the whole box around it.
    QRegion takeDirtyRegion();
    bool hasDirty() const { return !dirtyRects_.isEmpty() || !dirtyDots_.empty(); }

private:
    /// The grid squares that dots have changed, and the box around the changed pixels.
    class DirtyDots {
    public:
        explicit DirtyDots(QSize size);
        /// The pixels from (left, top) to (right, bottom), inclusive and inside the image.
        void mark(int left, int top, int right, int bottom);
        bool empty() const { return right_ < left_; }
        /// The squares marked since the last call, clipped to the box around the changed pixels.
        QRegion take();

    private:
        DirtyDots(int columns, std::vector<std::uint8_t> marked);

        static constexpr int squareShift = 5;
        int columns_ = 0;
        std::vector<std::uint8_t> marked_;
        int left_ = std::numeric_limits<int>::max(), top_ = std::numeric_limits<int>::max();
        int right_ = std::numeric_limits<int>::min(), bottom_ = std::numeric_limits<int>::min();
    };

    /// One dot into the image's pixels, which the caller has detached for writing; `width` in device pixels.
    void plot(QPointF at, int width, QRgb rgb, uchar* bits);
    /// Pixels from (left, top) up to but not including (right, bottom), inside the image.
    void fill(int left, int top, int right, int bottom, QRgb rgb, uchar* bits);
    /// `from` in device pixels, `a` and `b` the device pixels holding the ends.
    bool straightLine(QPointF from, QPoint a, QPoint b, int width, QColor color);
    void markDirty(const QRect& rect);
    /// A width in logical pixels as device pixels.
    int deviceWidth(int width) const;
    QRegion toLogical(const QRegion& device) const;

    QImage image_;
    QColor background_;
    qreal ratio_ = 1.0;
    QSize client_;
    QSize extent_;
    // The client area in device pixels, which clips every stroke, asked for once rather than for every dot.
    QSize clip_;
    qsizetype stride_ = 0;
    QRegion dirtyRects_;
    DirtyDots dirtyDots_;
};

} // namespace rt
