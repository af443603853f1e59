#include "screens/calibration/form2.h"

#include "base/qbcolor.h"
#include "runtime/fonts.h"
#include "runtime/numbers.h"
#include "runtime/services.h"
#include "screens/axes.h"
#include "screens/calibration/calibration_range.h"
#include "screens/navigation.h"

#include <cmath>
#include <vector>

namespace screens {
namespace {

constexpr float scaleWidth = 146367.36f;
constexpr float centreShift = 20000.0f;
constexpr double radius = double(36367.363f);
constexpr double ratioAtActivation = 0.51;
constexpr double angleStep = 0.1;
constexpr int redPalette = 4;
constexpr std::size_t circlePoints = 3600;

} // namespace

Form2::Form2() : rt::Form({"Form2", 9855, 6840, true}) {
    Label1 = new rt::Label(this, "Per calibrare l' impostazione corretta della risoluzione dello SCHERMO",
                           {360, 240, 9135, 495});
    Label1->SetForeColor(0x0000FF);
    Label1->setFont(rt::FormFont("MS Sans Serif", 13.5, false));
    HScroll1 = new rt::HScrollBar(this, {480, 1080, 5895, 255}, 1, 30, 1);
    Command2 = new rt::CommandButton(
        this, "KLICCARE  sulla barra di scorrimento fino a che la figura  risulti una CIRCONFERENZA",
        {360, 1560, 6255, 735});
    Text1 = new rt::TextBox(this, "Text1", {360, 2880, 735, 375});
    Command1 = new rt::CommandButton(this, "OK - continua", {3120, 2880, 1575, 615});
    Command3 = new rt::CommandButton(this, "ESCI", {360, 4080, 1695, 615});
    SetTabOrder({HScroll1, Text1, Command1, Command2, Command3});
    holdCircleRatio(*this, *HScroll1);

    connect(HScroll1, &rt::HScrollBar::Change, this, &Form2::HScroll1_Change);
    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &Form2::Command3_Click);
}

void Form2::Form_Activate() {
    P1 = degreesToRadians;
    Incr = ratioAtActivation;
    barMoved_ = false;
    Text1->SetText(rt::Str(Incr.toDouble()));
    COORDINATE();
    TRACCIA();
}

void Form2::HScroll1_Change() {
    const double r = barRatio(HScroll1->Value());
    if (Incr > r)
        Cls();
    Incr = r;
    barMoved_ = true;
    Text1->SetText(rt::Str(Incr.toDouble()));
    COORDINATE();
    TRACCIA();
}

void Form2::COORDINATE() {
    SetScaleMode(rt::Scale::User);
    SetDrawWidth(1);
    SetScaleWidth(scaleWidth);
    SetScaleHeight(static_cast<float>(double(ScaleWidth()) * Incr.toDouble()));
    CX = ScaleWidth() / 2.0f + centreShift;
    CY = ScaleHeight() / 2.0f;
    drawAxes(*this, CX.single(), CY.single());
}

// The angle is accumulated, not multiplied out: its rounding stops the loop after 3600 points, short of 360.
// The points are all computed before they are drawn, in the same order, so that the trigonometry and the
// pixel work each run in a tight loop of their own. Nothing in the loop changes the factor or the centre, so
// they are read once, and XR and YR take the last point's offsets, which is all they keep of the loop.
void Form2::TRACCIA() {
    std::vector<float> xs;
    std::vector<float> ys;
    xs.reserve(circlePoints);
    ys.reserve(circlePoints);
    const double factor = P1.single();
    const float cx = CX.single();
    const float cy = CY.single();
    double xr = 0.0;
    double yr = 0.0;
    for (double a = 0.0; a <= 360.0; a += angleStep) {
        const double theta = factor * a;
        xr = std::cos(theta) * radius;
        yr = std::sin(theta) * radius;
        xs.push_back(static_cast<float>(cx + xr));
        ys.push_back(static_cast<float>(cy + yr));
    }
    XR = xr;
    YR = yr;
    PSetMany(xs, ys, rt::QBColor(redPalette));
}

// The ratio must come from the bar, not from the activation, and not from the bar's lowest position: with the
// bar from 1 up, that is Incr > 0.53; where the bar reaches below 0.51, the activation's ratio is a position
// of the bar, and only the bar's having moved tells them apart.
void Form2::Command1_Click() {
    if (barMoved_ && Incr > barRatio(HScroll1->minimum()))
        program::Show(program::Screen::Parameters);
    else
        rt::MsgBox("Impostare la risoluzione SCHERMO");
}

void Form2::Command3_Click() {
    rt::End();
}

} // namespace screens
