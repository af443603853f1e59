#pragma once

#include <QString>

namespace intro {

/// How a screen reader says formula block 1, 2 or 3, in Italian, line by line; throws std::out_of_range for
/// other numbers.
QString spokenFormula(int block);

} // namespace intro
