// Numbers in the bytes of a grid file: 32-bit integers, 32-bit and 64-bit
// IEEE reals, in the byte order the file states (NTv2 either, GTX big
// endian).  The caller has checked that the bytes are there.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

namespace mx::inline geodesy {

enum class ByteOrder { little, big };

inline std::uint64_t gridUnsigned(std::span<const unsigned char> bytes, std::size_t at, std::size_t width,
                                  ByteOrder order) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < width; ++i) {
    const std::size_t k = order == ByteOrder::little ? width - 1 - i : i;
    value = (value << 8) | bytes[at + k];
  }
  return value;
}

inline std::int32_t gridInt32(std::span<const unsigned char> bytes, std::size_t at, ByteOrder order) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(gridUnsigned(bytes, at, 4, order)));
}

inline float gridFloat32(std::span<const unsigned char> bytes, std::size_t at, ByteOrder order) {
  return std::bit_cast<float>(static_cast<std::uint32_t>(gridUnsigned(bytes, at, 4, order)));
}

inline double gridFloat64(std::span<const unsigned char> bytes, std::size_t at, ByteOrder order) {
  return std::bit_cast<double>(gridUnsigned(bytes, at, 8, order));
}

}  // namespace mx::geodesy
