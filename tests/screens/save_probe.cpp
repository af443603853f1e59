// One save through the program's own path in a process of its own, for the tests that kill it half-way or run
// it as another user: saves as many bytes as the second argument says to the file the first names, prints the
// message the program would show, and answers 0 when the file is saved.
#include "runtime/services.h"
#include "screens/drawing_files.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 3)
        return 2;
    rt::Session session;
    session.messageBox = [](const QString& text) { std::printf("%s\n", text.toUtf8().constData()); };
    const QByteArray bytes(QByteArray(argv[2]).toLongLong(), 'n');
    const bool saved = screens::saveFile(QString::fromLocal8Bit(argv[1]), [&bytes](QIODevice& device) {
        return device.write(bytes) == bytes.size();
    });
    return saved ? 0 : 1;
}
