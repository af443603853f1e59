/*
 * Draws the axes and the current curve each time the screen is activated, and records both in the
 * model that the description reads. Form_Activate sets the scale and the origin first, because the
 * axes, the recorded frame and the curve generator all use them. The buttons lead back to the
 * parameters, with or without clearing, or end the program.
 */
#include "screens/plot/form4.h"

#include "curves/lame.h"
#include "runtime/services.h"
#include "screens/axes.h"
#include "screens/plot/form_plotter.h"

namespace screens {
namespace {

constexpr float scaleWidth = 200.0f;
constexpr float originShift = 10.0f;

} // namespace

Form4::Form4(PlotInputs& inputs) : rt::Form({"Form4", 10605, 6780, true}), inputs_(inputs) {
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
    // The height follows from the width just set: a ratio of 0.75 gives 200 by 150 and puts the
    // origin at (110, 75), 10 units right of the centre.
    SetScaleHeight(static_cast<float>(double(ScaleWidth()) * inputs_.Incr()));
    CX = ScaleWidth() / 2.0f + originShift;
    CY = ScaleHeight() / 2.0f;
    drawAxes(*this, CX.single(), CY.single());
    CALCOLA();
}

// The model takes the frame the axes were drawn in and the curve as the generator plotted it.
void Form4::CALCOLA() {
    const curves::CurveValues values = inputs_.curveValues();
    model_.addFrame({{ScaleWidth(), ScaleHeight()}, {CX.single(), CY.single()}, size()});
    FormPlotter plotter(*this);
    // The generator gets the colour counter by reference; it is read again below, so the model
    // receives it as this run left it.
    curves::CALCOLA(values, {P1, CX, CY}, inputs_.Miocolor(), AO, plotter);
    plotter.flush();
    model_.addCurve(values, inputs_.Miocolor(), plotter.width(), plotter.takePlotted());
}

void Form4::Command1_Click() {
    inputs_.showParameters();
}

void Form4::Command2_Click() {
    Cls();
    // Cleared together with the surface, so that the model does not go on listing curves that are
    // no longer seen.
    model_.clear();
    inputs_.showParameters();
}

void Form4::Command3_Click() {
    rt::End();
}

} // namespace screens
