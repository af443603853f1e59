#include "screens/plot/plot_busy.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

namespace screens {
namespace {

// Eats the user's input while it is installed.
class InputSwallower : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
        }
    }
};

// Gives the cursor back when a modal window, a message about the work, opens while it runs.
class ModalWatcher : public QObject {
public:
    bool busy = true;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (busy && event->type() == QEvent::Show && widget != nullptr && widget->isWindow() &&
            widget->isModal()) {
            busy = false;
            QGuiApplication::restoreOverrideCursor();
        }
        return false;
    }
};

// The window system shows the cursor at once, without the event loop.
void underBusyCursor(const std::function<void()>& work) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ModalWatcher watcher;
    QCoreApplication::instance()->installEventFilter(&watcher);
    work();
    QCoreApplication::instance()->removeEventFilter(&watcher);
    if (watcher.busy)
        QGuiApplication::restoreOverrideCursor();
}

// Delivers what queued up meanwhile, repaints and all, to a filter that eats the input among it.
void dropQueuedInput() {
    InputSwallower swallower;
    QCoreApplication::instance()->installEventFilter(&swallower);
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(&swallower);
}

} // namespace

void whileBusy(const std::function<void()>& work) {
    underBusyCursor(work);
    dropQueuedInput();
}

} // namespace screens
