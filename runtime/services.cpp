#include "runtime/services.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

#include <stdexcept>

namespace rt {

namespace {

Session* currentSession = nullptr;

void showMessageBox(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, AppTitle(), text, QMessageBox::Ok, QApplication::activeWindow());
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    box.exec();
}

void endProgram(Session& session) {
    session.ended = true;
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    QCoreApplication::exit(0);
}

bool becomeActive(Form* form) {
    Session& session = Session::current();
    if (form == session.activeForm || session.ended)
        return false;
    session.activeForm = form;
    return true;
}

} // namespace

Session::Session() : previous_(currentSession) {
    currentSession = this;
}

Session::~Session() {
    currentSession = previous_;
}

Session& Session::current() {
    if (!currentSession)
        throw std::logic_error("the form runtime is used without a running program");
    return *currentSession;
}

QString AppTitle() {
    return QStringLiteral("Curve di Lamé");
}

void MsgBox(const QString& text) {
    const Session& session = Session::current();
    if (session.messageBox)
        session.messageBox(text);
    else
        showMessageBox(text);
}

void End() {
    Session& session = Session::current();
    if (session.end)
        session.end();
    else
        endProgram(session);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    return std::exchange(Session::current().messageBox, std::move(handler));
}

EndHandler SetEndHandler(EndHandler handler) {
    return std::exchange(Session::current().end, std::move(handler));
}

namespace activation {

bool shown(Form* form) {
    return becomeActive(form);
}

bool windowActivated(Form* form) {
    return !Session::current().showing && becomeActive(form);
}

void setShowing(bool value) {
    Session::current().showing = value;
}

void forget(Form* form) {
    if (currentSession && currentSession->activeForm == form)
        currentSession->activeForm = nullptr;
}

Form* active() {
    return Session::current().activeForm;
}

} // namespace activation
} // namespace rt
