#pragma once

#include <QString>

namespace screens {

/// A kind of file the save dialog offers: its filter as the dialog shows it and its extension, no dot.
struct FileKind {
    QString filter;
    QString suffix;
};

} // namespace screens
