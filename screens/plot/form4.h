#pragma once

#include "base/variant.h"
#include "runtime/controls.h"
#include "runtime/form.h"
#include "screens/plot/plot_description.h"
#include "screens/plot/plot_inputs.h"
#include "screens/plot/plot_model.h"

namespace screens {

/// The plot screen: on every activation it builds its frame from the calibrated ratio, draws the axes and
/// plots the current curve in the next colour over what is already drawn.
class Form4 : public rt::Form {
    Q_OBJECT

public:
    explicit Form4(PlotInputs& inputs);

    rt::Variant P1, CX, CY, AO;

    rt::CommandButton* Command1;
    rt::CommandButton* Command2;
    rt::CommandButton* Command3;

    void Form_Activate() override;
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    /// What the screen has drawn since it was last cleared.
    const PlotModel& model() const { return model_; }

private:
    void CALCOLA();

    PlotInputs& inputs_;
    PlotModel model_;
    PlotDescription description_{*this, model_};
};

} // namespace screens
