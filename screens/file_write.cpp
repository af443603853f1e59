#include "screens/file_write.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <unistd.h>

#include <cerrno>

namespace screens {
namespace {

// Runs one step of the write and keeps the system's error number when it fails: the file classes keep only
// a kind of error and an English text, and a later call may change errno.
template <typename Step> bool run(Step step, int& errorNumber) {
    errno = 0;
    const bool done = step();
    if (!done)
        errorNumber = errno;
    return done;
}

// The file's blocks on the disk before it replaces the old one: commit syncs too but drops the answer, and a
// disk that fails only here (a network folder, a full disk that allocates late) would lose the old file.
bool synced(QSaveFile& file) {
    return fsync(file.handle()) == 0 || errno == EINVAL;
}

QString folderName(const QFileInfo& folder) {
    return QDir::toNativeSeparators(folder.absoluteFilePath());
}

} // namespace

QString writeWholeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    int errorNumber = 0;
    // Qt 6.4's commit answers true even when the flush inside it failed, and a write on a full disk may stop
    // short without an error: the count and the flush are checked before the new file replaces the old.
    const bool written = run([&] { return file.open(QIODevice::WriteOnly); }, errorNumber) &&
                         run([&] { return file.write(bytes) == bytes.size(); }, errorNumber) &&
                         run([&] { return file.flush(); }, errorNumber) &&
                         run([&] { return synced(file); }, errorNumber) &&
                         run([&] { return file.commit(); }, errorNumber);
    if (written)
        return {};
    file.cancelWriting();
    return writeFailure(path, errorNumber);
}

QString writeFailure(const QString& path, int errorNumber) {
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (file.isDir())
        return QStringLiteral("al suo posto c'è una cartella");
    if (!folder.exists())
        return QStringLiteral("la cartella %1 non esiste").arg(folderName(folder));
    if (!folder.isDir())
        return QStringLiteral("%1 non è una cartella").arg(folderName(folder));
    if (errorNumber == ENOSPC)
        return QStringLiteral("spazio esaurito sul disco");
    if (errorNumber == EDQUOT)
        return QStringLiteral("spazio esaurito nella quota di disco dell'utente");
    if (errorNumber == EROFS || QStorageInfo(folder.absoluteFilePath()).isReadOnly())
        return QStringLiteral("il disco è di sola lettura");
    if (file.exists() && !file.isWritable())
        return QStringLiteral("il file è di sola lettura");
    if (!folder.isWritable() || errorNumber == EACCES || errorNumber == EPERM)
        return QStringLiteral("nella cartella %1 non si può scrivere").arg(folderName(folder));
    if (errorNumber == ENAMETOOLONG)
        return QStringLiteral("il nome è troppo lungo");
    if (errorNumber == EIO)
        return QStringLiteral("errore del disco durante la scrittura");
    return QStringLiteral("la scrittura non è riuscita");
}

} // namespace screens
