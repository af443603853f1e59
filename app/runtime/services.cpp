/*
 * Shows messages, ends the program and tracks the active form; the first two go through a
 * replaceable handler when one is set. Activation reports meet in raise(), which calls
 * Form_Activate only for a form that is not yet active, and not after the program has ended.
 */
#include "services.h"

#include "form.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

namespace rt {
namespace {

MessageBoxHandler messageBoxHandler;
EndHandler endHandler;
bool ended = false;

Form* activeForm = nullptr;
bool showing = false;

void showMessageBox(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, AppTitle(), text, QMessageBox::Ok, QApplication::activeWindow());
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    box.exec();
}

void endProgram() {
    // Set before the windows are hidden, because hiding one can activate another, whose
    // Form_Activate must not run any more.
    ended = true;
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    QCoreApplication::exit(0);
}

void raise(Form* form) {
    if (form == activeForm || ended)
        return;
    // Recorded before the call, so that a repeated report for this form during Form_Activate
    // returns at once.
    activeForm = form;
    form->Form_Activate();
}

} // namespace

QString AppTitle() {
    return QStringLiteral("Curve di Lamé");
}

void MsgBox(const QString& text) {
    messageBoxHandler ? messageBoxHandler(text) : showMessageBox(text);
}

void End() {
    endHandler ? endHandler() : endProgram();
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    return std::exchange(messageBoxHandler, std::move(handler));
}

EndHandler SetEndHandler(EndHandler handler) {
    return std::exchange(endHandler, std::move(handler));
}

namespace activation {

void shown(Form* form) {
    raise(form);
}

void windowActivated(Form* form) {
    if (!showing)
        raise(form);
}

void setShowing(bool value) {
    showing = value;
}

void forget(Form* form) {
    // A stale pointer could equal the address of a later form, which would then get no
    // Form_Activate.
    if (activeForm == form)
        activeForm = nullptr;
}

Form* active() {
    return activeForm;
}

} // namespace activation
} // namespace rt
