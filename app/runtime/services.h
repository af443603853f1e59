#pragma once

#include <QString>

#include <functional>

namespace rt {

class Form;

/// The title of every message box and of the application.
QString AppTitle();

/// A modal message with one OK button and no icon, under the application's title; returns once it is closed.
void MsgBox(const QString& text);

/// Ends the program at once: every window closes and no handler of the program runs afterwards.
void End();

/// Replace what MsgBox and End do, so that tests neither block on a dialog nor leave the test process.
/// Each returns the handler it replaces; an empty function restores the real behaviour.
using MessageBoxHandler = std::function<void(const QString&)>;
using EndHandler = std::function<void()>;
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
EndHandler SetEndHandler(EndHandler handler);

/// Keeps track of the program's active form, so that Form_Activate follows changes of it only: not a return
/// from another application, not the closing of a message box.
namespace activation {
/// The form just shown by Show; it becomes active whatever the window system reports meanwhile.
void shown(Form* form);
/// The window system made the form's window active.
void windowActivated(Form* form);
/// Show is waiting for the window system; activations it reports meanwhile belong to that Show.
void setShowing(bool showing);
/// The form is going away.
void forget(Form* form);
/// The program's active form, if any.
Form* active();
} // namespace activation

} // namespace rt
