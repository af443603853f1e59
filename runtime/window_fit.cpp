#include "runtime/window_fit.h"

#include <QEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace rt {

WindowFit::WindowFit(QWidget& window, QSize designClient)
    : QObject(&window), window_(window), design_(designClient) {
    window.installEventFilter(this);
}

namespace {

// A few placements bring the window and its frame in; a window manager that keeps refusing the size asked for
// is not asked again and again.
constexpr int placementsFitted = 4;

} // namespace

void WindowFit::fitWhileShown() {
    fitsLeft_ = placementsFitted;
    if (fitIntoScreen())
        fitsLeft_ = 0;
}

bool WindowFit::fitIntoScreen() {
    --fitsLeft_;
    const QScreen* screen = window_.screen();
    const QRect frame = window_.frameGeometry();
    const QSize border = frame.size() - window_.size();
    const bool framed = !border.isEmpty();
    if (!screen)
        return framed;
    const QRect available = screen->availableGeometry();
    if (available.contains(frame))
        return framed;
    const QSize room = available.size() - border;
    QSize client = window_.size().boundedTo(room);
    // Where one side has to scroll, the other makes room for that scroll bar if it can.
    const int bar = window_.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window_);
    if (client.height() < design_.height())
        client.setWidth(std::min(std::max(client.width(), design_.width() + bar), room.width()));
    if (client.width() < design_.width())
        client.setHeight(std::min(std::max(client.height(), design_.height() + bar), room.height()));
    window_.resize(client);
    const QSize outside = client + border;
    window_.move(std::clamp(frame.left(), available.left(), available.right() + 1 - outside.width()),
                 std::clamp(frame.top(), available.top(), available.bottom() + 1 - outside.height()));
    return framed;
}

bool WindowFit::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_)
        return false;
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && fitsLeft_ > 0 &&
        fitIntoScreen())
        fitsLeft_ = 0;
    if (event->type() == QEvent::Resize) {
        const QSize size = window_.size();
        if (!area_ && (size.width() < design_.width() || size.height() < design_.height()))
            scrollControls();
        if (area_)
            area_->setGeometry(window_.rect());
    }
    return false;
}

// The controls keep their places, their order of focus and their visibility; the scroll area itself takes no
// focus, and follows the focus as Tab moves it. The design client grows with the window, so that a window
// larger than its design shows beyond it what it did before.
void WindowFit::scrollControls() {
    QWidget* focus = window_.focusWidget();
    auto* client = new QWidget;
    client->setMinimumSize(design_);
    for (QWidget* control : window_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->isWindow())
            continue;
        const QRect place = control->geometry();
        const bool shown = !control->isHidden();
        control->setParent(client);
        control->setGeometry(place);
        control->setVisible(shown);
    }
    area_ = new QScrollArea(&window_);
    area_->setFrameShape(QFrame::NoFrame);
    area_->setFocusPolicy(Qt::NoFocus);
    area_->setWidgetResizable(true);
    area_->setWidget(client);
    area_->setGeometry(window_.rect());
    area_->show();
    if (focus)
        focus->setFocus();
}

} // namespace rt
