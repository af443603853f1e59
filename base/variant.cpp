#include "base/variant.h"

#include "base/runtime_error.h"

namespace rt {
namespace {

[[noreturn]] void typeMismatch() {
    throw RuntimeError("Type mismatch");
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

bool operator==(const Variant& a, const Variant& b) {
    // Two empties skip this branch and compare equal as 0.0.
    if (a.isText() || b.isText()) {
        if (a.isNumber() || b.isNumber())
            return false;
        auto asText = [](const Variant& v) { return v.isEmpty() ? std::string() : v.text(); };
        return asText(a) == asText(b);
    }
    // Widening is exact, so a single 0.1 and a double 0.1 differ: the single becomes about
    // 0.1000000015.
    return a.toDouble() == b.toDouble();
}

bool operator<(const Variant& a, const Variant& b) {
    return a.toDouble() < b.toDouble();
}

} // namespace rt
