#pragma once

#include <QCoreApplication>

namespace testsupport {

/// Lets queued events run: repaints, window activations and the timers that post them.
inline void settle() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace testsupport
