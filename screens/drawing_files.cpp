#include "screens/drawing_files.h"

#include "runtime/services.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QSaveFile>
#include <QShortcut>

namespace screens {
namespace {

const FileKind& kindOf(const QString& path, const QList<FileKind>& kinds, const FileKind& otherwise) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const FileKind& kind : kinds)
        if (kind.suffix == suffix)
            return kind;
    return otherwise;
}

// The kind of a filter as the dialog shows it.
const FileKind& kindOfFilter(const QString& filter, const QList<FileKind>& kinds) {
    for (const FileKind& kind : kinds)
        if (kind.filter == filter)
            return kind;
    return kinds.front();
}

// Why a file could not be written, in words for the user: what the path itself tells first, then what
// went wrong.
QString failureReason(const QString& path, QFileDevice::FileError error) {
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (file.isDir())
        return QStringLiteral("al suo posto c'è una cartella");
    if (!folder.exists())
        return QStringLiteral("la cartella %1 non esiste").arg(QDir::toNativeSeparators(folder.filePath()));
    if (!folder.isDir())
        return QStringLiteral("%1 non è una cartella").arg(QDir::toNativeSeparators(folder.filePath()));
    if (error == QFileDevice::OpenError || error == QFileDevice::PermissionsError)
        return QStringLiteral("nella cartella non si può scrivere");
    return QStringLiteral("la scrittura non è riuscita (il disco potrebbe essere pieno)");
}

class ContextMenuOpener : public QObject {
public:
    ContextMenuOpener(QWidget& window, QMenu& menu) : QObject(&window), window_(window), menu_(menu) {
        window.installEventFilter(this);
        // Shift+F10 asks for the menu as the menu key does, which the X11 platform leaves to the program.
        auto* key = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), &window);
        connect(key, &QShortcut::activated, this, [&window] {
            QWidget* target = window.focusWidget() != nullptr ? window.focusWidget() : &window;
            const QPoint at = target->rect().center();
            QContextMenuEvent request(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at));
            QApplication::sendEvent(target, &request);
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_ || event->type() != QEvent::ContextMenu)
            return false;
        auto* request = static_cast<QContextMenuEvent*>(event);
        const bool onControl = window_.childAt(request->pos()) != nullptr;
        if (request->reason() == QContextMenuEvent::Mouse && onControl)
            return false;
        const QPoint at = request->reason() == QContextMenuEvent::Mouse
                              ? request->globalPos()
                              : window_.mapToGlobal(window_.rect().center());
        menu_.popup(at);
        return true;
    }

private:
    QWidget& window_;
    QMenu& menu_;
};

} // namespace

void askFileToSave(QWidget& window, const QString& title, const QList<FileKind>& kinds,
                   std::function<void(const QString& path, const FileKind& kind)> chosen) {
    auto* dialog = new QFileDialog(&window, title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const FileKind& kind : kinds)
        filters << kind.filter;
    dialog->setNameFilters(filters);
    dialog->setDefaultSuffix(kinds.front().suffix);
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog, [dialog, kinds](const QString& filter) {
        dialog->setDefaultSuffix(kindOfFilter(filter, kinds).suffix);
    });
    QObject::connect(dialog, &QFileDialog::fileSelected, &window,
                     [dialog, kinds, chosen](const QString& path) {
                         chosen(path, kindOf(path, kinds, kindOfFilter(dialog->selectedNameFilter(), kinds)));
                     });
    dialog->open();
}

bool saveFile(const QString& path, const std::function<bool(QIODevice&)>& write) {
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) && write(file) && file.commit();
    if (!written) {
        const QFileDevice::FileError error = file.error();
        file.cancelWriting();
        rt::MsgBox(QStringLiteral("Impossibile salvare il file %1: %2.")
                       .arg(QDir::toNativeSeparators(path), failureReason(path, error)));
    }
    return written;
}

bool writePng(QIODevice& device, const QImage& image) {
    return image.save(&device, "PNG");
}

void copyImage(const QImage& image) {
    QApplication::clipboard()->setImage(image);
}

QAction* addCommand(QWidget& window, QMenu& menu, const QString& text, const QKeySequence& shortcut,
                    std::function<void()> run) {
    QAction* action = menu.addAction(text);
    action->setShortcut(shortcut);
    window.addAction(action);
    QObject::connect(action, &QAction::triggered, &window, std::move(run));
    return action;
}

void offerContextMenu(QWidget& window, QMenu& menu) {
    new ContextMenuOpener(window, menu);
}

} // namespace screens
