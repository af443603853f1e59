#pragma once

#include <QByteArray>
#include <QString>

namespace screens {

/// Replaces the file with the bytes, or leaves any old file as it was: the bytes go in one write to a
/// temporary file beside it, whose count and flush are checked before it takes the old file's place. Answers
/// an empty text when the file is written, otherwise why it is not, in words for the user.
QString writeWholeFile(const QString& path, const QByteArray& bytes);

/// Why the file could not be written, in words for the user: what the path and its disk tell, then the
/// system's error number from the step that failed.
QString writeFailure(const QString& path, int errorNumber);

} // namespace screens
