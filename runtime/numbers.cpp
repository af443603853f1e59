#include "runtime/numbers.h"

#include "base/runtime_error.h"

#include <QLocale>

#include <cmath>

namespace rt {

std::optional<double> ReadNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // A group separator is far more often a decimal point typed by habit than thousands: under the Italian
    // locale "0.500" would otherwise read as 500. Such a text is not a number.
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool IsNumeric(const QString& text) {
    return ReadNumber(text).has_value();
}

double CDbl(const QString& text) {
    const std::optional<double> value = ReadNumber(text);
    if (!value)
        throw RuntimeError("Type mismatch");
    return *value;
}

QString Str(double value) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 15);
}

} // namespace rt
