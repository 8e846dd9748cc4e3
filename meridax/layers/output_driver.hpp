// The GDAL driver that writes OUT: named with --driver, or the vector
// driver whose extensions (GDAL's own list of each driver) hold OUT's, with
// what the layer front end asks of some of them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <gdal_priv.h>

#include "meridax/meridax.hpp"

namespace mx::layers {

class OutputDriver {
 public:
  // The driver for OUT; a fault in words when there is none that writes it.
  static std::optional<OutputDriver> choose(const std::optional<std::string>& name, const std::string& target,
                                            std::string& fault);

  GDALDriver& driver() const { return *driver_; }
  const char* name() const { return driver_->GetDescription(); }

  // Whether the format holds the target system's coordinates as they
  // are: KML and GPX hold WGS-84 longitude and latitude alone, and GDAL
  // would reproject anything else on its own.
  bool holds(meridax::System target) const;

  // The layer creation options for a source layer with this FID column.
  std::vector<std::string> layerOptions(const char* fidColumn) const;

 private:
  explicit OutputDriver(GDALDriver* driver) : driver_(driver) {}
  GDALDriver* driver_;
};

}  // namespace mx::layers
