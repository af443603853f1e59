/*
 * Counts one widget's paint events through an event filter; the wait runs the event loop until
 * that count moves on from its value at the call.
 */
#include "repaint_watch.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPaintEvent>
#include <QWidget>

namespace bench {

RepaintWatch::RepaintWatch(QWidget& form) : form_(form) {
    form_.installEventFilter(this);
}

bool RepaintWatch::waitForRepaint() {
    const int before = paints_;
    const QDeadlineTimer deadline(1000);
    while (paints_ == before && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return paints_ != before;
}

bool RepaintWatch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &form_ && event->type() == QEvent::Paint) {
        ++paints_;
        lastRegion_ = static_cast<QPaintEvent*>(event)->region();
    }
    // The base returns false, so the form still receives the event and paints.
    return QObject::eventFilter(watched, event);
}

} // namespace bench
