#pragma once

#include <cstdint>
#include <ctime>

namespace bench {

/// Nanoseconds on the monotonic clock, which the probes in and around the measured programs share.
inline std::int64_t nowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

} // namespace bench
