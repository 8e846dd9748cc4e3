// Small NTv2 and GTX grids built byte by byte, for the readers' tests: the
// header records as the formats lay them out, node values as given.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace mx::testing {

using GridBytes = std::vector<unsigned char>;

inline void putInteger(GridBytes& out, std::uint64_t value, int width, bool bigEndian) {
  for (int i = 0; i < width; ++i) {
    const int shift = 8 * (bigEndian ? width - 1 - i : i);
    out.push_back(static_cast<unsigned char>(value >> shift));
  }
}
inline void putDouble(GridBytes& out, double v, bool bigEndian) { putInteger(out, std::bit_cast<std::uint64_t>(v), 8, bigEndian); }
inline void putFloat(GridBytes& out, float v, bool bigEndian) { putInteger(out, std::bit_cast<std::uint32_t>(v), 4, bigEndian); }

// An NTv2 grid of one subgrid.  Bounds and increments in `unit`, longitude
// positive west; nodes (latitude shift, longitude shift) row by row from
// the south, each row from the east.
struct Ntv2Content {
  double south = 0.0, north = 0.0, east = 0.0, west = 0.0, latInc = 0.0, lonInc = 0.0;
  std::vector<std::pair<float, float>> nodes;
  std::string unit = "SECONDS ";
  bool bigEndian = false;
};

inline GridBytes ntv2Bytes(const Ntv2Content& content) {
  GridBytes out;
  auto name = [&](const char* n) { out.insert(out.end(), n, n + 8); };
  auto integer = [&](const char* n, std::int32_t v) {
    name(n);
    putInteger(out, static_cast<std::uint32_t>(v), 4, content.bigEndian);
    putInteger(out, 0, 4, content.bigEndian);
  };
  auto real = [&](const char* n, double v) { name(n); putDouble(out, v, content.bigEndian); };
  auto label = [&](const char* n, const std::string& v) {
    name(n);
    std::string padded = v;
    padded.resize(8, ' ');
    out.insert(out.end(), padded.begin(), padded.end());
  };
  integer("NUM_OREC", 11);
  integer("NUM_SREC", 11);
  integer("NUM_FILE", 1);
  label("GS_TYPE ", content.unit);
  label("VERSION ", "NTv2.0");
  label("SYSTEM_F", "HD72");
  label("SYSTEM_T", "ETRS89");
  real("MAJOR_F ", 6378160.0);
  real("MINOR_F ", 6356774.516);
  real("MAJOR_T ", 6378137.0);
  real("MINOR_T ", 6356752.314);
  label("SUB_NAME", "TEST");
  label("PARENT  ", "NONE");
  label("CREATED ", "20260101");
  label("UPDATED ", "20260101");
  real("S_LAT   ", content.south);
  real("N_LAT   ", content.north);
  real("E_LONG  ", content.east);
  real("W_LONG  ", content.west);
  real("LAT_INC ", content.latInc);
  real("LONG_INC", content.lonInc);
  integer("GS_COUNT", static_cast<std::int32_t>(content.nodes.size()));
  for (const auto& [lat, lon] : content.nodes) {
    putFloat(out, lat, content.bigEndian);
    putFloat(out, lon, content.bigEndian);
    putFloat(out, 0.0f, content.bigEndian);
    putFloat(out, 0.0f, content.bigEndian);
  }
  label("END     ", "");
  return out;
}

// Byte offsets of an NTv2 header record's name and value.
inline std::size_t ntv2Record(bool subgrid, int record) { return (subgrid ? 176 : 0) + 16 * static_cast<std::size_t>(record); }

inline void overwriteDouble(GridBytes& bytes, std::size_t at, double v, bool bigEndian = false) {
  GridBytes value;
  putDouble(value, v, bigEndian);
  std::memcpy(bytes.data() + at, value.data(), value.size());
}

inline void overwriteInt32(GridBytes& bytes, std::size_t at, std::int32_t v, bool bigEndian = false) {
  GridBytes value;
  putInteger(value, static_cast<std::uint32_t>(v), 4, bigEndian);
  std::memcpy(bytes.data() + at, value.data(), value.size());
}

// A GTX grid: south-west node, increments (degrees), rows and columns,
// values row by row from the south, each row from the west.
struct GtxContent {
  double south = 0.0, west = 0.0, latInc = 0.0, lonInc = 0.0;
  std::int32_t rows = 0, columns = 0;
  std::vector<float> values;
};

inline GridBytes gtxBytes(const GtxContent& content) {
  GridBytes out;
  putDouble(out, content.south, true);
  putDouble(out, content.west, true);
  putDouble(out, content.latInc, true);
  putDouble(out, content.lonInc, true);
  putInteger(out, static_cast<std::uint32_t>(content.rows), 4, true);
  putInteger(out, static_cast<std::uint32_t>(content.columns), 4, true);
  for (float v : content.values) putFloat(out, v, true);
  return out;
}

}  // namespace mx::testing
