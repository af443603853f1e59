/*
 * Reads the benchmark's screen options from the command line and points Qt at an offscreen screen
 * to match. The two take functions strip their option from argv, so whatever parses the arguments
 * next doesn't meet it. Size and ratio then go into a JSON file, whose path reaches Qt through an
 * environment variable read when the application starts.
 */
#include "screen_size.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdlib>
#include <cstring>

namespace bench {
namespace {

// The offscreen platform puts a two-pixel frame around every window.
constexpr int frameMargin = 2;

// The screen's size is in logical pixels; the ratio gives the device pixels behind each.
QString screenConfig(QSize screen, double devicePixelRatio) {
    return QStringLiteral(R"({"screens":[{"name":"bench","x":0,"y":0,"width":%1,"height":%2,)"
                          R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":%3}]})")
        .arg(screen.width())
        .arg(screen.height())
        .arg(devicePixelRatio);
}

// The value of --name=..., removed from the arguments, or null when absent.
QString takeOption(const char* option, int& argc, char** argv) {
    QString value;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        // A repeated option is removed each time it occurs, and the last value wins.
        if (std::strncmp(argv[i], option, std::strlen(option)) == 0)
            value = QString(argv[i] + std::strlen(option));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    // argv has to end in a null entry, so it moves up with the shortened count.
    argv[argc] = nullptr;
    return value;
}

} // namespace

void useOffscreenScreenFor(QSize client, double devicePixelRatio) {
    const QString dir = QDir::temp().filePath("lame-bench-runtime");
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The final 0 keeps a runtime directory that the environment already names; the platform
    // variable below is overwritten regardless.
    setenv("XDG_RUNTIME_DIR", dir.toLocal8Bit().constData(), 0);

    // The frame takes two pixels on each side: a 1920 x 1080 client needs a 1924 x 1084 screen.
    const QSize screen = client + QSize(2 * frameMargin, 2 * frameMargin);
    const QString path = QDir(dir).filePath(QStringLiteral("screen-%1x%2@%3.json")
                                                .arg(client.width())
                                                .arg(client.height())
                                                .arg(devicePixelRatio));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(screenConfig(screen, devicePixelRatio).toUtf8());
    const QByteArray platform = "offscreen:configfile=" + path.toLocal8Bit();
    setenv("QT_QPA_PLATFORM", platform.constData(), 1);
}

QSize takeClientSize(int& argc, char** argv) {
    const QStringList parts = takeOption("--client=", argc, argv).split('x');
    // 800x600 splits into two parts; an absent option, or text without exactly one x, gives
    // another count and falls back to the default.
    return parts.size() == 2 ? QSize(parts[0].toInt(), parts[1].toInt()) : QSize(1920, 1080);
}

double takeDevicePixelRatio(int& argc, char** argv) {
    const QString value = takeOption("--dpr=", argc, argv);
    return value.isEmpty() ? 1.0 : value.toDouble();
}

} // namespace bench
