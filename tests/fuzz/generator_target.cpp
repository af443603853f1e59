#include "fuzz_input.h"
#include "targets.h"

#include "base/qbcolor.h"
#include "curves/lame.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace fuzz {
namespace {

using rt::Variant;

constexpr std::size_t mostPoints = 720;

// What the generator hands its plotter.
class Recorder : public curves::Plotter {
public:
    void SetDrawWidth(int pixels) override { widths.push_back(pixels); }
    void PSet(float x, float y, rt::Color color) override { points.push_back({x, y, color}); }

    struct Point {
        float x, y;
        rt::Color color;
    };
    std::vector<int> widths;
    std::vector<Point> points;
};

// Mostly a double, as the parameter screen leaves a value, sometimes what a rejected or unread field holds.
Variant value(ByteReader& in) {
    switch (in.byte() % 8) {
    case 0:
        return Variant();
    case 1:
        return Variant("");
    case 2:
        return Variant(in.take<std::int16_t>());
    case 3:
        return Variant(in.take<float>());
    default:
        return Variant(in.take<double>());
    }
}

// Mostly the figure's own code or 0, sometimes any integer, an empty value or a double.
Variant figureCode(ByteReader& in, std::int16_t code) {
    switch (in.byte() % 8) {
    case 0:
        return Variant();
    case 1:
        return Variant(in.take<std::int16_t>());
    case 2:
        return Variant(double(code));
    case 3:
    case 4:
        return Variant(std::int16_t{0});
    default:
        return Variant(code);
    }
}

// The plot screen's factor most of the time, so that the angles are the real ones; otherwise any single.
float degreesToRadians(ByteReader& in) {
    const float real = 3.1415927f / 180.0f;
    return in.byte() % 4 ? real : in.take<float>();
}

// A coordinate of a point plotted for an origin at `centre` lies no farther from it than the clip bound
// `centre`, up to the rounding of the sum to single precision.
bool withinBound(float coordinate, float centre) {
    const double allowed =
        double(centre) * (1.0 + std::ldexp(1.0, -22)) + std::numeric_limits<float>::denorm_min();
    return std::abs(double(coordinate) - double(centre)) <= allowed;
}

bool inPalette(rt::Color color) {
    for (int n = 0; n < 16; ++n)
        if (rt::QBColor(n) == color)
            return true;
    return false;
}

void requirePlotted(const Recorder& recorder, float CX, float CY) {
    require(recorder.points.size() <= mostPoints,
            "more than 720 points: " + std::to_string(recorder.points.size()));
    for (const Recorder::Point& p : recorder.points) {
        const std::string at = "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
        require(std::isfinite(p.x) && std::isfinite(p.y), "a coordinate that is not finite: " + at);
        require(withinBound(p.x, CX) && withinBound(p.y, CY), "a point outside the clip bounds: " + at);
        require(inPalette(p.color), "a colour outside the palette: " + std::to_string(p.color));
    }
}

} // namespace

void checkGenerator(const std::uint8_t* data, std::size_t size) {
    ByteReader in(data, size);
    curves::CurveValues values;
    values.Amag = value(in);
    values.Amin = value(in);
    values.Pot = value(in);
    values.Param = value(in);
    values.Eli = figureCode(in, 1);
    values.Ipe = figureCode(in, 2);
    values.Par = figureCode(in, 3);
    const float P1 = degreesToRadians(in);
    const float CX = in.take<float>();
    const float CY = in.take<float>();
    std::int16_t Miocolor = in.take<std::int16_t>();
    const std::int16_t before = Miocolor;
    Variant AO;
    Recorder recorder;
    try {
        curves::CALCOLA(values, {Variant(P1), Variant(CX), Variant(CY)}, Miocolor, AO, recorder);
    } catch (const std::exception& e) {
        throw Violation(std::string("the generator threw: ") + e.what());
    }
    require(Miocolor == std::int16_t(before + 1), "the counter did not step by one");
    require(recorder.widths == std::vector<int>{2}, "the pen width was not set to 2 exactly once");
    requirePlotted(recorder, CX, CY);
}

} // namespace fuzz
