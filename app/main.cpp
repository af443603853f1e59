/*
 * Answers the command line before any window exists, sets the display watch around QApplication's
 * construction, then starts the screens and the event loop.
 */
#include "app/command_line.h"
#include "app/display_watch.h"
#include "screens/registry.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    if (const auto status = app::AnswerCommandLine(argc, argv))
        return *status;
    app::WatchDisplay(argc, argv);
    QApplication app(argc, argv);
    app::DisplayOpened();
    program::Program program;
    program.start();
    return QApplication::exec();
}
