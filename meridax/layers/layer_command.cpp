/*
 * Turns the words of a layer run into LayerOptions or into one line of fault, and starts the run.
 * parseLayerCommandLine looks each word up in the option table, gathers the values that belong to
 * it and has take() store them; when the words are used up, checked() judges the settings against
 * each other. The target system travels beside the options as an optional until then, since
 * LayerOptions::to has a default and could not show that --to was absent. runCommandLine prints a
 * fault to stderr and returns 2, or passes the options to runLayers and returns its status.
 */
#include "layer_command.hpp"

#include <array>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>

#include "layer_dispatch.hpp"
#include "layer_run.hpp"

namespace mx::layers {

namespace {


enum class Option { from, to, layers, layer, driver, meridian, coefficients, strict, overwrite, overrideCrs };

struct OptionRow {
  std::string_view name;
  std::string_view alias;  // empty: none
  int values;              // the arguments that follow it
  Option option;
};

// The options of a layer run; an option with one value also takes it
// after "=".
constexpr std::array<OptionRow, 10> kOptions{{
    {"--from", "", 1, Option::from},
    {"--to", "", 1, Option::to},
    {kLayersOption, "", 2, Option::layers},
    {"--layer", "", 1, Option::layer},
    {"--driver", "-f", 1, Option::driver},
    {"--meridian", "", 1, Option::meridian},
    {"--coefficients", "", 1, Option::coefficients},
    {"--strict", "", 0, Option::strict},
    {"--overwrite", "", 0, Option::overwrite},
    {"--override-crs", "", 0, Option::overrideCrs},
}};

// The Gauss-Krüger central meridians of the zones the library knows.
constexpr std::array<int, 5> kMeridians{3, 9, 15, 21, 27};

// An empty name matches no row: without the test for an empty alias, "=x", whose name is empty,
// would be taken for --from.
const OptionRow* findOption(std::string_view name) {
  for (const OptionRow& row : kOptions) {
    if (row.name == name || (!row.alias.empty() && row.alias == name)) return &row;
  }
  return nullptr;
}

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "15x" and "15.0" leave a rest and give nothing, as do an empty text and a number too large for
// int.
std::optional<int> wholeNumber(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

LayerUsageError usage(std::string text) { return {std::move(text)}; }

// The values of one option into the settings; a fault in words.
std::optional<LayerUsageError> take(const OptionRow& row, std::span<const std::string_view> values,
                                    LayerOptions& options, std::optional<meridax::System>& to) {
  const std::string v = values.empty() ? std::string() : std::string(values[0]);
  switch (row.option) {
    case Option::from:
    case Option::to: {
      const auto system = meridax::findSystem(v);
      if (!system) return usage("unknown system '" + v + "' (a short name such as EOV, or 1..13; see --list)");
      (row.option == Option::from ? options.from : to) = system;
      return std::nullopt;
    }
    case Option::layers:
      options.source = v;
      options.target = std::string(values[1]);
      return std::nullopt;
    // A repeated --layer adds up, while a repeated --driver or --meridian keeps the last value.
    case Option::layer: options.layerNames.push_back(v); return std::nullopt;
    case Option::driver: options.driver = v; return std::nullopt;
    case Option::meridian: {
      const auto n = wholeNumber(v);
      if (!n || std::find(kMeridians.begin(), kMeridians.end(), *n) == kMeridians.end()) {
        return usage("the central meridian must be 3, 9, 15, 21 or 27 (Hungary: 15 or 21)");
      }
      options.centralMeridian = *n;
      return std::nullopt;
    }
    case Option::coefficients: options.coefficientDirectory = v; return std::nullopt;
    case Option::strict: options.strict = true; return std::nullopt;
    case Option::overwrite: options.overwrite = true; return std::nullopt;
    case Option::overrideCrs: options.overrideCrs = true; return std::nullopt;
  }
  return std::nullopt;
}

// Runs after the last option, so the order of the options does not matter. Past the first test
// `to` has a value.
std::optional<LayerUsageError> checked(const LayerOptions& options, const std::optional<meridax::System>& to) {
  if (!to) return usage("--layers needs --to");
  if (options.from && *options.from == *to) return usage("--from and --to name the same system");
  if (options.overrideCrs && !options.from) return usage("--override-crs needs --from");
  const bool gak = *to == meridax::System::GAK || (options.from && *options.from == meridax::System::GAK);
  // Without --from a meridian is let through, since a source layer's own CRS may turn out to be
  // GAK.
  if (options.centralMeridian != 0 && !gak && options.from) {
    return usage("--meridian applies only when one of the systems is GAK");
  }
  // A layer has one CRS: a Gauss-Krüger target layer lies in one zone.
  if (*to == meridax::System::GAK && options.centralMeridian == 0) {
    return usage("a GAK layer lies in one zone: --meridian 15 or 21 names it");
  }
  return std::nullopt;
}

}  // namespace

std::variant<LayerOptions, LayerUsageError> parseLayerCommandLine(std::span<const std::string_view> args) {
  LayerOptions options;
  std::optional<meridax::System> to;
  for (std::size_t i = 0; i < args.size();) {
    const std::string_view arg = args[i++];
    const std::size_t equals = arg.find('=');
    // Without '=' the whole word is the name; "--meridian=15" gives --meridian and leaves 15 for
    // below.
    const std::string_view name = arg.substr(0, equals);
    const OptionRow* row = findOption(name);
    if (row == nullptr) {
      if (arg.empty() || arg[0] != '-') return usage(std::string(arg).insert(0, 1, '\'') + "': a layer run reads no point files");
      return usage("unknown option " + std::string(name) + " with --layers");
    }
    std::vector<std::string_view> values;
    if (equals != std::string_view::npos) {
      // --layers=IN is refused here too, as one '=' cannot carry its two values.
      if (row->values != 1 || equals + 1 == arg.size()) {
        return usage("option " + std::string(name) + (row->values == 1 ? " needs a value" : " takes no value after ="));
      }
      values.push_back(arg.substr(equals + 1));
    } else {
      // i already stands past the option's name and never beyond args.size(), so the subtraction
      // cannot wrap: a closing "--layers a" leaves 1 word where 2 are needed. The words are taken
      // as they stand, even with a leading dash.
      if (args.size() - i < static_cast<std::size_t>(row->values)) {
        return usage("option " + std::string(name) + (row->values == 2 ? " needs IN and OUT" : " needs a value"));
      }
      values.assign(args.begin() + static_cast<std::ptrdiff_t>(i),
                    args.begin() + static_cast<std::ptrdiff_t>(i) + row->values);
      i += static_cast<std::size_t>(row->values);
    }
    if (auto fault = take(*row, values, options, to)) return *fault;
  }
  if (auto fault = checked(options, to)) return *fault;
  options.to = *to;
  return options;
}

int runCommandLine(std::span<const std::string_view> args) {
  const auto parsed = parseLayerCommandLine(args);
  if (const auto* error = std::get_if<LayerUsageError>(&parsed)) {
    std::fprintf(stderr, "meridax: %s\nTry 'meridax --help'.\n", error->message.c_str());
    return layersUsage;
  }
  return runLayers(std::get<LayerOptions>(parsed));
}

}  // namespace mx::layers
