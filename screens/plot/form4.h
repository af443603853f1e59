#pragma once

#include "base/variant.h"
#include "runtime/controls.h"
#include "runtime/form.h"
#include "screens/plot/plot_description.h"
#include "screens/plot/plot_scene.h"

namespace screens {

/// The plot screen: on every activation it builds its frame from the calibrated ratio, draws the axes and
/// plots the current curve in the next colour over what is already drawn.
class Form4 : public rt::Form {
    Q_OBJECT

public:
    Form4();

    rt::Variant P1, CX, CY, AO;

    rt::CommandButton* Command1;
    rt::CommandButton* Command2;
    rt::CommandButton* Command3;

    void Form_Activate() override;
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    /// What the screen has drawn since it was last cleared, in words and as a scene.
    PlotDescription& description() { return description_; }
    const PlotScene& scene() const { return scene_; }

private:
    void CALCOLA();

    PlotDescription description_{*this};
    PlotScene scene_;
};

} // namespace screens
