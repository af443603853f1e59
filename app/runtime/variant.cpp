#include "variant.h"

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

[[noreturn]] void typeMismatch() {
    throw RuntimeError("Type mismatch");
}

// The rank of the kind an arithmetic result takes: the wider of the two operands, empty as integer.
Variant::Kind arithmeticKind(const Variant& a, const Variant& b) {
    if (a.isText() || b.isText())
        typeMismatch();
    auto rank = [](Variant::Kind k) { return k == Variant::Kind::Empty ? Variant::Kind::Integer : k; };
    // The maximum is the wider kind only as long as Kind declares Integer, Single and Double in
    // that order.
    return std::max(rank(a.kind()), rank(b.kind()));
}

template <class Op> Variant combine(const Variant& a, const Variant& b, Op op) {
    switch (arithmeticKind(a, b)) {
    case Variant::Kind::Integer: {
        // Worked out in double so that the range is checked before narrowing: 200 * 200 = 40000
        // exceeds 32767 and throws instead of wrapping.
        const double result = op(a.toDouble(), b.toDouble());
        if (!(result >= INT16_MIN && result <= INT16_MAX))
            throw RuntimeError("Overflow");
        return static_cast<std::int16_t>(result);
    }
    case Variant::Kind::Single: {
        // Both operands are narrowed first, so the operation itself rounds to single precision,
        // also when one of them is an integer.
        const float result = op(static_cast<float>(a.toDouble()), static_cast<float>(b.toDouble()));
        if (!std::isfinite(result))
            throw RuntimeError("Overflow");
        return result;
    }
    default: {
        const double result = op(a.toDouble(), b.toDouble());
        if (!std::isfinite(result))
            throw RuntimeError("Overflow");
        return result;
    }
    }
}

} // namespace

std::int16_t Variant::integer() const {
    if (kind() != Kind::Integer)
        typeMismatch();
    return std::get<std::int16_t>(value_);
}

float Variant::single() const {
    if (kind() != Kind::Single)
        typeMismatch();
    return std::get<float>(value_);
}

double Variant::dbl() const {
    if (kind() != Kind::Double)
        typeMismatch();
    return std::get<double>(value_);
}

const std::string& Variant::text() const {
    if (kind() != Kind::Text)
        typeMismatch();
    return std::get<std::string>(value_);
}

double Variant::toDouble() const {
    switch (kind()) {
    case Kind::Empty:
        return 0.0;
    case Kind::Integer:
        return std::get<std::int16_t>(value_);
    case Kind::Single:
        return std::get<float>(value_);
    case Kind::Double:
        return std::get<double>(value_);
    case Kind::Text:
        break;
    }
    typeMismatch();
}

Variant operator+(const Variant& a, const Variant& b) {
    return combine(a, b, [](auto x, auto y) { return x + y; });
}

Variant operator-(const Variant& a, const Variant& b) {
    return combine(a, b, [](auto x, auto y) { return x - y; });
}

Variant operator*(const Variant& a, const Variant& b) {
    return combine(a, b, [](auto x, auto y) { return x * y; });
}

Variant operator/(const Variant& a, const Variant& b) {
    if (b.toDouble() == 0.0)
        throw RuntimeError("Division by zero");
    // Integers divide to a double: 7 / 2 gives 3.5, where combine() would cut it to 3.
    if (arithmeticKind(a, b) == Variant::Kind::Integer)
        return a.toDouble() / b.toDouble();
    return combine(a, b, [](auto x, auto y) { return x / y; });
}

bool operator==(const Variant& a, const Variant& b) {
    if (a.isText() || b.isText()) {
        // Text and a number are unequal rather than an error, so "1" differs from 1; an empty
        // value equals empty text.
        if (a.isNumber() || b.isNumber())
            return false;
        auto asText = [](const Variant& v) { return v.isEmpty() ? std::string() : v.text(); };
        return asText(a) == asText(b);
    }
    return a.toDouble() == b.toDouble();
}

bool operator<(const Variant& a, const Variant& b) {
    return a.toDouble() < b.toDouble();
}

} // namespace rt
