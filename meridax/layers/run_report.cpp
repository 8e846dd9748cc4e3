/*
 * Builds the messages of a layer run and counts its refusals and faults. Both raise the one
 * counter behind anyRefused(), while notes and plain messages leave it alone.
 */
#include "run_report.hpp"

#include <cstdio>

namespace mx::layers {

namespace {

// The line is put together first and written in one call, its length given, so that the text needs
// no terminator and no format escaping.
void tell(const std::string& text) {
  const std::string line = "meridax: " + text + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

std::string RunReport::featureAt(std::string_view layer, std::int64_t feature) const {
  return source_ + ": layer " + std::string(layer) + ": feature " + std::to_string(feature) + ": ";
}

void RunReport::refused(std::string_view layer, std::int64_t feature, std::size_t vertex, std::string_view reason) {
  ++refused_;
  tell(featureAt(layer, feature) + "vertex " + std::to_string(vertex) + ": " + std::string(reason));
}

void RunReport::refused(std::string_view layer, std::int64_t feature, std::string_view reason) {
  ++refused_;
  tell(featureAt(layer, feature) + std::string(reason));
}

// The feature was still converted, so the counter stays as it is.
void RunReport::noted(std::string_view layer, std::int64_t feature, std::string_view note) {
  tell(featureAt(layer, feature) + std::string(note));
}

void RunReport::told(std::string_view text) { tell(std::string(text)); }

void RunReport::fault(std::string_view text) {
  ++refused_;
  tell(std::string(text));
}

void RunReport::fault(std::string_view text, std::string_view gdalMessage) {
  ++refused_;
  // Without a GDAL message the colon is left out too.
  tell(std::string(text) + (gdalMessage.empty() ? "" : ": " + std::string(gdalMessage)));
}

}  // namespace mx::layers
