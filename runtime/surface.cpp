#include "runtime/surface.h"

#include "runtime/colors.h"

#include <QPainter>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <iterator>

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

// The pixel a dot one pixel wide covers, as span finds it, inside [0, limit); `limit` is span's bound
// already taken. The start it tests is never negative, so truncating it floors it.
inline bool onePixel(double at, double limit, int& pixel) {
    const double start = at + 0.5 - 0.5;
    if (!(start >= 0.0 && start < limit))
        return false;
    pixel = static_cast<int>(start);
    return true;
}

} // namespace

QSize deviceSize(QSize logical, qreal ratio) {
    // A hair below the product, so that a product that should be whole but came out just above it stays
    // whole.
    const auto cover = [ratio](int length) { return static_cast<int>(std::ceil(length * ratio - 1e-6)); };
    return {cover(logical.width()), cover(logical.height())};
}

Surface::Surface(QSize client, qreal ratio, QColor background)
    : background_(background.rgb()), ratio_(ratio), client_(client), extent_(client),
      clip_(deviceSize(client, ratio)) {
    regrid(clip_);
}

void Surface::regrid(QSize size) {
    const auto cells = [](int length, int shift) { return (length + (1 << shift) - 1) >> shift; };
    const int columns = cells(size.width(), tileShift);
    std::vector<Tile> tiles(std::size_t(columns) * std::size_t(cells(size.height(), tileShift)));
    for (int row = 0; row < rows_; ++row)
        for (int column = 0; column < columns_; ++column)
            tiles[std::size_t(row) * columns + column] =
                std::move(tiles_[std::size_t(row) * columns_ + column]);
    const int dirtyColumns = cells(size.width(), dirtyShift);
    std::vector<std::uint8_t> dirty(std::size_t(dirtyColumns) *
                                    std::size_t(cells(size.height(), dirtyShift)));
    for (int row = 0; row < cells(size_.height(), dirtyShift); ++row)
        std::copy_n(dirty_.begin() + std::ptrdiff_t(row) * dirtyColumns_, dirtyColumns_,
                    dirty.begin() + std::ptrdiff_t(row) * dirtyColumns);
    size_ = size;
    columns_ = columns;
    rows_ = cells(size.height(), tileShift);
    tiles_ = std::move(tiles);
    dirtyColumns_ = dirtyColumns;
    dirty_ = std::move(dirty);
}

void Surface::setClient(QSize client) {
    if (client == client_)
        return;
    client_ = client;
    clip_ = deviceSize(client_, ratio_);
    if (extent_.expandedTo(client) == extent_)
        return;
    extent_ = extent_.expandedTo(client);
    regrid(deviceSize(extent_, ratio_));
}

QRgb* Surface::newTile(Tile& tile) {
    tile = std::make_unique_for_overwrite<QRgb[]>(tileSide * tileSide);
    std::fill(tile.get(), tile.get() + tileSide * tileSide, background_);
    return tile.get();
}

std::size_t Surface::tileCount() const {
    return std::size_t(
        std::count_if(tiles_.begin(), tiles_.end(), [](const Tile& tile) { return bool(tile); }));
}

QImage Surface::pixels(const QRect& device) const {
    QImage out(device.size(), QImage::Format_RGB32);
    out.fill(background_);
    const QRect inside = device.intersected(QRect(QPoint(0, 0), size_));
    if (inside.isEmpty())
        return out;
    for (int row = inside.top() >> tileShift; row <= inside.bottom() >> tileShift; ++row)
        for (int column = inside.left() >> tileShift; column <= inside.right() >> tileShift; ++column) {
            const QRgb* tile = tileIfAny(column, row);
            if (!tile)
                continue;
            const QRect part =
                inside.intersected(QRect(column << tileShift, row << tileShift, tileSide, tileSide));
            for (int y = part.top(); y <= part.bottom(); ++y)
                std::memcpy(reinterpret_cast<QRgb*>(out.scanLine(y - device.top())) + part.left() -
                                device.left(),
                            tile + ((y & tileMask) << tileShift) + (part.left() & tileMask),
                            std::size_t(part.width()) * sizeof(QRgb));
        }
    return out;
}

// Along each row of tiles, a run without tiles is one fill of the background and a run of tiles one copy,
// gathered into a strip of contiguous pixels first.
void Surface::paint(QPainter& painter, const QRect& device) const {
    const QRect inside = device.intersected(QRect(QPoint(0, 0), size_));
    if (inside.isEmpty())
        return;
    strip_.resize(std::size_t(inside.width()) * tileSide);
    for (int row = inside.top() >> tileShift; row <= inside.bottom() >> tileShift; ++row) {
        const int top = std::max(inside.top(), row << tileShift);
        const int bottom = std::min(inside.bottom(), (row << tileShift) + tileMask);
        int column = inside.left() >> tileShift;
        while (column <= inside.right() >> tileShift) {
            const bool kept = tileIfAny(column, row) != nullptr;
            const int first = column;
            while (column <= inside.right() >> tileShift && (tileIfAny(column, row) != nullptr) == kept)
                ++column;
            const int left = std::max(inside.left(), first << tileShift);
            const int right = std::min(inside.right(), (column << tileShift) - 1);
            const QRect run(QPoint(left, top), QPoint(right, bottom));
            if (!kept) {
                painter.fillRect(run, QColor(background_));
                continue;
            }
            for (int c = first; c < column; ++c) {
                const QRgb* tile = tileIfAny(c, row);
                const int from = std::max(left, c << tileShift);
                const int to = std::min(right, (c << tileShift) + tileMask);
                for (int y = top; y <= bottom; ++y)
                    std::memcpy(strip_.data() + std::size_t(y - top) * run.width() + (from - left),
                                tile + ((y & tileMask) << tileShift) + (from & tileMask),
                                std::size_t(to - from + 1) * sizeof(QRgb));
            }
            const QImage pixels(reinterpret_cast<const uchar*>(strip_.data()), run.width(), run.height(),
                                qsizetype(run.width()) * qsizetype(sizeof(QRgb)), QImage::Format_RGB32);
            painter.drawImage(run.topLeft(), pixels);
        }
    }
}

void Surface::paste(const QImage& pixels) {
    const QRect rect = pixels.rect().intersected(QRect(QPoint(0, 0), size_));
    if (rect.isEmpty())
        return;
    store(pixels.copy(rect).convertToFormat(QImage::Format_RGB32), QPoint(0, 0));
    markDirty(0, 0, rect.right(), rect.bottom());
}

int Surface::deviceWidth(int width) const {
    return std::max(1, static_cast<int>(std::lround(width * ratio_)));
}

void Surface::fill(int left, int top, int right, int bottom, QRgb rgb) {
    for (int row = top >> tileShift; row <= (bottom - 1) >> tileShift; ++row) {
        const int y0 = std::max(top, row << tileShift) & tileMask;
        const int y1 = ((std::min(bottom, (row + 1) << tileShift) - 1) & tileMask) + 1;
        for (int column = left >> tileShift; column <= (right - 1) >> tileShift; ++column) {
            const int x0 = std::max(left, column << tileShift) & tileMask;
            const int x1 = ((std::min(right, (column + 1) << tileShift) - 1) & tileMask) + 1;
            QRgb* tile = tileAt(column, row);
            for (int y = y0; y < y1; ++y)
                std::fill(tile + (y << tileShift) + x0, tile + (y << tileShift) + x1, rgb);
        }
    }
    markDirty(left, top, right - 1, bottom - 1);
}

void Surface::dot(QPointF at, int width, Color color) {
    if (width < 1)
        return;
    plot(at, deviceWidth(width), toRgb(color));
}

void Surface::dots(std::span<const QPointF> at, int width, Color color) {
    if (width < 1)
        return;
    const int pen = deviceWidth(width);
    const QRgb rgb = toRgb(color);
    if (pen == 1) {
        pixelDots(at, rgb);
        return;
    }
    for (const QPointF& point : at)
        plot(point, pen, rgb);
}

// A dot one device pixel wide is one pixel in one tile and one changed square: written and noted directly,
// with the box around them grown once for the lot. The members the loop reads are taken into locals first:
// the pixel and mark stores could alias them, which would have the compiler load them again for every dot.
void Surface::pixelDots(std::span<const QPointF> at, QRgb rgb) {
    const double ratio = ratio_;
    const double width = std::min(double(clip_.width()), 1e9 + 1),
                 height = std::min(double(clip_.height()), 1e9 + 1);
    Tile* const tiles = tiles_.data();
    const std::size_t columns = std::size_t(columns_);
    std::uint8_t* const marks = dirty_.data();
    const std::size_t markColumns = std::size_t(dirtyColumns_);
    int left = std::numeric_limits<int>::max(), top = left;
    int right = std::numeric_limits<int>::min(), bottom = right;
    for (const QPointF& point : at) {
        int x = 0, y = 0;
        if (!onePixel(point.x() * ratio, width, x) || !onePixel(point.y() * ratio, height, y))
            continue;
        Tile& tile = tiles[std::size_t(y >> tileShift) * columns + std::size_t(x >> tileShift)];
        QRgb* const pixels = tile ? tile.get() : newTile(tile);
        pixels[((y & tileMask) << tileShift) + (x & tileMask)] = rgb;
        marks[std::size_t(y >> dirtyShift) * markColumns + std::size_t(x >> dirtyShift)] = 1;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    if (right < left)
        return;
    dirtyLeft_ = std::min(dirtyLeft_, left);
    dirtyTop_ = std::min(dirtyTop_, top);
    dirtyRight_ = std::max(dirtyRight_, right);
    dirtyBottom_ = std::max(dirtyBottom_, bottom);
}

void Surface::plot(QPointF at, int width, QRgb rgb) {
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    if (!span(at.x() * ratio_, width, clip_.width(), x0, x1) ||
        !span(at.y() * ratio_, width, clip_.height(), y0, y1))
        return;
    const int column = x0 >> tileShift;
    const int row = y0 >> tileShift;
    if (column != (x1 - 1) >> tileShift || row != (y1 - 1) >> tileShift) {
        fill(x0, y0, x1, y1, rgb);
        return;
    }
    // Nearly every dot lies within one tile.
    QRgb* tile = tileAt(column, row);
    for (int y = y0; y < y1; ++y) {
        QRgb* pixel = tile + ((y & tileMask) << tileShift) + (x0 & tileMask);
        for (int x = x0; x < x1; ++x)
            *pixel++ = rgb;
    }
    markDirty(x0, y0, x1 - 1, y1 - 1);
}

// Along the line it covers the device pixels from end to end, both included, and across it the run of device
// pixels a dot as wide would cover, written straight into the pixels. The program's lines are its axes; a
// slanted line would need a rasteriser that nothing here calls for.
void Surface::line(QPointF from, QPointF to, int width, QColor color) {
    const QPointF start = from * ratio_;
    QPoint a;
    QPoint b;
    if (!pixelOf(start, a) || !pixelOf(to * ratio_, b) || (a.x() != b.x() && a.y() != b.y()))
        return;
    const int across = deviceWidth(width);
    int left = std::max(std::min(a.x(), b.x()), 0);
    int right = std::min(std::max(a.x(), b.x()) + 1, clip_.width());
    int top = std::max(std::min(a.y(), b.y()), 0);
    int bottom = std::min(std::max(a.y(), b.y()) + 1, clip_.height());
    if (a.x() == b.x() && !span(start.x(), across, clip_.width(), left, right))
        return;
    if (a.x() != b.x() && !span(start.y(), across, clip_.height(), top, bottom))
        return;
    if (left < right && top < bottom)
        fill(left, top, right, bottom, color.rgb());
}

void Surface::store(const QImage& pixels, QPoint at) {
    const QRect box(at, pixels.size());
    for (int row = box.top() >> tileShift; row <= box.bottom() >> tileShift; ++row)
        for (int column = box.left() >> tileShift; column <= box.right() >> tileShift; ++column) {
            const QRect part =
                box.intersected(QRect(column << tileShift, row << tileShift, tileSide, tileSide));
            const auto source = [&](int y) {
                return reinterpret_cast<const QRgb*>(pixels.constScanLine(y - at.y())) + part.left() - at.x();
            };
            if (!tileIfAny(column, row)) {
                bool plain = true;
                for (int y = part.top(); y <= part.bottom() && plain; ++y)
                    plain = std::all_of(source(y), source(y) + part.width(),
                                        [this](QRgb rgb) { return rgb == background_; });
                if (plain)
                    continue;
            }
            QRgb* tile = tileAt(column, row);
            for (int y = part.top(); y <= part.bottom(); ++y)
                std::memcpy(tile + ((y & tileMask) << tileShift) + (part.left() & tileMask), source(y),
                            std::size_t(part.width()) * sizeof(QRgb));
        }
}

// The tiles go, and what they held is to be repainted.
void Surface::clear() {
    for (int row = 0; row < rows_; ++row)
        for (int column = 0; column < columns_; ++column) {
            Tile& tile = tiles_[std::size_t(row) * columns_ + column];
            if (!tile)
                continue;
            tile.reset();
            markDirty(column << tileShift, row << tileShift,
                      std::min((column << tileShift) + tileMask, size_.width() - 1),
                      std::min((row << tileShift) + tileMask, size_.height() - 1));
        }
}

void Surface::markDirty(int left, int top, int right, int bottom) {
    for (int row = top >> dirtyShift; row <= bottom >> dirtyShift; ++row)
        std::fill_n(dirty_.begin() + std::ptrdiff_t(row) * dirtyColumns_ + (left >> dirtyShift),
                    (right >> dirtyShift) - (left >> dirtyShift) + 1, std::uint8_t{1});
    dirtyLeft_ = std::min(dirtyLeft_, left);
    dirtyTop_ = std::min(dirtyTop_, top);
    dirtyRight_ = std::max(dirtyRight_, right);
    dirtyBottom_ = std::max(dirtyBottom_, bottom);
}

namespace {

// What a rectangle costs the window beyond its pixels (a transfer of its own to the window system), in
// squares of the changed grid: bands of rows of squares are joined, and runs of changed squares within a
// band, wherever the pixels they repaint in addition cost less than the rectangles they save. Measured side
// by side on Xvfb, a calibration step repainted as Qt's region of the changed squares alone (a few hundred
// rectangles) reached the screen 0.8 ms later at 1920 × 1080 and 6.6 ms later at 7680 × 4320.
constexpr int rectangleCost = 24;

using Runs = std::vector<std::pair<int, int>>;

// The first column from `from` on whose mark is `marked`, or the row's end. Marks are 0 or 1, and most of a
// row around a curve is gap: they are looked at eight at a time.
int nextColumn(const std::uint8_t* marks, int columns, int from, bool marked) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t ones = 0x0101010101010101;
        for (; from + 8 <= columns; from += 8) {
            std::uint64_t eight = 0;
            std::memcpy(&eight, marks + from, sizeof eight);
            if (!marked)
                eight ^= ones;
            if (eight != 0)
                return from + (std::countr_zero(eight) >> 3);
        }
    }
    while (from < columns && (marks[from] != 0) != marked)
        ++from;
    return from;
}

// The runs of marked columns of a row, first and last column of each, and the marks cleared.
void takeMarkedRuns(std::uint8_t* marks, int columns, Runs& runs) {
    runs.clear();
    for (int first = nextColumn(marks, columns, 0, true); first < columns;) {
        const int end = nextColumn(marks, columns, first, false);
        std::fill(marks + first, marks + end, std::uint8_t{0});
        runs.emplace_back(first, end - 1);
        first = nextColumn(marks, columns, end, true);
    }
}

// The columns of either list of runs, as runs in order; runs that touch may stay apart.
void unite(const Runs& a, const Runs& b, Runs& both) {
    both.clear();
    std::merge(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(both));
    std::size_t kept = 0;
    for (std::size_t i = 1; i < both.size(); ++i) {
        if (both[i].first <= both[kept].second + 1)
            both[kept].second = std::max(both[kept].second, both[i].second);
        else
            both[++kept] = both[i];
    }
    if (!both.empty())
        both.resize(kept + 1);
}

// The runs joined across gaps too short to pay for a rectangle of their own over `rows` rows of squares.
void joinGaps(const Runs& runs, int rows, Runs& joined) {
    joined.clear();
    for (const auto& run : runs) {
        if (!joined.empty() && (run.first - joined.back().second - 1) * rows <= rectangleCost)
            joined.back().second = run.second;
        else
            joined.push_back(run);
    }
}

long costOf(const Runs& runs, int rows) {
    long cost = 0;
    for (const auto& [first, last] : runs)
        cost += rectangleCost + long(last - first + 1) * rows;
    return cost;
}

} // namespace

// Row by row of squares, a row joins the band above when repainting them together costs less than apart. Each
// band gives one rectangle per run, all clipped to the same box: bands sorted and apart, rectangles in a band
// of equal height, as a region's have to be. A band keeps the runs of its rows' marks together, so that a row
// costs what its runs do rather than the box's width.
QRegion Surface::takeDirtyRegion() {
    if (!hasDirty())
        return {};
    const QRect box(QPoint(dirtyLeft_, dirtyTop_), QPoint(dirtyRight_, dirtyBottom_));
    const int firstColumn = box.left() >> dirtyShift, lastColumn = box.right() >> dirtyShift;
    const int width = lastColumn - firstColumn + 1;
    std::vector<QRect> rects;
    int bandTop = 0, bandRows = 0;
    Runs bandMarks, bandRuns, rowMarks, rowRuns, unitedMarks, unitedRuns;
    const auto closeBand = [&] {
        for (const auto& [first, last] : bandRuns) {
            const QRect rect = QRect(QPoint((first + firstColumn) << dirtyShift, bandTop << dirtyShift),
                                     QPoint(((last + firstColumn + 1) << dirtyShift) - 1,
                                            ((bandTop + bandRows) << dirtyShift) - 1))
                                   .intersected(box);
            if (!rect.isEmpty())
                rects.push_back(rect);
        }
        bandRows = 0;
        bandRuns.clear();
    };
    for (int y = box.top() >> dirtyShift; y <= box.bottom() >> dirtyShift; ++y) {
        takeMarkedRuns(dirty_.data() + std::size_t(y) * dirtyColumns_ + firstColumn, width, rowMarks);
        if (rowMarks.empty()) {
            closeBand();
            continue;
        }
        joinGaps(rowMarks, 1, rowRuns);
        if (bandRows > 0) {
            unite(bandMarks, rowMarks, unitedMarks);
            joinGaps(unitedMarks, bandRows + 1, unitedRuns);
            if (costOf(unitedRuns, bandRows + 1) <= costOf(bandRuns, bandRows) + costOf(rowRuns, 1)) {
                bandMarks.swap(unitedMarks);
                bandRuns.swap(unitedRuns);
                ++bandRows;
                continue;
            }
            closeBand();
        }
        bandMarks.swap(rowMarks);
        bandRuns.swap(rowRuns);
        bandTop = y;
        bandRows = 1;
    }
    closeBand();
    dirtyLeft_ = dirtyTop_ = std::numeric_limits<int>::max();
    dirtyRight_ = dirtyBottom_ = std::numeric_limits<int>::min();
    QRegion region;
    region.setRects(rects.data(), int(rects.size()));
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

} // namespace rt
