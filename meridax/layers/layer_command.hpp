// The command line of the layer program, meridax-layers, which meridax
// starts for a command line with --layers (layer_dispatch.hpp): the
// features of a GIS data source converted into a new one through GDAL/OGR.
//
// Exit statuses as the filter's: 0 every feature converted, 1 a feature
// refused (or a data source, coefficient or grid file that could not be
// used), 2 a usage error.
#pragma once

#include <span>
#include <string_view>
#include <variant>

#include "layer_options.hpp"

namespace mx::layers {

enum LayerStatus : int { layersConverted = 0, layersRefused = 1, layersUsage = 2 };

struct LayerUsageError {
  std::string message;  // one line, without the program's name
};

std::variant<LayerOptions, LayerUsageError> parseLayerCommandLine(std::span<const std::string_view> args);

// The whole command line after the program's name.
int runCommandLine(std::span<const std::string_view> args);

}  // namespace mx::layers
