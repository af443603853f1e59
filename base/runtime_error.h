#pragma once

#include <stdexcept>

namespace rt {

/// What the form runtime stops the program with: an operation that has no result (type mismatch, overflow…).
class RuntimeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace rt
