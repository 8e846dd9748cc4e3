// The systems of the library: the engine's registry as a caller outside
// the dialogue reads it.
#include <array>
#include <cctype>
#include <charconv>
#include <string>

#include "country_border.hpp"
#include "dms_angle.hpp"
#include "meridax/meridax.hpp"
#include "system_registry.hpp"

namespace meridax {

namespace {

// Numbers are cast directly between the library's System and the engine's code and also index
// kSystems, so the build must stop when the counts differ.
static_assert(systemCount == mx::systemCount && menuSystemCount == mx::menuSystemCount);

constexpr Kind kindOf(mx::SystemKind kind) {
  switch (kind) {
    case mx::SystemKind::plane: return Kind::plane;
    case mx::SystemKind::ellipsoidal: return Kind::ellipsoidal;
    case mx::SystemKind::geocentric: return Kind::geocentric;
  }
  return Kind::plane;
}

// Codes start at 1 and the array at 0, so code 1 fills entry 0. describe relies on this order when
// it subtracts 1.
constexpr std::array<SystemDescription, systemCount> describeAll() {
  std::array<SystemDescription, systemCount> all{};
  for (mx::SystemCode code = 1; code <= mx::systemCount; ++code) {
    const mx::SystemInfo& s = mx::systemInfo(code);
    all[static_cast<std::size_t>(code - 1)] = {static_cast<System>(code), s.shortName, kindOf(s.kind), s.englishName,
                                               s.axes, s.units};
  }
  return all;
}

constexpr std::array<SystemDescription, systemCount> kSystems = describeAll();
// Bears the number 0, which no system has, since codes start at 1.
constexpr SystemDescription kUnknown{System{0}, "", Kind::plane, "unknown", "", ""};

// Has to be asked before systemInfo or kSystems is reached with a caller's value, which may be any
// number cast to System.
bool isSystem(System system) { return mx::isSystemCode(static_cast<mx::SystemCode>(system)); }

// Only the first text is raised to capitals, so the second must be in capitals already: "eov"
// matches "EOV", but not the other way round. The casts to unsigned char are needed because
// toupper is undefined for negative values.
bool sameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != static_cast<unsigned char>(b[i])) return false;
  }
  return true;
}

// Raises both sides, for names that may hold small letters themselves, as the aliases can.
bool sameLettersAnyCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

std::span<const SystemDescription> systems() { return kSystems; }

const SystemDescription& describe(System system) {
  return isSystem(system) ? kSystems[static_cast<std::size_t>(system) - 1] : kUnknown;
}

// A text that is a number throughout is settled by the range 1 to systemCount and never compared
// with the names. A text such as "3x" stops the number early and goes on to the short names.
std::optional<System> findSystem(std::string_view text) {
  int number = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (ec == std::errc() && end == text.data() + text.size()) {
    if (number >= 1 && number <= systemCount) return static_cast<System>(number);
    return std::nullopt;
  }
  for (const SystemDescription& s : kSystems) {
    if (sameLetters(text, s.shortName)) return s.system;
  }
  return std::nullopt;
}

namespace {

// In capitals because sameLetters raises only the text it is compared with.
constexpr std::string_view kEpsgPrefix = "EPSG:";

// The registry's own codes come first and carry the central meridian 0; the second table can name
// the same system with a meridian of its own.
std::optional<NamedSystem> byEpsg(std::int32_t code) {
  for (mx::SystemCode s = 1; s <= mx::systemCount; ++s) {
    if (mx::systemInfo(s).epsg == code) return NamedSystem{static_cast<System>(s), 0};
  }
  for (const mx::EpsgName& e : mx::otherEpsgCodes) {
    if (e.epsg == code) return NamedSystem{static_cast<System>(e.system), e.centralMeridian};
  }
  return std::nullopt;
}

}  // namespace

// An unknown system also answers normal, so a caller who must tell the difference has to check the
// system first.
HeightKind heightKind(System system) {
  if (!isSystem(system)) return HeightKind::normal;
  switch (mx::systemInfo(static_cast<mx::SystemCode>(system)).height) {
    case mx::HeightKind::normal: return HeightKind::normal;
    case mx::HeightKind::ellipsoidal: return HeightKind::ellipsoidal;
    case mx::HeightKind::geocentricZ: return HeightKind::geocentricZ;
  }
  return HeightKind::normal;
}

// The order decides what a bare number means: within 1 to systemCount it is a system number, and
// only a larger one, such as 23700, is tried as an EPSG code. With the prefix, a small number is
// looked up as an EPSG code too.
std::optional<NamedSystem> findNamedSystem(std::string_view text) {
  if (const auto s = findSystem(text)) return NamedSystem{*s, 0};
  for (const mx::SystemAlias& a : mx::systemAliases) {
    if (sameLettersAnyCase(text, a.name)) return NamedSystem{static_cast<System>(a.system), 0};
  }
  // Strictly longer than the prefix, so a bare "EPSG:" keeps its letters and then fails as a
  // number.
  if (text.size() > kEpsgPrefix.size() && sameLetters(text.substr(0, kEpsgPrefix.size()), kEpsgPrefix)) {
    text.remove_prefix(kEpsgPrefix.size());
  }
  std::int32_t code = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), code);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return byEpsg(code);
}

// Joins the names with single blanks: the registry's EPSG code, the other EPSG codes, then the
// aliases. An unknown system gives an empty text.
std::string otherNames(System system) {
  std::string names;
  const auto add = [&names](std::string_view prefix, std::string_view name) {
    if (!names.empty()) names += ' ';
    names.append(prefix).append(name);
  };
  if (!isSystem(system)) return names;
  const auto code = static_cast<mx::SystemCode>(system);
  // A code of 0 in the registry means that the system has none.
  if (const std::int32_t epsg = mx::systemInfo(code).epsg; epsg != 0) add(kEpsgPrefix, std::to_string(epsg));
  for (const mx::EpsgName& e : mx::otherEpsgCodes) {
    if (e.system == code) add(kEpsgPrefix, std::to_string(e.epsg));
  }
  for (const mx::SystemAlias& a : mx::systemAliases) {
    if (a.system == code) add({}, a.name);
  }
  return names;
}

// The system is tested first, so checkArea is never called with an unknown code; such a system
// counts as outside.
bool insideHungary(System system, const Point& p) {
  return isSystem(system) && mx::checkArea(static_cast<mx::SystemCode>(system), p.y, p.x, p.h);
}

// The order as given is tried first, so a point that fits both ways is plausible and not reported
// as swapped.
Plausibility checkPlausibility(System system, const Point& p) {
  if (insideHungary(system, p)) return Plausibility::plausible;
  // Point is filled in the order y, x, h, so this exchanges the axes: y 200000 and x 650000 are
  // tried as y 650000 and x 200000.
  if (insideHungary(system, Point{p.x, p.y, p.h})) return Plausibility::swappedAxes;
  return Plausibility::outside;
}

bool insideBorder(System system, const Point& p) {
  return isSystem(system) && mx::insideBorder(static_cast<mx::SystemCode>(system), p.y, p.x, p.h);
}

// The same two steps as checkPlausibility, with the border in place of the area check.
Plausibility checkAgainstBorder(System system, const Point& p) {
  if (insideBorder(system, p)) return Plausibility::plausible;
  if (insideBorder(system, Point{p.x, p.y, p.h})) return Plausibility::swappedAxes;
  return Plausibility::outside;
}

double degreesFromDms(std::int32_t degrees, std::int32_t minutes, float seconds) {
  return mx::dmsToDegrees(mx::DmsAngle{degrees, minutes, seconds});
}

// The two texts are joined at compile time, so MX_VERSION_TEXT must be a string literal; the view
// then stays valid for the whole run.
std::string_view version() { return "meridax " MX_VERSION_TEXT; }

}  // namespace meridax
