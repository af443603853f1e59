// The screens' controls at 120 and 144 dpi, where design values in twips fall between pixels: at 96 dpi every
// one is a whole pixel, so only these resolutions show how twips are rounded (to the nearest pixel, halves
// up).

#include "program_fixture.h"

#include "screens/calibration/form2.h"
#include "screens/intro/form1.h"
#include "screens/parameters/form3.h"
#include "screens/plot/form4.h"

#include <QRect>
#include <QWidget>

#include <functional>

namespace {

using Placement = testsupport::ProgramTest;

struct Row {
    const char* what;
    std::function<const QWidget&()> widget;
    QRect at120;
    QRect at144;
};

// Forms by their design client size at the origin, controls by their place in their container.
const Row rows[] = {
    {"Form1, 11670 x 8565",
     []() -> const QWidget& { return program::Form1(); },
     {0, 0, 973, 714},
     {0, 0, 1167, 857}},
    {"Form3, 10605 x 7245",
     []() -> const QWidget& { return program::Form3(); },
     {0, 0, 884, 604},
     {0, 0, 1061, 725}},
    {"Form3.Text1, 1920 240 495 495",
     []() -> const QWidget& { return *program::Form3().Text1; },
     {160, 20, 41, 41},
     {192, 24, 50, 50}},
    {"Form3.Option1, 240 360 2055 375",
     []() -> const QWidget& { return *program::Form3().Option1; },
     {20, 30, 171, 31},
     {24, 36, 206, 38}},
    {"Form2.HScroll1, 480 1080 5895 255",
     []() -> const QWidget& { return *program::Form2().HScroll1; },
     {40, 90, 491, 21},
     {48, 108, 590, 26}},
    {"Form4.Command2, 3000 720 1695 615",
     []() -> const QWidget& { return *program::Form4().Command2; },
     {250, 60, 141, 51},
     {300, 72, 170, 62}},
};

TEST_F(Placement, TwipsRoundToTheNearestPixel) {
    const int dpi = program::Form1().logicalDpiX();
    ASSERT_TRUE(dpi == 120 || dpi == 144) << "run at 120 or 144 dpi, not " << dpi;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const QWidget& widget = row.widget();
        EXPECT_EQ(widget.isWindow() ? QRect(QPoint(0, 0), widget.size()) : widget.geometry(),
                  dpi == 120 ? row.at120 : row.at144);
    }
}

} // namespace
