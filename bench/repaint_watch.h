#pragma once

#include <QObject>
#include <QRegion>

class QWidget;

namespace bench {

/// Watches one form's paint events, so that a benchmark can wait for the repaint that its drawing scheduled
/// and learn which region was repainted.
class RepaintWatch : public QObject {
public:
    explicit RepaintWatch(QWidget& form);

    /// Runs the event loop until the form has been painted once more; false if that took over a second.
    bool waitForRepaint();
    /// The region of the last paint event.
    const QRegion& lastRegion() const { return lastRegion_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& form_;
    int paints_ = 0;
    QRegion lastRegion_;
};

} // namespace bench
