#include "runtime/services.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

#include <stdexcept>

namespace rt {

namespace {

Session* currentSession = nullptr;

// Over the active window, or over the program's active form while the focus is between windows (a dialog has
// just gone), so that the window manager hands the focus back to that form when the box goes.
void showMessageBox(const QString& text, QWidget* activeForm) {
    QWidget* over = QApplication::activeWindow() ? QApplication::activeWindow() : activeForm;
    QMessageBox box(QMessageBox::NoIcon, AppTitle(), text, QMessageBox::Ok, over);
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
        showMessageBox(text, session.activeForm ? windowOf(session.activeForm) : nullptr);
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

void showing(Form* form) {
    Session::current().beingShown = form;
}

Form* beingShown() {
    return Session::current().beingShown;
}

bool onScreen(Form* form) {
    Session& session = Session::current();
    if (session.beingShown != form)
        return false;
    session.beingShown = nullptr;
    return becomeActive(form);
}

// The form being shown is activated once on screen, not when the window system first reports it active; a
// switch to another form meanwhile is the user's, and the Show gives way to it. The form that is already
// active being reported active again changes nothing.
bool windowActivated(Form* form) {
    Session& session = Session::current();
    if (form == session.beingShown || form == session.activeForm)
        return false;
    session.beingShown = nullptr;
    return becomeActive(form);
}

void forget(Form* form) {
    if (!currentSession)
        return;
    if (currentSession->activeForm == form)
        currentSession->activeForm = nullptr;
    if (currentSession->beingShown == form)
        currentSession->beingShown = nullptr;
}

Form* active() {
    return Session::current().activeForm;
}

} // namespace activation
} // namespace rt
