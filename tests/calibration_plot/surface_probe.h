#pragma once

#include "runtime/form.h"

#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace probe {

/// Pixels as (column, row).
using Pixels = std::set<std::pair<int, int>>;

/// The pixel column or row that the form's current scale puts a user coordinate in: the user extents cover
/// the whole client area, and pixel k covers [k, k + 1).
int columnOf(const rt::Form& form, float x);
int rowOf(const rt::Form& form, float y);

/// The square of `width` pixels whose centres lie nearest the point, in the drawing's device pixels: at a
/// device pixel ratio r the square is round(width × r) device pixels wide, centred on the point's device
/// place.
QRect dotAt(const rt::Form& form, float x, float y, int width);

/// The first device column or row of a line one logical pixel wide at a user coordinate, at the form's ratio;
/// the line is round(ratio) device pixels wide.
int lineColumnOf(const rt::Form& form, float x);
int lineRowOf(const rt::Form& form, float y);
int lineWidth(const rt::Form& form);

/// Every pixel of the image in the colour value.
Pixels pixelsIn(const QImage& image, rt::Color color);

/// Whether the image shows axes `width` pixels wide from the column and the row in the form's foreground
/// colour: every pixel on them is the foreground or, where a point was drawn over the axis, a colour of
/// `points`; no pixel elsewhere is the foreground.
testing::AssertionResult axesAt(const rt::Form& form, int column, int row, const std::set<rt::Color>& points,
                                int width = 1);

/// Whether the window's pixels `shown` (a grab, in device pixels) are, outside the form's controls, the
/// drawing as it stands.
testing::AssertionResult showsItsDrawing(const rt::Form& form, const QImage& shown);

/// Makes the form the active window, as the user does by switching to it.
void switchTo(rt::Form& form);

} // namespace probe
