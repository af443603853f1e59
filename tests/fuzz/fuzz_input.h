#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

namespace fuzz {

/// A broken property: the fuzzer turns it into a crash with the message, the corpus replay into a failure.
class Violation : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

inline void require(bool holds, const std::string& what) {
    if (!holds)
        throw Violation(what);
}

/// Takes values from the fuzzer's bytes, front to back; once they run out every value is zero.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    template <class T> T take() {
        T value{};
        const std::size_t n = sizeof(T) < size_ ? sizeof(T) : size_;
        std::memcpy(&value, data_, n);
        data_ += n;
        size_ -= n;
        return value;
    }
    std::uint8_t byte() { return take<std::uint8_t>(); }
    bool empty() const { return size_ == 0; }
    /// What is left, as raw bytes.
    std::string rest() {
        std::string bytes(reinterpret_cast<const char*>(data_), size_);
        size_ = 0;
        return bytes;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

} // namespace fuzz
