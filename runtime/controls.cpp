#include "runtime/controls.h"

#include "runtime/colors.h"
#include "runtime/twips.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStyleOptionSlider>
#include <QStylePainter>

namespace rt {
namespace {

template <class W> void place(W* widget, TwipsRect rect) {
    placeInTwips(widget, rect.left, rect.top, rect.width, rect.height);
}

// Frames are laid out for a border that runs through the middle of the caption; the default style draws the
// border below the caption, across the controls placed just under it.
QStyle* frameStyle() {
    static QStyle* const style = [] {
        QStyle* classic = QStyleFactory::create("Windows");
        if (classic)
            classic->setParent(QCoreApplication::instance());
        return classic;
    }();
    return style;
}

bool isReturn(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

bool byTab(const QFocusEvent* event) {
    return event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
}

// Qt gives the middle button a jump to the click; every button but the right one, which opens the menu, acts
// on the scroll bar as the left one does.
QMouseEvent asLeftClick(const QMouseEvent* event) {
    const auto asLeft = [](Qt::MouseButtons buttons) {
        const Qt::MouseButtons others = buttons & ~Qt::MouseButtons(Qt::RightButton);
        return others ? (buttons & Qt::RightButton) | Qt::LeftButton : buttons;
    };
    const Qt::MouseButton button =
        asLeft(event->button()) & Qt::LeftButton ? Qt::LeftButton : event->button();
    return QMouseEvent(event->type(), event->position(), event->scenePosition(), event->globalPosition(),
                       button, asLeft(event->buttons()), event->modifiers(), event->pointingDevice());
}

// Qt's scroll bar repaints its pressed arrow at once on the press and again on the release, beside the
// repaint that the new value asks for: three frames for one click. Held back while Qt handles the mouse, the
// repaints come as one, in the frame that also carries the handler's drawing; re-enabling asks for it.
class DeferredRepaints {
public:
    explicit DeferredRepaints(QWidget* widget) : widget_(widget) { widget_->setUpdatesEnabled(false); }
    ~DeferredRepaints() { widget_->setUpdatesEnabled(true); }
    DeferredRepaints(const DeferredRepaints&) = delete;
    DeferredRepaints& operator=(const DeferredRepaints&) = delete;

private:
    QWidget* widget_;
};

} // namespace

CommandButton::CommandButton(QWidget* parent, const QString& caption, TwipsRect rect)
    : QPushButton(caption, parent) {
    place(this, rect);
}

void CommandButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect textArea = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.drawItemText(textArea, Qt::AlignCenter | Qt::TextWordWrap, palette(), isEnabled(), text(),
                         QPalette::ButtonText);
}

void CommandButton::keyPressEvent(QKeyEvent* event) {
    if (isReturn(event) && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

TextBox::TextBox(QWidget* parent, const QString& text, TwipsRect rect) : QLineEdit(text, parent) {
    setMaxLength(MaxLength);
    place(this, rect);
    SetBackColor(0xFFFFFF);
}

// The text takes the colour that reads on the background, so that no desktop palette can put light text on a
// white box.
void TextBox::SetBackColor(Color color) {
    backColor_ = color;
    QPalette colours = palette();
    colours.setColor(QPalette::Base, toQColor(color));
    colours.setColor(QPalette::Text, readableOn(toQColor(color)));
    setPalette(colours);
}

Label::Label(QWidget* parent, const QString& caption, TwipsRect rect, Qt::Alignment alignment)
    : QLabel(caption, parent) {
    setWordWrap(true);
    setAlignment(alignment | Qt::AlignTop);
    place(this, rect);
}

void Label::SetForeColor(Color color) {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, toQColor(color));
    setPalette(colours);
}

Frame::Frame(QWidget* parent, const QString& caption, TwipsRect rect) : QGroupBox(caption, parent) {
    if (QStyle* style = frameStyle())
        setStyle(style);
    place(this, rect);
}

OptionButton::OptionButton(QWidget* parent, const QString& caption, TwipsRect rect, bool rightJustified)
    : QRadioButton(caption, parent) {
    if (rightJustified)
        setLayoutDirection(Qt::RightToLeft);
    place(this, rect);
}

bool OptionButton::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

void OptionButton::focusInEvent(QFocusEvent* event) {
    QRadioButton::focusInEvent(event);
    if (byTab(event))
        setChecked(true);
}

HScrollBar::HScrollBar(QWidget* parent, TwipsRect rect, std::int16_t min, std::int16_t max,
                       std::int16_t value)
    : QScrollBar(Qt::Horizontal, parent) {
    setRange(min, max);
    setValue(value);
    setSingleStep(1);
    setPageStep(1);
    setTracking(false);
    setFocusPolicy(Qt::StrongFocus);
    place(this, rect);
    connect(this, &QScrollBar::valueChanged, this, &HScrollBar::Change);
}

// Qt's scroll bars step the other way on the left and right keys; the bar moves towards the arrow pressed.
void HScrollBar::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        triggerAction(event->key() == Qt::Key_Right ? SliderSingleStepAdd : SliderSingleStepSub);
        event->accept();
        return;
    }
    QScrollBar::keyPressEvent(event);
}

// Styles draw no focus mark on a scroll bar; here it carries the style's own, as other controls do.
void HScrollBar::paintEvent(QPaintEvent* event) {
    QScrollBar::paintEvent(event);
    if (!hasFocus() || !window()->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect mark;
    mark.initFrom(this);
    mark.rect = rect().adjusted(1, 1, -1, -1);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, mark);
}

// A style may make a click on the track jump there; here it steps by one towards the click.
void HScrollBar::mousePressEvent(QMouseEvent* event) {
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.keyboardModifiers = event->modifiers();
    const QStyle::SubControl hit =
        style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, event->position().toPoint(), this);
    const bool onTrack = hit == QStyle::SC_ScrollBarAddPage || hit == QStyle::SC_ScrollBarSubPage;
    const bool jumps = style()->styleHint(QStyle::SH_ScrollBar_LeftClickAbsolutePosition, &option, this);
    if (onTrack && jumps && event->button() != Qt::RightButton) {
        triggerAction(hit == QStyle::SC_ScrollBarAddPage ? SliderSingleStepAdd : SliderSingleStepSub);
        event->accept();
        return;
    }
    QMouseEvent left = asLeftClick(event);
    const DeferredRepaints oneFrame(this);
    QScrollBar::mousePressEvent(&left);
    event->setAccepted(left.isAccepted());
}

void HScrollBar::mouseReleaseEvent(QMouseEvent* event) {
    QMouseEvent left = asLeftClick(event);
    const DeferredRepaints oneFrame(this);
    QScrollBar::mouseReleaseEvent(&left);
    event->setAccepted(left.isAccepted());
}

void HScrollBar::mouseMoveEvent(QMouseEvent* event) {
    QMouseEvent left = asLeftClick(event);
    QScrollBar::mouseMoveEvent(&left);
    event->setAccepted(left.isAccepted());
}

} // namespace rt
