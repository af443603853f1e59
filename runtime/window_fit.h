#pragma once

#include <QObject>
#include <QSize>

class QScrollArea;
class QWidget;

namespace rt {

/// Keeps every control of a normal window within reach of the mouse on a screen smaller than its design. The
/// window is brought within the screen's free area when it is shown, and while its client area is smaller
/// than the design's, the controls scroll: the first time that happens they move, at their places, onto a
/// client of the design's size inside a scroll area that fills the window. A window that fits is left as it
/// is, pixel for pixel.
class WindowFit : public QObject {
public:
    WindowFit(QWidget& window, QSize designClient);

    /// Moves and shrinks the window, frame included, into its screen's available area where it overflows, now
    /// and as the window system places and frames the window that is being shown: an X window manager tells
    /// the frame's size only after it has framed the window.
    void fitWhileShown();

    /// The scroll area holding the controls, once the window has been smaller than its design; else null.
    QScrollArea* scrollArea() const { return area_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Whether the window was framed when it was fitted.
    bool fitIntoScreen();
    void scrollControls();

    QWidget& window_;
    QSize design_;
    QScrollArea* area_ = nullptr;
    int fitsLeft_ = 0; ///< How many more placements of the window being shown are fitted.
};

} // namespace rt
