/*
 * Looks up a colour number from 0 to 15 in a fixed table and throws for others; blue is in the
 * high byte, so entry 1, 0x800000, is dark blue.
 */
#include "base/qbcolor.h"

#include "base/runtime_error.h"

#include <array>

namespace rt {

Color QBColor(int n) {
    static constexpr std::array<Color, 16> palette = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
    };
    if (n < 0 || n >= static_cast<int>(palette.size()))
        throw RuntimeError("Invalid procedure call or argument");
    return palette[static_cast<std::size_t>(n)];
}

} // namespace rt
