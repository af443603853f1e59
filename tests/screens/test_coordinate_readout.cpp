// The coordinate readout: the maths of the curves' equations checked against the generator's own points, and
// the box the pointer brings up read back against the frame's mapping, on whatever screen the test runs (it
// runs on a screen of device pixel ratio 1 and on one of ratio 2).
#include "curves/lame.h"
#include "plot_curve.h"
#include "program_fixture.h"
#include "screens/plot/coordinate_readout.h"
#include "screens/plot/form4.h"

#include <QLabel>
#include <QTest>

#include <cmath>
#include <vector>

namespace {

// The generator's points as offsets from the origin of a frame large enough for every one.
class Offsets : public curves::Plotter {
public:
    void SetDrawWidth(int) override {}
    void PSet(float x, float y, rt::Color) override { points.push_back({x - origin, origin - y}); }
    static constexpr float origin = 100.0f;
    std::vector<QPointF> points;
};

struct Case {
    const char* name;
    curves::Figure figure;
    double a, b, power, parameter;
};

const Case cases[] = {
    {"ellipse, power 0.5", curves::Figure::Ellipse, 20, 15, 0.5, 20},
    {"ellipse, power 4", curves::Figure::Ellipse, 30, 12, 4, 20},
    {"circle", curves::Figure::Ellipse, 25, 25, 2, 20},
    {"hyperbola, power 2", curves::Figure::Hyperbola, 20, 15, 2, 20},
    {"hyperbola, power 3", curves::Figure::Hyperbola, 10, 30, 3, 20},
    {"parabola, power 2", curves::Figure::Parabola, 20, 15, 2, 20},
    {"parabola, power 5", curves::Figure::Parabola, 20, 15, 5, 8},
    {"parabola, negative parameter", curves::Figure::Parabola, 20, 15, 1.5, -12},
};

curves::CurveValues valuesOf(const Case& c) {
    const auto chosen = [&](curves::Figure f, std::int16_t n) {
        return rt::Variant(std::int16_t(c.figure == f ? n : 0));
    };
    return {c.a,
            c.b,
            c.power,
            c.parameter,
            chosen(curves::Figure::Ellipse, 1),
            chosen(curves::Figure::Hyperbola, 2),
            chosen(curves::Figure::Parabola, 3)};
}

// The side nearest 1: the parabola's point lies on one of its two branches.
double nearestToOne(const std::vector<screens::EquationSide>& sides) {
    double best = std::numeric_limits<double>::infinity();
    for (const screens::EquationSide& side : sides)
        if (std::abs(side.value - 1.0) < std::abs(best - 1.0))
            best = side.value;
    return best;
}

// Every point the generator plots makes the equation's side 1, to the precision of the single floats the
// generator hands its points over in; points off the curve do not.
TEST(CoordinateReadout, EveryPlottedPointMakesItsEquationOne) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Offsets plotted;
        std::int16_t counter = 0;
        rt::Variant radius;
        curves::CALCOLA(valuesOf(c),
                        {rt::Variant(float(3.1415927f / 180.0f)), Offsets::origin, Offsets::origin}, counter,
                        radius, plotted);
        ASSERT_GT(plotted.points.size(), 100u);
        const screens::PlotModel::Curve curve{c.figure, c.a, c.b, c.power, c.parameter, 0, 2, {}};
        for (QPointF p : plotted.points) {
            const double side = nearestToOne(screens::equationSides(curve, p));
            ASSERT_NEAR(side, 1.0, 1e-3) << p.x() << ", " << p.y();
            EXPECT_GT(std::abs(nearestToOne(screens::equationSides(curve, p * 1.1)) - 1.0), 1e-3);
        }
    }
}

TEST(CoordinateReadout, InsideIsBelowOneAndOutsideAbove) {
    const screens::PlotModel::Curve ellipse{curves::Figure::Ellipse, 20, 15, 2, 20, 0, 2, {}};
    EXPECT_EQ(screens::equationSides(ellipse, {0, 0})[0].value, 0.0);
    EXPECT_DOUBLE_EQ(screens::equationSides(ellipse, {10, 0})[0].value, 0.25);
    EXPECT_DOUBLE_EQ(screens::equationSides(ellipse, {-20, 15})[0].value, 2.0);
    EXPECT_EQ(screens::equationSides(ellipse, {0, 0})[0].formula, "|x/q|<sup>P</sup> + |y/m|<sup>P</sup>");
    const screens::PlotModel::Curve flat{curves::Figure::Ellipse, 0, 15, 2, 20, 0, 2, {}};
    EXPECT_TRUE(screens::equationSides(flat, {3, 4}).empty()) << "no number to show for q = 0";
}

TEST(CoordinateReadout, WritesNumbersInTheLocale) {
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    const screens::PlotModel::Curve ellipse{curves::Figure::Ellipse, 20, 15, 2, 20, 0, 2, {}};
    EXPECT_EQ(screens::readoutText({10.5, -2.25}, &ellipse),
              "x = 10,50&nbsp;&nbsp;&nbsp;y = -2,25<br>|x/q|<sup>P</sup> + |y/m|<sup>P</sup> = 0,298");
    EXPECT_EQ(screens::readoutText({10.5, -2.25}, nullptr), "x = 10,50&nbsp;&nbsp;&nbsp;y = -2,25");
    QLocale::setDefault(QLocale::c());
}

class PointerReadout : public testsupport::ProgramTest {
protected:
    // Through the window, as the window system moves the pointer over it.
    static void pointAt(screens::Form4& form, QPoint at) {
        QTest::mouseMove(form.windowHandle(), at);
        settle();
    }

    QLabel* readout() { return program::Form4().findChild<screens::CoordinateReadout*>(); }

    // The numbers of the readout's first line, read back as the locale writes them.
    static QPointF shownPoint(const QLabel& box) {
        const QStringList words = box.text().section("<br>", 0, 0).split("&nbsp;&nbsp;&nbsp;");
        return {QLocale().toDouble(words[0].mid(4)), QLocale().toDouble(words[1].mid(4))};
    }
};

// Pointed at a pixel, the readout shows the point that the frame maps onto that pixel, to the hundredth it
// writes; the frame is the last activation's, whatever the window's size since.
TEST_F(PointerReadout, ShowsThePointTheFrameMapsOntoThePixel) {
    screens::Form4& form = testsupport::plotCurve({false, 20.0, 15.0, 2.0});
    ASSERT_NE(readout(), nullptr);
    EXPECT_FALSE(readout()->isVisible()) << "off at start";
    pointAt(form, QPoint(600, 400));
    EXPECT_FALSE(readout()->isVisible()) << "nothing follows the pointer before the item is checked";

    QTest::keyClick(&form, Qt::Key_K, Qt::ControlModifier);
    const screens::PlotModel::Frame& frame = form.model().frame();
    for (QPoint pixel : {QPoint(700, 300), QPoint(150, 500), QPoint(10, 10)}) {
        SCOPED_TRACE(form.devicePixelRatio());
        pointAt(form, pixel);
        ASSERT_TRUE(readout()->isVisible());
        const QPointF shown = shownPoint(*readout());
        const QPointF mapped = frame.toSurface({frame.origin.x() + shown.x(), frame.origin.y() - shown.y()});
        // Half the last written digit, in pixels.
        EXPECT_NEAR(mapped.x(), pixel.x(), 0.005 * frame.client.width() / frame.extent.width());
        EXPECT_NEAR(mapped.y(), pixel.y(), 0.005 * frame.client.height() / frame.extent.height());
        EXPECT_TRUE(readout()->text().contains("|x/q|<sup>P</sup> + |y/m|<sup>P</sup> = "));
        EXPECT_FALSE(readout()->geometry().contains(pixel)) << "the box stays off the point read";
    }
    // A window made smaller since keeps the drawing, and so the frame it was drawn in.
    form.showNormal();
    form.resize(500, 400);
    settle();
    pointAt(form, QPoint(300, 200));
    const QPointF shown = shownPoint(*readout());
    const QPointF mapped = frame.toSurface({frame.origin.x() + shown.x(), frame.origin.y() - shown.y()});
    EXPECT_NEAR(mapped.x(), 300, 0.005 * frame.client.width() / frame.extent.width());
    QTest::keyClick(&form, Qt::Key_K, Qt::ControlModifier);
    EXPECT_FALSE(readout()->isVisible());
}

// At the origin every figure's side is 0, and on a dot of the curve about 1.
TEST_F(PointerReadout, ReadsTheLastCurveInsideAndOnIt) {
    screens::Form4& form = testsupport::plotCurve({false, 20.0, 15.0, 4.0});
    QTest::keyClick(&form, Qt::Key_K, Qt::ControlModifier);
    const screens::PlotModel::Frame& frame = form.model().frame();
    pointAt(form, frame.toSurface(frame.origin).toPoint());
    EXPECT_TRUE(readout()->text().endsWith(" = 0,000")) << readout()->text().toStdString();
    const QPointF dot = form.model().curves().back().points[40];
    pointAt(form, frame.toSurface(dot).toPoint());
    const double side = QLocale().toDouble(readout()->text().section(" = ", -1));
    EXPECT_NEAR(side, 1.0, 0.15);
}

} // namespace
