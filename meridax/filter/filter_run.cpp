#include "filter_run.hpp"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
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

int print(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  return std::fflush(stdout) == 0 ? filterConverted : filterRefused;
}

// Once, when lines had heights the route passes on unconverted.
void tellHeights(const meridax::Converter& converter, const std::vector<std::unique_ptr<BlockConverter>>& converters) {
  const auto notice = heightNotice(converter);
  if (!notice) return;
  for (const auto& c : converters) {
    if (c->heightsMet()) {
      reportError(*notice);
      return;
    }
  }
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
  meridax::ConverterOrFault made = meridax::Converter::create(options.from, options.to, conversion);
  if (!made.converter) {
    reportError(made.fault->message);
    return filterRefused;
  }
  if (const std::optional<std::string> fault = columnsOptionFault(options)) return usage(*fault);
  // Each input's columns are settled by the reader as it opens the input;
  // the first input's before any worker reads a line, and a fault there is
  // the run's usage error.
  ColumnSettling settling(options, made.converter->heightsConverted());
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
  for (int i = 0; i < threads; ++i) {
    std::unique_ptr<meridax::FitAreaCheck> area = meridax::FitAreaCheck::load(options.from, options.to, conversion);
    if (area && i == 0) {
      for (const meridax::UnusableFitArea& unusable : area->unusable()) reportError(unusableFitAreaNote(unusable));
    }
    converters.push_back(std::make_unique<BlockConverter>(options, *made.converter, std::move(area)));
  }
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
  tellHeights(*made.converter, converters);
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
  return runFilter(std::get<FilterOptions>(command));
}

}  // namespace mx::filter
