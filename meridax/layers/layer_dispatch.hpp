// meridax hands a command line with --layers to the layer program,
// meridax-layers, built beside it where GDAL/OGR was found: the programs
// without it (the dialogue, the text filter) never load GDAL.
#pragma once

#include <span>
#include <string_view>

namespace mx::layers {

inline constexpr std::string_view kLayersOption = "--layers";

// Whether the command line asks for a layer run.
bool requested(std::span<const std::string_view> args);

// Runs the layer program on the command line (after the program's name)
// in place of this process; returns only when it cannot, with the exit
// status of a usage error after saying why.
int runLayerProgram(std::span<const std::string_view> args);

}  // namespace mx::layers
