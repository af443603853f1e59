#include "runtime/form.h"

#include "base/runtime_error.h"
#include "runtime/appearance.h"
#include "runtime/fonts.h"
#include "runtime/form_access.h"
#include "runtime/services.h"
#include "runtime/twips.h"
#include "runtime/window_fit.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <vector>

namespace rt {
namespace {

bool finite(float x, float y) {
    return std::isfinite(x) && std::isfinite(y);
}

// Wayland compositors may give a window its size only once it is on screen; an X window manager sizes it
// before it maps it.
bool sizedOnScreen() {
    static const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    return wayland;
}

// How long a window on screen waits for its size from a compositor that gave it none when it went on screen.
constexpr int sizeWaitMs = 250;

} // namespace

// The form keeps the colours and the font it was laid out with, whatever the desktop theme puts on the
// application later.
Form::Form(const FormDesign& design) : QWidget(nullptr), design_(design) {
    installFormAccessibility();
    setPalette(DesignedPalette());
    setFont(DefaultFormFont());
    sizeWait_.setSingleShot(true);
    connect(&sizeWait_, &QTimer::timeout, this, [this] {
        sized_ = true;
        activateIfOnScreen();
    });
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The drawing stays where it is when the window grows: only the new part needs painting.
    setAttribute(Qt::WA_StaticContents);
    setWindowTitle(design.caption);
    resize(twipsToPixelsX(this, design.clientWidth), twipsToPixelsY(this, design.clientHeight));
    if (!design.maximized)
        fit_ = new WindowFit(*this, size());
}

Form::~Form() {
    activation::forget(this);
}

QWidget* windowOf(Form* form) {
    return form;
}

// The activation waits for the window system to put the window on screen at its final size, which may be at
// once, later or never (another virtual desktop): Show itself only takes in what has already been reported.
void Form::Show() {
    if (!isVisible()) {
        sized_ = false;
        design_.maximized ? showMaximized() : showNormal();
        if (QWidget* first = std::exchange(firstInTabOrder_, nullptr))
            first->setFocus();
    } else if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
    if (QWindow* window = windowHandle())
        window->installEventFilter(this);
    activation::showing(this);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (fit_)
        fit_->fitWhileShown();
    // Input that came in meanwhile was set aside, and the event loop does not look at it again until the next
    // event arrives: wake it, so that a click made while the form was being shown is not left waiting.
    QCoreApplication::eventDispatcher()->wakeUp();
    activateIfOnScreen();
}

// A tiling Wayland compositor exposes a new window at the size the program asked for, and answers with its
// own size a few milliseconds later; a compositor that sized the window beforehand sends nothing more, and
// the activation goes ahead after a short wait.
void Form::activateIfOnScreen() {
    const QWindow* window = windowHandle();
    if (!window || !window->isExposed())
        return;
    if (sized_ || !sizedOnScreen()) {
        if (activation::onScreen(this))
            Form_Activate();
        return;
    }
    if (!sizeWait_.isActive())
        sizeWait_.start(sizeWaitMs);
}

// The size and state changes that the window system sends with an expose are handled before the activation
// draws, whatever order they come in.
bool Form::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::Expose || type == QEvent::Resize) && watched == windowHandle() &&
        activation::beingShown() == this) {
        sized_ = sized_ || (type == QEvent::Resize && windowHandle()->isExposed());
        QMetaObject::invokeMethod(this, &Form::activateIfOnScreen, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void Form::SetTabOrder(std::initializer_list<QWidget*> controls) {
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (previous)
            setTabOrder(previous, control);
        previous = control;
    }
    const auto takesFocus = [](const QWidget* control) {
        return (control->focusPolicy() & Qt::TabFocus) != 0;
    };
    const auto first = std::find_if(controls.begin(), controls.end(), takesFocus);
    firstInTabOrder_ = first != controls.end() ? *first : nullptr;
}

bool Form::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && activation::windowActivated(this))
        Form_Activate();
    const bool handled = QWidget::event(event);
    // Styles mark the focused control only once the keyboard has moved the focus, and showing a window in a
    // window state forgets that it has; the mark is there from the start here, in the style's own manner.
    if (event->type() == QEvent::Show)
        setAttribute(Qt::WA_KeyboardFocusChange);
    return handled;
}

ClientArea Form::client() const {
    return {size(), double(logicalDpiX()), double(logicalDpiY())};
}

// A user scale maps by the pixel size alone; asking the screen for its resolution costs more than the dot.
ClientArea Form::drawingArea() const {
    return scale_.mode() == Scale::User ? ClientArea{size()} : client();
}

void Form::SetScaleMode(int mode) {
    scale_.setMode(mode, client());
}
float Form::ScaleWidth() const {
    return scale_.width(client());
}
float Form::ScaleHeight() const {
    return scale_.height(client());
}
void Form::SetScaleWidth(float width) {
    scale_.setWidth(width, client());
}
void Form::SetScaleHeight(float height) {
    scale_.setHeight(height, client());
}

void Form::SetDrawWidth(int pixels) {
    if (pixels < 1)
        throw RuntimeError("Invalid property value");
    drawWidth_ = pixels;
}

Drawing& Form::drawing() {
    if (!drawing_)
        drawing_ = std::make_unique<Drawing>(size(), devicePixelRatioF(), palette().color(QPalette::Window));
    followRatio();
    drawing_->setClient(size());
    return *drawing_;
}

// Qt gives no event of its own for a new device pixel ratio here; the window is repainted whole after one,
// and every drawing operation asks too.
void Form::followRatio() {
    const qreal ratio = devicePixelRatioF();
    if (!drawing_ || drawing_->ratio() == ratio)
        return;
    drawing_->setRatio(ratio);
    update();
}

void Form::Line(float x1, float y1, float x2, float y2) {
    if (!finite(x1, y1) || !finite(x2, y2))
        return;
    const ClientArea area = drawingArea();
    drawing().line(scale_.toPixels(x1, y1, area), scale_.toPixels(x2, y2, area), drawWidth_,
                   palette().color(QPalette::WindowText));
    scheduleRepaint();
}

void Form::PSet(float x, float y, Color color) {
    if (!finite(x, y))
        return;
    drawing().dots({scale_.toPixels(x, y, drawingArea())}, drawWidth_, color);
    scheduleRepaint();
}

void Form::PSetMany(std::span<const float> xs, std::span<const float> ys, Color color) {
    const ClientArea area = drawingArea();
    const std::size_t count = std::min(xs.size(), ys.size());
    std::vector<QPointF> pixels(count);
    // A plain loop over the points, which the compiler can vectorise; the rare point that is not finite is
    // squeezed out afterwards, the others keeping their order.
    bool allFinite = true;
    for (std::size_t i = 0; i < count; ++i) {
        pixels[i] = scale_.toPixels(xs[i], ys[i], area);
        allFinite &= finite(xs[i], ys[i]);
    }
    if (!allFinite) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < count; ++i)
            if (finite(xs[i], ys[i]))
                pixels[kept++] = pixels[i];
        pixels.resize(kept);
    }
    if (pixels.empty())
        return;
    drawing().dots(std::move(pixels), drawWidth_, color);
    scheduleRepaint();
}

void Form::Cls() {
    if (!drawing_)
        return;
    drawing_->clear();
    scheduleRepaint();
}

QImage Form::surfaceImage() const {
    if (!drawing_)
        return QImage();
    // A size the drawing has not grown to yet shows background there, as the window does.
    QImage client = drawing_->surface().pixels(QRect(QPoint(0, 0), deviceSize(size(), drawing_->ratio())));
    client.setDevicePixelRatio(drawing_->ratio());
    return client;
}

// One repaint per handler: what each drawing call changed goes to the window at once, which gathers it with
// the rest of the handler's changes, and with a control's own repaint (a scroll bar's new value), into one
// frame.
void Form::scheduleRepaint() {
    if (drawing_->surface().hasDirty())
        update(drawing_->surface().takeDirtyRegion());
}

// The form paints every pixel of the region itself, so Qt need not fill it with the background first. The
// surface is copied one to one onto the window's device pixels, whatever the ratio, over each logical
// rectangle rounded out to whole device pixels (the window clips what lies beyond). Each rectangle is drawn
// under a clip of its own: a rectangular clip lets the painter copy the scanlines instead of clipping span by
// span against the whole region.
void Form::paintEvent(QPaintEvent* event) {
    followRatio();
    const qreal ratio = devicePixelRatioF();
    QPainter painter(this);
    painter.setWorldTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio));
    const QBrush background = palette().brush(backgroundRole());
    const Surface* surface = drawing_ ? &drawing_->surface() : nullptr;
    const QRect kept = surface ? QRect(QPoint(0, 0), surface->deviceExtent()) : QRect();
    for (const QRect& logical : event->region()) {
        const QRect part =
            QRectF(QPointF(logical.topLeft()) * ratio, QSizeF(logical.size()) * ratio).toAlignedRect();
        painter.setClipRect(part);
        const QRect drawn = part.intersected(kept);
        if (drawn != part)
            painter.fillRect(part, background);
        if (!drawn.isEmpty())
            surface->paint(painter, drawn);
    }
}

void Form::resizeEvent(QResizeEvent* event) {
    if (drawing_)
        drawing_->setClient(size());
    QWidget::resizeEvent(event);
}

} // namespace rt
