#pragma once

#include "base/qbcolor.h"
#include "runtime/drawing.h"
#include "runtime/scale.h"

#include <QTimer>
#include <QWidget>

#include <initializer_list>
#include <memory>
#include <span>

namespace rt {

class WindowFit;

/// The fixed properties of a form: caption, client size at design time in twips, and how it is shown.
struct FormDesign {
    QString caption;
    int clientWidth = 0;
    int clientHeight = 0;
    bool maximized = false;
};

/// One screen's window: shown modeless with Show, told of each activation through Form_Activate, with a
/// drawing surface in a user scale beneath its controls.
class Form : public QWidget {
    Q_OBJECT

public:
    explicit Form(const FormDesign& design);
    ~Form() override;

    /// Makes the form visible in its window state, in front and active; raises Form_Activate when the
    /// program's active form changes to it, as soon as its window is on screen at its final size. Returns at
    /// once: the form is not modal, and a window that does not appear holds nothing up.
    void Show();

    int ScaleMode() const { return scale_.mode(); }
    void SetScaleMode(int mode);
    float ScaleWidth() const;
    float ScaleHeight() const;
    void SetScaleWidth(float width);
    void SetScaleHeight(float height);
    /// The pen width in logical pixels: on a screen of device pixel ratio r a dot DrawWidth pixels wide
    /// covers round(DrawWidth × r) device pixels, so it looks the same width on every screen.
    int DrawWidth() const { return drawWidth_; }
    void SetDrawWidth(int pixels);

    /// A line between two absolute points in the foreground colour, DrawWidth pixels wide, along a row or a
    /// column of the client area as the screens' axes are; a slanted line draws nothing (see Surface::line).
    void Line(float x1, float y1, float x2, float y2);
    /// One point DrawWidth pixels wide in the given colour.
    void PSet(float x, float y, Color color);
    /// The points (xs[i], ys[i]) one after another, as that many PSet calls would draw them, with the scale
    /// and the surface looked up once.
    void PSetMany(std::span<const float> xs, std::span<const float> ys, Color color);
    /// Clears the drawing to the background colour. Nothing else removes what was drawn: covering, shrinking
    /// and growing the window, or moving it to a screen of another device pixel ratio keep it.
    void Cls();

    /// The drawing as it stands over the client area, in device pixels with the window's device pixel ratio
    /// (at ratio 1 the client area's own size); empty until the form first draws.
    QImage surfaceImage() const;
    bool hasSurface() const { return drawing_ != nullptr; }

    /// The keyboard order of the form's controls, first to last; the first that takes the focus by Tab has
    /// it when the form is first shown.
    void SetTabOrder(std::initializer_list<QWidget*> controls);

    /// Called by the runtime when the form becomes the program's active form.
    virtual void Form_Activate() {}

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ClientArea client() const;
    ClientArea drawingArea() const;
    /// The drawing, made or drawn again for the window's current device pixel ratio, covering the client
    /// area.
    Drawing& drawing();
    void followRatio();
    void scheduleRepaint();
    void activateIfOnScreen();

    FormDesign design_;
    Scale scale_;
    int drawWidth_ = 1;
    std::unique_ptr<Drawing> drawing_;
    bool sized_ = false; ///< The window system has sized the window since it was last shown.
    QTimer sizeWait_;
    QWidget* firstInTabOrder_ = nullptr;
    WindowFit* fit_ = nullptr; ///< A normal window's fitting into a smaller screen.
};

} // namespace rt
