#include "benchmarks.h"
#include "screen_size.h"
#include "targets.h"

#include "runtime/fonts.h"
#include "runtime/services.h"
#include "screens/plot/form4.h"
#include "screens/registry.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLocale>

#include <cstdio>

// Runs the drawing benchmarks on maximised screens whose client area is --client=WIDTHxHEIGHT logical pixels
// (1920x1080 unless given) at the device pixel ratio --dpr=RATIO (1 unless given), then prints each figure
// beside its target. Figures at another ratio than 1 are named WIDTHxHEIGHT@RATIOx.
int main(int argc, char* argv[]) {
    const QSize client = bench::takeClientSize(argc, argv);
    const double ratio = bench::takeDevicePixelRatio(argc, argv);
    bench::useOffscreenScreenFor(client, ratio);
    QApplication app(argc, argv);
    rt::InstallDefaultFont();
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    program::Program program;
    rt::SetMessageBoxHandler(
        [](const QString& text) { std::fprintf(stderr, "message: %s\n", qPrintable(text)); });
    rt::SetEndHandler([] {});

    const QString size = QStringLiteral("%1x%2").arg(client.width()).arg(client.height());
    const QString prefix = ratio == 1.0 ? size + "/" : QStringLiteral("%1@%2x/").arg(size).arg(ratio);
    bench::registerCurveBenchmarks(prefix);
    bench::registerScreenBenchmarks(prefix);
    bench::registerReferenceBenchmarks(prefix, (QSizeF(client) * ratio).toSize());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;

    const QSize shown = bench::shownPlotScreen().size();
    if (shown != client)
        std::fprintf(stderr, "warning: the maximised client area is %dx%d, not %dx%d\n", shown.width(),
                     shown.height(), client.width(), client.height());

    bench::TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
