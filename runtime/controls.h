#pragma once

#include "base/qbcolor.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace rt {

/// Where a control sits in its container's client area, and how big it is, in twips.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

/// A push button whose caption wraps at word boundaries when it is wider than the button; its Click is Qt's
/// clicked signal. Space, Return and the keypad's Enter press it when it has the focus.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    CommandButton(QWidget* parent, const QString& caption, TwipsRect place);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

/// A single-line text box of at most MaxLength characters, with a settable background colour. A longer
/// paste or text is cut to that length.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    /// Far more than any number needs, and short enough that a repaint, which lays the whole text out at
    /// each blink of the cursor, costs next to nothing.
    static constexpr int MaxLength = 1024;

    TextBox(QWidget* parent, const QString& text, TwipsRect place);
    QString Text() const { return text(); }
    void SetText(const QString& text) { setText(text); }
    Color BackColor() const { return backColor_; }
    void SetBackColor(Color color);

private:
    Color backColor_ = 0xFFFFFF;
};

/// A label: text that wraps at word boundaries inside its fixed box.
class Label : public QLabel {
    Q_OBJECT
public:
    Label(QWidget* parent, const QString& caption, TwipsRect place, Qt::Alignment alignment = Qt::AlignLeft);
    /// Text colour and font, for the labels that set them.
    void SetForeColor(Color color);
};

/// A frame that groups controls under an optional caption; hiding it hides its children.
class Frame : public QGroupBox {
    Q_OBJECT
public:
    Frame(QWidget* parent, const QString& caption, TwipsRect place);
};

/// An option button, one selectable per frame. Right-justified ones have the round button at the right end.
/// A click anywhere in its box selects it, and so does the focus coming to it by Tab or Shift+Tab. Once one
/// of a frame's options is selected, it alone is a stop of the Tab order; the arrow keys move between them.
class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    OptionButton(QWidget* parent, const QString& caption, TwipsRect place, bool rightJustified);

protected:
    bool hitButton(const QPoint& pos) const override;
    void focusInEvent(QFocusEvent* event) override;
};

/// A horizontal scroll bar whose arrows, track and arrow keys move the value by one; it is a tab stop. A
/// click on the track with any button but the right one, which opens the bar's menu, moves the value by one
/// towards the click; a wheel notch moves it by one. With the focus it carries the style's focus mark. Change
/// is raised once after each change of the value, and once when a dragged thumb is released.
class HScrollBar : public QScrollBar {
    Q_OBJECT
public:
    HScrollBar(QWidget* parent, TwipsRect place, std::int16_t min, std::int16_t max, std::int16_t value);
    std::int16_t Value() const { return static_cast<std::int16_t>(value()); }

signals:
    void Change();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

} // namespace rt
