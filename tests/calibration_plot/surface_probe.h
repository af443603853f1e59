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

/// The square of `width` pixels whose centres lie nearest the point.
QRect dotAt(const rt::Form& form, float x, float y, int width);

/// Every pixel of the image in the colour value.
Pixels pixelsIn(const QImage& image, rt::Color color);

/// Whether the image shows one-pixel axes along the column and the row in the form's foreground colour: every
/// pixel on them is the foreground or, where a point was drawn over the axis, a colour of `points`; no pixel
/// elsewhere is the foreground.
testing::AssertionResult axesAt(const rt::Form& form, int column, int row, const std::set<rt::Color>& points);

/// Makes the form the active window, as the user does by switching to it.
void switchTo(rt::Form& form);

} // namespace probe
