#include "runtime/form.h"

#include "base/runtime_error.h"
#include "runtime/appearance.h"
#include "runtime/fonts.h"
#include "runtime/services.h"
#include "runtime/twips.h"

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
    setPalette(DesignedPalette());
    setFont(DefaultFormFont());
    sizeWait_.setSingleShot(true);
    connect(&sizeWait_, &QTimer::timeout, this, [this] {
        sized_ = true;
        activateIfOnScreen();
    });
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(design.caption);
    resize(twipsToPixelsX(this, design.clientWidth), twipsToPixelsY(this, design.clientHeight));
}

Form::~Form() {
    activation::forget(this);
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
        activation::onScreen(this);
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
    if (event->type() == QEvent::WindowActivate)
        activation::windowActivated(this);
    return QWidget::event(event);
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

Surface& Form::surface() {
    if (!surface_)
        surface_ = std::make_unique<Surface>(size(), palette().color(QPalette::Window));
    return *surface_;
}

void Form::Line(float x1, float y1, float x2, float y2) {
    if (!finite(x1, y1) || !finite(x2, y2))
        return;
    const ClientArea area = drawingArea();
    surface().line(scale_.toPixels(x1, y1, area), scale_.toPixels(x2, y2, area), drawWidth_,
                   palette().color(QPalette::WindowText));
    scheduleRepaint();
}

void Form::PSet(float x, float y, Color color) {
    if (!finite(x, y))
        return;
    surface().dot(scale_.toPixels(x, y, drawingArea()), drawWidth_, color);
    scheduleRepaint();
}

void Form::PSetMany(std::span<const float> xs, std::span<const float> ys, Color color) {
    const ClientArea area = drawingArea();
    std::vector<QPointF> pixels;
    pixels.reserve(xs.size());
    for (std::size_t i = 0; i < xs.size() && i < ys.size(); ++i)
        if (finite(xs[i], ys[i]))
            pixels.push_back(scale_.toPixels(xs[i], ys[i], area));
    if (pixels.empty())
        return;
    surface().dots(pixels, drawWidth_, color);
    scheduleRepaint();
}

void Form::Cls() {
    if (!surface_)
        return;
    surface_->clear();
    scheduleRepaint();
}

QImage Form::surfaceImage() const {
    return surface_ ? surface_->image() : QImage();
}

// One repaint per handler: the changed rectangles are gathered and handed to the window once control is back
// in the event loop.
void Form::scheduleRepaint() {
    if (repaintPending_ || !surface_->hasDirty())
        return;
    repaintPending_ = true;
    QTimer::singleShot(0, this, [this] {
        repaintPending_ = false;
        if (surface_)
            update(surface_->takeDirtyRegion());
    });
}

// The form paints every pixel of the region itself, so Qt need not fill it with the background first. Each
// rectangle is drawn under a clip of its own: a rectangular clip lets the painter copy the scanlines instead
// of clipping span by span against the whole region.
void Form::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QBrush background = palette().brush(backgroundRole());
    for (const QRect& part : event->region()) {
        painter.setClipRect(part);
        const QRect drawn = surface_ ? part.intersected(surface_->image().rect()) : QRect();
        if (drawn != part)
            painter.fillRect(part, background);
        if (!drawn.isEmpty())
            painter.drawImage(drawn.topLeft(), surface_->image(), drawn);
    }
}

void Form::resizeEvent(QResizeEvent* event) {
    if (surface_)
        surface_->resize(size());
    QWidget::resizeEvent(event);
}

} // namespace rt
