#include "filter_run.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "block_converter.hpp"
#include "block_pipeline.hpp"
#include "block_reader.hpp"
#include "command_line.hpp"
#include "csv_columns.hpp"
#include "filter_help.hpp"
#include "filter_output.hpp"
#include "fit_area_notice.hpp"
#include "height_rule.hpp"
#include "point_route.hpp"
#include "program_place.hpp"
#include "same_file.hpp"
#include "usable_cores.hpp"

namespace mx::filter {

namespace {

int usage(const std::string& message) {
  reportError(message);
  std::fputs("Try 'meridax --help'.\n", stderr);
  return filterUsage;
}

// The flush makes a failed write show up now, while it can still change the exit status.
int print(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  return std::fflush(stdout) == 0 ? filterConverted : filterRefused;
}

// Once, when lines had heights the route passes on unconverted.
void tellHeights(const PointRoute& route, const std::vector<std::unique_ptr<BlockConverter>>& converters) {
  const auto notice = heightNotice(route);
  if (!notice) return;
  for (const auto& c : converters) {
    if (c->heightsMet()) {
      reportError(*notice);
      return;
    }
  }
}

// For each leg of the route, the fit areas of its coefficient files, or
// none; `told` gathers the area files that cannot be used, each once.
std::vector<std::unique_ptr<meridax::FitAreaCheck>> fitAreasOf(const PointRoute& route,
                                                                std::vector<std::string>* told) {
  std::vector<std::unique_ptr<meridax::FitAreaCheck>> areas;
  for (std::size_t leg = 0; leg < route.legCount(); ++leg) {
    areas.push_back(meridax::FitAreaCheck::load(route.legFrom(leg), route.legTo(leg), route.legOptions(leg)));
    if (!areas.back() || told == nullptr) continue;
    for (const meridax::UnusableFitArea& unusable : areas.back()->unusable()) {
      std::string note = unusableFitAreaNote(unusable);
      if (std::find(told->begin(), told->end(), note) == told->end()) told->push_back(std::move(note));
    }
  }
  return areas;
}

}  // namespace

int runFilter(const FilterOptions& given) {
  FilterOptions options = given;
  if (const std::optional<std::string> input = inputThatIsTheOutput(options.files)) {
    return usage(*input + " is the standard output too: the run would read its own output without end");
  }
  meridax::ConversionOptions conversion;
  conversion.centralMeridian = options.centralMeridian;
  conversion.coefficientDirectory = options.coefficientDirectory;
  // The program's own data beside its bin folder, wherever it was copied
  // to; a program of the build tree takes the library's default, the
  // source tree's data folders.
  if (!mx::buildTreeDataDirectory(mx::DataFile::coefficients)) {
    if (std::string data = mx::programDataDirectory(mx::DataFile::coefficients); !data.empty()) {
      conversion.dataDirectory = data;
    }
  }
  std::variant<PointRoute, meridax::Fault> made = PointRoute::make(options, conversion);
  if (const auto* fault = std::get_if<meridax::Fault>(&made)) {
    reportError(fault->message);
    return filterRefused;
  }
  const PointRoute& route = std::get<PointRoute>(made);
  if (const std::optional<std::string> fault = columnsOptionFault(options)) return usage(*fault);
  // Each input's columns are settled by the reader as it opens the input;
  // the first input's before any worker reads a line, and a fault there is
  // the run's usage error.
  ColumnSettling settling(options, route.heightsConverted());
  BlockReader reader(options.files, [&settling](const LineBlock& first) { return settling.settle(first); });
  const LineBlock& first = reader.first();
  if (first.columnsRefused) {
    return usage(first.input + ":" + std::to_string(first.failedLine) + ": " + first.failure);
  }
  settling.beginTable();
  const std::shared_ptr<const ColumnLayout> firstColumns = first.layout;
  const int threads = options.threads > 0 ? options.threads : static_cast<int>(mx::usableCores());
  // Each worker tests the points against fit areas of its own.
  std::vector<std::unique_ptr<BlockConverter>> converters;
  std::vector<std::string> unusableAreas;
  for (int i = 0; i < threads; ++i) {
    auto areas = fitAreasOf(route, i == 0 ? &unusableAreas : nullptr);
    converters.push_back(std::make_unique<BlockConverter>(options, route, std::move(areas)));
  }
  for (const std::string& note : unusableAreas) reportError(note);
  FilterOutput output(stdout, stderr);
  output.put(converters.front()->header(firstColumns ? *firstColumns : kPlainLines));
  if (threads == 1) {
    runBlocks(reader, *converters.front(), output);
  } else {
    std::vector<BlockConverter*> workers;
    for (const auto& c : converters) workers.push_back(c.get());
    runBlocksInParallel(reader, workers, output);
  }
  const bool written = output.finish();
  tellHeights(route, converters);
  return written && !output.anyRefused() ? filterConverted : filterRefused;
}

int runCommandLine(std::span<const std::string_view> args) {
  const CommandLine command = parseCommandLine(args);
  if (const auto* error = std::get_if<UsageError>(&command)) return usage(error->message);
  if (const auto* request = std::get_if<Request>(&command)) {
    switch (*request) {
      case Request::help: return print(helpText());
      case Request::version: return print(versionText());
      case Request::list: return print(listText());
    }
  }
  // Errors and requests have returned by now, so the variant holds the options and get cannot
  // throw.
  return runFilter(std::get<FilterOptions>(command));
}

}  // namespace mx::filter
