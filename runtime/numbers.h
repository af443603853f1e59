#pragma once

#include <QString>

#include <optional>

namespace rt {

/// The number a text stands for under the user's locale, or nothing when the text is not numeric. One rule
/// serves both the numeric test and the conversion, so every text that passes the test converts. Blanks
/// around the number are allowed; the empty text, blanks alone, a text holding the locale's group separator
/// ("1.000" under Italian, "1,000" under English) and values beyond the double range are not numeric.
std::optional<double> ReadNumber(const QString& text);

/// Whether the text is numeric under the user's locale.
bool IsNumeric(const QString& text);

/// The double a numeric text converts to; a text that is not numeric is a type mismatch.
double CDbl(const QString& text);

/// A double as the user's locale writes it, with at most 15 significant digits and no grouping.
QString Str(double value);

} // namespace rt
