/*
 * Drives the plot screen by writing the ratio into Form2 and the figure into Form3, then showing
 * or activating Form4, which plots at that moment from those values. The results are read back as
 * pixels of the form's kept surface, not from the plotting code. Form3's Miocolor is the state
 * shared between plots: an activation raises it by one and draws the curve in that palette colour.
 * The buttons lead back to Form3 with the drawing kept or cleared, so the tests mostly alternate
 * between the two forms and check what has accumulated.
 */
#include "base/qbcolor.h"
#include "program_fixture.h"
#include "runtime/colors.h"
#include "runtime/twips.h"
#include "screens/calibration/form2.h"
#include "screens/parameters/form3.h"
#include "screens/plot/form4.h"
#include "surface_probe.h"

#include <QApplication>
#include <QTest>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

// A position in the form's own scale, 200 units wide and 200 times the ratio high, not in pixels.
struct Point {
    float x;
    float y;
};

// The rhombus (ellipse, semi-axes 20 and 15, power 1) at 45 degrees in the frame of ratio 0.75, mirrored.
const std::vector<Point> rhombusAt45 = {{120.0f, 82.5f}, {120.0f, 67.5f}, {100.0f, 82.5f}, {100.0f, 67.5f}};

// The fixture leaves Form4 unshown, so a test can still change the ratio or the figure before the
// first plot. With ratio 0.75 the frame is 200 by 150 and the origin lies at (110, 75).
class PlotScreen : public testsupport::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        program::Form2().Incr = 0.75;
        chooseEllipse(20.0, 15.0);
        form = &program::Form4();
    }

    // The figure and values as the parameter screen leaves them after an accepted "AVANTI".
    static void chooseEllipse(double major, double minor) {
        // Writes the fields directly, without the button and its checks, so Form3 need not be
        // visible. It can be called between two plots to change the figure.
        screens::Form3& values = program::Form3();
        values.Eli = std::int16_t{1};
        values.Ipe = std::int16_t{0};
        values.Par = std::int16_t{0};
        values.Amag = major;
        values.Amin = minor;
        values.Pot = 1.0;
        values.Param = 20.0;
    }

    // Whether every point is a dot two pixels wide in the colour.
    testing::AssertionResult dotsIn(const std::vector<Point>& points, rt::Color color) const {
        const QImage image = form->surfaceImage();
        const QRgb rgb = rt::toQColor(color).rgb();
        for (const Point& p : points) {
            const QRect dot = probe::dotAt(*form, p.x, p.y, 2);
            for (int y = dot.top(); y <= dot.bottom(); ++y)
                for (int x = dot.left(); x <= dot.right(); ++x)
                    if (image.pixel(x, y) != rgb)
                        return testing::AssertionFailure() << "no dot at (" << p.x << ", " << p.y << ")";
        }
        return testing::AssertionSuccess();
    }

    // The colours on the surface besides the background.
    std::set<QRgb> coloursDrawn() const { return testsupport::coloursOn(*form); }

    // Compared as an exact set, this also rules out a colour left from an earlier plot and blended
    // edge colours.
    std::set<QRgb> axesAndCurveIn(int palette) const {
        return {form->palette().color(QPalette::WindowText).rgb(), testsupport::paletteRgb(palette)};
    }

    // The curve colours are passed along because a curve's dots cover the axis where they meet it,
    // as the rhombus does at (130, 75) and (90, 75).
    testing::AssertionResult axesDrawn(const std::set<rt::Color>& curves) const {
        return probe::axesAt(*form, probe::columnOf(*form, form->CX.single()),
                             probe::rowOf(*form, form->CY.single()), curves);
    }

    screens::Form4* form = nullptr;
};

TEST_F(PlotScreen, ButtonsAsDesignedWithEsciFocused) {
    EXPECT_EQ(form->windowTitle(), "Form4");
    struct Button {
        QPushButton* button;
        const char* caption;
        rt::TwipsRect place;
    };
    const Button buttons[] = {{form->Command1, "RIPRENDI", {960, 720, 1695, 615}},
                              {form->Command2, "Cancella e riprendi", {3000, 720, 1695, 615}},
                              {form->Command3, "ESCI", {960, 1800, 1695, 615}}};
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.caption);
        EXPECT_EQ(b.button->text(), b.caption);
        // The design places are in twips and are converted with the form's own scale, so the
        // expected pixels follow the screen's resolution.
        EXPECT_EQ(b.button->geometry(),
                  QRect(rt::twipsToPixelsX(form, b.place.left), rt::twipsToPixelsY(form, b.place.top),
                        rt::twipsToPixelsX(form, b.place.width), rt::twipsToPixelsY(form, b.place.height)));
    }
    form->Show();
    settle();
    ASSERT_EQ(QApplication::focusWidget(), form->Command3);
    // Tab is sent to whichever button has the focus. The list ends with the starting button, which
    // shows that the order wraps round.
    for (QWidget* next : {form->Command2, form->Command1, form->Command3}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
    // Moving the focus must not end the program; the count rises just when ESCI is pressed.
    EXPECT_EQ(ends, 0);
    QTest::keyClick(form->Command3, Qt::Key_Space);
    EXPECT_EQ(ends, 1);
}

// The height is 200 times the ratio and the centre half of that: 0.55 gives 110 and 55.
struct Frame {
    double ratio;
    float height;
    float centreY;
};

class PlotFrame : public PlotScreen, public testing::WithParamInterface<Frame> {};

TEST_P(PlotFrame, AxesThroughTheOriginOverTheMaximisedClientArea) {
    // Replaces the fixture's 0.75 and must come before Show, because the activation reads it.
    program::Form2().Incr = GetParam().ratio;
    form->Show();
    settle();
    ASSERT_TRUE(form->isMaximized());
    EXPECT_EQ(form->surfaceImage().size(), form->size());
    EXPECT_EQ(form->P1.single(), 0.017453292f);
    EXPECT_EQ(form->ScaleWidth(), 200.0f);
    EXPECT_EQ(form->ScaleHeight(), GetParam().height);
    EXPECT_EQ(form->CX.single(), 110.0f);
    EXPECT_EQ(form->CY.single(), GetParam().centreY);
    EXPECT_TRUE(axesDrawn({rt::QBColor(1)}));
    EXPECT_TRUE(dotsIn({{130.0f, GetParam().centreY}, {90.0f, GetParam().centreY}}, rt::QBColor(1)))
        << "the rhombus's ends at 180 degrees lie on the horizontal axis";
    // The curve leaves the width at 2, so the next activation has to set it back before drawing
    // its axes.
    EXPECT_EQ(form->DrawWidth(), 2);
}

INSTANTIATE_TEST_SUITE_P(Ratios, PlotFrame,
                         testing::Values(Frame{0.51, 102.0f, 51.0f}, Frame{0.55, 110.0f, 55.0f},
                                         Frame{0.75, 150.0f, 75.0f}),
                         [](const testing::TestParamInfo<Frame>& info) {
                             // Test names may hold letters, digits and underscores but no decimal
                             // point, so 0.55 becomes Ratio55. Rounding keeps a product just under
                             // a whole number from losing one, and two ratios that round alike
                             // would clash.
                             return "Ratio" + std::to_string(std::lround(info.param.ratio * 100));
                         });

TEST_F(PlotScreen, CurveInThePaletteColourAfterTheCounter) {
    for (std::int16_t counter : {0, 3, 6}) {
        SCOPED_TRACE(counter);
        program::Form3().Miocolor = counter;
        // Clears the curve of the previous pass, whose colour would otherwise break the exact set
        // below, and makes Form3 active so that Show activates the plot again. The counter is left
        // as set.
        form->Command2->click();
        form->Show();
        EXPECT_EQ(program::Form3().Miocolor, counter + 1);
        EXPECT_TRUE(dotsIn(rhombusAt45, rt::QBColor(counter + 1)));
        EXPECT_EQ(coloursDrawn(), axesAndCurveIn(counter + 1));
    }
}

TEST_F(PlotScreen, RiprendiKeepsTheDrawingForAnOverlayInTheNextColour) {
    form->Show();
    form->Command1->click();
    EXPECT_EQ(rt::activation::active(), &program::Form3());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(dotsIn(rhombusAt45, rt::QBColor(1)));

    // Doubling both semi-axes moves the 45 degree points from offsets of 10 and 7.5 to 20 and 15
    // around (110, 75), clear of the first curve's.
    chooseEllipse(40.0, 30.0);
    form->Show();
    EXPECT_EQ(program::Form3().Miocolor, 2);
    EXPECT_TRUE(dotsIn(rhombusAt45, rt::QBColor(1))) << "the first curve stays";
    EXPECT_TRUE(dotsIn({{130.0f, 90.0f}, {130.0f, 60.0f}, {90.0f, 90.0f}, {90.0f, 60.0f}}, rt::QBColor(2)));
    EXPECT_TRUE(axesDrawn({rt::QBColor(1), rt::QBColor(2)}));
}

TEST_F(PlotScreen, CancellaClearsEverythingThenTheNextPlotIsAlone) {
    form->Show();
    form->Command2->click();
    EXPECT_TRUE(testsupport::blankSurface(*form));
    EXPECT_EQ(rt::activation::active(), &program::Form3());
    EXPECT_TRUE(form->isVisible());
    // Clearing does not restart the colours: the counter stays at 1, so the next plot is in colour
    // 2.
    EXPECT_EQ(program::Form3().Miocolor, 1);

    form->Show();
    EXPECT_EQ(coloursDrawn(), axesAndCurveIn(2));
    EXPECT_TRUE(axesDrawn({rt::QBColor(2)}));
}

TEST_F(PlotScreen, EveryActivationPlotsAgainWithOnePixelAxes) {
    form->Show();
    // Form3 must be on screen for the activation to pass back and forth. The first Show has
    // already used colour 1.
    program::Form3().Show();
    for (std::int16_t counter : {2, 3, 4}) {
        probe::switchTo(*form);
        EXPECT_EQ(program::Form3().Miocolor, counter);
        probe::switchTo(program::Form3());
    }
    // The second plot and those after it begin with the width of 2 left by the curve before; axes
    // drawn with it would be too thick here.
    EXPECT_TRUE(axesDrawn({rt::QBColor(1), rt::QBColor(2), rt::QBColor(3), rt::QBColor(4)}));
    EXPECT_TRUE(dotsIn(rhombusAt45, rt::QBColor(4)));
}

TEST_F(PlotScreen, NextPlotAfterTheCalibrationScreenIsActivatedAgainUses051) {
    screens::Form2& calibration = program::Form2();
    calibration.Show();
    // Position 12 is 0.51 + 12 x 0.02 = 0.75. The move is needed because showing the calibration
    // screen has just put the ratio back to 0.51.
    calibration.HScroll1->setValue(12);
    calibration.Command1->click();
    form->Show();
    ASSERT_EQ(form->ScaleHeight(), 150.0f);
    // This activation resets the ratio without touching the bar, so the next plot is 200 x 0.51 =
    // 102 high, with its origin at 51.
    probe::switchTo(calibration);
    probe::switchTo(*form);
    EXPECT_EQ(form->ScaleHeight(), 102.0f);
    EXPECT_EQ(form->CY.single(), 51.0f);
    EXPECT_TRUE(dotsIn({{130.0f, 51.0f}, {90.0f, 51.0f}}, rt::QBColor(2)));
}

TEST_F(PlotScreen, DrawingIsKeptWhileTheWindowIsCoveredOrHidden) {
    form->Show();
    const QImage drawn = form->surfaceImage();
    form->Command1->click();
    ASSERT_EQ(rt::activation::active(), &program::Form3());
    EXPECT_EQ(form->surfaceImage(), drawn);
    const QImage shown = form->grab().toImage();
    ASSERT_EQ(shown.size(), drawn.size());
    // The buttons appear in the grabbed window but not on the surface, so the rectangle around
    // them is left out.
    const QRect buttons = form->childrenRect();
    int differing = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (!buttons.contains(x, y) && shown.pixel(x, y) != drawn.pixel(x, y))
                ++differing;
    EXPECT_EQ(differing, 0);
    form->hide();
    settle();
    EXPECT_EQ(form->surfaceImage(), drawn);
}

// Two curves, then the title bar's double-click twice: the window is restored to its design size and
// maximised again. Nothing but Cls removes a point, and what is drawn meanwhile stays where it was drawn.
TEST_F(PlotScreen, RestoringAndMaximisingAgainKeepsEveryPixel) {
    form->Show();
    form->Command1->click();
    chooseEllipse(40.0, 30.0);
    form->Show();
    settle();
    const QImage maximised = form->surfaceImage();
    ASSERT_EQ(coloursDrawn(), (std::set<QRgb>{form->palette().color(QPalette::WindowText).rgb(),
                                              testsupport::paletteRgb(1), testsupport::paletteRgb(2)}));

    form->showNormal();
    settle();
    const QRect restored(QPoint(0, 0), form->size());
    ASSERT_LT(restored.width(), maximised.width());
    // The smaller window shows the top left part of the drawing at the same size, neither scaled
    // nor moved.
    EXPECT_EQ(form->surfaceImage(), maximised.copy(restored));
    EXPECT_TRUE(probe::showsItsDrawing(*form, form->grab().toImage()));
    // Called directly, as restoring the window is not relied on to activate it. It plots a third
    // curve, laid out for the smaller client area.
    form->Form_Activate();
    settle();
    const QImage redrawn = form->surfaceImage();

    form->showMaximized();
    settle();
    ASSERT_EQ(form->size(), maximised.size());
    // What was hidden while restored must come back, and inside the restored area the later
    // drawing wins. The expected image is therefore the first one with that corner replaced.
    QImage expected = maximised;
    for (int y = 0; y < redrawn.height(); ++y)
        for (int x = 0; x < redrawn.width(); ++x)
            expected.setPixel(x, y, redrawn.pixel(x, y));
    EXPECT_EQ(form->surfaceImage(), expected);
    EXPECT_TRUE(probe::showsItsDrawing(*form, form->grab().toImage()));
    EXPECT_TRUE(coloursDrawn().contains(testsupport::paletteRgb(3))) << "the curve drawn while restored";
}

} // namespace
