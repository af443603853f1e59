/*
 * Times curves::CALCOLA for three figures at four powers. Each pair is registered twice: with a
 * plotter that only counts points, which leaves little but the generator's own cost, and with a
 * FormPlotter on the shown plot screen, which adds the drawing. The values are built at
 * registration and copied into the benchmarks, which run later.
 */
#include "benchmarks.h"

#include "curves/lame.h"
#include "screens/plot/form4.h"
#include "screens/plot/form_plotter.h"
#include "screens/registry.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <array>
#include <cstdint>

namespace bench {
namespace {

using rt::Variant;

struct Figure {
    const char* name;
    std::int16_t Eli, Ipe, Par;
};

// Each row sets one of the three selectors and leaves the other two at 0.
constexpr std::array<Figure, 3> figures = {
    {{"ellipse", 1, 0, 0}, {"hyperbola", 0, 2, 0}, {"parabola", 0, 0, 3}}};
constexpr std::array<double, 4> powers = {0.1, 1.0, 2.0, 15.0};

// Counts what the generator plots and keeps the count alive, so that nothing of the run is optimised away.
class CountingPlotter : public curves::Plotter {
public:
    void SetDrawWidth(int) override {}
    void PSet(float x, float y, rt::Color color) override {
        ++points;
        benchmark::DoNotOptimize(x + y + float(color));
    }
    long points = 0;
};

curves::CurveValues valuesOf(const Figure& figure, double Pot) {
    return {20.0, 15.0, Pot, 20.0, Variant(figure.Eli), Variant(figure.Ipe), Variant(figure.Par)};
}

// The plot screen's frame at a calibrated ratio of 0.75.
curves::PlotFrame frame() {
    return {Variant(3.1415927f / 180.0f), Variant(110.0f), Variant(75.0f)};
}

void runCurve(benchmark::State& state, const curves::CurveValues& values, curves::Plotter& plotter) {
    const curves::PlotFrame plotFrame = frame();
    std::int16_t Miocolor = 0;
    Variant AO;
    for (auto _ : state) {
        curves::CALCOLA(values, plotFrame, Miocolor, AO, plotter);
        // Every run starts with Miocolor at 0, while AO is carried over from the run before.
        Miocolor = 0;
    }
}

// As the plot screen draws: a plotter of its own for each run, drawing what it gathered when the run ends.
void runCurveOnForm(benchmark::State& state, const curves::CurveValues& values, rt::Form& form) {
    const curves::PlotFrame plotFrame = frame();
    std::int16_t Miocolor = 0;
    Variant AO;
    for (auto _ : state) {
        // Built inside the loop, so that its construction and destruction are timed with every
        // run.
        screens::FormPlotter plotter(form);
        curves::CALCOLA(values, plotFrame, Miocolor, AO, plotter);
        Miocolor = 0;
    }
}

QString powerName(double Pot) {
    // Gives the short form whatever the default locale: 15.0 becomes 15, and 0.1 keeps its point.
    return QString::number(Pot);
}

} // namespace

void registerCurveBenchmarks(const QString& sizePrefix) {
    for (const Figure& figure : figures) {
        for (double Pot : powers) {
            const QString name = QStringLiteral("curve/%1/P=%2").arg(figure.name, powerName(Pot));
            const curves::CurveValues values = valuesOf(figure, Pot);
            benchmark::RegisterBenchmark((name + "/counting").toStdString().c_str(),
                                         [values](benchmark::State& state) {
                                             CountingPlotter plotter;
                                             runCurve(state, values, plotter);
                                             // The plotter counts over all iterations, so the
                                             // division gives the points of one curve: 5000 points
                                             // in 10 iterations report 500.
                                             state.counters["points"] =
                                                 double(plotter.points) / double(state.iterations());
                                         })
                ->UseRealTime();
            // Unlike the counting figure, this one carries the size in its name. The screen is
            // fetched when the benchmark runs, before its timed loop starts.
            benchmark::RegisterBenchmark(
                (sizePrefix + name + "/surface").toStdString().c_str(),
                [values](benchmark::State& state) { runCurveOnForm(state, values, shownPlotScreen()); })
                ->UseRealTime();
        }
    }
}

} // namespace bench
