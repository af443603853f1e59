#include "benchmarks.h"
#include "repaint_watch.h"

#include "runtime/drawing.h"
#include "screens/calibration/form2.h"
#include "screens/parameters/form3.h"
#include "screens/plot/form4.h"
#include "screens/registry.h"
#include "settle.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <vector>

namespace bench {
namespace {

// The bar position whose ratio, 0.75, the benchmarks calibrate to: every refresh at it draws without Cls.
constexpr int calibratedBar = 12;

using testsupport::settle;

using Work = std::function<void()>;
using FormOf = std::function<rt::Form&()>;

// What the work finds before each run of it, set up untimed (with its repaint): a Cls has to find a drawing.
struct Benchmarked {
    FormOf form;
    Work work;
    Work before = [] {};
};

// The work alone; the repaints it schedules wait until the loop ends.
void alone(benchmark::State& state, const Benchmarked& b) {
    b.form();
    settle();
    for (auto _ : state) {
        state.PauseTiming();
        b.before();
        state.ResumeTiming();
        b.work();
    }
    settle();
}

// The work and the repaint that follows it, through the event loop as the program does.
void withRepaint(benchmark::State& state, const Benchmarked& b) {
    RepaintWatch watch(b.form());
    settle();
    for (auto _ : state) {
        state.PauseTiming();
        b.before();
        settle();
        state.ResumeTiming();
        b.work();
        if (!watch.waitForRepaint()) {
            state.SkipWithError("no repaint followed the drawing");
            break;
        }
    }
    state.counters["repainted_px"] =
        double(watch.lastRegion().boundingRect().width()) * watch.lastRegion().boundingRect().height();
}

// The repaint alone, of the region that the work left to repaint.
void repaintOnly(benchmark::State& state, const Benchmarked& b) {
    rt::Form& f = b.form();
    RepaintWatch watch(f);
    b.before();
    settle();
    b.work();
    if (!watch.waitForRepaint()) {
        state.SkipWithError("no repaint followed the drawing");
        return;
    }
    const QRegion region = watch.lastRegion();
    for (auto _ : state)
        f.repaint(region);
    state.counters["region_px"] = [&region] {
        double px = 0;
        for (const QRect& r : region)
            px += double(r.width()) * r.height();
        return px;
    }();
}

void registerThree(const QString& prefix, const Benchmarked& benchmarked) {
    using Runner = void (*)(benchmark::State&, const Benchmarked&);
    const std::pair<const char*, Runner> variants[] = {
        {"", alone}, {"+repaint", withRepaint}, {"/repaint-only", repaintOnly}};
    for (const auto& [suffix, runner] : variants) {
        benchmark::RegisterBenchmark((prefix + suffix).toStdString().c_str(), [benchmarked, runner = runner](
                                                                                  benchmark::State& state) {
            runner(state, benchmarked);
        })->UseRealTime();
    }
}

// The calibration screen's drawing after the bar went through every value, up from the activation's 0.51: 31
// ellipses over their axes, the most a calibration keeps. Each iteration draws all of it again at the other
// ratio, 2 from 1 or 1 from 2, as a move to another screen does.
void redrawAtNewRatio(benchmark::State& state, QSize client, qreal ratio) {
    rt::Drawing drawing(client, ratio, Qt::white);
    for (int value = 0; value <= 30; ++value) {
        const double height = 0.51 + 0.02 * value;
        drawing.line({0.637 * client.width(), 0.0}, {0.637 * client.width(), double(client.height())}, 1,
                     Qt::black);
        drawing.line({0.0, client.height() / 2.0}, {double(client.width()), client.height() / 2.0}, 1,
                     Qt::black);
        std::vector<QPointF> circle;
        for (int tenth = 0; tenth < 3600; ++tenth) {
            const double theta = tenth * 0.1 * M_PI / 180.0;
            circle.push_back({client.width() * (0.637 + 0.248 * std::cos(theta)),
                              client.height() * (0.5 + 0.248 / height * std::sin(theta))});
        }
        drawing.dots(std::move(circle), 1, 0x000080);
    }
    const qreal other = ratio == 1.0 ? 2.0 : 1.0;
    for (auto _ : state)
        drawing.setRatio(drawing.ratio() == ratio ? other : ratio);
    state.counters["kept_points"] = double(drawing.keptPoints());
}

} // namespace

screens::Form2& shownCalibrationScreen() {
    screens::Form2& form = program::Form2();
    if (!form.isVisible())
        form.Show();
    if (form.HScroll1->value() != calibratedBar)
        form.HScroll1->setValue(calibratedBar);
    return form;
}

screens::Form4& shownPlotScreen() {
    if (!program::Program::current().created(program::Screen::Plot) || !program::Form4().isVisible()) {
        shownCalibrationScreen();
        program::Form3().Option1->click();
        program::Form3().Command2_Click();
    }
    return program::Form4();
}

void registerScreenBenchmarks(const QString& sizePrefix) {
    registerThree(sizePrefix + "calibration/refresh", {[]() -> rt::Form& { return shownCalibrationScreen(); },
                                                       [] { program::Form2().HScroll1_Change(); }});
    registerThree(sizePrefix + "plot/activation", {[]() -> rt::Form& { return shownPlotScreen(); },
                                                   [] { program::Form4().Form_Activate(); }});
    // Cls of the plot screen with its axes and curve on it.
    registerThree(sizePrefix + "cls",
                  {[]() -> rt::Form& { return shownPlotScreen(); }, [] { program::Form4().Cls(); },
                   [] { program::Form4().Form_Activate(); }});
    benchmark::RegisterBenchmark((sizePrefix + "calibration/redraw-at-new-ratio").toStdString().c_str(),
                                 [](benchmark::State& state) {
                                     rt::Form& form = shownCalibrationScreen();
                                     redrawAtNewRatio(state, form.size(), form.devicePixelRatioF());
                                 })
        ->UseRealTime();
}

} // namespace bench
