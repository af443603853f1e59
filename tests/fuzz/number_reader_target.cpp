/*
 * Decodes the fuzzer's bytes as text once and puts it through the runtime's number functions under
 * three locales in turn. ReadNumber's result is the pivot: IsNumeric, the locale's own conversion
 * and CDbl are each held against it, and an accepted value must survive being written and read
 * again. A broken check leaves by throwing, so later checks rely on earlier ones. The default
 * locale is process-wide and stays at the last one set.
 */
#include "fuzz_input.h"
#include "targets.h"

#include "base/runtime_error.h"
#include "runtime/numbers.h"

#include <QLocale>
#include <QString>

#include <cfloat>
#include <cmath>
#include <optional>

namespace fuzz {
namespace {

std::string quoted(const QString& text) {
    return "\"" + text.toStdString() + "\"";
}

// What Str writes has 15 significant digits, so it reads back within that precision; below the normal
// range the spacing of the doubles is coarser than that.
void requireReadsBack(double value, const QString& written) {
    const std::optional<double> back = rt::ReadNumber(written);
    require(back.has_value(), "Str wrote " + quoted(written) + ", which is not numeric");
    // Rounding to 15 digits shifts a value by at most 5e-15 of itself, so 1e-14 leaves room: 250
    // may come back 2.5e-12 off.
    const double tolerance = std::abs(value) < DBL_MIN ? DBL_MIN : std::abs(value) * 1e-14;
    require(std::abs(*back - value) <= tolerance,
            "Str wrote " + quoted(written) + ", which reads back otherwise");
}

// A text with the locale's group separator is not a number; any other reads as the locale itself reads it.
void requireGroupRule(const QLocale& locale, const QString& text, const std::optional<double>& read) {
    // Under Italian "1.234" must be refused, while under the C locale the same text is a plain
    // decimal.
    if (text.contains(locale.groupSeparator())) {
        require(!read.has_value(), quoted(text) + " holds a group separator and is numeric");
        return;
    }
    bool ok = false;
    const double plain = locale.toDouble(text.trimmed(), &ok);
    if (read.has_value())
        require(ok && plain == *read, quoted(text) + " reads otherwise than under the locale itself");
    else
        require(!ok || !std::isfinite(plain) || text.trimmed().isEmpty(),
                quoted(text) + " is refused although the locale reads it");
}

void checkUnder(const QLocale& locale, const QString& text) {
    // Has to precede the reads, which take no locale argument.
    QLocale::setDefault(locale);
    const std::optional<double> read = rt::ReadNumber(text);
    const bool numeric = rt::IsNumeric(text);
    require(numeric == read.has_value(), "IsNumeric and ReadNumber disagree on " + quoted(text));
    requireGroupRule(locale, text, read);
    double value = 0.0;
    try {
        value = rt::CDbl(text);
    } catch (const rt::RuntimeError&) {
        require(!numeric, "CDbl refused the numeric " + quoted(text));
        return;
    }
    // Past this line read holds a value, since numeric equals has_value(), so the dereference
    // below is valid.
    require(numeric, "CDbl converted " + quoted(text) + ", which IsNumeric refuses");
    require(std::isfinite(value), "CDbl gave a value that is not finite for " + quoted(text));
    require(value == *read, "CDbl and ReadNumber give different values for " + quoted(text));
    requireReadsBack(value, rt::Str(value));
}

} // namespace

void checkNumberReader(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    checkUnder(QLocale(QLocale::Italian, QLocale::Italy), text);
    checkUnder(QLocale::c(), text);
    checkUnder(QLocale(QLocale::English, QLocale::UnitedStates), text);
}

} // namespace fuzz
