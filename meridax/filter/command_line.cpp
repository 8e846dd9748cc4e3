/*
 * Turns the program's arguments into filter options, a request such as the help, or a usage error.
 * The loop in parseCommandLine reads them once from left to right and returns at the first fault
 * or request. What depends on several options, such as the swap of source and target or the
 * central meridian, waits until the loop has ended, so their order does not matter there. Small
 * tables map the value words to enumerators.
 */
#include "command_line.hpp"

#include <charconv>
#include <optional>
#include <utility>

#include "format_table.hpp"

namespace mx::filter {

namespace {

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "15x" fails the test of `end`. Empty text, a leading space or plus sign, and a value too large
// for int give nullopt too.
std::optional<int> wholeNumber(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The arguments one after the other; an option's value is the rest of its
// argument after "=" or the next argument.
class Arguments {
 public:
  explicit Arguments(std::span<const std::string_view> args) : args_(args) {}
  bool done() const { return next_ >= args_.size(); }
  // Has no range check, so done() must have returned false just before.
  std::string_view take() { return args_[next_++]; }
  // The next argument is taken as it stands, even with a leading dash: for "-d -1" the value is
  // "-1", which the parser's range check then refuses. An empty `inline_` counts as no inline
  // value.
  std::optional<std::string_view> value(std::string_view inline_) {
    if (!inline_.empty()) return inline_;
    if (done()) return std::nullopt;
    return take();
  }

 private:
  std::span<const std::string_view> args_;
  std::size_t next_ = 0;
};

// The names of the formats in words: "text, csv or fixed".
std::string formatNames() {
  const std::span<const FormatRow> rows = formatTable();
  std::string names;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) names += i + 1 == rows.size() ? " or " : ", ";
    names += rows[i].name;
  }
  return names;
}

// The options that settle how a first field that is a number is read.
struct NameReadingOption {
  std::string_view option;
  NameReading reading;
};
constexpr NameReadingOption kNameReadings[]{
    {"--name-column", NameReading::firstField},
    {"--no-names", NameReading::none},
};

std::optional<NameReading> findNameReading(std::string_view option) {
  for (const NameReadingOption& o : kNameReadings) {
    if (o.option == option) return o.reading;
  }
  return std::nullopt;
}

// The values of --encoding and of --heights.
struct EncodingValue {
  std::string_view value;
  TextEncoding encoding;
};
constexpr EncodingValue kEncodings[]{
    {"auto", TextEncoding::bytesTell},
    {"utf-8", TextEncoding::utf8},
    {"cp437", TextEncoding::codePage},
};

struct HeightValue {
  std::string_view value;
  HeightRoute route;
};
constexpr HeightValue kHeightRoutes[]{
    {"keep", HeightRoute::keep},
    {"geoid", HeightRoute::geoid},
};

// The row of `rows` whose value is `value`, in any case.
template <class Row>
const Row* findValue(std::span<const Row> rows, std::string_view value) {
  // Setting bit 0x20 turns an ASCII capital into its small letter: 'G' 0x47 becomes 'g' 0x67. The
  // sizes are compared first, which keeps row.value[i] in range. The pointer returned points into
  // the caller's table.
  for (const Row& row : rows) {
    bool same = row.value.size() == value.size();
    for (std::size_t i = 0; same && i < value.size(); ++i) same = (row.value[i] | 0x20) == (value[i] | 0x20);
    if (same) return &row;
  }
  return nullptr;
}

UsageError missingValue(std::string_view option) { return {"option " + std::string(option) + " needs a value"}; }

}  // namespace

CommandLine parseCommandLine(std::span<const std::string_view> args) {
  FilterOptions options;
  std::optional<meridax::NamedSystem> from;
  std::optional<meridax::NamedSystem> to;
  // Tells a meridian given by option from the value `options` starts with, which the checks after
  // the loop must not mistake for the user's choice.
  bool seenMeridian = false;
  bool inverse = false;
  bool optionsEnded = false;
  Arguments a(args);
  while (!a.done()) {
    const std::string_view arg = a.take();
    // After "--" each argument is a file, a second "--" included, since this test comes first. A
    // lone "-" and an empty argument are files too, and the empty test must precede arg[0].
    if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
      options.files.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    const std::size_t equals = arg.find('=');
    const std::string_view name = arg.substr(0, equals);
    const std::string_view inlineValue = equals == std::string_view::npos ? std::string_view{} : arg.substr(equals + 1);
    // Refused here because Arguments::value takes an empty inline value for none and would swallow
    // the next argument instead.
    if (equals != std::string_view::npos && inlineValue.empty()) return missingValue(name);
    // A new option with a value needs its name here and its own branch below; without the branch
    // it would fall into the last else and be stored as the coefficient directory.
    const bool takesValue = name == "--from" || name == "--to" || name == "--format" || name == "--decimals" ||
                            name == "-d" || name == "--angle-decimals" || name == "--meridian" ||
                            name == "--coefficients" || name == "--threads" || name == "--columns" ||
                            name == "--encoding" || name == "--heights";
    if (!takesValue && equals != std::string_view::npos) {
      return UsageError{"option " + std::string(name) + " takes no value"};
    }
    if (name == "--help" || name == "-h") return Request::help;
    if (name == "--version") return Request::version;
    if (name == "--list") return Request::list;
    if (name == "--strict") {
      options.strict = true;
      continue;
    }
    if (name == "--dms") {
      options.dms = true;
      continue;
    }
    if (name == "-I") {
      inverse = true;
      continue;
    }
    if (const auto names = findNameReading(name)) {
      options.names = *names;
      continue;
    }
    if (!takesValue) return UsageError{"unknown option " + std::string(name)};
    const auto value = a.value(inlineValue);
    if (!value) return missingValue(name);
    const std::string v(*value);
    if (name == "--from" || name == "--to") {
      const auto system = meridax::findNamedSystem(v);
      if (!system) {
        return UsageError{"unknown system '" + v + "' (a short name such as EOV, 1..13 or an EPSG code; see --list)"};
      }
      (name == "--from" ? from : to) = system;
    } else if (name == "--format") {
      options.format = findFormat(v);
      if (!options.format) return UsageError{"unknown format '" + v + "' (" + formatNames() + ")"};
    } else if (name == "--decimals" || name == "-d" || name == "--angle-decimals") {
      const auto n = wholeNumber(v);
      if (!n || *n < 0 || *n > maxDecimals) {
        return UsageError{"option " + std::string(name) + " takes a number of decimals 0.." + std::to_string(maxDecimals)};
      }
      if (name == "--angle-decimals") options.angleDecimals = *n;
      else options.metreDecimals = *n;
    } else if (name == "--meridian") {
      const auto n = wholeNumber(v);
      if (!n || (*n != 3 && *n != 9 && *n != 15 && *n != 21 && *n != 27)) {
        return UsageError{"the central meridian must be 3, 9, 15, 21 or 27 (Hungary: 15 or 21)"};
      }
      options.centralMeridian = *n;
      seenMeridian = true;
    } else if (name == "--threads") {
      const auto n = wholeNumber(v);
      if (!n || *n < 1 || *n > maxThreads) {
        return UsageError{"option --threads takes a number of threads 1.." + std::to_string(maxThreads)};
      }
      options.threads = *n;
    } else if (name == "--columns") {
      // Stored as given: how many columns are right depends on --from, which may still follow.
      // columnsOptionFault counts them.
      options.columns = v;
    } else if (name == "--encoding") {
      const EncodingValue* e = findValue<EncodingValue>(kEncodings, v);
      if (!e) return UsageError{"unknown encoding '" + v + "' (auto, utf-8 or cp437)"};
      options.encoding = e->encoding;
    } else if (name == "--heights") {
      const HeightValue* h = findValue<HeightValue>(kHeightRoutes, v);
      if (!h) return UsageError{"unknown height treatment '" + v + "' (keep or geoid)"};
      options.heights = h->route;
    } else {
      options.coefficientDirectory = v;
    }
  }
  if (!from || !to) return UsageError{"both --from and --to are needed"};
  // Both are known to be set by now. The swap moves each NamedSystem whole, so a zone's central
  // meridian goes with its system.
  if (inverse) std::swap(from, to);
  // Just the systems are compared, so two names that differ in centralMeridian alone are refused
  // too.
  if (from->system == to->system) return UsageError{"--from and --to name the same system"};
  if (seenMeridian && from->system != meridax::System::GAK && to->system != meridax::System::GAK) {
    return UsageError{"--meridian applies only when one of the systems is GAK"};
  }
  // A Gauss-Krüger zone's EPSG code names the central meridian.
  for (const meridax::NamedSystem& s : {*from, *to}) {
    // Zero means that the name fixes no meridian. Otherwise its meridian is stored, and a
    // --meridian given must agree with it: 15 beside a zone of 21 is refused.
    if (s.centralMeridian == 0) continue;
    if (seenMeridian && options.centralMeridian != s.centralMeridian) {
      return UsageError{"--meridian " + std::to_string(options.centralMeridian) + " is not the central meridian " +
                        std::to_string(s.centralMeridian) + " of the Gauss-Krueger zone named"};
    }
    options.centralMeridian = s.centralMeridian;
  }
  options.from = from->system;
  options.to = to->system;
  return options;
}

}  // namespace mx::filter
