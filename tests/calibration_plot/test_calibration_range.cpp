// The calibration bar on screens where none of the positions 1 to 30 makes the circle round: ultra-wide
// screens, whose circle needs less than 0.54, and portrait ones, which need more than 1.12.
#include "program_fixture.h"
#include "screens/calibration/calibration_range.h"
#include "screens/calibration/form2.h"
#include "screens/parameters/form3.h"
#include "surface_probe.h"

#include <cmath>
#include <limits>

namespace {

// The ratio is height over width, and a position p stands for 0.51 + 0.02 p, so 1 is 0.53 and 30
// is 1.11. The OK button refuses the range's min itself: a min of -6 makes -5, at 0.41, the lowest
// usable position.
struct RangeCase {
    const char* name;
    double ratio;
    screens::BarRange range;
};

// The nearest accepted position lies within half a step of the ratio, and the range goes no further.
TEST(BarRange, HoldsTheCircleOfEveryScreenAndGrowsNoFurther) {
    const RangeCase cases[] = {
        {"1366 x 768 maximised", 0.548, {1, 30}},
        {"1920 x 1080 maximised", 0.553, {1, 30}},
        {"square", 1.0, {1, 30}},
        {"lowest held by 0.55", 0.54, {1, 30}},
        {"highest held by 1.11", 1.12, {1, 30}},
        {"just below: 0.53 accepted, 0.51 the minimum", 0.539, {0, 30}},
        {"21:9 maximised", 0.413, {-6, 30}},
        {"a step's own ratio is held by it", screens::barRatio(-5), {-6, 30}},
        {"just above: 1.13 the last", 1.121, {1, 31}},
        {"portrait 1080 x 1920 maximised", 1.757, {1, 63}},
        {"on a step", screens::barRatio(63), {1, 63}},
        {"a sliver: the lowest ratio stays above 0", 0.001, {-25, 30}},
        {"a needle: the bar's 16-bit end", 1000.0, {1, 32767}},
        {"no client area", std::numeric_limits<double>::quiet_NaN(), {1, 30}},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Beyond 1 to 30 the end is rounded outwards: 0.413 needs position -5 at 0.41, hence the
        // minimum -6, and 1.757 lies past 62 at 1.75, hence the maximum 63 at 1.77.
        const screens::BarRange range = screens::barRangeFor(c.ratio);
        EXPECT_EQ(range.min, c.range.min);
        EXPECT_EQ(range.max, c.range.max);
        // Where the range is clamped the checks below cannot hold: at 0.001 the lowest accepted
        // position, -24, still gives 0.03, and at 1000 position 32767 gives 655.85. NaN fails any
        // comparison.
        if (!std::isfinite(c.ratio) || c.ratio < 0.03 || c.ratio > 600.0)
            continue;
        // The lowest accepted position is one above the minimum.
        EXPECT_LE(screens::barRatio(range.min + 1), std::max(c.ratio, screens::barRatio(2)));
        EXPECT_GE(screens::barRatio(range.max), std::min(c.ratio, screens::barRatio(30)));
    }
    // Position -25 gives 0.01; one lower would give -0.01, a frame of negative height.
    EXPECT_GT(screens::barRatio(screens::barRangeFor(0.001).min), 0.0);
}

class WideOrTallScreen : public testsupport::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        form = &program::Form2();
        form->Show();
        settle();
    }

    // The client area the window system gives the form, as on a screen of that shape.
    void giveClientArea(int width, int height) {
        // The form opens maximised, so it is restored first for the new size to take effect.
        form->showNormal();
        form->resize(width, height);
        settle();
    }

    // Clicks OK and tells whether the parameter screen came up. A refusal must leave a message and
    // an acceptance none. The tests expect an acceptance last, since that screen then stays open
    // and active.
    bool okGoesOn() {
        messages.clear();
        form->Command1->click();
        settle();
        // Asking created() first keeps Form3() from being called while that screen does not exist.
        const bool shown = program->created(program::Screen::Parameters) && program::Form3().isVisible() &&
                           rt::activation::active() == &program::Form3();
        EXPECT_EQ(messages.isEmpty(), shown);
        return shown;
    }

    screens::Form2* form = nullptr;
};

TEST_F(WideOrTallScreen, UltraWideBarReachesBelow051AndRefusesItsMinimumAndTheActivation) {
    giveClientArea(1000, 413);
    // Fatal, because a bar whose minimum was still 1 would clamp the -6 set below.
    ASSERT_EQ(form->HScroll1->minimum(), -6);
    EXPECT_EQ(form->HScroll1->maximum(), 30);
    EXPECT_EQ(form->HScroll1->Value(), 1) << "the bar stays where it was";
    EXPECT_EQ(form->Incr.dbl(), 0.51) << "a new range is no change of the bar";

    form->HScroll1->setValue(-6);
    EXPECT_EQ(form->Incr.dbl(), screens::barRatio(-6));
    EXPECT_EQ(form->Text1->Text(), "0,39");
    EXPECT_FALSE(okGoesOn()) << "the minimum is refused";
    EXPECT_EQ(messages, QStringList{"Impostare la risoluzione SCHERMO"});

    form->HScroll1->setValue(0);
    EXPECT_EQ(form->Incr.dbl(), 0.51);
    rt::Form other({"Other", 3000, 2000, false});
    other.Show();
    // Coming back activates the form, which puts Incr back to 0.51 and leaves the bar at 0.
    probe::switchTo(*form);
    EXPECT_EQ(form->HScroll1->Value(), 0);
    EXPECT_FALSE(okGoesOn()) << "0.51 after an activation is refused, though the bar shows 0.51 too";

    form->HScroll1->setValue(-5);
    EXPECT_EQ(form->Text1->Text(), "0,41");
    EXPECT_TRUE(okGoesOn());
}

TEST_F(WideOrTallScreen, UltraWideBarAtTheActivationsRatioGoesOnOnceMoved) {
    giveClientArea(1000, 413);
    // The detour over -1 makes the step to 0 a real change after the activation, so the same 0.51
    // is now accepted.
    form->HScroll1->setValue(-1);
    form->HScroll1->setValue(0);
    EXPECT_TRUE(okGoesOn());
}

TEST_F(WideOrTallScreen, PortraitBarReachesTheCircleAndKeepsItInside) {
    giveClientArea(400, 703);
    ASSERT_EQ(form->HScroll1->maximum(), 63);
    EXPECT_EQ(form->HScroll1->minimum(), 1);
    form->HScroll1->setValue(1);
    // The bar already stands at 1, so setting 1 alone changes nothing and Incr would still be the
    // activation's 0.51. Going to 2 and back makes it 0.53.
    form->HScroll1->setValue(2);
    form->HScroll1->setValue(1);
    EXPECT_FALSE(okGoesOn()) << "0.53 is refused, as ever";
    form->HScroll1->setValue(63);
    EXPECT_EQ(form->Text1->Text(), "1,77");
    EXPECT_EQ(form->ScaleHeight(), static_cast<float>(double(form->ScaleWidth()) * 1.77));
    EXPECT_TRUE(okGoesOn());
}

TEST_F(WideOrTallScreen, RangeNeverNarrowsSoTheBarNeverMovesByItself) {
    giveClientArea(400, 703);
    form->HScroll1->setValue(60);
    int changes = 0;
    QObject::connect(form->HScroll1, &rt::HScrollBar::Change, [&] { ++changes; });
    // This shape alone would need -6 to 30. Lowering the maximum to 30 would push the bar from 60
    // to 30 and raise Change.
    giveClientArea(1000, 413);
    form->showMaximized();
    settle();
    EXPECT_EQ(form->HScroll1->minimum(), -6);
    EXPECT_EQ(form->HScroll1->maximum(), 63);
    EXPECT_EQ(form->HScroll1->Value(), 60);
    EXPECT_EQ(changes, 0);
}

} // namespace
