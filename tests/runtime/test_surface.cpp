#include "runtime/scale.h"
#include "runtime/surface.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

const QColor background(0xEF, 0xEF, 0xEF);
constexpr rt::Color red = 0x0000FF;

// The pixels of the image that are not background, as a sorted list.
QList<QPoint> ink(const QImage& image) {
    QList<QPoint> points;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != background)
                points << QPoint(x, y);
    return points;
}

TEST(Scale, FixedUnitsFollowTheClientAndUserUnitsStretchOverIt) {
    const rt::ClientArea client{QSize(960, 480), 96.0, 96.0};
    rt::Scale scale;
    EXPECT_EQ(scale.width(client), 14400.0f);
    scale.setMode(rt::Scale::Centimetres, client);
    EXPECT_FLOAT_EQ(scale.width(client), 25.4f);
    EXPECT_FLOAT_EQ(scale.height(client), 12.7f);
    scale.setWidth(200.0f, client);
    EXPECT_EQ(scale.mode(), rt::Scale::User);
    EXPECT_FLOAT_EQ(scale.height(client), 12.7f);
    scale.setHeight(100.0f, client);
    EXPECT_EQ(scale.toPixels(200.0f, 100.0f, client), QPointF(960, 480));
    EXPECT_EQ(scale.toPixels(50.0f, 25.0f, client), QPointF(240, 120));
    const rt::ClientArea bigger{QSize(1920, 960), 96.0, 96.0};
    EXPECT_EQ(scale.width(bigger), 200.0f);
    EXPECT_EQ(scale.toPixels(50.0f, 25.0f, bigger), QPointF(480, 240));
}

TEST(Scale, SwitchingToUserKeepsTheExtents) {
    const rt::ClientArea client{QSize(1440, 720), 144.0, 144.0};
    rt::Scale scale;
    scale.setMode(rt::Scale::User, client);
    EXPECT_EQ(scale.width(client), 14400.0f);
    EXPECT_EQ(scale.height(client), 7200.0f);
    EXPECT_THROW(scale.setMode(3, client), std::runtime_error);
}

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
        std::sort(expected.begin(), expected.end(),
                  [](QPoint a, QPoint b) { return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x()); });
        EXPECT_EQ(ink(surface.image()), expected);
        for (const QPoint& p : expected)
            EXPECT_EQ(surface.image().pixelColor(p), QColor(255, 0, 0));
    }
}

TEST(Surface, LinesJoinThePixelsHoldingTheirEnds) {
    rt::Surface surface(QSize(10, 8), 1.0, background);
    surface.line({4.7, 0.0}, {4.7, 8.0}, 1, Qt::black);
    surface.line({0.0, 3.2}, {10.0, 3.2}, 1, Qt::black);
    for (const QPoint& p : ink(surface.image()))
        EXPECT_TRUE(p.x() == 4 || p.y() == 3) << p.x() << "," << p.y();
    for (int y = 0; y < 8; ++y)
        EXPECT_EQ(surface.image().pixelColor(4, y), Qt::black) << y;
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(surface.image().pixelColor(x, 3), Qt::black) << x;
}

TEST(Surface, DirtyRegionCoversWhatChangedOnly) {
    rt::Surface surface(QSize(100, 100), 1.0, background);
    EXPECT_FALSE(surface.hasDirty());
    surface.dot({10.5, 10.5}, 1, red);
    surface.dot({20.5, 30.5}, 2, red);
    EXPECT_EQ(surface.takeDirtyRegion().boundingRect(), QRect(QPoint(10, 10), QPoint(21, 31)));
    EXPECT_FALSE(surface.hasDirty());
    surface.clear();
    EXPECT_EQ(surface.takeDirtyRegion().boundingRect(), QRect(0, 0, 100, 100));
}

TEST(Surface, ResizeKeepsTheDrawingAndClearRemovesIt) {
    rt::Surface surface(QSize(10, 10), 1.0, background);
    surface.dot({5.5, 5.5}, 1, red);
    surface.grow(QSize(20, 30));
    EXPECT_EQ(surface.image().size(), QSize(20, 30));
    EXPECT_EQ(ink(surface.image()), QList<QPoint>{QPoint(5, 5)});
    surface.clear();
    EXPECT_TRUE(ink(surface.image()).isEmpty());
}

} // namespace
