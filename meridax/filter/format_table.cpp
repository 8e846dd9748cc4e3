/*
 * Keeps the formats in one constant table, which the listing, the default and the lookup by name
 * all read.
 */
#include "format_table.hpp"

#include <array>

namespace mx::filter {

// Each in its own file, format_NAME.cpp.
std::unique_ptr<OutputFormat> makeTextFormat(const FormatSetting& setting);
std::unique_ptr<OutputFormat> makeCsvFormat(const FormatSetting& setting);
std::unique_ptr<OutputFormat> makeFixedFormat(const FormatSetting& setting);

namespace {

// The array's size follows from its rows. Order matters: defaultFormat() takes the front row, so a
// row put before "text" becomes the default.
constexpr std::array kFormats{
    FormatRow{"text", makeTextFormat, "the input line with the coordinates replaced"},
    FormatRow{"csv", makeCsvFormat,
              "name, coordinates, height and rest under a header that names each for GIS programs "
              "(eov_easting,eov_northing,eoma_height; lat,lon,h_ellipsoidal; X,Y,Z; h_unchanged where the route "
              "passes heights on)",
              true},
    FormatRow{"fixed", makeFixedFormat, "the point-file layout of the dialogue"},
};

}  // namespace

std::span<const FormatRow> formatTable() { return kFormats; }

const FormatRow& defaultFormat() { return kFormats.front(); }

// Names match whole and by case: "csv" finds the second row, "CSV" gives nullptr. The row is
// static, so callers never free it.
const FormatRow* findFormat(std::string_view name) {
  for (const FormatRow& row : kFormats) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

}  // namespace mx::filter
