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

QString screenConfig(QSize screen) {
    return QStringLiteral(R"({"screens":[{"name":"bench","x":0,"y":0,"width":%1,"height":%2,)"
                          R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})")
        .arg(screen.width())
        .arg(screen.height());
}

} // namespace

void useOffscreenScreenFor(QSize client) {
    const QString dir = QDir::temp().filePath("lame-bench-runtime");
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setenv("XDG_RUNTIME_DIR", dir.toLocal8Bit().constData(), 0);

    const QSize screen = client + QSize(2 * frameMargin, 2 * frameMargin);
    const QString path =
        QDir(dir).filePath(QStringLiteral("screen-%1x%2.json").arg(client.width()).arg(client.height()));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(screenConfig(screen).toUtf8());
    const QByteArray platform = "offscreen:configfile=" + path.toLocal8Bit();
    setenv("QT_QPA_PLATFORM", platform.constData(), 1);
}

QSize takeClientSize(int& argc, char** argv) {
    constexpr const char* option = "--client=";
    QSize size(1920, 1080);
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], option, std::strlen(option)) != 0) {
            argv[kept++] = argv[i];
            continue;
        }
        const QStringList parts = QString(argv[i] + std::strlen(option)).split('x');
        if (parts.size() == 2)
            size = QSize(parts[0].toInt(), parts[1].toInt());
    }
    argc = kept;
    argv[argc] = nullptr;
    return size;
}

} // namespace bench
