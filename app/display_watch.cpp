#include "app/display_watch.h"

#include "app/command_line.h"

#include <QByteArray>
#include <QtGlobal>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace app {
namespace {

// Qt reports the platforms it tried, and a connection lost, only in these English words of its messages;
// Qt 6 has kept them unchanged.
const auto PluginCategory = QByteArrayLiteral("qt.qpa.plugin");
const auto FoundButFailed = QStringLiteral("Could not load the Qt platform plugin \"");
const auto NotFound = QStringLiteral("Could not find the Qt platform plugin \"");
const auto XLost = QStringLiteral("The X11 connection broke");
const auto WaylandLost = QStringLiteral("The Wayland connection");

/// A message of Qt's kept until it is known whether the program starts.
struct HeldMessage {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};

struct Watch {
    std::mutex lock;
    QtMessageHandler previous = nullptr;
    Displays displays;
    bool starting = true;
    QStringList failed, unknown;
    std::vector<HeldMessage> held;
};

Watch& watch() {
    static Watch state;
    return state;
}

const char* orNull(const QByteArray& text) {
    return text.isNull() ? nullptr : text.constData();
}

void pass(QtMessageHandler to, const HeldMessage& message) {
    const QMessageLogContext context(orNull(message.file), message.line, orNull(message.function),
                                     orNull(message.category));
    to(message.type, context, message.text);
}

/// The platform named between the first quotes after the message's opening words.
QString quotedPlatform(const QString& text, const QString& opening) {
    return text.mid(opening.size()).section(u'"', 0, 0);
}

void notePlatform(Watch& state, const QMessageLogContext& context, const QString& text) {
    if (context.category != PluginCategory)
        return;
    if (text.startsWith(FoundButFailed))
        state.failed << quotedPlatform(text, FoundButFailed);
    else if (text.startsWith(NotFound))
        state.unknown << quotedPlatform(text, NotFound);
}

// Static destructors and Qt's own clean-up would run against a window system that is gone.
[[noreturn]] void endWith(const QString& words) {
    std::fputs(words.toUtf8().constData(), stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

/// While the program starts: holds the message, or ends the program when Qt gives up for want of a platform.
/// False when the message is to go out now.
bool heldAtStart(Watch& state, QtMsgType type, const QMessageLogContext& context, const QString& text) {
    notePlatform(state, context, text);
    if (type != QtFatalMsg) {
        state.held.push_back({type, context.file, context.function, context.category, context.line, text});
        return true;
    }
    if (!state.failed.isEmpty() || !state.unknown.isEmpty())
        endWith(NoWindowWords(state.failed, state.unknown, state.displays));
    // Some other fatal fault: what came before it goes out first, as Qt would have printed it.
    for (const HeldMessage& message : state.held)
        pass(state.previous, message);
    state.held.clear();
    return false;
}

void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    Watch& state = watch();
    QtMessageHandler previous = nullptr;
    {
        const std::lock_guard guard(state.lock);
        if (state.starting && heldAtStart(state, type, context, text))
            return;
        if (!state.starting)
            if (const std::optional<QString> words = LostWindowWords(text, state.displays))
                endWith(*words);
        previous = state.previous;
    }
    previous(type, context, text);
}

QString reasonFor(const QString& platform, const Displays& displays) {
    if (platform == u"xcb")
        return displays.x.isEmpty()
                   ? QStringLiteral("nessun display X indicato (la variabile DISPLAY è vuota o assente)")
                   : QStringLiteral("nessun server X risponde sul display «%1»").arg(displays.x);
    if (platform.startsWith(u"wayland"))
        return QStringLiteral("nessun compositore Wayland risponde su «%1»").arg(displays.wayland);
    return QStringLiteral("la piattaforma «%1» non si è avviata").arg(platform);
}

} // namespace

Displays DisplaysOf(const QStringList& arguments) {
    Displays displays;
    // As Qt's X platform reads its option, with one dash or two; the last one counts.
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == u"-display" || arguments[i] == u"--display")
            displays.x = arguments[++i];
    }
    if (displays.x.isEmpty())
        displays.x = qEnvironmentVariable("DISPLAY");
    // The Wayland library takes its default name only when the variable is not set at all.
    displays.wayland = qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ? qEnvironmentVariable("WAYLAND_DISPLAY")
                                                                    : QStringLiteral("wayland-0");
    return displays;
}

QString NoWindowWords(const QStringList& failed, const QStringList& unknown, const Displays& displays) {
    QStringList reasons;
    for (const QString& platform : failed)
        reasons << reasonFor(platform, displays);
    for (const QString& platform : unknown)
        reasons << QStringLiteral("la piattaforma «%1» non esiste").arg(platform);
    reasons.removeDuplicates();
    return QStringLiteral("%1: impossibile aprire una finestra: %2.\n")
        .arg(ExecutableName, reasons.join("; "));
}

std::optional<QString> LostWindowWords(const QString& message, const Displays& displays) {
    QString lost;
    if (message.startsWith(XLost))
        lost = QStringLiteral("il server X del display «%1»").arg(displays.x);
    else if (message.startsWith(WaylandLost))
        lost = QStringLiteral("il compositore Wayland «%1»").arg(displays.wayland);
    else
        return std::nullopt;
    return QStringLiteral("%1: la connessione con %2 si è interrotta: il programma termina.\n")
        .arg(ExecutableName, lost);
}

void WatchDisplay(int argc, char* argv[]) {
    // A write to a closed connection then fails, and Qt sees the connection broken, rather than the signal
    // ending the program without a word.
    std::signal(SIGPIPE, SIG_IGN);
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    Watch& state = watch();
    const std::lock_guard guard(state.lock);
    state.displays = DisplaysOf(arguments);
    state.previous = qInstallMessageHandler(onMessage);
}

void DisplayOpened() {
    Watch& state = watch();
    std::vector<HeldMessage> held;
    QtMessageHandler previous = nullptr;
    {
        const std::lock_guard guard(state.lock);
        state.starting = false;
        held.swap(state.held);
        previous = state.previous;
    }
    for (const HeldMessage& message : held)
        pass(previous, message);
}

} // namespace app
