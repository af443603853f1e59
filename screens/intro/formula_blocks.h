#pragma once

#include "screens/formula_setter.h"
#include "screens/intro/formula.h"

namespace intro {

/// The page's formula blocks, numbered 1 to 3: the parametric equations of the ellipse and circle, of the
/// hyperbola and of the parabola, each a pair of lines held by a brace; throws std::out_of_range for others.
BoxPtr formulaBlock(int number, const FormulaStyle& style);

/// The block set for a device as the page sets it, for printing it elsewhere.
screens::SetFormula setFormulaBlock(int number, const QPaintDevice& device);

} // namespace intro
