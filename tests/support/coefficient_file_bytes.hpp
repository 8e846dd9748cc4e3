// The bytes of a coefficient file as its layout gives them, built by hand
// for the tests to compare with: the marker 4B, each record of 196 bytes in
// two blocks, 81 <128 bytes> 81 and 44 <68 bytes> 44, then the end marker
// 82.  A record holds NC, YS, XS, A(1..11) and B(1..11), little-endian.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace mx::testing {

inline const std::string kFileMarker = "\x4b";
inline const std::string kEndMarker = "\x82";

struct Record {
  std::int32_t nc;
  double ys;
  double xs;
  std::vector<double> a;  // A(1..NC); the rest 0.0
  std::vector<double> b;
};

// The 196 bytes of a record.
inline std::string recordBytes(const Record& r) {
  std::string bytes;
  auto put = [&bytes](std::uint64_t v, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>(v >> (8 * i)));
  };
  put(static_cast<std::uint32_t>(r.nc), 4);
  put(std::bit_cast<std::uint64_t>(r.ys), 8);
  put(std::bit_cast<std::uint64_t>(r.xs), 8);
  for (const auto* terms : {&r.a, &r.b}) {
    for (std::size_t k = 0; k < 11; ++k) put(std::bit_cast<std::uint64_t>(k < terms->size() ? (*terms)[k] : 0.0), 8);
  }
  return bytes;
}

// 196 bytes of a record in their two blocks.
inline std::string framedRecord(const std::string& data) {
  return std::string("\x81") + data.substr(0, 128) + "\x81" + "\x44" + data.substr(128) + "\x44";
}

// A whole file of the two records a link has: from EOV, and onto EOV.
inline std::string coefficientFile(const Record& first, const Record& second) {
  return kFileMarker + framedRecord(recordBytes(first)) + framedRecord(recordBytes(second)) + kEndMarker;
}

}  // namespace mx::testing
