#pragma once

#include <functional>

namespace screens {

/// Runs work that freezes the window for a while, a large file being written, under the busy cursor; the
/// keys and clicks that queued up meanwhile are dropped rather than pressing what lies behind afterwards.
void whileBusy(const std::function<void()>& work);

} // namespace screens
