// Preloaded into a Qt program, this notes the moment its first frame is handed to the window system: the
// first QBackingStore::flush returns. The moment (CLOCK_MONOTONIC, nanoseconds) goes as 8 bytes to the file
// descriptor named by FIRST_FRAME_PROBE_FD; with FRAME_PROBE_EVERY set, every frame's moment goes there. The
// program itself is unchanged and knows nothing of it.
#include "monotonic_clock.h"

#include <QBackingStore>

#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace {

using Flush = void (*)(QBackingStore*, const QRegion&, QWindow*, const QPoint&);

Flush realFlush() {
    static const auto flush =
        reinterpret_cast<Flush>(dlsym(RTLD_NEXT, "_ZN13QBackingStore5flushERK7QRegionP7QWindowRK6QPoint"));
    return flush;
}

using bench::nowNs;

void report() {
    static std::atomic<bool> reported{false};
    static const bool every = std::getenv("FRAME_PROBE_EVERY") != nullptr;
    if (reported.exchange(true) && !every)
        return;
    const char* fd = std::getenv("FIRST_FRAME_PROBE_FD");
    if (!fd)
        return;
    const std::int64_t at = nowNs();
    const ssize_t written = write(std::atoi(fd), &at, sizeof at);
    static_cast<void>(written);
}

} // namespace

void QBackingStore::flush(const QRegion& region, QWindow* window, const QPoint& offset) {
    realFlush()(this, region, window, offset);
    report();
}
