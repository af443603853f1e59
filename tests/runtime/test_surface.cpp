/*
 * Checks unit conversion and drawing down to single pixels. The scale tests turn units into pixels
 * for a given client area. The surface tests draw dots and lines, read the drawing back as an
 * image and compare its inked pixels with those expected. Others take the dirty region after
 * drawing and check that it holds what changed; taking it also empties it, so it must be read once
 * per step. Positions are passed in logical pixels, while the images are in device pixels, larger
 * by the surface's ratio.
 */
#include "runtime/scale.h"
#include "runtime/surface.h"

#include <QImage>

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

namespace {

// The whole drawing as one image of device pixels, as large as the largest client area so far.
QImage wholeImage(const rt::Surface& surface) {
    return surface.pixels(QRect(QPoint(0, 0), surface.deviceExtent()));
}

// ink() finds drawing by comparing with this colour, so nothing drawn in the tests may use it.
const QColor background(0xEF, 0xEF, 0xEF);
// rt::Color keeps red in the lowest byte: this value is read back as QColor(255, 0, 0).
constexpr rt::Color red = 0x0000FF;

// The pixels of the image that are not background, as a sorted list.
QList<QPoint> ink(const QImage& image) {
    // Filled row by row from the top, each row from the left. QList compares in order, so expected
    // lists must be in the same order.
    QList<QPoint> points;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != background)
                points << QPoint(x, y);
    return points;
}

// 960 pixels at 96 to the inch are 10 inches: 14400 units in the starting mode, 1440 to the inch,
// and 25.4 centimetres. The 480 pixels of height are 5 inches, or 12.7.
TEST(Scale, FixedUnitsFollowTheClientAndUserUnitsStretchOverIt) {
    const rt::ClientArea client{QSize(960, 480), 96.0, 96.0};
    rt::Scale scale;
    EXPECT_EQ(scale.width(client), 14400.0f);
    scale.setMode(rt::Scale::Centimetres, client);
    EXPECT_FLOAT_EQ(scale.width(client), 25.4f);
    EXPECT_FLOAT_EQ(scale.height(client), 12.7f);
    // Setting one extent switches to user units, while the other keeps the number it had, here
    // 12.7.
    scale.setWidth(200.0f, client);
    EXPECT_EQ(scale.mode(), rt::Scale::User);
    EXPECT_FLOAT_EQ(scale.height(client), 12.7f);
    scale.setHeight(100.0f, client);
    EXPECT_EQ(scale.toPixels(200.0f, 100.0f, client), QPointF(960, 480));
    // 50 of 200 units is a quarter of the width, 240 of 960 pixels; 25 of 100 is a quarter of the
    // height, 120 of 480.
    EXPECT_EQ(scale.toPixels(50.0f, 25.0f, client), QPointF(240, 120));
    const rt::ClientArea bigger{QSize(1920, 960), 96.0, 96.0};
    // User extents stay fixed when the client grows, so the same point moves out to twice the
    // pixels.
    EXPECT_EQ(scale.width(bigger), 200.0f);
    EXPECT_EQ(scale.toPixels(50.0f, 25.0f, bigger), QPointF(480, 240));
}

// 1440 pixels at 144 to the inch are again 10 inches, so the width is 14400 as at 96. The switch
// to user units must carry these numbers over.
TEST(Scale, SwitchingToUserKeepsTheExtents) {
    const rt::ClientArea client{QSize(1440, 720), 144.0, 144.0};
    rt::Scale scale;
    scale.setMode(rt::Scale::User, client);
    EXPECT_EQ(scale.width(client), 14400.0f);
    EXPECT_EQ(scale.height(client), 7200.0f);
    EXPECT_THROW(scale.setMode(3, client), std::runtime_error);
}

// The expected squares start at round(position - width / 2) on each axis. For x 3.9 and width 2
// that is round(2.9) = 3, so columns 3 and 4. At 3.5 the tie in round(2.5) goes up, again to 3.
TEST(Surface, DotsCoverThePixelsNearestTheirCentre) {
    struct Case {
        const char* name;
        QPointF at;
        int width;
        QList<QPoint> pixels;
    };
    const Case cases[] = {
        {"one pixel: the pixel holding the point", {3.9, 2.1}, 1, {{3, 2}}},
        {"two pixels: around the nearest corner", {3.9, 2.1}, 2, {{3, 1}, {4, 1}, {3, 2}, {4, 2}}},
        {"two pixels at a pixel centre", {3.5, 2.5}, 2, {{3, 2}, {4, 2}, {3, 3}, {4, 3}}},
        {"three pixels centred on the pixel",
         {3.5, 2.5},
         3,
         {{2, 1}, {3, 1}, {4, 1}, {2, 2}, {3, 2}, {4, 2}, {2, 3}, {3, 3}, {4, 3}}},
        {"clipped at the edge", {0.2, 0.2}, 2, {{0, 0}}},
        {"wholly outside", {-5.0, 3.0}, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::Surface surface(QSize(8, 6), 1.0, background);
        surface.dot(c.at, c.width, red);
        QList<QPoint> expected = c.pixels;
        // Puts the pixels in ink()'s order, by row and then by column, so that the cases may list
        // them in any order.
        std::sort(expected.begin(), expected.end(),
                  [](QPoint a, QPoint b) { return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x()); });
        EXPECT_EQ(ink(wholeImage(surface)), expected);
        for (const QPoint& p : expected)
            EXPECT_EQ(wholeImage(surface).pixelColor(p), QColor(255, 0, 0));
    }
}

// The ends at 8.0 and 10.0 lie on the far edges, just past the last pixel, and must be clipped.
// The first loop rules out stray ink and the other two rule out gaps.
TEST(Surface, LinesJoinThePixelsHoldingTheirEnds) {
    rt::Surface surface(QSize(10, 8), 1.0, background);
    surface.line({4.7, 0.0}, {4.7, 8.0}, 1, Qt::black);
    surface.line({0.0, 3.2}, {10.0, 3.2}, 1, Qt::black);
    for (const QPoint& p : ink(wholeImage(surface)))
        EXPECT_TRUE(p.x() == 4 || p.y() == 3) << p.x() << "," << p.y();
    for (int y = 0; y < 8; ++y)
        EXPECT_EQ(wholeImage(surface).pixelColor(4, y), Qt::black) << y;
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(wholeImage(surface).pixelColor(x, 3), Qt::black) << x;
}

TEST(Surface, DirtyRegionCoversWhatChangedOnly) {
    rt::Surface surface(QSize(100, 100), 1.0, background);
    EXPECT_FALSE(surface.hasDirty());
    surface.dot({10.5, 10.5}, 1, red);
    surface.dot({20.5, 30.5}, 2, red);
    // The first dot covers pixel 10,10. The second, two wide at 20.5,30.5, covers 20 to 21 and 30
    // to 31. This QRect constructor includes both corners.
    EXPECT_EQ(surface.takeDirtyRegion().boundingRect(), QRect(QPoint(10, 10), QPoint(21, 31)));
    EXPECT_FALSE(surface.hasDirty());
    surface.clear();
    const QRegion cleared = surface.takeDirtyRegion();
    for (const QPoint inked : {QPoint(10, 10), QPoint(20, 30), QPoint(21, 31)})
        EXPECT_TRUE(cleared.contains(inked)) << inked.x() << "," << inked.y();
    // A clear reports whole tiles rather than the inked pixels. Both dots lie below 32 on each
    // axis, so a single tile is reported.
    EXPECT_EQ(cleared.boundingRect(), QRect(0, 0, 32, 32)) << "only the tile that held the dots";
}

// Dots and lines land on the device grid: a width of w logical pixels is round(w × ratio) device pixels,
// centred on the point's device position.
TEST(Surface, DotsAtADeviceRatioCoverTheDevicePixelsNearestTheirCentre) {
    struct Case {
        const char* name;
        qreal ratio;
        QPointF at;
        int width;
        // Left, top, width and height in device pixels. For width 2 at ratio 1.5 the side is 3 and
        // the centre 5.85, 3.15, so the square starts at round(4.35) = 4 and round(1.65) = 2.
        QRect pixels;
    };
    const Case cases[] = {
        {"two pixels at 2: four device pixels", 2.0, {3.9, 2.1}, 2, QRect(6, 2, 4, 4)},
        {"one pixel at 2: two device pixels", 2.0, {3.9, 2.1}, 1, QRect(7, 3, 2, 2)},
        {"two pixels at 1.5: three device pixels", 1.5, {3.9, 2.1}, 2, QRect(4, 2, 3, 3)},
        {"one pixel at 1.5: two device pixels", 1.5, {3.9, 2.1}, 1, QRect(5, 2, 2, 2)},
        {"two pixels at 1.25: three device pixels", 1.25, {3.9, 2.1}, 2, QRect(3, 1, 3, 3)},
        {"one pixel at 1.25: one device pixel", 1.25, {3.9, 2.1}, 1, QRect(4, 2, 1, 1)},
        {"one pixel at 3: three device pixels", 3.0, {3.5, 2.5}, 1, QRect(9, 6, 3, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::Surface surface(QSize(8, 6), c.ratio, background);
        surface.dot(c.at, c.width, red);
        QList<QPoint> expected;
        // right() and bottom() of a QRect are the last pixels inside it, hence <=. Going row by
        // row gives ink()'s order.
        for (int y = c.pixels.top(); y <= c.pixels.bottom(); ++y)
            for (int x = c.pixels.left(); x <= c.pixels.right(); ++x)
                expected << QPoint(x, y);
        EXPECT_EQ(ink(wholeImage(surface)), expected);
    }
}

// Where a dot falls must not change its size: on the logical grid blown up to 1.5, widths would alternate.
TEST(Surface, EveryDotIsTheSameSizeWhereverItFalls) {
    for (qreal ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        for (int width : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", width " << width);
            const int side = int(std::lround(width * ratio));
            // The uneven steps move the dot through many fractions of a pixel. It ends near 12.1,
            // 9.2, well inside the 20 by 20 client, so clipping cannot change its size.
            for (int step = 0; step < 60; ++step) {
                const QPointF at(4.0 + step * 0.137, 5.0 + step * 0.071);
                rt::Surface surface(QSize(20, 20), ratio, background);
                surface.dot(at, width, red);
                const QList<QPoint> pixels = ink(wholeImage(surface));
                // Stops the test on a wrong count, since front() and back() below need a list that
                // is not empty.
                ASSERT_EQ(pixels.size(), side * side) << "at " << at.x() << ", " << at.y();
                // The first inked pixel is the top left and the last the bottom right. The added
                // half moves from pixel numbers to positions: pixels 4 and 5 have their middle at
                // 5.0.
                const QPointF middle = QPointF(pixels.front() + pixels.back()) / 2.0 + QPointF(0.5, 0.5);
                // Rounding the dot to the device grid may move its centre by at most half a device
                // pixel.
                EXPECT_LE(std::abs(middle.x() - at.x() * ratio), 0.5);
                EXPECT_LE(std::abs(middle.y() - at.y() * ratio), 0.5);
            }
        }
    }
}

// At ratio 1.5 the line is round(1.5) = 2 device pixels wide. x 4.7 lies at 7.05, so it starts at
// round(6.05) = 6 and takes columns 6 and 7; y 3.2 lies at 4.8 and gives rows 4 and 5.
TEST(Surface, LinesAtADeviceRatioAreOneLogicalPixelWide) {
    struct Case {
        qreal ratio;
        int columns[2];
        int rows[2];
    };
    // The vertical line at x 4.7 and the horizontal one at y 3.2, as first and last device column or row.
    const Case cases[] = {{2.0, {8, 9}, {5, 6}}, {1.5, {6, 7}, {4, 5}}, {3.0, {13, 15}, {8, 10}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        rt::Surface surface(QSize(10, 8), c.ratio, background);
        surface.line({4.7, 0.0}, {4.7, 8.0}, 1, Qt::black);
        surface.line({0.0, 3.2}, {10.0, 3.2}, 1, Qt::black);
        const QImage& image = wholeImage(surface);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const bool onAxis =
                    (x >= c.columns[0] && x <= c.columns[1]) || (y >= c.rows[0] && y <= c.rows[1]);
                // Compares both ways, so a missing black pixel fails as well as a stray one.
                EXPECT_EQ(image.pixelColor(x, y) == Qt::black, onAxis) << x << "," << y;
            }
    }
}

// The window repaints in logical pixels; rounded out, the region must still hold every changed device pixel.
TEST(Surface, DirtyRegionInLogicalPixelsCoversEveryChangedDevicePixel) {
    for (qreal ratio : {1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        rt::Surface surface(QSize(100, 100), ratio, background);
        // Widths alternate between 1 and 2, and the positions fall at varying fractions, so the
        // rounding of the region is tried in many places.
        for (int i = 0; i < 40; ++i)
            surface.dot({10.3 + i * 2.1, 20.7 + i * 1.3}, 1 + i % 2, red);
        surface.line({33.3, 0.0}, {33.3, 100.0}, 1, Qt::black);
        const QRegion region = surface.takeDirtyRegion();
        QRegion repainted;
        // toRect() rounds to the nearest pixel, while onDevice() further down rounds outward, so
        // the region gets less help from the conversion here.
        for (const QRect& rect : region)
            repainted |= QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio).toRect();
        const QImage& image = wholeImage(surface);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) != background) {
                    ASSERT_TRUE(repainted.contains(QPoint(x, y))) << x << "," << y;
                }
            }
        }
        // Only the width can show this, since the vertical line runs over the full height.
        EXPECT_LT(region.boundingRect().width(), 100) << "only what changed";
    }
}

TEST(Surface, ResizeKeepsTheDrawingAndClearRemovesIt) {
    rt::Surface surface(QSize(10, 10), 1.0, background);
    surface.dot({5.5, 5.5}, 1, red);
    surface.setClient(QSize(20, 30));
    EXPECT_EQ(wholeImage(surface).size(), QSize(20, 30));
    EXPECT_EQ(ink(wholeImage(surface)), QList<QPoint>{QPoint(5, 5)});
    // The client shrinks to 4 by 4, but the image and the dot at 5,5, now outside the client,
    // stay.
    surface.setClient(QSize(4, 4));
    EXPECT_EQ(wholeImage(surface).size(), QSize(20, 30)) << "the image only grows";
    // Lies inside the image but outside the client, so it must leave no ink.
    surface.dot({6.5, 6.5}, 1, red);
    EXPECT_EQ(ink(wholeImage(surface)), QList<QPoint>{QPoint(5, 5)})
        << "drawing is clipped to the client area";
    // Must also remove the dot that lies outside the present client area.
    surface.clear();
    EXPECT_TRUE(ink(wholeImage(surface)).isEmpty());
}

// The device pixels in which two images differ.
QList<QPoint> changedPixels(const QImage& before, const QImage& after) {
    // The bounds come from `after`, so `before` must be at least as large.
    QList<QPoint> changed;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                changed << QPoint(x, y);
    return changed;
}

// A logical region on the device, each rectangle rounded out to whole device pixels as the window paints it.
QRegion onDevice(const QRegion& logical, qreal ratio) {
    QRegion device;
    for (const QRect& rect : logical)
        device |= QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio).toAlignedRect();
    return device;
}

// A calibration refresh in small: the axes and an ellipse of 3600 dots, `height` times as tall as wide.
void drawRefresh(rt::Surface& surface, double height) {
    // The axes cross at the ellipse's centre, 0.64 of the width and half the height. The vertical
    // radius is 0.25 / height of the client's height, so it shrinks as `height` grows: on 500
    // pixels, about 236 at 0.53 and 227 at 0.55. Below 0.5 the ellipse would run past the top and
    // bottom edges.
    const QSize client = surface.client();
    surface.line({0.64 * client.width(), 0.0}, {0.64 * client.width(), double(client.height())}, 1,
                 Qt::black);
    surface.line({0.0, client.height() / 2.0}, {double(client.width()), client.height() / 2.0}, 1, Qt::black);
    std::vector<QPointF> ellipse;
    for (int tenth = 0; tenth < 3600; ++tenth) {
        const double theta = tenth * 0.1 * M_PI / 180.0;
        ellipse.push_back({client.width() * (0.64 + 0.25 * std::cos(theta)),
                           client.height() * (0.5 + 0.25 / height * std::sin(theta))});
    }
    surface.dots(ellipse, 1, red);
}

// Each step repaints a few rectangles that hold every device pixel it changed, far less than the box around
// them: steps up over the old drawing, and a clear.
TEST(Surface, MergedRepaintRegionHoldsEveryChangedDevicePixel) {
    const struct {
        const char* name;
        std::function<void(rt::Surface&)> step;
        // False for the single dot, whose region may fill its own bounding box, so the area check
        // would not hold.
        bool spread; // over a large box that it mostly leaves alone
    } steps[] = {
        {"the first drawing", [](rt::Surface& s) { drawRefresh(s, 0.53); }, true},
        {"a step up", [](rt::Surface& s) { drawRefresh(s, 0.55); }, true},
        {"a dot in a far corner",
         [](rt::Surface& s) {
             s.dot({2.5, 2.5}, 2, 0x00FF00);
         },
         false},
        {"a clear", [](rt::Surface& s) { s.clear(); }, true},
    };
    for (qreal ratio : {1.0, 1.5, 2.0}) {
        // One surface serves all the steps of a ratio: the second draws over the first, and the
        // clear needs something to remove.
        rt::Surface surface(QSize(900, 500), ratio, background);
        for (const auto& step : steps) {
            SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", " << step.name);
            // A deep copy, so the earlier picture stays as it was whatever the step does to the
            // surface.
            const QImage before = wholeImage(surface).copy();
            step.step(surface);
            // Empties the region as well, so each step is judged on its own changes.
            const QRegion logical = surface.takeDirtyRegion();
            const QRegion device = onDevice(logical, ratio);
            const QList<QPoint> changed = changedPixels(before, wholeImage(surface));
            // With nothing changed, the loop below would pass without checking a pixel.
            ASSERT_FALSE(changed.isEmpty());
            for (const QPoint& p : changed)
                ASSERT_TRUE(device.contains(p)) << p.x() << "," << p.y() << " changed but is not repainted";
            EXPECT_LE(logical.rectCount(), 40) << "no flood of small rectangles";
            qint64 area = 0;
            // The rectangles of a QRegion do not overlap, so their areas add up to the area
            // repainted.
            for (const QRect& rect : logical)
                area += qint64(rect.width()) * rect.height();
            const QRect box = logical.boundingRect();
            if (step.spread) {
                EXPECT_LT(area, qint64(box.width()) * box.height() * 3 / 4) << "not the whole box";
            }
        }
    }
}

// Clearing frees every tile and leaves no pixel; drawing afterwards starts from the background.
TEST(Surface, ClearLeavesNoPixelAndKeepsNoTile) {
    for (qreal ratio : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        rt::Surface surface(QSize(900, 600), ratio, background);
        drawRefresh(surface, 0.6);
        // Adds a translucent line near the right edge and a dot in the far corner, so the clear
        // has tiles to free away from the ellipse too.
        surface.line({890.0, 7.0}, {890.0, 590.0}, 2, QColor(0, 0, 255, 128));
        surface.dot({1.5, 1.5}, 2, 0x00FF00);
        const std::size_t used = surface.tileCount();
        EXPECT_GT(used, 0u);
        // The tiles in use, counted in pixels, must come to less than half of the full image.
        EXPECT_LT(used * rt::Surface::tileSide * rt::Surface::tileSide,
                  std::size_t(wholeImage(surface).width()) * wholeImage(surface).height() / 2)
            << "the tiles hold the drawing, not the whole area";
        surface.clear();
        EXPECT_EQ(surface.tileCount(), 0u);
        EXPECT_TRUE(ink(wholeImage(surface)).isEmpty());
        surface.dot({450.5, 300.5}, 1, red);
        // One logical pixel is 1, 2 and 2 device pixels at ratios 1.0, 1.5 and 2.0, so the new dot
        // has 1, 4 and 4 pixels.
        const qsizetype side = std::lround(ratio);
        EXPECT_EQ(ink(wholeImage(surface)).size(), side * side);
    }
}

// A line along a row or a column takes the pixels from end to end and, across them, those a dot as wide
// would take, clipped to the client area and drawn in the colour without its translucency; a slanted line
// takes none.
TEST(Surface, LinesTakeTheirRunAndTheWidthOfADotAcrossIt) {
    // Both end pixels belong to the run: from y 2.0 to 6.5 it takes rows 2 to 6, five in all.
    // Across the run the dot's rule holds: two wide at y 6.5 starts at round(5.5) = 6 and takes
    // rows 6 and 7.
    const struct {
        const char* name;
        QPointF from, to;
        int width;
        QColor colour;
        // A default QRect ends at -1, before its start at 0, so the loops below add nothing and
        // the case expects no ink.
        QRect pixels;
    } lines[] = {
        {"one pixel wide, down a column", {4.7, 2.0}, {4.7, 6.5}, 1, Qt::black, QRect(4, 2, 1, 5)},
        {"ends given the other way round", {8.2, 3.9}, {1.0, 3.9}, 1, Qt::black, QRect(1, 3, 8, 1)},
        {"three wide, centred as a dot", {2.0, 3.5}, {7.0, 3.5}, 3, QColor(0, 128, 0), QRect(2, 2, 6, 3)},
        {"two pixels wide, around the nearest edge", {5.2, 0.0}, {5.2, 2.0}, 2, Qt::red, QRect(4, 0, 2, 3)},
        {"across the client's edges", {-3.0, 6.5}, {20.0, 6.5}, 2, Qt::blue, QRect(0, 6, 10, 2)},
        {"translucent, drawn opaque", {1.5, 1.0}, {1.5, 4.0}, 1, QColor(0, 0, 255, 90), QRect(1, 1, 1, 4)},
        {"wholly outside", {12.0, 1.0}, {12.0, 5.0}, 1, Qt::black, QRect()},
        {"slanted", {1.0, 1.0}, {6.0, 5.0}, 1, Qt::black, QRect()},
    };
    for (const auto& line : lines) {
        SCOPED_TRACE(line.name);
        rt::Surface surface(QSize(10, 8), 1.0, background);
        surface.line(line.from, line.to, line.width, line.colour);
        QList<QPoint> expected;
        for (int y = line.pixels.top(); y <= line.pixels.bottom(); ++y)
            for (int x = line.pixels.left(); x <= line.pixels.right(); ++x)
                expected << QPoint(x, y);
        EXPECT_EQ(ink(wholeImage(surface)), expected);
        // QColor built from an rgb() value ignores the alpha, which gives the opaque colour to
        // expect from a translucent one.
        for (const QPoint& p : expected)
            EXPECT_EQ(wholeImage(surface).pixelColor(p), QColor(line.colour.rgb()));
    }
}

} // namespace
