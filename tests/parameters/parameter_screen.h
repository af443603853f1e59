#pragma once

#include "program_fixture.h"
#include "screens/parameters/form3.h"

#include <QImage>

#include <array>
#include <set>
#include <string>
#include <vector>

namespace params {

/// The parameter screen of a fresh program, with the calibration screen's ratio at 0.75 so that a plot can
/// follow an accepted "AVANTI".
class ParameterScreen : public testsupport::ProgramTest {
protected:
    void SetUp() override;

    /// Shows the screen as the calibration screen's "OK - continua" does.
    void show();
    /// Fills the four fields, Text1 to Text4.
    void type(const std::array<const char*, 4>& texts);
    /// The four fields and the variables they are read into, in reading order.
    std::array<rt::TextBox*, 4> boxes() const;
    std::array<rt::Variant*, 4> variables() const;
    /// The option button of a figure, 1 ellipse, 2 hyperbola, 3 parabola.
    rt::OptionButton* option(int figure) const;

    screens::Form3* form = nullptr;
};

/// A variable as a test reads it back: its kind and value.
std::string describe(const rt::Variant& value);

/// The colours on the plot screen's drawing besides its background and the axes' foreground.
std::set<QRgb> curveColours();

/// A run of rows or columns that hold ink, first to last inclusive.
struct Span {
    int first;
    int last;
    int length() const { return last - first + 1; }
};

/// The widget as it renders on screen.
QImage rendered(QWidget* widget);

/// The runs of rows (Qt::Vertical) or columns (Qt::Horizontal) of the image that hold a pixel differing from
/// the image's top-left pixel, which is taken as the background.
std::vector<Span> inkRuns(const QImage& image, Qt::Orientation direction);

} // namespace params
