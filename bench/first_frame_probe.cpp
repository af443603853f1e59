// Preloaded into a Qt program, this notes the moment its first frame is handed to the window system: the
// first QBackingStore::flush returns. The moment (CLOCK_MONOTONIC, nanoseconds) goes as 8 bytes to the file
// descriptor named by FIRST_FRAME_PROBE_FD; with FRAME_PROBE_EVERY set, every frame's moment goes there, and
// with FRAME_PROBE_PIXELS set too, each moment is followed by 8 bytes more: how many pixels the frame
// flushed. The program itself is unchanged and knows nothing of it.
#include "monotonic_clock.h"

#include <QBackingStore>
#include <QRegion>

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

std::int64_t pixelsOf(const QRegion& region) {
    std::int64_t pixels = 0;
    for (const QRect& rect : region)
        pixels += std::int64_t(rect.width()) * rect.height();
    return pixels;
}

void report(const QRegion& region) {
    static std::atomic<bool> reported{false};
    static const bool every = std::getenv("FRAME_PROBE_EVERY") != nullptr;
    static const bool pixels = std::getenv("FRAME_PROBE_PIXELS") != nullptr;
    if (reported.exchange(true) && !every)
        return;
    const char* fd = std::getenv("FIRST_FRAME_PROBE_FD");
    if (!fd)
        return;
    const std::int64_t record[2] = {nowNs(), pixelsOf(region)};
    const ssize_t written = write(std::atoi(fd), record, pixels ? sizeof record : sizeof record[0]);
    static_cast<void>(written);
}

} // namespace

void QBackingStore::flush(const QRegion& region, QWindow* window, const QPoint& offset) {
    realFlush()(this, region, window, offset);
    report(region);
}
