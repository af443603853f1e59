/*
 * Checks how the program names its X and Wayland displays, and its Italian words for a window that
 * cannot be opened or a connection that is lost. The table-driven tests call the naming and
 * wording functions directly in the test's own process. The rest run in death-test children,
 * because the code under test may end the process: there WatchDisplay comes first, DisplayOpened
 * follows once a platform is up, and the child's exit status and standard error are compared. A
 * child that gets through ends itself with status 0, which sets it apart from the status 1 of a
 * failed start or a lost connection.
 */
#include "app/display_watch.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <vector>

namespace {

// ---- The words ------------------------------------------------------------------------------------------

struct DisplaysCase {
    // Becomes the last part of the test's name, so it must be unique in its table and valid in an
    // identifier.
    const char* name;
    // The whole command line with the program's name first, as main receives it.
    std::vector<const char*> arguments;
    std::optional<const char*> display; // DISPLAY; nothing when unset
    std::optional<const char*> wayland; // WAYLAND_DISPLAY; nothing when unset
    // The X display expected, empty when neither the arguments nor DISPLAY name one.
    const char* x;
    // The Wayland display expected: "wayland-0" when the variable is unset, but an empty name when
    // it is set to nothing.
    const char* compositor;
};

// An argument beats DISPLAY and the last argument wins, with one dash or two: ":7" followed by
// ":8" gives ":8". A "-display" at the end, with no value after it, names nothing.
const DisplaysCase displaysCases[] = {
    {"FromTheEnvironment", {"p"}, ":5", "wayland-3", ":5", "wayland-3"},
    {"TheArgumentBeforeTheEnvironment", {"p", "-display", ":7"}, ":5", std::nullopt, ":7", "wayland-0"},
    {"TwoDashesAndTheLastArgument", {"p", "--display", ":7", "-display", ":8"}, std::nullopt, "", ":8", ""},
    {"NoneNamed", {"p", "-display"}, std::nullopt, std::nullopt, "", "wayland-0"},
};

class DisplaysNamed : public testing::TestWithParam<DisplaysCase> {
protected:
    // Keeps unset apart from empty, as the two give different Wayland names. Nothing restores the
    // variables after a test, so a row has to settle both of them before it reads the result.
    static void setOrUnset(const char* name, std::optional<const char*> value) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
};

TEST_P(DisplaysNamed, AreThoseThePlatformsTry) {
    const DisplaysCase& row = GetParam();
    setOrUnset("DISPLAY", row.display);
    setOrUnset("WAYLAND_DISPLAY", row.wayland);
    QStringList arguments;
    for (const char* argument : row.arguments)
        arguments << argument;
    const app::Displays displays = app::DisplaysOf(arguments);
    EXPECT_EQ(displays.x, row.x);
    EXPECT_EQ(displays.wayland, row.compositor);
}

INSTANTIATE_TEST_SUITE_P(Start, DisplaysNamed, testing::ValuesIn(displaysCases),
                         [](const auto& info) { return info.param.name; });

struct NoWindowCase {
    const char* name;
    // Platforms that exist but did not start, in the order they were tried.
    QStringList failed;
    // Platform names that do not exist; their words follow those for `failed`.
    QStringList unknown;
    app::Displays displays;
    const char* words;
};

// Clauses are joined by "; " and the last ends in a full stop and a newline. In the last row
// "wayland-egl" and "wayland" share one clause, since both tried the same compositor, so four
// failures and one unknown name make four clauses. "eglfs" has no display to name and gets the
// general wording.
const NoWindowCase noWindowCases[] = {
    {"XServerNotAnswering",
     {"xcb"},
     {},
     {":77", "wayland-0"},
     "curve-di-lame: impossibile aprire una finestra: nessun server X risponde sul display «:77».\n"},
    {"NoXDisplayNamed",
     {"xcb"},
     {},
     {"", "wayland-0"},
     "curve-di-lame: impossibile aprire una finestra: nessun display X indicato (la variabile DISPLAY è "
     "vuota o assente).\n"},
    {"NoCompositor",
     {"wayland"},
     {},
     {":0", "altrove"},
     "curve-di-lame: impossibile aprire una finestra: nessun compositore Wayland risponde su «altrove».\n"},
    {"EachPlatformTriedInTurn",
     {"wayland-egl", "wayland", "xcb", "eglfs"},
     {"nessuna"},
     {":1", "wayland-0"},
     "curve-di-lame: impossibile aprire una finestra: nessun compositore Wayland risponde su «wayland-0»; "
     "nessun server X risponde sul display «:1»; la piattaforma «eglfs» non si è avviata; la piattaforma "
     "«nessuna» non esiste.\n"},
};

class NoWindow : public testing::TestWithParam<NoWindowCase> {};

TEST_P(NoWindow, NamesWhatWasTriedInItalian) {
    const NoWindowCase& row = GetParam();
    EXPECT_EQ(app::NoWindowWords(row.failed, row.unknown, row.displays), QString(row.words));
}

INSTANTIATE_TEST_SUITE_P(Start, NoWindow, testing::ValuesIn(noWindowCases),
                         [](const auto& info) { return info.param.name; });

// Two wordings for each window system must be recognised, and each must name its own display.
// Other messages from the platform plugins have to give nothing, because a match ends the running
// program.
TEST(LostWindow, IsToldOnlyForQtsWordsOfABrokenConnection) {
    const app::Displays displays{":5", "wayland-2"};
    const struct {
        const char* message;
        std::optional<QString> words;
    } cases[] = {
        {"The X11 connection broke (error 1). Did the X11 server die?",
         "curve-di-lame: la connessione con il server X del display «:5» si è interrotta: il programma "
         "termina.\n"},
        {"The X11 connection broke: I/O error (code 1)",
         "curve-di-lame: la connessione con il server X del display «:5» si è interrotta: il programma "
         "termina.\n"},
        {"The Wayland connection broke. Did the Wayland compositor die?",
         "curve-di-lame: la connessione con il compositore Wayland «wayland-2» si è interrotta: il programma "
         "termina.\n"},
        {"The Wayland connection experienced a fatal error: Protocol error",
         "curve-di-lame: la connessione con il compositore Wayland «wayland-2» si è interrotta: il programma "
         "termina.\n"},
        {"This plugin does not support raise()", std::nullopt},
        {"QXcbConnection: XCB error: 3 (BadWindow)", std::nullopt},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.message);
        EXPECT_EQ(app::LostWindowWords(row.message, displays), row.words);
    }
}

// ---- The real platforms, in a child process each ---------------------------------------------------------

/// Starts an application as main does, with the command line and the environment given; a platform that
/// starts ends the child with status 0.
void start(std::initializer_list<const char*> options,
           std::initializer_list<std::pair<const char*, const char*>> env) {
    // The desktop the tests run on may set these, and any of them would change which platform or
    // display is tried.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"})
        qunsetenv(name);
    // A private runtime folder, without which the Wayland library says so in words of its own; the child ends
    // without clean-up, so it is the one folder all the tests share.
    const QString runtime = QDir::temp().filePath("lame-tests-runtime");
    QDir().mkpath(runtime);
    // The runtime folder must belong to its user alone, so group and others get no access.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    // Applied after the clearing above, so that a test's own values are the ones that hold.
    for (const auto& [name, value] : env)
        qputenv(name, value);
    // QGuiApplication keeps referring to the argument array for as long as it lives, hence the
    // static storage.
    static std::vector<char*> argv;
    argv = {const_cast<char*>("curve-di-lame")};
    for (const char* option : options)
        argv.push_back(const_cast<char*>(option));
    // The array ends in a null pointer that argc leaves out: four options make six entries and an
    // argc of 5.
    argv.push_back(nullptr);
    int argc = static_cast<int>(argv.size()) - 1;
    // Must see the arguments first: QGuiApplication takes the options it knows, such as -platform
    // and -display, out of the array.
    app::WatchDisplay(argc, argv.data());
    QGuiApplication application(argc, argv.data());
    app::DisplayOpened();
    // Reached only if the platform started. It skips destructors and exit handlers, so nothing at
    // shutdown can alter the status or add to the output.
    std::_Exit(0);
}

class Platforms : public testing::Test {
protected:
    // In this style the child runs the test binary afresh instead of continuing a fork, so it
    // inherits no threads or Qt state from earlier tests.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(Platforms, AnUnreachableXDisplayEndsWithItalianWordsAndStatusOne) {
    // Anchored at both ends, the pattern also proves that Qt's own complaints do not appear beside
    // the program's sentence.
    EXPECT_EXIT(start({"-platform", "xcb", "-display", ":4242"}, {}), testing::ExitedWithCode(1),
                "^curve-di-lame: impossibile aprire una finestra: nessun server X risponde sul display "
                "«:4242»\\.\n$");
    // start() has unset DISPLAY, so the platform is asked for with no display to try.
    EXPECT_EXIT(start({}, {{"QT_QPA_PLATFORM", "xcb"}}), testing::ExitedWithCode(1),
                "^curve-di-lame: impossibile aprire una finestra: nessun display X indicato");
}

TEST_F(Platforms, NoWaylandCompositorEndsAlike) {
    EXPECT_EXIT(start({}, {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "lame-nessuno"}}),
                testing::ExitedWithCode(1),
                "^curve-di-lame: impossibile aprire una finestra: nessun compositore Wayland risponde su "
                "«lame-nessuno»\\.\n$");
}

TEST_F(Platforms, AFallbackListNamesEachAndAnUnknownPlatformIsSaidSo) {
    // With a fallback list the words come only after the last platform has failed, and they cover
    // both.
    EXPECT_EXIT(
        start({}, {{"QT_QPA_PLATFORM", "wayland;xcb"}, {"WAYLAND_DISPLAY", "w-9"}, {"DISPLAY", ":4243"}}),
        testing::ExitedWithCode(1), "su «w-9»; nessun server X risponde sul display «:4243»\\.\n$");
    EXPECT_EXIT(start({"-platform", "nessuna"}, {}), testing::ExitedWithCode(1),
                "^curve-di-lame: impossibile aprire una finestra: la piattaforma «nessuna» non esiste\\.\n$");
}

/// The watch set up as main does it, with no command line.
void watchBare() {
    static char name[] = "curve-di-lame";
    static char* argv[] = {name, nullptr};
    app::WatchDisplay(1, argv);
}

void startOffscreenBetweenMessages() {
    // The offscreen platform needs no display server, so this start succeeds on any machine.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    watchBare();
    // Sent between WatchDisplay and DisplayOpened, when it is not yet known whether Qt's messages
    // should be seen.
    qWarning("held while the platform starts");
    int argc = 1;
    static char name[] = "curve-di-lame";
    static char* argv[] = {name, nullptr};
    QGuiApplication application(argc, argv);
    app::DisplayOpened();
    qWarning("once started");
    std::_Exit(0);
}

void loseTheXConnection() {
    // Set before the watch begins, so that the words can name this display.
    qputenv("DISPLAY", ":31");
    watchBare();
    app::DisplayOpened();
    // Qt's own sentence stands in for a real loss. The message handling has to end the process
    // here with status 1; going on to the next line would give 0 and fail the test.
    qWarning("The X11 connection broke (error 1). Did the X11 server die?");
    std::_Exit(0);
}

void writeToAClosedPipe() {
    watchBare();
    // By default this signal kills the process, so the exit below is reached only if the watch has
    // changed that.
    std::raise(SIGPIPE);
    std::_Exit(0);
}

TEST_F(Platforms, AStartedPlatformLetsQtsMessagesOut) {
    // The held message must come out too, and before the later one; the middle of the pattern
    // admits other lines from the platform.
    EXPECT_EXIT(startOffscreenBetweenMessages(), testing::ExitedWithCode(0),
                "^held while the platform starts\n(.*\n)*once started\n$");
}

TEST_F(Platforms, ALostConnectionEndsWithItalianWordsAndStatusOne) {
    EXPECT_EXIT(
        loseTheXConnection(), testing::ExitedWithCode(1),
        "^curve-di-lame: la connessione con il server X del display «:31» si è interrotta: il programma "
        "termina\\.\n$");
}

TEST_F(Platforms, AWriteToAClosedConnectionNoLongerEndsTheProgram) {
    EXPECT_EXIT(writeToAClosedPipe(), testing::ExitedWithCode(0), "");
}

} // namespace
