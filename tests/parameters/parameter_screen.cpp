/*
 * Drives the parameter screen for the tests and turns what they find into values that compare
 * easily. SetUp() has to run first, since the other members go through the form pointer it fills.
 * boxes() and variables() use the same index for a field and the variable it is read into, so a
 * test can walk both in step.
 */
#include "parameter_screen.h"

#include "screens/calibration/form2.h"
#include "screens/plot/form4.h"

#include <sstream>

namespace params {

void ParameterScreen::SetUp() {
    ProgramTest::SetUp();
    program::Form2().Incr = 0.75;
    form = &program::Form3();
}

void ParameterScreen::show() {
    form->Show();
    settle();
}

void ParameterScreen::type(const std::array<const char*, 4>& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i)
        boxes()[i]->SetText(texts[i]);
}

std::array<rt::TextBox*, 4> ParameterScreen::boxes() const {
    return {form->Text1, form->Text2, form->Text3, form->Text4};
}

std::array<rt::Variant*, 4> ParameterScreen::variables() const {
    return {&form->Amag, &form->Amin, &form->Pot, &form->Param};
}

rt::OptionButton* ParameterScreen::option(int figure) const {
    const std::array<rt::OptionButton*, 3> options = {form->Option1, form->Option2, form->Option3};
    // Figures count from 1, so 3 picks index 2; at() throws for a figure outside 1 to 3.
    return options.at(static_cast<std::size_t>(figure - 1));
}

// The kind is part of the string, so an integer 1 and a double 1 compare unequal.
std::string describe(const rt::Variant& value) {
    std::ostringstream out;
    switch (value.kind()) {
    case rt::Variant::Kind::Empty:
        out << "empty";
        break;
    case rt::Variant::Kind::Integer:
        out << "integer " << value.integer();
        break;
    case rt::Variant::Kind::Single:
        out << "single " << value.single();
        break;
    case rt::Variant::Kind::Double:
        out << "double " << value.dbl();
        break;
    case rt::Variant::Kind::Text:
        out << "text \"" << value.text() << '"';
        break;
    }
    return out.str();
}

std::set<QRgb> curveColours() {
    const screens::Form4& plot = program::Form4();
    return testsupport::coloursOn(plot, {plot.palette().color(QPalette::WindowText).rgb()});
}

QImage rendered(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

std::vector<Span> inkRuns(const QImage& image, Qt::Orientation direction) {
    // The corner pixel has to be background, or ink and background swap roles.
    const QRgb background = image.pixel(0, 0);
    const bool rows = direction == Qt::Vertical;
    const int lines = rows ? image.height() : image.width();
    const int across = rows ? image.width() : image.height();
    std::vector<Span> runs;
    bool inRun = false;
    for (int line = 0; line < lines; ++line) {
        bool ink = false;
        for (int i = 0; i < across && !ink; ++i)
            ink = (rows ? image.pixel(i, line) : image.pixel(line, i)) != background;
        if (ink && inRun)
            runs.back().last = line;
        else if (ink)
            runs.push_back({line, line});
        inRun = ink;
    }
    return runs;
}

} // namespace params
