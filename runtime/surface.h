#pragma once

#include "base/qbcolor.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRegion>

#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

class QPainter;

namespace rt {

/// The device pixels that cover a logical size at a device pixel ratio, the last part-covered row and column
/// included.
QSize deviceSize(QSize logical, qreal ratio);

/// The pixels a form draws on, kept so that a covered window shows its drawing again. Points and lines arrive
/// in logical pixel coordinates (the form's scale has already mapped them) and land on device pixels, `ratio`
/// of them to a logical pixel: a width of w logical pixels is round(w × ratio) device pixels, centred on the
/// point. At ratio 1 device and logical pixels are the same.
///
/// The pixels are kept in square tiles of a fixed grid, and only the tiles that something was drawn on exist:
/// the rest is background. A drawing of axes and a few curves takes a small part of the memory of a whole
/// image, clearing it frees a few tiles rather than filling every pixel, and only those tiles need
/// repainting.
class Surface {
public:
    /// The side of a tile in device pixels; the repaint works on the same grid.
    static constexpr int tileShift = 4;
    static constexpr int tileSide = 1 << tileShift;
    /// The side of the finer squares in which the changed pixels are noted, for the repaint.
    static constexpr int dirtyShift = 3;

    Surface(QSize client, qreal ratio, QColor background);

    /// The colour of every pixel nothing was drawn on.
    QColor background() const { return QColor(background_); }
    /// The device pixels of a rectangle as an image of its size, background wherever nothing is kept.
    QImage pixels(const QRect& device) const;
    /// Copies the device pixels of a rectangle onto a painter that draws in device pixels, at their place.
    void paint(QPainter& painter, const QRect& device) const;
    qreal ratio() const { return ratio_; }
    /// The client area in logical pixels, to which drawing is clipped.
    QSize client() const { return client_; }
    /// The largest client area so far, in logical pixels.
    QSize extent() const { return extent_; }
    /// The device pixels of the largest client area so far.
    QSize deviceExtent() const { return size_; }
    /// Draws from now on in a client area of this many logical pixels. The drawing only grows: a smaller
    /// client keeps every pixel for when the window grows again, and new area is background.
    void setClient(QSize client);
    /// Lays device pixels over the drawing from its top-left corner, as far as they reach.
    void paste(const QImage& pixels);

    /// A square dot `width` pixels wide over the pixels whose centres lie nearest the point.
    void dot(QPointF at, int width, Color color);
    /// The dots one after another, as that many dot calls would draw them.
    void dots(std::span<const QPointF> at, int width, Color color);
    /// A line along a row or a column, between the pixels that hold the two points, both ends included, and
    /// `width` pixels across as a dot of that width would be, in the colour's red, green and blue (the
    /// surface keeps no translucency). A slanted line draws nothing.
    void line(QPointF from, QPointF to, int width, QColor color);
    /// Everything back to the background colour.
    void clear();

    /// The part changed since the last call, which the window has to repaint, in logical pixels rounded out
    /// to whole device pixels: the changed tiles, merged into a few rectangles per band of tile rows and
    /// clipped to the box around the changed pixels, so that the window repaints neither the whole box around
    /// a curve nor a flood of small rectangles.
    QRegion takeDirtyRegion();
    bool hasDirty() const { return dirtyRight_ >= dirtyLeft_; }

    /// The tiles that hold pixels, and the bytes they take.
    std::size_t tileCount() const;

private:
    using Tile = std::unique_ptr<QRgb[]>;
    static constexpr int tileMask = tileSide - 1;

    /// The tile at a grid position, made of background when it is not there yet.
    QRgb* tileAt(int column, int row) {
        Tile& tile = tiles_[std::size_t(row) * columns_ + column];
        return tile ? tile.get() : newTile(tile);
    }
    QRgb* newTile(Tile& tile);
    const QRgb* tileIfAny(int column, int row) const {
        return tiles_[std::size_t(row) * columns_ + column].get();
    }
    /// One dot; `width` in device pixels.
    void plot(QPointF at, int width, QRgb rgb);
    /// Dots one device pixel wide.
    void pixelDots(std::span<const QPointF> at, QRgb rgb);
    /// Pixels from (left, top) up to but not including (right, bottom), inside the drawing.
    void fill(int left, int top, int right, int bottom, QRgb rgb);
    /// Writes an image's pixels back at `at`, making tiles only where they hold more than background.
    void store(const QImage& pixels, QPoint at);
    /// Notes the device pixels from (left, top) to (right, bottom), inclusive, as changed.
    void markDirty(int left, int top, int right, int bottom);
    /// Lays the tiles out again for a larger drawing, each at its place.
    void regrid(QSize size);
    /// A width in logical pixels as device pixels.
    int deviceWidth(int width) const;
    QRegion toLogical(const QRegion& device) const;

    QRgb background_ = 0;
    qreal ratio_ = 1.0;
    QSize client_;
    QSize extent_;
    // The device pixels of the extent, and of the client area, which clips every stroke.
    QSize size_;
    QSize clip_;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<Tile> tiles_;
    // The squares changed since the last repaint, and the box around the changed pixels.
    int dirtyColumns_ = 0;
    std::vector<std::uint8_t> dirty_;
    int dirtyLeft_ = std::numeric_limits<int>::max(), dirtyTop_ = std::numeric_limits<int>::max();
    int dirtyRight_ = std::numeric_limits<int>::min(), dirtyBottom_ = std::numeric_limits<int>::min();
    // One row of tiles as contiguous pixels, for the repaint.
    mutable std::vector<QRgb> strip_;
};

} // namespace rt
