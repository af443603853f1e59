// The screens on small screens (offscreen screens of 960 x 540 and 1024 x 600, which have no window frames):
// every window within the screen, and every control within reach of the mouse, scrolling where the window is
// smaller than its design; a window that fits is left at its design size with its controls where they were.

#include "program_fixture.h"

#include "screens/calibration/form2.h"
#include "screens/intro/form1.h"
#include "screens/intro/page.h"
#include "screens/parameters/form3.h"
#include "screens/plot/form4.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

using SmallScreen = testsupport::ProgramTest;

QRect available() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Whether the control shows, wholly or in part, inside its window's client area, where a click reaches it.
bool withinReach(const QWidget& control) {
    const QWidget* window = control.window();
    const QRect place(control.mapTo(window, QPoint(0, 0)), control.size());
    QRect visible = place.intersected(window->rect());
    for (const QWidget* parent = control.parentWidget(); parent != window; parent = parent->parentWidget())
        visible &= QRect(parent->mapTo(window, QPoint(0, 0)), parent->size());
    return visible.width() >= place.width() / 2 && visible.height() >= place.height() / 2;
}

TEST_F(SmallScreen, IntroductionFitsTheScreenAndAvantiIsReachedByScrolling) {
    screens::Form1& form = program::Form1();
    const QSize design = form.size();
    form.Show();
    settle();
    ASSERT_TRUE(available().contains(form.frameGeometry())) << "the window lies within the screen";
    QScrollArea* area = form.findChild<QScrollArea*>();
    if (design.height() <= available().height()) {
        EXPECT_EQ(area, nullptr);
        EXPECT_EQ(form.size(), design) << "a window that fits keeps its design size";
        EXPECT_EQ(form.Command1->parentWidget(), &form);
        EXPECT_TRUE(withinReach(*form.Command1));
        return;
    }
    ASSERT_NE(area, nullptr);
    const QSize border = form.frameGeometry().size() - form.size();
    EXPECT_EQ(form.height(), available().height() - border.height());
    EXPECT_EQ(form.width(), design.width() + area->verticalScrollBar()->sizeHint().width())
        << "the width makes room for the scroll bar";
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(withinReach(*form.OLE1)) << "the page is in view at first";
    EXPECT_FALSE(withinReach(*form.Command1)) << "AVANTI lies below the window until the page scrolls";
    QScrollBar* bar = area->verticalScrollBar();
    while (bar->value() < bar->maximum())
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    settle();
    ASSERT_TRUE(withinReach(*form.Command1));
    QTest::mouseClick(form.Command1, Qt::LeftButton, Qt::NoModifier, QPoint(form.Command1->width() / 2, 10));
    settle();
    EXPECT_TRUE(program->created(program::Screen::Calibration));
}

// The controls keep the focus through their move into the scroll area: AVANTI has it, as on larger screens,
// and Return presses it.
TEST_F(SmallScreen, AvantiKeepsTheFocusAndTheKeyboardReachesIt) {
    screens::Form1& form = program::Form1();
    form.Show();
    settle();
    ASSERT_EQ(QApplication::focusWidget(), form.Command1);
    QTest::keyClick(form.Command1, Qt::Key_Return);
    settle();
    EXPECT_TRUE(program->created(program::Screen::Calibration));
}

TEST_F(SmallScreen, EveryControlOfTheMaximisedScreensLiesInTheirClientArea) {
    program::Form1().Command1_Click();
    program::Form2().HScroll1->setValue(12);
    program::Form2().Command1_Click();
    program::Form3().Option1->click();
    program::Form3().Command2_Click();
    settle();
    for (rt::Form* form :
         std::initializer_list<rt::Form*>{&program::Form2(), &program::Form3(), &program::Form4()}) {
        SCOPED_TRACE(form->windowTitle().toStdString());
        EXPECT_TRUE(form->isMaximized());
        EXPECT_TRUE(available().contains(form->frameGeometry()));
        EXPECT_EQ(form->findChild<QScrollArea*>(), nullptr)
            << "a maximised screen draws over its client area";
        for (const QWidget* control : form->findChildren<QWidget*>())
            if (control->isVisibleTo(form) && !control->isWindow()) {
                EXPECT_TRUE(withinReach(*control)) << control->metaObject()->className();
            }
    }
}

} // namespace
