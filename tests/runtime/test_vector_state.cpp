// The upper halves of the vector registers, which Qt's string hashing may leave in use, are clean again
// wherever the program's own arithmetic starts: after ClearVectorState, and in every event handler.
#include "runtime/vector_state.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <gtest/gtest.h>

#if defined(__x86_64__)
#include <cpuid.h>

namespace {

// Whether the processor has AVX and tells through XGETBV which parts of its state are in use.
bool canSeeTheState() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") && __get_cpuid_count(0xD, 1, &a, &b, &c, &d) && (a & 4) != 0;
}

// The upper halves are in use (XINUSE bit 2).
bool upperHalvesInUse() {
    unsigned low = 0, high = 0;
    asm volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(1));
    return (low & 4) != 0;
}

// Writes a whole 256-bit register, as Qt's hashing does, and reads the state straight after.
bool dirtyTheUpperHalves() {
    asm volatile("vpcmpeqd %%ymm0, %%ymm0, %%ymm0" ::: "xmm0");
    return upperHalvesInUse();
}

class StateSeen : public QObject {
public:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        inUse = upperHalvesInUse();
        return true;
    }
    bool inUse = true;
};

TEST(VectorState, ClearingLeavesTheUpperHalvesUnused) {
    if (!canSeeTheState())
        GTEST_SKIP() << "no AVX, or XGETBV cannot tell which state is in use";
    ASSERT_TRUE(dirtyTheUpperHalves());
    rt::ClearVectorState();
    EXPECT_FALSE(upperHalvesInUse());
}

TEST(VectorState, EveryEventIsDeliveredWithTheUpperHalvesUnused) {
    if (!canSeeTheState())
        GTEST_SKIP() << "no AVX, or XGETBV cannot tell which state is in use";
    rt::InstallVectorStateGuard();
    rt::InstallVectorStateGuard();
    StateSeen receiver;
    QEvent event(QEvent::User);
    ASSERT_TRUE(dirtyTheUpperHalves());
    QCoreApplication::sendEvent(&receiver, &event);
    EXPECT_FALSE(receiver.inUse);
}

} // namespace
#endif
