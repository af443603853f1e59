// Starts a program with the frame probe preloaded, clicks through it with the X test extension and reports,
// for the last click given, how long each press takes to reach a complete frame: from the moment the press
// is sent to the X server to the last frame the program hands to it before it falls quiet.
//
//   click_probe PROBE_LIBRARY ROUNDS CLICK... -- PROGRAM [ARGUMENTS...]
//
// A CLICK is TITLE:X,Y, a point in logical pixels of the client area of the window with that title, once it
// is on screen; TITLE:X,Y+ marks a click that is measured too, and TITLE:X,Y! one measured with the release
// sent right after the press, as a quick click comes, rather than once the press has been answered. The
// clicks marked are repeated ROUNDS times, in turn; the others run once, before. Prints "TITLE:X,Y median_ms
// frames pixels" for each marked click: the medians of the press's time to its complete frame, and of the
// frames and the pixels flushed from the press until the program falls quiet after the release.

#include "monotonic_clock.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A program that hands no frame to the window system for this long has finished answering the input.
constexpr int quietMs = 60;

struct Click {
    std::string argument; // as given on the command line, which names the click in the report
    std::string title;
    int x = 0;
    int y = 0;
    bool measured = false;
    bool quick = false;
    std::vector<double> ms;
    std::vector<double> frames;
    std::vector<double> pixels;
};

// What the program flushed while it answered.
struct Frames {
    std::int64_t last = 0; ///< the moment of the last frame, or 0 if none
    int count = 0;
    std::int64_t pixels = 0;
};

using bench::nowNs;

bool parse(const char* text, Click& click) {
    click.argument = text;
    const std::string s = text;
    const auto colon = s.rfind(':');
    if (colon == std::string::npos)
        return false;
    click.title = s.substr(0, colon);
    click.quick = s.back() == '!';
    click.measured = s.back() == '+' || click.quick;
    return std::sscanf(s.c_str() + colon + 1, "%d,%d", &click.x, &click.y) == 2;
}

Window findWindow(Display* display, Window from, const std::string& title) {
    char* name = nullptr;
    if (XFetchName(display, from, &name) && name) {
        const bool same = title == name;
        XFree(name);
        XWindowAttributes attributes;
        if (same && XGetWindowAttributes(display, from, &attributes) && attributes.map_state == IsViewable)
            return from;
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, from, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i)
        found = findWindow(display, children[i], title);
    if (children)
        XFree(children);
    return found;
}

// The frames handed over until the program is quiet: each comes as its moment and its pixels.
Frames framesUntilQuiet(int fd) {
    Frames frames;
    pollfd p{fd, POLLIN, 0};
    while (poll(&p, 1, quietMs) == 1) {
        std::int64_t record[2] = {0, 0};
        if (read(fd, record, sizeof record) != sizeof record)
            break;
        frames.last = record[0];
        ++frames.count;
        frames.pixels += record[1];
    }
    return frames;
}

bool pointAt(Display* display, const Click& click) {
    Window window = 0;
    for (int tries = 0; tries < 800 && !window; ++tries) {
        window = findWindow(display, DefaultRootWindow(display), click.title);
        if (!window)
            usleep(25000);
    }
    if (!window) {
        std::fprintf(stderr, "no window %s\n", click.title.c_str());
        return false;
    }
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), click.x, click.y, &x, &y, &child);
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XFlush(display);
    return true;
}

// Moves there, lets hover effects settle, presses, and returns the press's time to its last frame; notes the
// frames and pixels of the press and the release.
double pressAndRelease(Display* display, int fd, Click& click) {
    if (!pointAt(display, click))
        return -1;
    framesUntilQuiet(fd);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    const std::int64_t sent = nowNs();
    if (click.quick)
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
    const Frames pressed = framesUntilQuiet(fd);
    if (click.quick) {
        click.frames.push_back(pressed.count);
        click.pixels.push_back(double(pressed.pixels));
        return pressed.last > sent ? double(pressed.last - sent) / 1e6 : -1;
    }
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
    const Frames released = framesUntilQuiet(fd);
    click.frames.push_back(pressed.count + released.count);
    click.pixels.push_back(double(pressed.pixels + released.pixels));
    return pressed.last > sent ? double(pressed.last - sent) / 1e6 : -1;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

pid_t start(const char* probe, int writeFd, char** program) {
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    std::string preload = probe;
    if (const char* existing = std::getenv("LD_PRELOAD"))
        preload += std::string(":") + existing;
    setenv("LD_PRELOAD", preload.c_str(), 1);
    setenv("FIRST_FRAME_PROBE_FD", std::to_string(writeFd).c_str(), 1);
    setenv("FRAME_PROBE_EVERY", "1", 1);
    setenv("FRAME_PROBE_PIXELS", "1", 1);
    execvp(program[0], program);
    std::perror(program[0]);
    _exit(127);
}

} // namespace

int main(int argc, char* argv[]) {
    int separator = 3;
    while (separator < argc && std::strcmp(argv[separator], "--") != 0)
        ++separator;
    std::vector<Click> clicks(std::size_t(std::max(0, separator - 3)));
    bool ok = argc > separator + 1 && !clicks.empty();
    for (int i = 3; i < separator && ok; ++i)
        ok = parse(argv[i], clicks[std::size_t(i - 3)]);
    if (!ok) {
        std::fprintf(stderr, "usage: %s PROBE_LIBRARY ROUNDS TITLE:X,Y[+]... -- PROGRAM [ARGUMENTS...]\n",
                     argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    int fds[2];
    if (pipe(fds) != 0)
        return 1;
    const pid_t pid = start(argv[1], fds[1], argv + separator + 1);
    close(fds[1]);
    bool failed = false;
    for (Click& click : clicks)
        if (!click.measured)
            failed = failed || pressAndRelease(display, fds[0], click) < 0;
    for (int round = 0; round < std::atoi(argv[2]) && !failed; ++round)
        for (Click& click : clicks)
            if (click.measured) {
                const double ms = pressAndRelease(display, fds[0], click);
                failed = ms < 0;
                click.ms.push_back(ms);
            }
    for (const Click& click : clicks)
        if (click.measured && !failed)
            std::printf("%s %.3f %g %g\n", click.argument.c_str(), median(click.ms), median(click.frames),
                        median(click.pixels));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    return failed ? 1 : 0;
}
