#pragma once

#include "curves/lame.h"
#include "runtime/form.h"

namespace screens {

/// Lets the curve generator draw on a form's surface, in the form's scale.
class FormPlotter : public curves::Plotter {
public:
    explicit FormPlotter(rt::Form& form) : form_(form) {}
    void SetDrawWidth(int pixels) override { form_.SetDrawWidth(pixels); }
    void PSet(float x, float y, rt::Color color) override { form_.PSet(x, y, color); }

private:
    rt::Form& form_;
};

} // namespace screens
