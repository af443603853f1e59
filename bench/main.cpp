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

// Runs the drawing benchmarks on maximised screens whose client area is --client=WIDTHxHEIGHT (1920x1080
// unless given), then prints each figure beside its target.
int main(int argc, char* argv[]) {
    const QSize client = bench::takeClientSize(argc, argv);
    bench::useOffscreenScreenFor(client);
    QApplication app(argc, argv);
    rt::InstallDefaultFont();
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    program::Program program;
    rt::SetMessageBoxHandler(
        [](const QString& text) { std::fprintf(stderr, "message: %s\n", qPrintable(text)); });
    rt::SetEndHandler([] {});

    const QString prefix = QStringLiteral("%1x%2/").arg(client.width()).arg(client.height());
    bench::registerCurveBenchmarks(prefix);
    bench::registerScreenBenchmarks(prefix);
    bench::registerReferenceBenchmarks(prefix, client);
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
