// The engine's setup of a conversion from the library's options: the
// places the data files are looked for in.
#pragma once

#include "meridax/meridax.hpp"
#include "route_conversion.hpp"

namespace meridax {

mx::ConversionSetup conversionSetup(System from, System to, const ConversionOptions& options);

}  // namespace meridax
