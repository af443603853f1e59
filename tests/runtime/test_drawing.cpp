#include "runtime/drawing.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <vector>

namespace {

// The whole drawing as one image of device pixels, as large as the largest client area so far.
QImage wholeImage(const rt::Surface& surface) {
    return surface.pixels(QRect(QPoint(0, 0), surface.deviceExtent()));
}

const QColor background(0xEF, 0xEF, 0xEF);

// Strokes that overlap, in two widths and three colours, a translucent line among them, with the client area
// growing and shrinking between them: what a form's handlers may draw.
void drawStrokes(const std::function<void(QSize)>& client,
                 const std::function<void(std::vector<QPointF>, int, rt::Color)>& dots,
                 const std::function<void(QPointF, QPointF, int, QColor)>& line) {
    client(QSize(30, 20));
    line({12.3, 0.0}, {12.3, 20.0}, 1, Qt::black);
    line({0.0, 9.6}, {30.0, 9.6}, 1, Qt::black);
    std::vector<QPointF> circle;
    for (int i = 0; i < 50; ++i)
        circle.push_back({12.3 + 8.0 * std::cos(i * 0.1257), 9.6 + 6.0 * std::sin(i * 0.1257)});
    dots(circle, 1, 0x000080);
    dots({{35.2, 5.1}, {12.1, 9.4}}, 2, 0x008000);
    client(QSize(45, 30));
    line({22.0, 2.0}, {22.0, 27.0}, 2, QColor(0, 0, 255, 128));
    dots({{35.2, 5.1}, {28.7, 22.2}, {44.9, 29.9}}, 2, 0x0000FF);
    client(QSize(20, 15));
    dots({{35.2, 5.1}, {19.9, 14.9}, {3.3, 4.4}}, 2, 0x008000);
    line({0.0, 14.5}, {45.0, 14.5}, 1, Qt::black);
    client(QSize(45, 30));
}

// The same strokes drawn straight onto a surface of the ratio, with nothing kept.
QImage drawnAt(qreal ratio) {
    rt::Surface surface(QSize(1, 1), ratio, background);
    drawStrokes([&](QSize size) { surface.setClient(size); },
                [&](std::vector<QPointF> at, int width, rt::Color color) { surface.dots(at, width, color); },
                [&](QPointF a, QPointF b, int width, QColor color) { surface.line(a, b, width, color); });
    return wholeImage(surface);
}

void drawStrokesOn(rt::Drawing& drawing) {
    drawStrokes([&](QSize size) { drawing.setClient(size); },
                [&](std::vector<QPointF> at, int width, rt::Color color) {
                    drawing.dots(std::move(at), width, color);
                },
                [&](QPointF a, QPointF b, int width, QColor color) { drawing.line(a, b, width, color); });
}

std::set<QRgb> coloursIn(const QImage& image) {
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

TEST(Drawing, DrawnAgainAtAnotherRatioAsIfDrawnThereFromTheStart) {
    rt::Drawing drawing(QSize(1, 1), 1.0, background);
    drawStrokesOn(drawing);
    ASSERT_EQ(wholeImage(drawing.surface()), drawnAt(1.0));
    for (qreal ratio : {2.0, 1.5, 3.0, 1.25, 1.0}) {
        SCOPED_TRACE(ratio);
        drawing.setRatio(ratio);
        EXPECT_EQ(drawing.ratio(), ratio);
        EXPECT_EQ(wholeImage(drawing.surface()), drawnAt(ratio));
    }
}

TEST(Drawing, ClearLeavesNothingToDrawAgain) {
    rt::Drawing drawing(QSize(1, 1), 1.0, background);
    drawStrokesOn(drawing);
    drawing.clear();
    EXPECT_EQ(drawing.keptPoints(), 0u);
    drawing.setRatio(2.0);
    EXPECT_EQ(coloursIn(wholeImage(drawing.surface())), std::set<QRgb>{background.rgb()});
    EXPECT_EQ(wholeImage(drawing.surface()).size(), QSize(90, 60)) << "the extent stays";
}

// A calibration refresh draws the same axes and circle each time the ratio comes back: the record keeps one.
TEST(Drawing, StrokesPaintedOverBySameGeometryAreNotKept) {
    rt::Drawing drawing(QSize(200, 200), 1.0, background);
    rt::Surface plain(QSize(200, 200), 2.0, background);
    std::vector<QPointF> circle;
    for (int i = 0; i < 3600; ++i)
        circle.push_back({100.0 + 80.0 * std::cos(i * 0.00175), 100.0 + 60.0 * std::sin(i * 0.00175)});
    for (int refresh = 0; refresh < 100; ++refresh) {
        const rt::Color colour = refresh % 2 ? 0x000080 : 0x008000;
        drawing.line({120.5, 0.0}, {120.5, 200.0}, 1, Qt::black);
        plain.line({120.5, 0.0}, {120.5, 200.0}, 1, Qt::black);
        drawing.dots(circle, 1 + refresh % 3 / 2, colour);
        plain.dots(circle, 1 + refresh % 3 / 2, colour);
        ASSERT_LE(drawing.keptPoints(), rt::Drawing::firstCompaction + circle.size() + 2);
    }
    EXPECT_FALSE(drawing.flattened());
    drawing.setRatio(2.0);
    EXPECT_EQ(wholeImage(drawing.surface()), wholeImage(plain));
}

std::vector<QPointF> curvePoints(int curve) {
    std::vector<QPointF> points;
    for (int i = 0; i < 720; ++i)
        points.push_back({200.0 + (10.0 + curve * 0.05) * std::cos(i * 0.0087),
                          150.0 + (10.0 + curve * 0.03) * std::sin(i * 0.0087)});
    return points;
}

// Curves that all differ, more than a user would ever plot: the record stays within its limit, and after a
// ratio change the drawing still shows every colour drawn, unblended, and the curves kept since exactly.
TEST(Drawing, RecordStaysWithinItsLimitWhateverIsDrawn) {
    rt::Drawing drawing(QSize(400, 300), 1.0, background);
    const std::vector<rt::Color> colours = {0x000080, 0x008000, 0x800000};
    const int curves = int(rt::Drawing::keptPointsLimit / 720) * 2;
    for (int curve = 0; curve < curves; ++curve) {
        drawing.dots(curvePoints(curve), 2, colours[curve % 3]);
        ASSERT_LE(drawing.keptPoints(), rt::Drawing::keptPointsLimit);
    }
    EXPECT_TRUE(drawing.flattened());
    const int kept = int(drawing.keptPoints() / 720);
    ASSERT_GT(kept, 0);
    rt::Surface keptCurves(QSize(400, 300), 2.0, background);
    for (int curve = curves - kept; curve < curves; ++curve)
        keptCurves.dots(curvePoints(curve), 2, colours[curve % 3]);

    drawing.setRatio(2.0);
    const QImage image = wholeImage(drawing.surface());
    const QImage keptImage = wholeImage(keptCurves);
    ASSERT_EQ(image.size(), keptImage.size());
    std::set<QRgb> expected = {background.rgb()};
    for (rt::Color colour : colours)
        expected.insert(qRgb(int(colour & 0xFF), int((colour >> 8) & 0xFF), int(colour >> 16)));
    EXPECT_EQ(coloursIn(image), expected);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (keptImage.pixel(x, y) != background.rgb()) {
                ASSERT_EQ(image.pixel(x, y), keptImage.pixel(x, y)) << x << "," << y;
            }
        }
    }
}

} // namespace
