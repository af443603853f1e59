#include "screens/drawing_files.h"

#include "runtime/services.h"
#include "screens/file_write.h"
#include "screens/save_dialog.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QShortcut>

namespace screens {
namespace {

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
    auto* dialog = new SaveDialog(window, title, kinds);
    QObject::connect(dialog, &QFileDialog::fileSelected, &window,
                     [&window, dialog, chosen](const QString& selected) {
                         // A native dialog hands over the name as its own rules made it.
                         const QString path = dialog->writablePath(selected);
                         if (path != selected && QFileInfo::exists(path) && !dialog->mayReplace(path))
                             return;
                         // Saved once the dialog has gone, so that a message about the file comes over the
                         // screen itself: a window manager closing a dialog and the message over it at once
                         // may hand the focus to another screen.
                         QMetaObject::invokeMethod(
                             &window, [chosen, path, kind = dialog->kindOf(path)] { chosen(path, kind); },
                             Qt::QueuedConnection);
                     });
    dialog->open();
}

bool saveFile(const QString& path, const std::function<bool(QIODevice&)>& write) {
    // The whole file is made in memory first, so that nothing reaches the disk unless it is complete.
    QBuffer memory;
    memory.open(QIODevice::WriteOnly);
    const QString failure = write(memory) ? writeWholeFile(path, memory.data())
                                          : QStringLiteral("il contenuto del file non si è potuto preparare");
    if (!failure.isEmpty())
        rt::MsgBox(QStringLiteral("Impossibile salvare il file %1: %2.")
                       .arg(QDir::toNativeSeparators(path), failure));
    return failure.isEmpty();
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
