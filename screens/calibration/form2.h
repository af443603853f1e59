#pragma once

#include "base/variant.h"
#include "runtime/controls.h"
#include "runtime/form.h"

namespace screens {

/// The calibration screen: the user raises the height-to-width ratio Incr with the scroll bar until the
/// reference circle looks round on the monitor.
class Form2 : public rt::Form {
    Q_OBJECT

public:
    Form2();

    rt::Variant P1, Incr, CX, CY, XR, YR;

    rt::Label* Label1;
    rt::HScrollBar* HScroll1;
    rt::CommandButton* Command2;
    rt::TextBox* Text1;
    rt::CommandButton* Command1;
    rt::CommandButton* Command3;

    void Form_Activate() override;
    void HScroll1_Change();
    void Command1_Click();
    void Command3_Click();

private:
    void COORDINATE();
    void TRACCIA();

    bool barMoved_ = false; ///< The bar has changed since the last activation.
};

} // namespace screens
