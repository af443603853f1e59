#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

/// Any bytes as UTF-8 text under the Italian, the C and the English locale: the numeric test and the
/// conversion agree, every accepted value is finite, a text with the locale's group separator is refused and
/// any other reads as the locale reads it, and what Str writes for an accepted value reads back the same.
void checkNumberReader(const std::uint8_t* data, std::size_t size);

/// Any values, counter, frame and figure codes: the generator never throws, steps the counter once, plots at
/// most 720 points, each finite, inside the clip bounds and in a palette colour.
void checkGenerator(const std::uint8_t* data, std::size_t size);

/// Any dots and lines on a small surface: the pixels are those of the plain drawing (a painter's line, the
/// pixels nearest a dot's centre), and the region handed to the window covers every pixel that changed.
void checkSurface(const std::uint8_t* data, std::size_t size);

} // namespace fuzz
