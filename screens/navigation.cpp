/*
 * Passes each request for a screen to one stored function, which SetNavigator must supply before
 * the first Show.
 */
#include "screens/navigation.h"

#include <cassert>
#include <utility>

namespace program {
namespace {

std::function<void(Screen)> navigatorInForce;

} // namespace

void Show(Screen screen) {
    assert(navigatorInForce);
    navigatorInForce(screen);
}

void SetNavigator(std::function<void(Screen)> navigator) {
    navigatorInForce = std::move(navigator);
}

} // namespace program
