// One layer run: every chosen layer of the source converted feature by
// feature into a new data source.  Built on GDAL/OGR where it was found;
// without it, a run is refused with a message that says so.
#pragma once

#include "layer_options.hpp"

namespace mx::layers {

// The exit status of the run (layer_command.hpp).
int runLayers(const LayerOptions& options);

}  // namespace mx::layers
