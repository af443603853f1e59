#include "runtime/fonts.h"

#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <cstdlib>

// Widget tests run on the offscreen platform with the program's fonts, whatever the machine's display.
int main(int argc, char* argv[]) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const QString runtimeDir = QDir::temp().filePath("lame-tests-runtime");
    QDir().mkpath(runtimeDir);
    QFile::setPermissions(runtimeDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setenv("XDG_RUNTIME_DIR", runtimeDir.toLocal8Bit().constData(), 0);
    QApplication app(argc, argv);
    rt::InstallDefaultFont();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
