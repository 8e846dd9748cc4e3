// The systems of the library: the program's system table with the names,
// axes and units a caller outside the dialogue reads, and ETRS89 after the
// twelve of the menu.
#include <array>
#include <cctype>
#include <charconv>

#include "dms_angle.hpp"
#include "meridax/meridax.hpp"
#include "system_table.hpp"

namespace meridax {

namespace {

constexpr std::string_view kMetres = "metres";
constexpr std::string_view kDegrees = "degrees";
constexpr std::string_view kPlaneAxes = "Y X";
constexpr std::string_view kAngleAxes = "latitude longitude";

// The order is part of the meaning: describe takes a system's number less one as its place here,
// so a new system must go where its number says.
constexpr std::array<SystemDescription, systemCount> kSystems{{
    {System::SZT, "SZT", Kind::plane, "Budapest stereographic (Y west, X south)", kPlaneAxes, kMetres},
    {System::HER, "HER", Kind::plane, "northern oblique cylindrical (Y west, X south)", kPlaneAxes, kMetres},
    {System::HKR, "HKR", Kind::plane, "middle oblique cylindrical (Y west, X south)", kPlaneAxes, kMetres},
    {System::HDR, "HDR", Kind::plane, "southern oblique cylindrical (Y west, X south)", kPlaneAxes, kMetres},
    {System::EOV, "EOV", Kind::plane, "Unified National Projection (Y east, X north)", kPlaneAxes, kMetres},
    {System::KST, "KST", Kind::plane, "military stereographic (Y east, X north)", kPlaneAxes, kMetres},
    {System::BES, "BES", Kind::ellipsoidal, "Bessel ellipsoid", kAngleAxes, kDegrees},
    {System::IUG, "IUG", Kind::ellipsoidal, "IUGG-67 ellipsoid", kAngleAxes, kDegrees},
    {System::GAK, "GAK", Kind::plane, "Gauss-Krueger on Krasovsky (Y with zone number and false easting)", kPlaneAxes,
     kMetres},
    {System::KRA, "KRA", Kind::ellipsoidal, "Krasovsky ellipsoid", kAngleAxes, kDegrees},
    {System::WGS, "WGS", Kind::ellipsoidal, "WGS-84 ellipsoid", kAngleAxes, kDegrees},
    {System::XYZ, "XYZ", Kind::geocentric, "geocentric X Y Z of WGS-84", "X Y Z", kMetres},
    {System::ETRS89, "ETRS89", Kind::ellipsoidal, "ETRS89 on GRS80, ellipsoidal heights (through the national grid)",
     kAngleAxes, kDegrees},
}};

// ETRS89 lies within a metre of WGS-84 in Hungary: its area is WGS-84's.
constexpr System kAreaOfEtrs89 = System::WGS;

// The table of the program and this one must agree system by system.
constexpr bool agreesWithProgram() {
  // The program's table holds only the menu systems; ETRS89 comes after them in this one.
  if (mx::systemTable.size() != static_cast<std::size_t>(menuSystemCount)) return false;
  for (std::size_t i = 0; i < kSystems.size(); ++i) {
    // System numbers start at 1, so entry 0 must be system 1.
    if (static_cast<std::size_t>(kSystems[i].system) != i + 1) return false;
    // An entry beyond the program's table has nothing to be compared with; only its number is
    // checked.
    if (i >= mx::systemTable.size()) continue;
    if (kSystems[i].shortName != mx::systemTable[i].shortName) return false;
    if (static_cast<int>(kSystems[i].kind) != static_cast<int>(mx::systemTable[i].kind)) return false;
  }
  return true;
}
// Tested while compiling: a table out of step stops the build instead of giving wrong names or
// casts at run time.
static_assert(agreesWithProgram());

// Only the first text is raised to capitals, so the second must be in capitals already: "eov"
// matches "EOV", but not the other way round.
bool sameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The cast matters: toupper is undefined for a negative char, which a letter outside ASCII may
    // be.
    if (std::toupper(static_cast<unsigned char>(a[i])) != static_cast<unsigned char>(b[i])) return false;
  }
  return true;
}

}  // namespace

std::span<const SystemDescription> systems() { return kSystems; }

// The system must be one of the table; the place is not checked.
const SystemDescription& describe(System system) { return kSystems[static_cast<std::size_t>(system) - 1]; }

// Takes a number or a short name. "5" gives EOV and "13" ETRS89, while "14" gives none.
std::optional<System> findSystem(std::string_view text) {
  int number = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be a number. "5a", an empty text or a number too big for an int goes on to
  // the names and finds none there.
  if (ec == std::errc() && end == text.data() + text.size()) {
    if (number >= 1 && number <= systemCount) return static_cast<System>(number);
    return std::nullopt;
  }
  for (const SystemDescription& s : kSystems) {
    if (sameLetters(text, s.shortName)) return s.system;
  }
  return std::nullopt;
}

// The program has no code for ETRS89, so it must be replaced before the cast.
bool insideHungary(System system, const Point& p) {
  const System area = system == System::ETRS89 ? kAreaOfEtrs89 : system;
  return mx::checkArea(static_cast<mx::SystemCode>(area), p.y, p.x, p.h);
}

// The order as given is tried first, so a point that fits both ways counts as plausible. Only then
// are Y and X exchanged, with the height kept.
Plausibility checkPlausibility(System system, const Point& p) {
  if (insideHungary(system, p)) return Plausibility::plausible;
  if (insideHungary(system, Point{p.x, p.y, p.h})) return Plausibility::swappedAxes;
  return Plausibility::outside;
}

double degreesFromDms(std::int32_t degrees, std::int32_t minutes, float seconds) {
  return mx::dmsToDegrees(mx::DmsAngle{degrees, minutes, seconds});
}

std::string_view version() { return "meridax 4.03"; }

}  // namespace meridax
