// Starts a program with the first-frame probe preloaded and reports, from outside the program, how long it
// took from the start to its first frame, the processor time its threads had taken by then and its peak
// memory (VmHWM) at that moment.
//
//   startup_probe PROBE_LIBRARY [--keep] PROGRAM [ARGUMENTS...]
//
// Prints "first_frame_ms N", "cpu_ms N", "hwm_kib N" and "pid N". The processor time, unlike the time to the
// frame, hardly moves with the load of a shared machine. The program is stopped while it is read, and killed
// afterwards unless --keep is given, in which case it goes on running for the caller to drive and stop.
#include "monotonic_clock.h"

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr int firstFrameTimeoutMs = 20000;

using bench::nowNs;

long statusKib(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    return -1;
}

// The processor time of all the process's threads so far, in nanoseconds, from the scheduler's own count.
std::int64_t cpuNs(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* folder = opendir(tasks.c_str());
    if (!folder)
        return -1;
    std::int64_t total = 0;
    while (const dirent* task = readdir(folder)) {
        std::ifstream stat(tasks + "/" + task->d_name + "/schedstat");
        std::int64_t onCpu = 0;
        if (task->d_name[0] != '.' && stat >> onCpu)
            total += onCpu;
    }
    closedir(folder);
    return total;
}

[[noreturn]] void runChild(const char* probe, int writeFd, char** program) {
    std::string preload = probe;
    if (const char* existing = std::getenv("LD_PRELOAD"))
        preload += std::string(":") + existing;
    setenv("LD_PRELOAD", preload.c_str(), 1);
    setenv("FIRST_FRAME_PROBE_FD", std::to_string(writeFd).c_str(), 1);
    execvp(program[0], program);
    std::perror(program[0]);
    _exit(127);
}

bool readFirstFrame(int fd, std::int64_t& at) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, firstFrameTimeoutMs) != 1)
        return false;
    return read(fd, &at, sizeof at) == sizeof at;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PROBE_LIBRARY [--keep] PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    const char* probe = argv[1];
    int first = 2;
    const bool keep = std::strcmp(argv[first], "--keep") == 0;
    if (keep)
        ++first;
    int fds[2];
    if (pipe(fds) != 0)
        return 1;
    const std::int64_t start = nowNs();
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        runChild(probe, fds[1], argv + first);
    }
    close(fds[1]);
    std::int64_t at = 0;
    const bool framed = readFirstFrame(fds[0], at);
    kill(pid, SIGSTOP);
    const std::int64_t cpu = cpuNs(pid);
    const long hwm = statusKib(pid, "VmHWM");
    kill(pid, SIGCONT);
    if (framed)
        std::printf("first_frame_ms %.3f\ncpu_ms %.3f\nhwm_kib %ld\npid %d\n", double(at - start) / 1e6,
                    double(cpu) / 1e6, hwm, int(pid));
    else
        std::fprintf(stderr, "%s showed no frame within %d ms\n", argv[first], firstFrameTimeoutMs);
    if (!keep || !framed) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    return framed ? 0 : 1;
}
