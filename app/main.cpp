#include "screens/registry.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    program::Program program;
    program.start();
    return QApplication::exec();
}
