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
/// clicked signal.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    CommandButton(QWidget* parent, const QString& caption, TwipsRect place);

protected:
    void paintEvent(QPaintEvent* event) override;
};

/// A single-line text box with no length limit and a settable background colour.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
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
class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    OptionButton(QWidget* parent, const QString& caption, TwipsRect place, bool rightJustified);
};

/// A horizontal scroll bar whose arrows, track and arrow keys move the value by one; it is a tab stop. Change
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
};

} // namespace rt
