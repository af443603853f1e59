// The generator at the edges of its arithmetic: values a double cannot hold, a counter past the palette,
// inputs that are not numbers, and the order in which it reads what it is given.

#include "curve_fixture.h"

#include "base/runtime_error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace curves::testing {
namespace {

void expectFiniteInsideFrame(const std::vector<PlottedPoint>& points, float CX, float CY) {
    for (const PlottedPoint& p : points) {
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << p.x << ", " << p.y;
        EXPECT_TRUE(p.x >= 0.0f && p.x <= 2 * CX) << p.x;
        EXPECT_TRUE(p.y >= 0.0f && p.y <= 2 * CY) << p.y;
    }
}

// The hyperbola below power 0.0479512: x at 90 degrees leaves the double range, below about 0.045 as a
// division by zero; a zero semi-axis turns that into 0 / 0 or 0 × inf, a NaN that no clip comparison catches.
struct SmallPowerCase {
    const char* name;
    double Pot;
    double Amag;
    double Amin;
};

const SmallPowerCase smallPowers[] = {
    {"JustAboveTheLimit", 0.0479513, 20.0, 15.0},
    {"JustBelowTheLimit", 0.0479511, 20.0, 15.0},
    {"Overflow", 0.046, 20.0, 15.0},
    {"DivisionByZero", 0.04, 20.0, 15.0},
    {"ZeroOverZero", 0.04, 0.0, 15.0},
    {"ZeroTimesInfinity", 0.04, 20.0, 0.0},
    {"AlsoAt89Degrees", 0.01, 20.0, 15.0},
    {"Tiny", 1e-4, 0.0, 0.0},
};

class SmallPowerTest : public ::testing::TestWithParam<SmallPowerCase> {};

TEST_P(SmallPowerTest, NeverPlotsACoordinateThatIsNotFinite) {
    CurveValues values = defaultValues(Figure::Hyperbola, GetParam().Pot);
    values.Amag = GetParam().Amag;
    values.Amin = GetParam().Amin;
    CurveRun run;
    EXPECT_NO_THROW(run = runCurve(values));
    EXPECT_EQ(run.Miocolor, 1);
    expectFiniteInsideFrame(run.plotter.points, 110.0f, 75.0f);
}

INSTANTIATE_TEST_SUITE_P(Hyperbola, SmallPowerTest, ::testing::ValuesIn(smallPowers),
                         [](const auto& info) { return std::string(info.param.name); });

// Powers so small that 1 / Pot, or its product with a logarithm, has no double: those angles are dropped.
struct RangeCase {
    const char* name;
    Figure figure;
    double Pot;
    std::size_t points;
};

const RangeCase rangeCases[] = {
    {"EllipseReciprocalInfinite", Figure::Ellipse, 1e-310, 0},
    {"HyperbolaReciprocalInfinite", Figure::Hyperbola, 1e-310, 0},
    {"ParabolaReciprocalInfinite", Figure::Parabola, std::numeric_limits<double>::denorm_min(), 0},
    // 1 / Pot = 1e307 times ln cos² 90° (-33.9) or ln sin² 180° (-32.5) exceeds the range; every other angle
    // underflows to 0 and is plotted at the origin.
    {"EllipseExponentOutOfRange", Figure::Ellipse, 1e-307, 4 * 178},
};

class RangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RangeTest, DropsAnglesWhoseArithmeticLeavesTheDoubleRange) {
    CurveRun run;
    EXPECT_NO_THROW(run = runCurve(defaultValues(GetParam().figure, GetParam().Pot)));
    EXPECT_EQ(run.plotter.points.size(), GetParam().points);
    for (const PlottedPoint& p : run.plotter.points)
        EXPECT_TRUE(p.x == 110.0f && p.y == 75.0f) << p.x << ", " << p.y;
}

INSTANTIATE_TEST_SUITE_P(Figures, RangeTest, ::testing::ValuesIn(rangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct CounterCase {
    const char* name;
    std::int16_t before;
    std::int16_t after;
    int paletteEntry;
};

const CounterCase counterCases[] = {
    {"FirstPlot", 0, 1, 1},
    {"LastOfTheCycle", 6, 7, 7},
    {"PastThePalette", 15, 16, 0},
    {"FurtherPast", 16, 17, 1},
    {"NegativeWraps", -2, -1, 15},
    {"SixteenBitWrap", 32767, -32768, 0},
    {"MostNegative", -32768, -32767, 1},
};

class CounterTest : public ::testing::TestWithParam<CounterCase> {};

TEST_P(CounterTest, StepsInSixteenBitsAndColoursTheWholeRunFromThePalette) {
    CurveRun run;
    EXPECT_NO_THROW(run = runCurve(defaultValues(Figure::Ellipse), defaultFrame(), GetParam().before));
    EXPECT_EQ(run.Miocolor, GetParam().after);
    ASSERT_EQ(run.plotter.points.size(), 720u);
    for (const PlottedPoint& p : run.plotter.points)
        ASSERT_EQ(p.color, rt::QBColor(GetParam().paletteEntry));
}

INSTANTIATE_TEST_SUITE_P(Miocolor, CounterTest, ::testing::ValuesIn(counterCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Counter, StepsAlsoWhenTheClipDropsEveryPoint) {
    const CurveRun run = runCurve(defaultValues(Figure::Hyperbola), defaultFrame(1.0f, 1.0f), 4);
    EXPECT_TRUE(run.plotter.points.empty());
    EXPECT_EQ(run.Miocolor, 5);
}

// A value left as the empty text by a rejected input, or never read: when the chosen figure uses it, the run
// starts but draws nothing; a value the figure does not use is no obstacle.
struct NotANumberCase {
    const char* name;
    Figure figure;
    Field field;
    rt::Variant value;
    std::size_t points = 0;
};

const NotANumberCase notANumbers[] = {
    {"EllipseAmagEmptyText", Figure::Ellipse, Field::Amag, ""},
    {"EllipseAminEmptyText", Figure::Ellipse, Field::Amin, ""},
    {"HyperbolaPotEmptyText", Figure::Hyperbola, Field::Pot, ""},
    {"HyperbolaAmagEmpty", Figure::Hyperbola, Field::Amag, {}},
    {"ParabolaParamEmptyText", Figure::Parabola, Field::Param, ""},
    {"ParabolaPotEmpty", Figure::Parabola, Field::Pot, {}},
    {"ParabolaAmagEmptyText", Figure::Parabola, Field::Amag, "", 600},
    {"EllipseParamEmpty", Figure::Ellipse, Field::Param, {}, 720},
    {"HyperbolaParamEmptyText", Figure::Hyperbola, Field::Param, "", 516},
};

class NotANumberTest : public ::testing::TestWithParam<NotANumberCase> {};

TEST_P(NotANumberTest, StepsTheCounterAndSetsTheWidthAndPlotsOnlyWithTheFiguresOwnValues) {
    CurveValues values = defaultValues(GetParam().figure);
    fieldOf(values, GetParam().field) = GetParam().value;
    CurveRun run;
    EXPECT_NO_THROW(run = runCurve(values, defaultFrame(), 3, 7.5));
    EXPECT_EQ(run.Miocolor, 4);
    ASSERT_EQ(run.plotter.widths.size(), 1u);
    EXPECT_EQ(run.plotter.widths[0].pixels, 2);
    EXPECT_EQ(run.plotter.points.size(), GetParam().points);
    if (GetParam().figure != Figure::Parabola || GetParam().points == 0) {
        EXPECT_EQ(run.AO.kind(), rt::Variant::Kind::Double);
        EXPECT_EQ(run.AO.toDouble(), 7.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Values, NotANumberTest, ::testing::ValuesIn(notANumbers),
                         [](const auto& info) { return std::string(info.param.name); });

// The figure codes are compared as Variant values: any number equal to 1 selects the ellipse, while empty
// (which counts as 0) or a text never does; with no figure selected there is no point to plot.
struct FigureCodeCase {
    const char* name;
    rt::Variant Eli;
    std::size_t points;
};

const FigureCodeCase figureCodes[] = {
    {"Integer", std::int16_t{1}, 720}, {"Single", 1.0f, 720}, {"Double", 1.0, 720},
    {"Zero", std::int16_t{0}, 0},      {"Empty", {}, 0},      {"Text", "1", 0},
};

class FigureCodeTest : public ::testing::TestWithParam<FigureCodeCase> {};

TEST_P(FigureCodeTest, SelectsTheEllipseOnlyForANumberEqualToOne) {
    CurveValues values = defaultValues(Figure::Ellipse);
    values.Eli = GetParam().Eli;
    CurveRun run;
    EXPECT_NO_THROW(run = runCurve(values));
    EXPECT_EQ(run.plotter.points.size(), GetParam().points);
    EXPECT_EQ(run.Miocolor, 1);
}

INSTANTIATE_TEST_SUITE_P(Eli, FigureCodeTest, ::testing::ValuesIn(figureCodes),
                         [](const auto& info) { return std::string(info.param.name); });

// The frame is the plot screen's own; one that is not numbers is the caller's fault, reported before the run
// has changed anything.
TEST(Frame, ThatIsNotNumbersIsARuntimeErrorBeforeAnythingChanges) {
    const float P1 = 3.1415927f / 180.0f;
    const struct {
        const char* name;
        PlotFrame frame;
    } frames[] = {
        {"P1 a double", {double(P1), 110.0f, 75.0f}},
        {"P1 empty", {{}, 110.0f, 75.0f}},
        {"CX a text", {P1, "110", 75.0f}},
        {"CY a text", {P1, 110.0f, ""}},
    };
    for (const auto& c : frames) {
        SCOPED_TRACE(c.name);
        RecordingPlotter plotter;
        std::int16_t Miocolor = 3;
        rt::Variant AO = 7.5;
        EXPECT_THROW(CALCOLA(defaultValues(Figure::Parabola), c.frame, Miocolor, AO, plotter), rt::RuntimeError);
        EXPECT_EQ(Miocolor, 3);
        EXPECT_EQ(AO.toDouble(), 7.5);
        EXPECT_TRUE(plotter.widths.empty());
        EXPECT_TRUE(plotter.points.empty());
    }
}

// A plotter that, after each point, changes the definition the generator was given and raises the counter.
class MeddlingPlotter : public RecordingPlotter {
public:
    MeddlingPlotter(CurveValues& values, std::int16_t& Miocolor) : values_(values), Miocolor_(Miocolor) {}
    void PSet(float x, float y, rt::Color color) override {
        RecordingPlotter::PSet(x, y, color);
        values_.Amag = 1000.0;
        values_.Eli = std::int16_t{0};
        ++Miocolor_;
    }

private:
    CurveValues& values_;
    std::int16_t& Miocolor_;
};

struct MeddledRun {
    CurveValues values = defaultValues(Figure::Ellipse);
    std::int16_t Miocolor = 0;
    rt::Variant AO;
    MeddlingPlotter plotter{values, Miocolor};
};

TEST(ReadOrder, TheDefinitionIsReadOnceAtTheStartOfTheRun) {
    const CurveRun plain = runCurve(defaultValues(Figure::Ellipse));
    MeddledRun meddled;
    CALCOLA(meddled.values, defaultFrame(), meddled.Miocolor, meddled.AO, meddled.plotter);
    ASSERT_EQ(meddled.plotter.points.size(), plain.plotter.points.size());
    for (std::size_t k = 0; k < plain.plotter.points.size(); ++k) {
        EXPECT_EQ(meddled.plotter.points[k].x, plain.plotter.points[k].x) << k;
        EXPECT_EQ(meddled.plotter.points[k].y, plain.plotter.points[k].y) << k;
    }
}

TEST(ReadOrder, TheCounterIsReadBeforeEveryPoint) {
    MeddledRun meddled;
    CALCOLA(meddled.values, defaultFrame(), meddled.Miocolor, meddled.AO, meddled.plotter);
    const std::vector<PlottedPoint>& points = meddled.plotter.points;
    ASSERT_EQ(points.size(), 720u);
    for (std::size_t k = 0; k < points.size(); ++k)
        ASSERT_EQ(points[k].color, rt::QBColor(static_cast<int>((1 + k) % 16))) << k;
}

// r(v) multiplies by the reciprocal 1 / Pot, rounded on its own, rather than dividing by Pot. The difference
// is one unit in the last place of x; it is made visible as CX - x when x lies a hair inside CX, since that
// difference is exact in double and small enough to keep all its bits in single precision.
TEST(RoundedReciprocal, PowerUsesTheProductWithTheReciprocal) {
    const float P1 = 3.1415927f / 180.0f;
    const double Pot = 3.0;
    const auto power = [](double c, auto exponentOf) { return std::exp(exponentOf(std::log(c * c))); };
    const auto byProduct = [Pot](double l) { return l * (1.0 / Pot); };
    const auto byQuotient = [Pot](double l) { return l / Pot; };
    double c = 0.0;
    for (int i = 1; i < 90; ++i) {
        c = std::cos(static_cast<double>(static_cast<float>(i) * P1));
        if (power(c, byProduct) != power(c, byQuotient))
            break;
    }
    const double rProduct = power(c, byProduct);
    const double rQuotient = power(c, byQuotient);
    ASSERT_NE(rProduct, rQuotient) << "no angle tells the two apart";

    const float CX = 20.0f;
    CurveValues values = defaultValues(Figure::Ellipse, Pot);
    values.Amag = CX * (1.0 - 1e-10) / rProduct;
    const float expected = static_cast<float>(CX - rProduct * values.Amag.dbl());
    const float wrong = static_cast<float>(CX - rQuotient * values.Amag.dbl());
    ASSERT_NE(expected, wrong);
    const CurveRun run = runCurve(values, defaultFrame(CX, 75.0f));
    const auto plottedAt = [&run](float x) {
        return std::any_of(run.plotter.points.begin(), run.plotter.points.end(),
                           [x](const PlottedPoint& p) { return p.x == x; });
    };
    EXPECT_TRUE(plottedAt(expected));
    EXPECT_FALSE(plottedAt(wrong));
}

} // namespace
} // namespace curves::testing
