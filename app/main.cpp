#include "app/command_line.h"
#include "screens/registry.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    if (const auto status = app::AnswerCommandLine(argc, argv))
        return *status;
    QApplication app(argc, argv);
    program::Program program;
    program.start();
    return QApplication::exec();
}
