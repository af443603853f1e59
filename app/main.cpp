#include "intro/form1.h"
#include "runtime/fonts.h"
#include "runtime/services.h"
#include "sequence.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(rt::AppTitle());
    rt::InstallDefaultFont();
    program::Program program;
    program::Form1().Show();
    return QApplication::exec();
}
