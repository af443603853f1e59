#pragma once

#include "screens/file_kind.h"

#include <QFileDialog>
#include <QList>

namespace screens {

/// The drawing screens' save dialog. The name in its field is taken as typed, double quotes included, where
/// Qt's own dialog reads quoted text as a list of names; a name that does not end in one of the offered
/// kinds' extensions gets the chosen kind's added, so that no file holds one format under another's name.
/// A file that exists under the final name is replaced only once the user confirms it, in Qt's own words.
class SaveDialog : public QFileDialog {
    Q_OBJECT

public:
    SaveDialog(QWidget& parent, const QString& title, const QList<FileKind>& kinds);

    /// The kind that the path's extension names, else the chosen filter's.
    const FileKind& kindOf(const QString& path) const;
    /// The path as it is when it ends in one of the kinds' extensions, else with the chosen kind's added.
    QString writablePath(const QString& path) const;
    /// Asks whether the existing file may be replaced.
    bool mayReplace(const QString& path);

    void accept() override;
    void done(int result) override;

private:
    const FileKind& chosenKind() const;
    QString typedPath(const QString& typed) const;

    QList<FileKind> kinds_;
};

} // namespace screens
