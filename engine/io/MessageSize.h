#pragma once

#include <cstdint>

namespace ks {

/// Every network message starts with its size in bytes, this 4-byte field
/// included, as a signed 32-bit little-endian integer. The field is spelled
/// out byte by byte so that it reads the same on any host.
constexpr int MESSAGE_SIZE_BYTES = 4;

/// Writes the size into the MESSAGE_SIZE_BYTES bytes at p_field.
inline void writeMessageSize(int size, unsigned char* p_field) {
    const auto bits = static_cast<std::uint32_t>(size);
    for (int i = 0; i < MESSAGE_SIZE_BYTES; ++i)
        p_field[i] = static_cast<unsigned char>(bits >> (8 * i));
}

/// The size in the MESSAGE_SIZE_BYTES bytes at p_field.
inline int readMessageSize(const unsigned char* p_field) {
    std::uint32_t bits = 0;
    for (int i = 0; i < MESSAGE_SIZE_BYTES; ++i)
        bits |= static_cast<std::uint32_t>(p_field[i]) << (8 * i);
    return static_cast<int>(bits);
}

} // namespace ks
