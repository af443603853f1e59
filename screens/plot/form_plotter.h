#pragma once

#include "curves/lame.h"
#include "runtime/form.h"

#include <vector>

namespace screens {

/// Lets the curve generator draw on a form's surface, in the form's scale. Points of one colour are gathered
/// and drawn together when the colour or the pen width changes and at the end of the plot, in their order.
class FormPlotter : public curves::Plotter {
public:
    explicit FormPlotter(rt::Form& form) : form_(form) {}
    ~FormPlotter() override { flush(); }
    FormPlotter(const FormPlotter&) = delete;
    FormPlotter& operator=(const FormPlotter&) = delete;

    void SetDrawWidth(int pixels) override {
        flush();
        form_.SetDrawWidth(pixels);
    }
    void PSet(float x, float y, rt::Color color) override {
        if (color != color_)
            flush();
        color_ = color;
        xs_.push_back(x);
        ys_.push_back(y);
    }
    /// Draws the points gathered so far.
    void flush() {
        form_.PSetMany(xs_, ys_, color_);
        xs_.clear();
        ys_.clear();
    }

private:
    rt::Form& form_;
    rt::Color color_ = 0;
    std::vector<float> xs_;
    std::vector<float> ys_;
};

} // namespace screens
