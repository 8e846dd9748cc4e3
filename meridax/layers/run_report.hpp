// What a layer run tells on the standard error, one line each, as the text
// filter tells of its lines:
//
//   meridax: parcels.gpkg: layer parcels: feature 17: vertex 3: the point lies outside Hungary in HKR
//   meridax: parcels.gpkg: layer parcels: feature 18: lies 1234.5 m outside the fit area of EOV_WGS.POL (converted)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mx::layers {

class RunReport {
 public:
  explicit RunReport(std::string source) : source_(std::move(source)) {}

  // A feature left out for one of its vertices (1 the first).
  void refused(std::string_view layer, std::int64_t feature, std::size_t vertex, std::string_view reason);
  // A feature left out as a whole.
  void refused(std::string_view layer, std::int64_t feature, std::string_view reason);
  // A feature converted, and something to know of it.
  void noted(std::string_view layer, std::int64_t feature, std::string_view note);
  // Something to know of the run, which refuses nothing.
  void told(std::string_view text);
  // A fault of the run: a data source, a layer or a file.
  void fault(std::string_view text);
  void fault(std::string_view text, std::string_view gdalMessage);

  bool anyRefused() const { return refused_ > 0; }

 private:
  std::string featureAt(std::string_view layer, std::int64_t feature) const;

  std::string source_;
  long refused_ = 0;
};

}  // namespace mx::layers
