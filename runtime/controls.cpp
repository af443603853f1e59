#include "runtime/controls.h"

#include "runtime/colors.h"
#include "runtime/twips.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <limits>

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

TextBox::TextBox(QWidget* parent, const QString& text, TwipsRect rect) : QLineEdit(text, parent) {
    setMaxLength(std::numeric_limits<int>::max());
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

} // namespace rt
