#pragma once

#include "curves/lame.h"
#include "runtime/form.h"

#include <QPointF>

#include <vector>

namespace screens {

/// Lets the curve generator draw on a form's surface, in the form's scale. Points of one colour are gathered
/// and drawn together when the colour or the pen width changes and at the end of the plot, in their order.
/// Every point stays noted in user units, with the last pen width, for the plot model.
class FormPlotter : public curves::Plotter {
public:
    explicit FormPlotter(rt::Form& form) : form_(form), width_(form.DrawWidth()) {}
    ~FormPlotter() override { flush(); }
    FormPlotter(const FormPlotter&) = delete;
    FormPlotter& operator=(const FormPlotter&) = delete;

    void SetDrawWidth(int pixels) override {
        flush();
        form_.SetDrawWidth(pixels);
        width_ = pixels;
    }
    void PSet(float x, float y, rt::Color color) override {
        if (color != color_)
            flush();
        color_ = color;
        xs_.push_back(x);
        ys_.push_back(y);
        plotted_.emplace_back(x, y);
    }
    /// Draws the points gathered so far.
    void flush() {
        form_.PSetMany(xs_, ys_, color_);
        xs_.clear();
        ys_.clear();
    }

    /// Every point plotted so far, first to last, handed over; and the pen width of the last.
    std::vector<QPointF> takePlotted() { return std::move(plotted_); }
    int width() const { return width_; }

private:
    rt::Form& form_;
    rt::Color color_ = 0;
    int width_;
    std::vector<float> xs_;
    std::vector<float> ys_;
    std::vector<QPointF> plotted_;
};

} // namespace screens
