/*
 * Picks the GDAL driver that writes a target and supplies the rules a layer run needs for it. A
 * driver given by name is looked up directly; otherwise the target's extension goes first through
 * a short preference table, then through the extension lists of the registered drivers, where only
 * a single match is accepted. The chosen driver's GDAL name is then the key to the row table,
 * which tells what systems the format holds and what options a layer gets. The drivers have to be
 * registered with GDAL before a choice is made.
 */
#include "output_driver.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <string_view>

#include <cpl_string.h>

namespace mx::layers {

namespace {

// What the front end asks of a driver beyond GDAL's defaults.
struct DriverRow {
  std::string_view driver;
  std::string_view layerOption;  // empty: none
  bool wgsOnly;                  // holds WGS-84 longitude and latitude alone
};

// Names are compared exactly with GDAL's own; a driver without a row takes every system and gets
// no fixed option.
constexpr std::array<DriverRow, 4> kDriverRows{{
    {"CSV", "GEOMETRY=AS_WKT", false},  // the geometry as a WKT column, not left out
    {"KML", "", true},
    {"LIBKML", "", true},
    {"GPX", "", true},
}};

// Extensions more than one driver claims, and the one that writes them.
struct PreferredDriver {
  // Lower case and without the dot, as choose() compares it.
  std::string_view extension;
  std::string_view driver;
};
constexpr std::array<PreferredDriver, 3> kPreferred{{{"kml", "KML"}, {"json", "GeoJSON"}, {"gml", "GML"}}};

const DriverRow* rowOf(std::string_view driver) {
  for (const DriverRow& row : kDriverRows) {
    if (row.driver == driver) return &row;
  }
  return nullptr;
}

// Both capabilities are needed: a driver that only reads vectors, or only writes rasters, is
// passed over.
bool writesVectors(GDALDriver* driver) {
  return driver->GetMetadataItem(GDAL_DCAP_VECTOR) != nullptr && driver->GetMetadataItem(GDAL_DCAP_CREATE) != nullptr;
}

bool claims(GDALDriver* driver, std::string_view extension) {
  const char* list = driver->GetMetadataItem(GDAL_DMD_EXTENSIONS);
  if (list == nullptr) return false;
  // The tokenizer's list is newly allocated and CPLStringList frees it. The list is split at
  // blanks, so "kml kmz" claims both extensions, whatever their case.
  const CPLStringList extensions(CSLTokenizeString2(list, " ", 0));
  for (int i = 0; i < extensions.size(); ++i) {
    if (EQUAL(extensions[i], std::string(extension).c_str())) return true;
  }
  return false;
}

std::string lowered(std::string text) {
  // The unsigned char keeps bytes above 127 from reaching tolower as negative values, which is
  // undefined.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

std::optional<OutputDriver> OutputDriver::choose(const std::optional<std::string>& name, const std::string& target,
                                                 std::string& fault) {
  GDALDriverManager* drivers = GetGDALDriverManager();
  if (name) {
    GDALDriver* driver = drivers->GetDriverByName(name->c_str());
    if (driver == nullptr || !writesVectors(driver)) {
      fault = "GDAL has no driver '" + *name + "' that writes vector data";
      return std::nullopt;
    }
    return OutputDriver(driver);
  }
  std::string extension = lowered(std::filesystem::path(target).extension().string());
  // "out/Roads.KML" gives ".kml", then "kml".
  if (!extension.empty()) extension.erase(0, 1);
  if (extension.empty()) {
    fault = target + " has no extension: --driver names its format";
    return std::nullopt;
  }
  for (const PreferredDriver& p : kPreferred) {
    if (p.extension != extension) continue;
    // A preferred driver that this GDAL lacks, or that cannot write, leaves the choice to the
    // search below.
    if (GDALDriver* driver = drivers->GetDriverByName(std::string(p.driver).c_str()); driver && writesVectors(driver)) {
      return OutputDriver(driver);
    }
  }
  // All matches are gathered, not just the first, so that an ambiguous extension is refused
  // instead of settled by registration order.
  std::vector<GDALDriver*> found;
  for (int i = 0; i < drivers->GetDriverCount(); ++i) {
    GDALDriver* driver = drivers->GetDriver(i);
    if (writesVectors(driver) && claims(driver, extension)) found.push_back(driver);
  }
  if (found.size() == 1) return OutputDriver(found.front());
  if (found.empty()) {
    fault = "no GDAL driver writes ." + extension + " files: --driver names one";
  } else {
    fault = "more than one GDAL driver writes ." + extension + " files: --driver names one";
  }
  return std::nullopt;
}

bool OutputDriver::holds(meridax::System target) const {
  const DriverRow* row = rowOf(name());
  return row == nullptr || !row->wgsOnly || target == meridax::System::WGS;
}

std::vector<std::string> OutputDriver::layerOptions(const char* fidColumn) const {
  std::vector<std::string> options;
  if (const DriverRow* row = rowOf(name()); row != nullptr && !row->layerOption.empty()) {
    options.emplace_back(row->layerOption);
  }
  // The source's FID column kept by name, where the format has one (as
  // ogr2ogr does).
  const char* offered = driver_->GetMetadataItem(GDAL_DS_LAYER_CREATIONOPTIONLIST);
  // The option list is XML text, searched for the option's quoted name. A column "gid" then gives
  // "FID=gid"; an unnamed FID column adds nothing.
  if (fidColumn != nullptr && *fidColumn != '\0' && offered != nullptr &&
      std::string_view(offered).find("name='FID'") != std::string_view::npos) {
    options.push_back(std::string("FID=") + fidColumn);
  }
  return options;
}

}  // namespace mx::layers
