// The curve the generator draws with sane values: which angles survive the clip, where the points land, and
// how the mirror images follow.

#include "curve_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace curves::testing {
namespace {

/// Whole degrees first to last, both included.
struct AngleRange {
    int first = 0;
    int last = 0;
};
using Plotted = std::vector<AngleRange>;

// The angles that survive at the default semi-axes and parameter, worked out by hand. Power 1: the hyperbola
// needs 20 / cos² <= 110, up to 64.8 degrees and from 115.2 on; the parabola 20 cos² / (1 - cos) <= 110, from
// 30.2 degrees on. Power 2: the hyperbola needs 20 / |cos| <= 110 and 15 |tan| <= 75, up to 78.7 degrees and
// from 101.3 on; the parabola 20 cos / (1 - cos) <= 110, from 32.2 degrees on. The ellipse stays inside.
const Plotted allAngles = {{1, 180}};
const Plotted hyperbolaPower1 = {{1, 64}, {116, 180}};
const Plotted hyperbolaPower2 = {{1, 78}, {102, 180}};
const Plotted parabolaPower1 = {{31, 180}};
const Plotted parabolaPower2 = {{33, 180}};
// With CX 112, x = 111.97820 at 65 degrees (hyperbola) and 111.96152 at 30 (parabola) come inside.
const Plotted hyperbolaPower1Wider = {{1, 65}, {115, 180}};
const Plotted parabolaPower1Wider = {{30, 180}};

int angleCount(const Plotted& plotted) {
    int count = 0;
    for (const AngleRange& r : plotted)
        count += r.last - r.first + 1;
    return count;
}

// Which group of four points an angle's images are, given the angles that are plotted.
std::size_t groupOf(const Plotted& plotted, int angle) {
    std::size_t before = 0;
    for (const AngleRange& r : plotted) {
        if (angle >= r.first && angle <= r.last)
            return before + static_cast<std::size_t>(angle - r.first);
        before += static_cast<std::size_t>(r.last - r.first + 1);
    }
    ADD_FAILURE() << "angle " << angle << " is not plotted";
    return before;
}

struct Sweep {
    const char* name;
    Figure figure;
    double Pot;
    float CX;
    float CY;
    const Plotted& plotted;
};

const Sweep sweeps[] = {
    {"EllipsePower1", Figure::Ellipse, 1.0, 110.0f, 75.0f, allAngles},
    {"EllipsePower1LowestRatio", Figure::Ellipse, 1.0, 110.0f, 51.0f, allAngles},
    {"EllipsePower1HighestRatio", Figure::Ellipse, 1.0, 110.0f, 111.0f, allAngles},
    {"EllipsePower2", Figure::Ellipse, 2.0, 110.0f, 75.0f, allAngles},
    {"HyperbolaPower1", Figure::Hyperbola, 1.0, 110.0f, 75.0f, hyperbolaPower1},
    {"HyperbolaPower2", Figure::Hyperbola, 2.0, 110.0f, 75.0f, hyperbolaPower2},
    {"HyperbolaPower1WiderFrame", Figure::Hyperbola, 1.0, 112.0f, 75.0f, hyperbolaPower1Wider},
    {"ParabolaPower1", Figure::Parabola, 1.0, 110.0f, 75.0f, parabolaPower1},
    {"ParabolaPower1LowestRatio", Figure::Parabola, 1.0, 110.0f, 51.0f, parabolaPower1},
    {"ParabolaPower1HighestRatio", Figure::Parabola, 1.0, 110.0f, 111.0f, parabolaPower1},
    {"ParabolaPower2", Figure::Parabola, 2.0, 110.0f, 75.0f, parabolaPower2},
    {"ParabolaPower1WiderFrame", Figure::Parabola, 1.0, 112.0f, 75.0f, parabolaPower1Wider},
};

class SweepTest : public ::testing::TestWithParam<Sweep> {};

TEST_P(SweepTest, PlotsFourMirrorImagesOfEachSurvivingAngleInsideTheFrame) {
    const Sweep& sweep = GetParam();
    const CurveRun run = runCurve(defaultValues(sweep.figure, sweep.Pot), defaultFrame(sweep.CX, sweep.CY));
    const std::vector<PlottedPoint>& p = run.plotter.points;
    ASSERT_EQ(p.size(), 4u * static_cast<std::size_t>(angleCount(sweep.plotted)));
    for (std::size_t k = 0; k < p.size(); k += 4) {
        SCOPED_TRACE("group " + std::to_string(k / 4));
        EXPECT_EQ(p[k].x, p[k + 1].x);
        EXPECT_EQ(p[k + 2].x, p[k + 3].x);
        EXPECT_EQ(p[k].y, p[k + 2].y);
        EXPECT_EQ(p[k + 1].y, p[k + 3].y);
        EXPECT_GE(p[k].x, sweep.CX);
        EXPECT_GE(p[k].y, sweep.CY);
        EXPECT_LE(p[k].x, 2 * sweep.CX);
        EXPECT_LE(p[k].y, 2 * sweep.CY);
    }
}

INSTANTIATE_TEST_SUITE_P(Figures, SweepTest, ::testing::ValuesIn(sweeps),
                         [](const auto& info) { return std::string(info.param.name); });

// The hyperbola at power 1, whose y bound starts to bite as the frame gets lower: y is 63.05618 at 64
// degrees, 57.77759 at 63 and 53.05697 at 62, and slightly more at 116, 117 and 118.
struct HeightCase {
    const char* name;
    float CY;
    int angles;
};

const HeightCase heights[] = {
    {"Ratio075", 75.0f, 129},
    {"JustAbove64Degrees", 63.0562f, 129},
    {"JustBelow64Degrees", 63.0561f, 127},
    {"JustAbove63Degrees", 57.7777f, 127},
    {"JustBelow63Degrees", 57.7775f, 125},
    {"JustAbove62Degrees", 53.057f, 125},
    {"JustBelow62Degrees", 53.0569f, 123},
    {"Ratio051", 51.0f, 123},
};

class HeightTest : public ::testing::TestWithParam<HeightCase> {};

TEST_P(HeightTest, LowerFramesDropTheSteepestHyperbolaAngles) {
    const CurveRun run = runCurve(defaultValues(Figure::Hyperbola, 1.0), defaultFrame(110.0f, GetParam().CY));
    EXPECT_EQ(run.plotter.points.size(), 4u * static_cast<std::size_t>(GetParam().angles));
}

INSTANTIATE_TEST_SUITE_P(Hyperbola, HeightTest, ::testing::ValuesIn(heights),
                         [](const auto& info) { return std::string(info.param.name); });

// One angle's four images, from its offsets. A unit of 0 means the offsets are exact and the single-precision
// coordinates must match bit for bit; otherwise the offsets are given to that last digit.
struct PointCase {
    const char* name;
    Figure figure;
    double Pot;
    float CX;
    const Plotted& plotted;
    int angle;
    double x;
    double y;
    double unit;
};

const PointCase pointCases[] = {
    {"EllipsePower1At45", Figure::Ellipse, 1.0, 110.0f, allAngles, 45, 10.0, 7.5, 0.0},
    // The single-precision right angle has cosine -4.371139e-8: x = 3.8e-14, not a skipped angle.
    {"EllipsePower1At90", Figure::Ellipse, 1.0, 110.0f, allAngles, 90, 0.0, 15.0, 0.0},
    {"EllipsePower1At180", Figure::Ellipse, 1.0, 110.0f, allAngles, 180, 20.0, 0.0, 0.0},
    {"EllipsePower2At45", Figure::Ellipse, 2.0, 110.0f, allAngles, 45, 14.142136, 10.606602, 1e-6},
    {"HyperbolaPower1At45", Figure::Hyperbola, 1.0, 110.0f, hyperbolaPower1, 45, 40.0, 15.0, 0.0},
    {"HyperbolaPower1At64", Figure::Hyperbola, 1.0, 110.0f, hyperbolaPower1, 64, 104.07491, 63.05618, 1e-5},
    {"HyperbolaPower1At65", Figure::Hyperbola, 1.0, 112.0f, hyperbolaPower1Wider, 65, 111.97820, 68.98365,
     1e-5},
    {"HyperbolaPower2At60", Figure::Hyperbola, 2.0, 110.0f, hyperbolaPower2, 60, 40.0, 25.980762, 1e-6},
    {"ParabolaPower1At30", Figure::Parabola, 1.0, 112.0f, parabolaPower1Wider, 30, 111.96152, 37.32051, 1e-5},
    {"ParabolaPower1At31", Figure::Parabola, 1.0, 110.0f, parabolaPower1, 31, 102.88062, 37.14335, 1e-5},
    {"ParabolaPower1At60", Figure::Parabola, 1.0, 110.0f, parabolaPower1, 60, 10.0, 30.0, 0.0},
    {"ParabolaPower1At90", Figure::Parabola, 1.0, 110.0f, parabolaPower1, 90, 0.0, 20.0, 0.0},
    {"ParabolaPower1At180", Figure::Parabola, 1.0, 110.0f, parabolaPower1, 180, 10.0, 0.0, 0.0},
    {"ParabolaPower2At60", Figure::Parabola, 2.0, 110.0f, parabolaPower2, 60, 20.0, 34.641015, 1e-6},
    {"ParabolaPower2At120", Figure::Parabola, 2.0, 110.0f, parabolaPower2, 120, 6.6666667, 11.547005, 1e-6},
};

// Exact offsets must give the very single the generator hands over: offset added in double, then rounded.
// Printed ones may differ by half their last digit plus one step of singles at the coordinate, which covers
// the rounding and the single-precision angle.
void expectCoordinate(float actual, double origin, double offset, double unit) {
    if (unit == 0.0) {
        EXPECT_EQ(actual, static_cast<float>(origin + offset));
        return;
    }
    const float next = std::nextafter(actual, std::numeric_limits<float>::infinity());
    EXPECT_NEAR(actual, origin + offset, unit / 2 + (static_cast<double>(next) - actual));
}

class PointTest : public ::testing::TestWithParam<PointCase> {};

TEST_P(PointTest, PlotsTheFourImagesRightBelowRightAboveLeftBelowLeftAbove) {
    const PointCase& c = GetParam();
    const float CY = 75.0f;
    const CurveRun run = runCurve(defaultValues(c.figure, c.Pot), defaultFrame(c.CX, CY));
    const std::size_t first = 4 * groupOf(c.plotted, c.angle);
    ASSERT_LE(first + 4, run.plotter.points.size());
    const std::array<std::pair<double, double>, 4> signs = {{{+1, +1}, {+1, -1}, {-1, +1}, {-1, -1}}};
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE("image " + std::to_string(k));
        const PlottedPoint& p = run.plotter.points[first + k];
        expectCoordinate(p.x, c.CX, signs[k].first * c.x, c.unit);
        expectCoordinate(p.y, CY, signs[k].second * c.y, c.unit);
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, PointTest, ::testing::ValuesIn(pointCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParabolaRadius, HoldsTheRadiusOfTheLastAngleAfterAParabolaRun) {
    const CurveRun run = runCurve(defaultValues(Figure::Parabola, 1.0));
    ASSERT_EQ(run.AO.kind(), rt::Variant::Kind::Double);
    // The single-precision angle of 180 degrees lies 8.742278e-8 beyond pi, so 1 - cos is 2 - 3.82e-15 and
    // the radius 20 / (1 - cos) is 10 + 1.91e-14, give or take a unit in the last place.
    EXPECT_NEAR(run.AO.dbl() - 10.0, 1.91e-14, 2e-15);
}

TEST(ParabolaRadius, IsLeftAloneByTheOtherFigures) {
    for (const Figure figure : {Figure::Ellipse, Figure::Hyperbola}) {
        const CurveRun run = runCurve(defaultValues(figure, 1.0), defaultFrame(), 0, 7.5);
        EXPECT_EQ(run.AO.kind(), rt::Variant::Kind::Double);
        EXPECT_EQ(run.AO.toDouble(), 7.5);
    }
}

TEST(DrawWidth, IsSetToTwoOnceBeforeTheFirstPoint) {
    const CurveRun run = runCurve(defaultValues(Figure::Ellipse, 1.0));
    ASSERT_EQ(run.plotter.widths.size(), 1u);
    EXPECT_EQ(run.plotter.widths[0].pixels, 2);
    EXPECT_EQ(run.plotter.widths[0].pointsBefore, 0u);
}

// A huge power makes the exponent so small that exp gives exactly 1: the ellipse's points sit exactly at
// (±Amag, ±Amin), which lets a semi-axis equal the clip bound exactly.
struct BoundCase {
    const char* name;
    double Amag;
    double Amin;
    std::size_t points;
};

const BoundCase boundCases[] = {
    {"BothOnTheBound", 110.0, 75.0, 720},
    {"XJustBeyond", std::nextafter(110.0, 200.0), 75.0, 0},
    {"YJustBeyond", 110.0, std::nextafter(75.0, 200.0), 0},
};

class BoundTest : public ::testing::TestWithParam<BoundCase> {};

TEST_P(BoundTest, PlotsPointsExactlyOnTheClipBound) {
    CurveValues values = defaultValues(Figure::Ellipse, 1e300);
    values.Amag = GetParam().Amag;
    values.Amin = GetParam().Amin;
    const CurveRun run = runCurve(values);
    ASSERT_EQ(run.plotter.points.size(), GetParam().points);
    for (const PlottedPoint& p : run.plotter.points) {
        EXPECT_TRUE(p.x == 0.0f || p.x == 220.0f) << p.x;
        EXPECT_TRUE(p.y == 0.0f || p.y == 150.0f) << p.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Ellipse, BoundTest, ::testing::ValuesIn(boundCases),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<std::pair<float, float>> sortedGroup(const std::vector<PlottedPoint>& points, std::size_t group) {
    std::vector<std::pair<float, float>> images;
    for (std::size_t k = 4 * group; k < 4 * group + 4; ++k)
        images.emplace_back(points[k].x, points[k].y);
    std::sort(images.begin(), images.end());
    return images;
}

// A value to negate or to set to zero, and the offsets that a zero there cancels.
struct FieldCase {
    const char* name;
    Figure figure;
    Field field;
    bool cancelsX;
    bool cancelsY;
};

const FieldCase fieldCases[] = {
    {"EllipseAmag", Figure::Ellipse, Field::Amag, true, false},
    {"EllipseAmin", Figure::Ellipse, Field::Amin, false, true},
    {"HyperbolaAmag", Figure::Hyperbola, Field::Amag, true, false},
    {"HyperbolaAmin", Figure::Hyperbola, Field::Amin, false, true},
    {"ParabolaParam", Figure::Parabola, Field::Param, true, true},
};

class FieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldTest, NegativeValueGivesTheSameMirrorImages) {
    const CurveValues positive = defaultValues(GetParam().figure, 1.0);
    CurveValues negative = positive;
    rt::Variant& flipped = fieldOf(negative, GetParam().field);
    flipped = -flipped.toDouble();
    const CurveRun expected = runCurve(positive);
    const CurveRun actual = runCurve(negative);
    ASSERT_EQ(actual.plotter.points.size(), expected.plotter.points.size());
    for (std::size_t g = 0; g < expected.plotter.points.size() / 4; ++g)
        EXPECT_EQ(sortedGroup(actual.plotter.points, g), sortedGroup(expected.plotter.points, g))
            << "group " << g;
}

TEST_P(FieldTest, ZeroPutsEveryPointOnAnAxis) {
    CurveValues values = defaultValues(GetParam().figure, 1.0);
    fieldOf(values, GetParam().field) = 0.0;
    const CurveRun run = runCurve(values);
    ASSERT_FALSE(run.plotter.points.empty());
    for (const PlottedPoint& p : run.plotter.points) {
        if (GetParam().cancelsX) {
            EXPECT_EQ(p.x, 110.0f);
        }
        if (GetParam().cancelsY) {
            EXPECT_EQ(p.y, 75.0f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Values, FieldTest, ::testing::ValuesIn(fieldCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A tiny power drives r(v) to 0 wherever |v| < 1; that is a valid 0, so every angle is still plotted, on an
// axis.
TEST(TinyPower, UnderflowPutsEllipseAndParabolaPointsOnAnAxisWithoutDroppingAny) {
    for (const Figure figure : {Figure::Ellipse, Figure::Parabola}) {
        const CurveRun run = runCurve(defaultValues(figure, 1e-9));
        EXPECT_EQ(run.plotter.points.size(), 720u);
        for (const PlottedPoint& p : run.plotter.points)
            EXPECT_TRUE(p.x == 110.0f || p.y == 75.0f) << p.x << ", " << p.y;
    }
}

} // namespace
} // namespace curves::testing
