// Loaded into the save probe to kill it at one point of its save, as a kill or a power cut would:
// LAME_KILL_AT=write once half of a large write has reached the file, LAME_KILL_AT=commit at the first step
// that puts the written file in place of the old one (its sync, link or rename). LAME_FAIL_AT=sync makes
// the file's sync fail as a failing disk's does, which no disk of the tests can be made to do.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

bool chosen(const char* variable, const char* point) {
    const char* value = std::getenv(variable);
    return value != nullptr && std::strcmp(value, point) == 0;
}

bool killAt(const char* point) {
    return chosen("LAME_KILL_AT", point);
}

[[noreturn]] void die() {
    kill(getpid(), SIGKILL);
    for (;;)
        pause();
}

template <typename Function> Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" ssize_t write(int descriptor, const void* data, size_t size) {
    static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    if (size >= 65536 && killAt("write")) {
        real(descriptor, data, size / 2);
        die();
    }
    return real(descriptor, data, size);
}

extern "C" int fsync(int descriptor) {
    if (killAt("commit"))
        die();
    if (chosen("LAME_FAIL_AT", "sync")) {
        errno = EIO;
        return -1;
    }
    return next<int (*)(int)>("fsync")(descriptor);
}

extern "C" int fdatasync(int descriptor) {
    if (killAt("commit"))
        die();
    return next<int (*)(int)>("fdatasync")(descriptor);
}

extern "C" int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    if (killAt("commit"))
        die();
    return next<int (*)(int, const char*, int, const char*, int)>("linkat")(fromFolder, from, toFolder, to,
                                                                            flags);
}

extern "C" int rename(const char* from, const char* to) {
    if (killAt("commit"))
        die();
    return next<int (*)(const char*, const char*)>("rename")(from, to);
}

extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    if (killAt("commit"))
        die();
    return next<int (*)(int, const char*, int, const char*)>("renameat")(fromFolder, from, toFolder, to);
}

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
    if (killAt("commit"))
        die();
    return next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2")(fromFolder, from,
                                                                                    toFolder, to, flags);
}
