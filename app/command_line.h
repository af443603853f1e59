#pragma once

#include <QString>

#include <optional>

namespace app {

/// The name that the program's own messages start with.
inline const QString ExecutableName = QStringLiteral("curve-di-lame");

/// Answers what the command line asks for before any window exists: the usage, the version or an error,
/// each printed, with the exit status that ends the program; nothing when the program is to run. Qt's own
/// options pass, for QApplication to take out of the arguments when it starts.
std::optional<int> AnswerCommandLine(int argc, char* argv[]);

} // namespace app
