#include "screens/save_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

namespace screens {

SaveDialog::SaveDialog(QWidget& parent, const QString& title, const QList<FileKind>& kinds)
    : QFileDialog(&parent, title), kinds_(kinds) {
    setAttribute(Qt::WA_DeleteOnClose);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const FileKind& kind : kinds)
        filters << kind.filter;
    setNameFilters(filters);
    // What a native dialog adds to a bare name; this dialog's own field is read in accept().
    setDefaultSuffix(kinds.front().suffix);
    connect(this, &QFileDialog::filterSelected, this, [this] { setDefaultSuffix(chosenKind().suffix); });
}

const FileKind& SaveDialog::chosenKind() const {
    for (const FileKind& kind : kinds_)
        if (kind.filter == selectedNameFilter())
            return kind;
    return kinds_.front();
}

const FileKind& SaveDialog::kindOf(const QString& path) const {
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const FileKind& kind : kinds_)
        if (kind.suffix == suffix)
            return kind;
    return chosenKind();
}

QString SaveDialog::writablePath(const QString& path) const {
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const FileKind& kind : kinds_)
        if (kind.suffix == suffix)
            return path;
    return (path.endsWith(u'.') ? path : path + u'.') + chosenKind().suffix;
}

// A name is read from the folder the dialog shows; "~/" starts from the home folder, as in Qt's reading.
QString SaveDialog::typedPath(const QString& typed) const {
    const QString name = typed.startsWith(QStringLiteral("~/")) ? QDir::homePath() + typed.mid(1) : typed;
    return QDir::cleanPath(directory().absoluteFilePath(name));
}

bool SaveDialog::mayReplace(const QString& path) {
    const QString question = QFileDialog::tr("%1 already exists.\nDo you want to replace it?");
    return QMessageBox::warning(this, windowTitle(), question.arg(QFileInfo(path).fileName()),
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void SaveDialog::accept() {
    auto* field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (field == nullptr) { // a native dialog, which reads its own field
        QFileDialog::accept();
        return;
    }
    const QString typed = field->text();
    if (typed.isEmpty())
        return;
    const QString path = typedPath(typed);
    if (QFileInfo(path).isDir()) {
        setDirectory(path);
        field->clear();
        return;
    }
    const QString file = writablePath(path);
    if (QFileInfo::exists(file) && !mayReplace(file))
        return;
    emit fileSelected(file);
    QDialog::accept();
}

// The screen behind asks for the focus before the dialog goes, so that the window manager has it to hand
// over: otherwise it may give the focus to another screen of the program, whose activation then follows.
void SaveDialog::done(int result) {
    parentWidget()->activateWindow();
    QFileDialog::done(result);
}

} // namespace screens
