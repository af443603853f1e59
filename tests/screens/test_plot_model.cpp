// The plot model: what the plot screen drew since its last clearing, as the generator plotted it, with the
// frame that maps it onto the surface; and the plot screen working from the inputs it is handed alone.
#include "plot_curve.h"
#include "program_fixture.h"
#include "screens/plot/form4.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using screens::PlotModel;

// The generator's points for the parameter screen's values, asked of it again rather than read back.
std::vector<QPointF> generatorPoints(const curves::CurveValues& values, const screens::Form4& form) {
    struct Recorder : curves::Plotter {
        void SetDrawWidth(int) override {}
        void PSet(float x, float y, rt::Color) override { points.emplace_back(x, y); }
        std::vector<QPointF> points;
    } recorder;
    std::int16_t counter = 0;
    rt::Variant radius;
    curves::CALCOLA(values, {form.P1, form.CX, form.CY}, counter, radius, recorder);
    return recorder.points;
}

curves::CurveValues shownValues() {
    const screens::Form3& v = program::Form3();
    return {v.Amag, v.Amin, v.Pot, v.Param, v.Eli, v.Ipe, v.Par};
}

// Every point of the curve, mapped by the frame, on a pixel of the curve's colour, where it lies on the
// client.
testing::AssertionResult onTheSurface(const PlotModel::Curve& curve, const PlotModel::Frame& frame,
                                      const QImage& surface) {
    int inside = 0;
    for (const QPointF& point : curve.points) {
        const QPoint pixel = (frame.toSurface(point) * surface.devicePixelRatio()).toPoint();
        if (!surface.rect().contains(pixel))
            continue;
        ++inside;
        if (surface.pixel(pixel) != curve.colour().rgb())
            return testing::AssertionFailure() << "no dot of the curve at " << point.x() << ", " << point.y();
    }
    if (inside == 0)
        return testing::AssertionFailure() << "no point on the client area";
    return testing::AssertionSuccess();
}

class PlotModelTest : public testsupport::ProgramTest {};

TEST_F(PlotModelTest, HoldsEachActivationsFrameAndCurveUntilCleared) {
    const struct {
        testsupport::Curve curve;
        double ratio;
        curves::Figure figure;
    } plots[] = {
        {{.a = 30.0, .b = 10.0, .power = 0.5}, 0.75, curves::Figure::Ellipse},
        {{.parabola = true, .power = 3.0, .parameter = 12.5}, 0.55, curves::Figure::Parabola},
    };
    screens::Form4* form = nullptr;
    for (const auto& plot : plots) {
        form = &testsupport::plotCurve(plot.curve, plot.ratio);
        const PlotModel::Curve& curve = form->model().curves().back();
        EXPECT_EQ(curve.figure, plot.figure);
        EXPECT_EQ(curve.points, generatorPoints(shownValues(), *form));
        EXPECT_TRUE(onTheSurface(curve, form->model().frame(), form->surfaceImage()));
    }
    const PlotModel& model = form->model();
    ASSERT_EQ(model.frames().size(), 2u);
    ASSERT_EQ(model.curves().size(), 2u);
    const PlotModel::Frame& last = model.frame();
    EXPECT_EQ(last.extent, QSizeF(200.0, 110.0));
    EXPECT_EQ(last.origin, QPointF(110.0, 55.0));
    EXPECT_EQ(last.client, form->size());
    EXPECT_EQ(model.frames()[0].extent, QSizeF(200.0, 150.0));
    const PlotModel::Curve& ellipse = model.curves()[0];
    EXPECT_EQ((std::vector<double>{ellipse.a, ellipse.b, ellipse.power}),
              (std::vector<double>{30.0, 10.0, 0.5}));
    EXPECT_EQ(model.curves()[1].parameter, 12.5);
    EXPECT_EQ(ellipse.palette, 1);
    EXPECT_EQ(model.curves()[1].palette, 2);
    EXPECT_EQ(ellipse.width, 2);

    form->Command2_Click();
    EXPECT_TRUE(model.frames().empty());
    EXPECT_TRUE(model.curves().empty());
    EXPECT_EQ(model.frame().extent, last.extent) << "the scale stays in force, as the form's does";
    EXPECT_TRUE(testsupport::blankSurface(*form));
}

// A counter that ran out of the palette, either way, names the entry the generator drew in.
TEST_F(PlotModelTest, PaletteEntryIsTheOneTheCurveWasDrawnIn) {
    const struct {
        std::int16_t before;
        int entry;
    } cases[] = {{15, 0}, {-5, 12}, {32767, 0}, {3, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        startProgram();
        testsupport::plotCurve({});
        screens::Form4& form = program::Form4();
        form.Command2_Click();
        program::Form3().Miocolor = c.before;
        form.Show();
        settle();
        ASSERT_EQ(form.model().curves().size(), 1u);
        EXPECT_EQ(form.model().curves()[0].palette, c.entry);
        EXPECT_TRUE(onTheSurface(form.model().curves()[0], form.model().frame(), form.surfaceImage()));
    }
}

// Values that plot nothing, as a rejected field leaves them, give the frame and its axes but no curve.
TEST_F(PlotModelTest, ValuesThatPlotNothingAddNoCurve) {
    screens::Form4& form = testsupport::plotCurve({});
    form.Command2_Click();
    program::Form3().Pot = "";
    form.Show();
    settle();
    EXPECT_EQ(form.model().frames().size(), 1u);
    EXPECT_TRUE(form.model().curves().empty());
}

// The plot screen needs no other screen: what it reads, and the way back, come through its inputs.
class FixedInputs : public screens::PlotInputs {
public:
    double Incr() const override { return 0.75; }
    curves::CurveValues curveValues() const override {
        return {20.0, 15.0, 1.0, 20.0, std::int16_t{1}, std::int16_t{0}, std::int16_t{0}};
    }
    std::int16_t& Miocolor() override { return counter; }
    rt::Variant& Pot() override { return power; }
    void showParameters() override { ++shown; }

    std::int16_t counter = 4;
    rt::Variant power = 1.0;
    int shown = 0;
};

TEST(PlotScreen, WorksFromTheInputsItIsHanded) {
    FixedInputs inputs;
    screens::Form4 form(inputs);
    form.Form_Activate();
    EXPECT_EQ(inputs.counter, 5);
    ASSERT_EQ(form.model().curves().size(), 1u);
    EXPECT_EQ(form.model().curves()[0].points.size(), 720u) << "the rhombus of power 1, every angle";
    EXPECT_EQ(form.model().curves()[0].palette, 5);
    EXPECT_EQ(form.model().frame().origin, QPointF(110.0, 75.0));
    EXPECT_TRUE(onTheSurface(form.model().curves()[0], form.model().frame(), form.surfaceImage()));
    form.Command1_Click();
    EXPECT_EQ(inputs.shown, 1);
    form.Command2_Click();
    EXPECT_EQ(inputs.shown, 2);
    EXPECT_TRUE(form.model().curves().empty());
}

} // namespace
