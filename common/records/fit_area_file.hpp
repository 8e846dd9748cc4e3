// The area file koefax started with arguments leaves beside a coefficient
// file (EOV_WGS.POL.area beside EOV_WGS.POL): the convex hull of the
// common points the polynomials were fitted on, so that a program using
// the coefficients can tell a point where they interpolate from one where
// they extrapolate.  Plain text, lines ended by LF (a CR before it is
// ignored), blanks between the items:
//
//   koefax fit area 2
//   pair 3 EOV_WGS.POL degree 4 points 193
//   coefficients 402 crc32 5f1d0c3a
//   hull EOV 47
//   450000.000 165000.000
//   ...                        (47 lines: Y X in metres)
//   hull WGS-plane 47
//   ...
//
// The first line names the format and its version.  The second names the
// pair, the coefficient file, the degree and the number of common points.
// The third binds the area to the coefficient file it was fitted with: that
// file's size in bytes and its CRC-32 (the checksum of zip and PNG), eight
// hexadecimal digits.  An area whose coefficient file has since been
// refitted, or one written beside another coefficient file, does not match
// and is not used; nor is an area file of version 1, which had no binding.
// Then one hull per direction, in the source system of that direction:
// record 1's in EOV, record 2's in the second system as the polynomial
// sees it (SZT as read, GAK-21 the Gauss-Krüger 21° zone without false
// easting, WGS-plane the pseudo-EOV values of the WGS-84 points).  The
// vertices run counter-clockwise with Y to the right and X up, in
// millimetres; one or two vertices stand for points at one place or on a
// line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "coordinates.hpp"

namespace mx::inline records {

inline constexpr std::string_view kFitAreaSuffix = ".area";
inline constexpr std::string_view kFitAreaMagic = "koefax fit area 2";
// The first version, without the binding to the coefficient file.
inline constexpr std::string_view kFitAreaMagicUnbound = "koefax fit area 1";
inline constexpr std::string_view kFitAreaEov = "EOV";

// An area file is a few kilobytes (two hulls of at most 500 common
// points): a larger one is refused unread.
inline constexpr std::size_t kMaxFitAreaFileBytes = std::size_t{1} << 20;
// A coefficient file is 402 bytes: one far larger is no coefficient file
// to bind an area to.
inline constexpr std::size_t kMaxBoundCoefficientBytes = std::size_t{1} << 16;

// The coefficient file an area was fitted with.
struct CoefficientBinding {
  std::uint64_t bytes = 0;
  std::uint32_t crc32 = 0;
  bool operator==(const CoefficientBinding&) const = default;
};

// The CRC-32 of zip and PNG (reflected polynomial EDB88320, all ones in
// and out): "123456789" gives CBF43926.
std::uint32_t crc32(std::string_view bytes);

// The binding of the coefficient file at `path` as it is on disk; nothing
// when it does not read as a small plain file.
std::optional<CoefficientBinding> coefficientBinding(const std::string& path);

struct FitAreaHull {
  std::string system;  // EOV, SZT, GAK-21, WGS-plane
  std::vector<PlanePoint> vertices;
};

struct FitArea {
  int pair = 0;
  std::string coefficientFile;  // its plain name
  int degree = 0;
  int points = 0;
  CoefficientBinding binding;
  std::vector<FitAreaHull> hulls;  // record 1's source first

  // The hull in EOV, or null.
  const FitAreaHull* eovHull() const;
};

// The file's text.
std::string fitAreaText(const FitArea& area);

// Why an area file is not used.
enum class FitAreaRead {
  ok,
  absent,                  // there is no area file beside the coefficient file
  notAPlainFile,           // a directory, a pipe, a device
  tooLarge,                // larger than kMaxFitAreaFileBytes
  readError,               // the system failed to read it
  notAnAreaFile,           // its text is no area file
  unbound,                 // version 1: not bound to its coefficient file
  otherCoefficientFile,    // it names another coefficient file
  coefficientFileChanged,  // the coefficient file's size or checksum is not the one bound
  nonFiniteVertex,         // a vertex that is not a finite number
};

struct FitAreaParse {
  std::optional<FitArea> area;
  FitAreaRead read = FitAreaRead::ok;
};

// The area from a file's text, or why it is none (notAnAreaFile, unbound,
// nonFiniteVertex).
FitAreaParse parseFitArea(std::string_view text);

// The area file beside `coefficientFile`: its path.
std::string fitAreaPath(std::string_view coefficientFile);

// Reads the area file of `coefficientFile` and checks it against that
// file: its name and binding.
FitAreaParse readFitArea(const std::string& coefficientFile);

}  // namespace mx::records
