#include "screens/plot/form4.h"

#include "curves/lame.h"
#include "runtime/services.h"
#include "screens/axes.h"
#include "screens/calibration/form2.h"
#include "screens/navigation.h"
#include "screens/parameters/form3.h"
#include "screens/plot/form_plotter.h"

namespace screens {
namespace {

constexpr float scaleWidth = 200.0f;
constexpr float originShift = 10.0f;

curves::CurveValues curveValues(const Form3& values) {
    return {values.Amag, values.Amin, values.Pot, values.Param, values.Eli, values.Ipe, values.Par};
}

} // namespace

Form4::Form4() : rt::Form({"Form4", 10605, 6780, true}) {
    Command1 = new rt::CommandButton(this, "RIPRENDI", {960, 720, 1695, 615});
    Command2 = new rt::CommandButton(this, "Cancella e riprendi", {3000, 720, 1695, 615});
    Command3 = new rt::CommandButton(this, "ESCI", {960, 1800, 1695, 615});
    SetTabOrder({Command3, Command2, Command1});

    connect(Command1, &QPushButton::clicked, this, &Form4::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form4::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form4::Command3_Click);
}

void Form4::Form_Activate() {
    P1 = degreesToRadians;
    SetScaleMode(rt::Scale::Centimetres);
    SetDrawWidth(1);
    SetScaleWidth(scaleWidth);
    SetScaleHeight(static_cast<float>(double(ScaleWidth()) * program::Form2().Incr.toDouble()));
    CX = ScaleWidth() / 2.0f + originShift;
    CY = ScaleHeight() / 2.0f;
    drawAxes(*this, CX.single(), CY.single());
    CALCOLA();
    description_.curvePlotted(curveValues(program::Form3()), program::Form3().Miocolor);
    scene_.framed({ScaleWidth(), ScaleHeight()}, {CX.single(), CY.single()});
}

void Form4::CALCOLA() {
    Form3& values = program::Form3();
    FormPlotter plotter(*this);
    ScenePlotter recorder(plotter, scene_);
    curves::CALCOLA(curveValues(values), {P1, CX, CY}, values.Miocolor, AO, recorder);
}

void Form4::Command1_Click() {
    program::Show(program::Screen::Parameters);
}

void Form4::Command2_Click() {
    Cls();
    description_.cleared();
    scene_.cleared();
    program::Show(program::Screen::Parameters);
}

void Form4::Command3_Click() {
    rt::End();
}

} // namespace screens
