// meridax as a library: the twelve coordinate systems of Hungary's maps
// and ETRS89, and the conversion of points between any two of them, with
// the same route tables, formulas and coefficient files as the meridax
// program, so that its numbers are the program's bit for bit.  ETRS89 is
// reached from EOV through the national correction grid and geoid, and
// from every other system through EOV.
//
//   #include <meridax/meridax.hpp>
//
//   auto made = meridax::Converter::create(meridax::System::WGS, meridax::System::EOV);
//   if (!made.converter) { report(made.fault->message); return; }
//   std::vector<meridax::Point> points{{47.4977, 19.0402, 152.3}};
//   std::vector<meridax::PointFault> faults(points.size());
//   made.converter->convert(points, faults);
//
// Nothing here prints, reads the console or ends the process: faults come
// back as values.  A Converter does not change after it is made: one
// converter may convert on many threads at once.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace meridax {

// The systems by the numbers of the meridax menu, and ETRS89 after them
// (not in the dialogue's menu).
enum class System : std::int32_t {
  SZT = 1,  // Budapest stereographic
  HER,      // northern oblique cylindrical
  HKR,      // middle oblique cylindrical
  HDR,      // southern oblique cylindrical
  EOV,      // Unified National Projection
  KST,      // military stereographic
  BES,      // Bessel ellipsoid, latitude and longitude
  IUG,      // IUGG-67 ellipsoid
  GAK,      // Gauss-Krüger on the Krasovsky ellipsoid, Y with its zone number
  KRA,      // Krasovsky ellipsoid
  WGS,      // WGS-84 ellipsoid
  XYZ,      // geocentric X, Y, Z of WGS-84
  ETRS89,   // ETRS89 on GRS80, latitude and longitude, ellipsoidal height
};
inline constexpr int systemCount = 13;
// The systems of the dialogue's menu: 1..12.
inline constexpr int menuSystemCount = 12;

enum class Kind { plane, ellipsoidal, geocentric };

struct SystemDescription {
  System system;
  std::string_view shortName;  // SZT ... XYZ
  Kind kind;
  std::string_view name;  // in English
  std::string_view axes;  // the coordinates in the order of Point: "Y X", "latitude longitude", "X Y Z"
  std::string_view units;
};

// What a system's third value is.
enum class HeightKind { normal, ellipsoidal, geocentricZ };
// EOMA 1980 normal heights for the plane systems, ellipsoidal heights for
// the ellipsoidal ones and ETRS89, Z for XYZ.
HeightKind heightKind(System system);

// All thirteen, in the order of their numbers.
std::span<const SystemDescription> systems();
// A number that is no system's is described as "unknown", with no short name.
const SystemDescription& describe(System system);
// A system by its short name (any case) or its number 1..13.
std::optional<System> findSystem(std::string_view nameOrNumber);

// A system as a command line names it.  A Gauss-Krüger zone's EPSG code
// names its central meridian too (0: none).
struct NamedSystem {
  System system;
  std::int32_t centralMeridian = 0;
};
// By short name or number as findSystem, by EPSG code (EPSG:23700 or
// 23700, EPSG:4937 for ETRS89 with its heights, 28404 the Gauss-Krüger
// zone at 21°) or by an alias (wgs84, hd72), in any case.
std::optional<NamedSystem> findNamedSystem(std::string_view name);
// The EPSG codes and aliases of a system, blank-separated: "EPSG:23700".
std::string otherNames(System system);

// One point in the order of the point files: y the first coordinate (Y,
// latitude, geocentric Y), x the second (X, longitude, geocentric X), h the
// height (geocentric Z).  Angles in decimal degrees, lengths in metres; a
// Gauss-Krüger Y carries its zone number and false easting (4 545 000 is
// 45 km east of 21°).  Geocentric points are written X, Y, Z in files: x
// holds X.  Heights of the systems of Hungary are EOMA 1980 normal heights
// where ETRS89 is the other end: ETRS89's are ellipsoidal heights on GRS80,
// the two apart by the geoid height.
//
// The makers and accessors below name the members by what they hold in
// each kind of system, so that a plane Y, a latitude and a geocentric X
// cannot be mistaken for one another.
struct Point {
  double y = 0.0;
  double x = 0.0;
  double h = 0.0;

  // Plane systems: Y and X in metres (the system's own axis senses), height.
  static constexpr Point plane(double y, double x, double height = 0.0) { return {y, x, height}; }
  // Ellipsoidal systems: latitude and longitude in degrees, height in metres.
  static constexpr Point geographic(double latitude, double longitude, double height = 0.0) {
    return {latitude, longitude, height};
  }
  // Geocentric: X, Y, Z in metres.
  static constexpr Point geocentric(double X, double Y, double Z) { return {Y, X, Z}; }

  constexpr double planeY() const { return y; }
  constexpr double planeX() const { return x; }
  constexpr double latitude() const { return y; }
  constexpr double longitude() const { return x; }
  constexpr double height() const { return h; }
  constexpr double geocentricX() const { return x; }
  constexpr double geocentricY() const { return y; }
  constexpr double geocentricZ() const { return h; }
};

// An angle of the point files' form 47-30-23.7654 in decimal degrees, as
// meridax reads it: the seconds in single precision.
double degreesFromDms(std::int32_t degrees, std::int32_t minutes, float seconds);

// Whether a point lies in the area of Hungary in its system, by the test
// the meridax dialogue warns with.
bool insideHungary(System system, const Point& point);

enum class Plausibility {
  plausible,
  outside,       // clearly outside the country
  swappedAxes,   // outside, but inside with its first two coordinates exchanged
};
Plausibility checkPlausibility(System system, const Point& point);
// The same against the country's border (the corners of
// border_of_hungary.txt, with a margin of 5 km), not the dialogue's boxes:
// the test the filter refuses its lines by.
bool insideBorder(System system, const Point& point);
Plausibility checkAgainstBorder(System system, const Point& point);

// A fault that keeps a converter from being made.
enum class FaultKind {
  unknownSystem,           // a System value that is no system's
  sameSystem,              // from and to are one system
  badMeridian,             // a central meridian that is no zone's (3, 9, 15, 21, 27)
  missingCoefficientFile,  // in none of the places searched
  damagedCoefficientFile,  // there, but not a whole file of records
  missingGridFile,         // the correction grid or geoid file in none of the places searched
  damagedGridFile,         // there, but not a whole grid of its format
  mismatchedLengths,       // convert(): the faults are not as many as the points
};

struct Fault {
  FaultKind kind;
  std::string file;                   // the coefficient or grid file concerned, when one is
  std::vector<std::string> searched;  // the directories a missing file was looked for in, in order
  std::string message;                // one line in English
};

// What became of one point of a conversion.
enum class PointFault : std::uint8_t {
  none,
  noZone,       // Gauss-Krüger: the point lies in none of the zones 1..5 (source Y prefix, or target longitude)
  otherZone,    // Gauss-Krüger source: its Y prefix is not the zone of the given central meridian
  notFinite,    // the result is not a finite number
  // ETRS89: the point is refused by the correction grid, and holds NaN.
  outsideGrid,    // outside the correction grid's bounds
  noGridData,     // in a cell of the grid with a node without data (outside the country)
  noConvergence,  // the inverse of the grid shift did not settle
  // ETRS89: the point has its position, but no geoid height there; its
  // height holds NaN (a geocentric target: all three).
  noGeoidHeight,
  // Gauss-Krüger target of a given central meridian: the easting lies
  // outside 0 … 999 999 m of its zone, so that the zone number in front of
  // it would name another zone.  The point keeps the values it came to.
  outsideZone,
};

struct ConversionOptions {
  // Gauss-Krüger central meridian in degrees: 0 takes a source point's zone
  // from its Y prefix and puts a target point into the zone it falls in.
  std::int32_t centralMeridian = 0;
  // Where the coefficient files are read from: this directory alone when
  // set, otherwise the search order of coefficientSearchOrder().
  std::optional<std::string> coefficientDirectory;
  // Where the grid files of ETRS89 are read from: this directory alone
  // when set, otherwise the search order of gridSearchOrder().
  std::optional<std::string> gridDirectory;
  // The data directory searched last, for the coefficient files and the
  // grids alike: when not set, the one configured when the library was
  // built, CMAKE_INSTALL_PREFIX/share/meridax (or, in a program of
  // meridax's build tree, the source tree's data folders).  The CMake
  // package tells the installed one as meridax_DATA_DIR, pkg-config as its
  // datadir: set it from them when installed with another --prefix.
  std::optional<std::string> dataDirectory;
};

// The directories searched for a coefficient file when no directory is
// given: the current directory (shown as "."), $MERIDAX_COEFFICIENTS, the
// data directory (see ConversionOptions::dataDirectory).
std::vector<std::string> coefficientSearchOrder(const ConversionOptions& options = {});
// The same for the national correction grid etrs2eov_notowgs.gsb and the
// geoid geoid_eht2014.gtx.
std::vector<std::string> gridSearchOrder(const ConversionOptions& options = {});

class Converter;

struct ConverterOrFault {
  std::unique_ptr<Converter> converter;
  std::optional<Fault> fault;
};

class Converter {
 public:
  // The route from one system to another, with the coefficient records its
  // polynomial steps need, loaded now.
  static ConverterOrFault create(System from, System to, const ConversionOptions& options = {});

  ~Converter();
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  System from() const;
  System to() const;
  // The route holds a polynomial step (the meridax listing then shows a
  // decimal less).
  bool polynomialUsed() const;
  // The route goes through the correction grid and geoid (ETRS89).
  bool gridUsed() const;
  // The route gives heights of the target's kind (heightKind): through the
  // geoid, the geocentric formulas, or the source's carried where both are
  // of one kind.  False where it passes the height on as it came (the
  // polynomial links hold no height model: EOV -> WGS keeps an EOMA value).
  bool heightsConverted() const;

  // Converts every point in place; faults[i] tells what became of
  // points[i] (a point with a fault keeps its values: no zone, another
  // zone; or holds the non-finite result; or NaN where the grid refused
  // it).  faults must be as long as points: otherwise nothing is converted
  // and the fault mismatchedLengths comes back.  Safe to call from many
  // threads at once on one converter.
  std::optional<Fault> convert(std::span<Point> points, std::span<PointFault> faults) const;

 private:
  struct State;
  explicit Converter(std::unique_ptr<const State> state);
  std::unique_ptr<const State> state_;
};

// The text of a point fault, in English.
std::string_view describe(PointFault fault);

// "meridax 4.03": the programs' version.
std::string_view version();

}  // namespace meridax
