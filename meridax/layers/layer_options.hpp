// The settings of one layer run, as the command line gives them:
//
//   meridax [--from SYS] --to SYS --layers IN OUT [options]
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "meridax/meridax.hpp"

namespace mx::layers {

struct LayerOptions {
  std::optional<meridax::System> from;  // none: each source layer's CRS tells it
  meridax::System to = meridax::System::EOV;
  std::string source;                   // IN, any vector data source GDAL opens
  std::string target;                   // OUT, made new
  std::vector<std::string> layerNames;  // none: every layer of IN
  std::optional<std::string> driver;    // GDAL's short name; none: by OUT's extension
  std::int32_t centralMeridian = 0;     // 0: none given
  std::optional<std::string> coefficientDirectory;
  bool strict = false;        // stop at the first refused feature, OUT not made
  bool overwrite = false;     // OUT may exist and is replaced
  bool overrideCrs = false;   // --from holds where a layer's CRS names another system
};

}  // namespace mx::layers
