#pragma once

#include <cstdint>

namespace rt {

/// A colour value: 24-bit RGB with red in the low byte (0x0000FF is red, 0xFFFFFF white).
using Color = std::uint32_t;

/// The classic 16-colour palette: 0 black, 1 to 7 the dark colours and light grey, 8 dark grey, 9 to 15 the
/// bright ones ending in white. Any other n is a runtime error.
Color QBColor(int n);

} // namespace rt
