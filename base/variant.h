#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace rt {

/// The dynamically typed value that holds the screens' public variables: empty until first assigned, then a
/// 16-bit integer, a single, a double or a text.
class Variant {
public:
    enum class Kind { Empty, Integer, Single, Double, Text };

    Variant() = default;
    Variant(std::int16_t value) : value_(value) {}
    Variant(float value) : value_(value) {}
    Variant(double value) : value_(value) {}
    Variant(std::string text) : value_(std::move(text)) {}
    Variant(const char* text) : value_(std::string(text)) {}

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    bool isEmpty() const { return kind() == Kind::Empty; }
    bool isText() const { return kind() == Kind::Text; }
    bool isNumber() const { return !isEmpty() && !isText(); }

    /// The held value of exactly that kind; any other kind is a runtime error.
    std::int16_t integer() const;
    float single() const;
    double dbl() const;
    const std::string& text() const;

    /// The numeric value widened to double, empty counting as 0; a text is a type mismatch.
    double toDouble() const;

    /// Numbers compare by value (empty as 0). A comparison with a text is a text comparison, in which empty
    /// stands for "" and a number never equals the text.
    friend bool operator==(const Variant& a, const Variant& b);
    /// Ordering is numeric only; a text is a type mismatch.
    friend bool operator<(const Variant& a, const Variant& b);
    friend bool operator>(const Variant& a, const Variant& b) { return b < a; }

private:
    std::variant<std::monostate, std::int16_t, float, double, std::string> value_;
};

} // namespace rt
