/*
 * Checks the first screen's layout against its design measures and its button's way to the second
 * screen. The expected rectangles are given in twips and converted at the widget's own resolution,
 * so the tests hold on displays of different density. The later tests change the window size or
 * the second screen's state and look at what must survive.
 */
#include "program_fixture.h"
#include "screens/calibration/form2.h"
#include "screens/intro/form1.h"
#include "screens/intro/page.h"

#include <QApplication>

namespace {

using IntroScreen = testsupport::ProgramTest;

// A twip is 1/1440 inch: at 96 dpi 15 twips make a pixel, so 11670 by 8565 becomes 778 by 571.
// Each value is rounded by itself.
QRect twips(const QWidget& w, int left, int top, int width, int height) {
    const double x = w.logicalDpiX() / 1440.0;
    const double y = w.logicalDpiY() / 1440.0;
    return QRect(qRound(left * x), qRound(top * y), qRound(width * x), qRound(height * y));
}

TEST_F(IntroScreen, PageContainerAndButtonSitWhereTheyWereDesigned) {
    screens::Form1& form = program::Form1();
    form.Show();
    EXPECT_EQ(form.size(), twips(form, 0, 0, 11670, 8565).size());
    EXPECT_EQ(form.OLE1->geometry(), twips(form, 210, 90, 9735, 7695));
    EXPECT_EQ(form.Command1->geometry(), twips(form, 3480, 7800, 2895, 855));
    EXPECT_EQ(form.Command1->text(), "AVANTI");
    // At 96 dpi the button spans rows 520 to 576 and the form ends at row 570, so six rows are
    // lost.
    EXPECT_GT(form.Command1->geometry().bottom(), form.rect().bottom()) << "the button's foot is cut off";
    EXPECT_LT(form.Command1->geometry().top(), form.rect().bottom() - 40) << "most of its face stays visible";
    EXPECT_EQ(QApplication::focusWidget(), form.Command1) << "the page takes no focus, so AVANTI has it";
}

TEST_F(IntroScreen, ResizingMovesNothing) {
    screens::Form1& form = program::Form1();
    form.Show();
    const QRect page = form.OLE1->geometry();
    const QRect button = form.Command1->geometry();
    form.resize(form.width() + 200, form.height() + 150);
    settle();
    EXPECT_EQ(form.OLE1->geometry(), page);
    EXPECT_EQ(form.Command1->geometry(), button);
    EXPECT_TRUE(form.rect().contains(form.Command1->geometry())) << "enlarging uncovers the whole button";
}

TEST_F(IntroScreen, PageFitsInsideItsContainer) {
    screens::Form1& form = program::Form1();
    const QSize page = form.OLE1->naturalSize();
    EXPECT_LE(page.width(), form.OLE1->width());
    EXPECT_LE(page.height(), form.OLE1->height());
}

TEST_F(IntroScreen, AvantiShowsTheCalibrationScreenAndLaterBringsItBackReset) {
    program::Form1().Show();
    EXPECT_FALSE(program->created(program::Screen::Calibration));
    program::Form1().Command1->click();
    ASSERT_TRUE(program->created(program::Screen::Calibration));
    screens::Form2* calibration = &program::Form2();
    EXPECT_TRUE(calibration->isVisible());
    EXPECT_EQ(rt::activation::active(), calibration);
    calibration->HScroll1->setValue(10);
    // Ten steps of the bar give 0.71, a value the second click must visibly undo.
    ASSERT_EQ(calibration->Incr, rt::Variant(10 * 0.02 + 0.51));
    program::Form1().activateWindow();
    settle();
    program::Form1().Command1->click();
    EXPECT_EQ(&program::Form2(), calibration);
    EXPECT_EQ(rt::activation::active(), calibration);
    EXPECT_EQ(calibration->Incr, rt::Variant(0.51));
    EXPECT_EQ(calibration->HScroll1->Value(), 10) << "the scroll bar keeps its position";
}

} // namespace
