#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace app {

/// Where each window system the program may use is looked for: the X display and the Wayland compositor.
struct Displays {
    QString x;       ///< the -display argument, otherwise DISPLAY; empty when neither names one
    QString wayland; ///< WAYLAND_DISPLAY, otherwise the Wayland library's default name
};

/// The displays that the command line (before Qt takes its options out) and the environment name.
Displays DisplaysOf(const QStringList& arguments);

/// The Italian words for a program that found no window system at start: `failed` are the platforms that Qt
/// has but could not start, `unknown` those it does not have, in the order tried.
QString NoWindowWords(const QStringList& failed, const QStringList& unknown, const Displays& displays);

/// The Italian words for the connection to the window system lost while the program runs, when Qt's message
/// says so; nothing for any other message.
std::optional<QString> LostWindowWords(const QString& message, const Displays& displays);

/// From here on the program ends with Italian words and status 1, rather than with Qt's English ones, an
/// abort or a broken pipe, when no window system can be reached at start or its connection is lost later.
/// Called before QApplication exists, with the command line as main has it; Qt's messages are held until
/// DisplayOpened.
void WatchDisplay(int argc, char* argv[]);

/// The application has its window system: the messages that Qt gave while looking for it go out as they would
/// have, and only a lost connection ends the program from now on.
void DisplayOpened();

} // namespace app
