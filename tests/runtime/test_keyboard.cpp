/*
 * Drives live Qt widgets with synthetic keys, clicks and wheel turns, then checks where the focus
 * went, which option is selected and how far a scroll bar moved. The tests build their controls,
 * show them and call settle() before sending input, because focus and geometry are read from the
 * shown window. Keys go to a button or to whichever widget has the focus, and scroll bar clicks go
 * to points worked out by the style. Results come from the widgets and from counters fed by signal
 * connections. A Session is created ahead of the controls in each case and so outlives them.
 */
#include "runtime/controls.h"
#include "runtime/form.h"
#include "runtime/services.h"
#include "settle.h"

#include <QApplication>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <array>

namespace {

using testsupport::settle;

// A form with a button, a frame of three options and a button after it, in that tab order.
class OptionForm : public testing::Test {
protected:
    void SetUp() override {
        // The frame is created after `before` and `after`, so creation order would put both
        // buttons ahead of the options. That is why the tab order is set explicitly below.
        frame = new rt::Frame(&form, "Imposta Figura", {1500, 0, 2775, 2175});
        for (int i = 0; i < 3; ++i) {
            // Tops fall at 360, 960 and 1560. With a height of 495 and a pitch of 600 the options
            // do not overlap, and the last ends at 2055, inside the frame's 2175.
            options[i] =
                new rt::OptionButton(frame, QString("O%1").arg(i + 1), {240, 360 + 600 * i, 2055, 495}, true);
            // toggled also fires when an option loses its selection. Moving from option 1 to
            // option 2 emits it twice, and the filter on `on` records only the 2.
            QObject::connect(options[i], &QRadioButton::toggled, [this, i](bool on) {
                if (on)
                    clicks.push_back(i + 1);
            });
        }
        // The tests rely on `before` coming first here: it has the focus when the form opens.
        form.SetTabOrder({before, options[0], options[1], options[2], after});
        form.Show();
        settle();
    }

    // Looks up the focused widget on each call, so a series of keys follows the focus as it moves.
    // Some widget must have the focus.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    // Gives the option's number counted from 1, as in `clicks`, and 0 when none is selected.
    int checked() const {
        for (int i = 0; i < 3; ++i)
            if (options[i]->isChecked())
                return i + 1;
        return 0;
    }
    QWidget* focus() const { return QApplication::focusWidget(); }

    rt::Session session;
    // Must stay above the buttons, whose initialisers take its address, and below the session, so
    // that it is destroyed first.
    rt::Form form{{"Test", 6000, 4000, false}};
    rt::CommandButton* before = new rt::CommandButton(&form, "A", {0, 0, 1000, 500});
    rt::CommandButton* after = new rt::CommandButton(&form, "B", {0, 3000, 1000, 500});
    rt::Frame* frame = nullptr;
    std::array<rt::OptionButton*, 3> options{};
    // Option numbers in the order they were selected; selecting an option again after another adds
    // a second entry.
    std::vector<int> clicks;
};

TEST_F(OptionForm, TabSelectsTheOptionItComesToAndLeavesTheFrame) {
    ASSERT_EQ(focus(), before);
    EXPECT_EQ(checked(), 0) << "the start focus selects nothing";
    key(Qt::Key_Tab);
    EXPECT_EQ(focus(), options[0]);
    EXPECT_EQ(checked(), 1);
    key(Qt::Key_Tab);
    EXPECT_EQ(focus(), after) << "the other options of the frame are no stops of their own";
    EXPECT_EQ(checked(), 1);
    // Going backwards enters the frame at the selected option, not at the last one. Compare the
    // next test, where nothing is selected yet.
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focus(), options[0]);
    key(Qt::Key_Down);
    EXPECT_EQ(focus(), options[1]) << "the arrows move within the frame";
    EXPECT_EQ(checked(), 2);
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focus(), before);
    key(Qt::Key_Tab);
    EXPECT_EQ(focus(), options[1]) << "Tab comes back to the selected option";
    // The focus reached an option four times (1, 1, 2, 2), but the two returns found it already
    // selected and add no entry.
    EXPECT_EQ(clicks, (std::vector<int>{1, 2})) << "one Click per selection";
}

// With no option selected, entering from behind lands on the last one. setFocus() puts the start
// directly on `after`, so no option is passed and selected on the way, and 3 is the only entry.
TEST_F(OptionForm, ShiftTabFromAfterTheFrameSelectsTheLastOption) {
    after->setFocus();
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focus(), options[2]);
    EXPECT_EQ(clicks, std::vector<int>{3});
}

// The focus reason is what sets these arrivals apart from the Tab ones: window activation and a
// focus set by code must leave checked() at 0.
TEST_F(OptionForm, FocusByMouseOrWindowSelectsNothing) {
    options[1]->setFocus(Qt::ActiveWindowFocusReason);
    options[2]->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(checked(), 0);
}

// The left end, the middle, the caption and the round button of a right-justified option's box.
TEST_F(OptionForm, ClickAnywhereInTheBoxSelects) {
    rt::OptionButton* option = options[1];
    const int w = option->width();
    const int h = option->height();
    for (const QPoint point :
         {QPoint(1, 1), QPoint(w / 4, h / 2), QPoint(w / 2, h - 2), QPoint(w - 3, h / 2)}) {
        // Takes the selection away from the option under test. Without this the first click would
        // leave it selected, and the other three points would pass whatever they did.
        options[0]->setChecked(true);
        QTest::mouseClick(option, Qt::LeftButton, {}, point);
        EXPECT_TRUE(option->isChecked()) << "at " << point.x() << ", " << point.y();
    }
}

// The count runs on through the test: each accepted key raises it by one, and Ctrl+Return must
// leave it at 3.
TEST(CommandButtonKeys, ReturnEnterAndSpacePressTheFocusedButton) {
    rt::Session session;
    rt::Form form({"Test", 6000, 4000, false});
    auto* button = new rt::CommandButton(&form, "AVANTI", {0, 0, 1935, 735});
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    form.Show();
    settle();
    ASSERT_EQ(QApplication::focusWidget(), button);
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(clicks, 1) << "Return";
    // Qt has separate codes for Return and the keypad's Enter, and the latter arrives with
    // KeypadModifier. That modifier must not block the press as Ctrl does.
    QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clicks, 2) << "the keypad's Enter";
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(clicks, 3) << "Space";
    QTest::keyClick(button, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(clicks, 3) << "Ctrl+Return is not a press";
}

// The pixels in which two pictures of the same size differ.
int differingPixels(const QImage& a, const QImage& b) {
    // The bounds come from `a` alone, so `b` must be at least as large.
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

// The focused control carries the style's keyboard focus mark from the moment its window opens, before any
// key is pressed: the picture loses the mark when the window is told the keyboard never moved the focus.
class FocusMark : public testing::TestWithParam<const char*> {
protected:
    QWidget* control(rt::Form& form) const {
        const std::string kind = GetParam();
        if (kind == "button")
            return new rt::CommandButton(&form, "ESCI", {0, 0, 1695, 615});
        if (kind == "option")
            return new rt::OptionButton(&form, "Ellisse", {0, 0, 2055, 375}, true);
        // Any other parameter ends up here, so a new kind of control needs its own branch above.
        return new rt::HScrollBar(&form, {0, 0, 5895, 255}, 1, 30, 1);
    }
    rt::Session session;
};

TEST_P(FocusMark, ShowsOnTheFocusedControlAtOnce) {
    rt::Form form({"Test", 9000, 4000, false});
    QWidget* focused = control(form);
    form.SetTabOrder({focused});
    form.Show();
    settle();
    ASSERT_EQ(QApplication::focusWidget(), focused);
    const QImage shown = focused->grab().toImage();
    // Qt's style options read this attribute from the window, not from the control, so clearing it
    // on the form is enough for the second grab() to draw without the mark.
    form.setAttribute(Qt::WA_KeyboardFocusChange, false);
    const QImage unmarked = focused->grab().toImage();
    // Width plus height is about half the length of the control's outline, so a few stray pixels
    // do not count as a mark.
    EXPECT_GE(differingPixels(shown, unmarked), focused->width() + focused->height());
}

INSTANTIATE_TEST_SUITE_P(Controls, FocusMark, testing::Values("button", "option", "scroll_bar"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // The parameter becomes part of the test name, where GoogleTest takes
                             // only letters, digits and underscores.
                             return std::string(info.param);
                         });

class ScrollBarClicks : public testing::TestWithParam<Qt::MouseButton> {
protected:
    void SetUp() override {
        // Set before the connection is made, so that `changes` starts at 0. The value leaves room
        // for steps both ways.
        bar.setValue(15);
        QObject::connect(&bar, &rt::HScrollBar::Change, [this] { ++changes; });
        bar.show();
        settle();
    }
    // Fills the style option by hand, since QScrollBar's own initStyleOption is protected. The
    // thumb and the track on either side of it move with the value, so the point must be worked
    // out afresh for each click.
    QPoint centreOf(QStyle::SubControl part) {
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.orientation = Qt::Horizontal;
        option.minimum = bar.minimum();
        option.maximum = bar.maximum();
        option.sliderPosition = option.sliderValue = bar.value();
        option.pageStep = bar.pageStep();
        option.singleStep = bar.singleStep();
        option.subControls = QStyle::SC_All;
        return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar).center();
    }

    rt::Session session;
    rt::HScrollBar bar{nullptr, {0, 0, 5895, 255}, 1, 30, 1};
    int changes = 0;
};

// One click on the far side takes 15 to 16, and two on the near side take it through 15 to 14.
// Three clicks must give three Change signals.
TEST_P(ScrollBarClicks, OnTheTrackStepByOneTowardsTheClick) {
    QTest::mouseClick(&bar, GetParam(), {}, centreOf(QStyle::SC_ScrollBarAddPage));
    EXPECT_EQ(bar.Value(), 16);
    QTest::mouseClick(&bar, GetParam(), {}, centreOf(QStyle::SC_ScrollBarSubPage));
    QTest::mouseClick(&bar, GetParam(), {}, centreOf(QStyle::SC_ScrollBarSubPage));
    EXPECT_EQ(bar.Value(), 14);
    EXPECT_EQ(changes, 3);
}

TEST_P(ScrollBarClicks, OnTheArrowsStepByOne) {
    QTest::mouseClick(&bar, GetParam(), {}, centreOf(QStyle::SC_ScrollBarAddLine));
    EXPECT_EQ(bar.Value(), 16);
    QTest::mouseClick(&bar, GetParam(), {}, centreOf(QStyle::SC_ScrollBarSubLine));
    EXPECT_EQ(bar.Value(), 15);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ScrollBarClicks,
                         testing::Values(Qt::LeftButton, Qt::MiddleButton, Qt::BackButton),
                         [](const testing::TestParamInfo<Qt::MouseButton>& info) {
                             // Any further button would also be named "Back", and GoogleTest
                             // requires unique names, so it needs a branch of its own.
                             return info.param == Qt::LeftButton     ? std::string("Left")
                                    : info.param == Qt::MiddleButton ? std::string("Middle")
                                                                     : std::string("Back");
                         });

// A TEST_F on a parameterised fixture runs once and has no parameter, so neither it nor SetUp may
// call GetParam().
TEST_F(ScrollBarClicks, RightButtonLeavesTheValueForTheMenu) {
    QTest::mouseClick(&bar, Qt::RightButton, {}, centreOf(QStyle::SC_ScrollBarAddPage));
    EXPECT_EQ(bar.Value(), 15);
    EXPECT_EQ(changes, 0);
}

TEST_F(ScrollBarClicks, EachWheelNotchStepsByOne) {
    const QPointF middle = QRectF(bar.rect()).center();
    for (const int delta : {-120, -120, 120}) {
        // Qt gives wheel angles in eighths of a degree, and 120 is one notch of a common wheel.
        QWheelEvent notch(middle, bar.mapToGlobal(middle), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&bar, &notch);
    }
    // The turn back counts as well, so there are three changes although the value ends one step
    // from 15. abs() leaves open which way a notch moves the bar.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(std::abs(bar.Value() - 15), 1) << "two notches one way, one the other";
}

} // namespace
