/*
 * Clears the vector registers' upper halves on request, and before each event through a filter on
 * the application object.
 */
#include "runtime/vector_state.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace rt {
namespace {

#if defined(__x86_64__) || defined(__i386__)
bool processorHasAvx() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    return has;
}

// The attribute allows AVX code in this one function, so it must run only after processorHasAvx()
// has said yes; elsewhere the instruction would fault.
[[gnu::target("avx")]] void zeroUpperHalves() {
    _mm256_zeroupper();
}
#endif

class VectorStateGuard : public QObject {
public:
    using QObject::QObject;
    // Returning false lets the event go on to its receiver.
    bool eventFilter(QObject*, QEvent*) override {
        ClearVectorState();
        return false;
    }
};

} // namespace

void ClearVectorState() {
#if defined(__x86_64__) || defined(__i386__)
    if (processorHasAvx())
        zeroUpperHalves();
#endif
}

void InstallVectorStateGuard() {
    // One guard per application object; it goes with the application.
    static QPointer<VectorStateGuard> guard;
    QCoreApplication* application = QCoreApplication::instance();
    // A repeated call for the same application stops here, so no second filter is installed.
    if (application == nullptr || (guard != nullptr && guard->parent() == application))
        return;
    guard = new VectorStateGuard(application);
    application->installEventFilter(guard);
}

} // namespace rt
