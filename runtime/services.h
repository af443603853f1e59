#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace rt {

class Form;

/// The title of every message box and of the application.
QString AppTitle();

/// A modal message with one OK button and no icon, under the application's title; returns once it is closed.
void MsgBox(const QString& text);

/// Ends the program at once: every window closes and no handler of the program runs afterwards.
void End();

using MessageBoxHandler = std::function<void(const QString&)>;
using EndHandler = std::function<void()>;

/// What the runtime keeps for one running program: what MsgBox and End do, the program's active form and
/// whether it has ended. The running program owns one, so that every program, a test's included, starts
/// clean; the runtime's services act on the newest that exists.
class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    /// The session of the running program; a logic error when there is none.
    static Session& current();

    MessageBoxHandler messageBox; ///< Empty: the real message box.
    EndHandler end;               ///< Empty: the real end of the program.
    Form* activeForm = nullptr;
    Form* beingShown = nullptr; ///< Shown by Show and not yet on screen.
    bool ended = false;

private:
    Session* previous_ = nullptr;
};

/// Replace what MsgBox and End do in the current session, so that tests neither block on a dialog nor leave
/// the test process. Each returns the handler it replaces; an empty function restores the real behaviour.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
EndHandler SetEndHandler(EndHandler handler);

/// Keeps track of the program's active form, so that Form_Activate follows changes of it only: not a return
/// from another application, not the closing of a message box. Each report answers whether the active form
/// changed to the form, which then raises its Form_Activate.
namespace activation {
/// Show asked for the form; it becomes the active form once its window is on screen, whatever the window
/// system reports meanwhile about it.
void showing(Form* form);
/// The form that Show asked for and that is not on screen yet, if any.
Form* beingShown();
/// The form's window is on screen: the form that Show asked for becomes active.
bool onScreen(Form* form);
/// The window system made the form's window active.
bool windowActivated(Form* form);
/// The form is going away.
void forget(Form* form);
/// The program's active form, if any.
Form* active();
} // namespace activation

/// The form's window (defined beside Form, which the session knows only by name).
QWidget* windowOf(Form* form);

} // namespace rt
