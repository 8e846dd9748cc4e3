#include "point_entry.hpp"

#include <cmath>

#include "answers.hpp"
#include "dms_angle.hpp"
#include "field_output.hpp"
#include "geodetic_constants.hpp"
#include "record_io.hpp"

namespace mx {

namespace {

// The area of each system: y / 1000 and x / 1000 in kilometres (plane,
// geocentric) or thousandths of a degree (ellipsoidal).  The bounds are
// single precision, as they always were; the quotients are compared in double.
struct AreaBounds {
  float yMin, yMax, xMin, xMax;
};

constexpr AreaBounds kAreaBounds[systemCount] = {
    {-350.0f, 270.0f, -254.0f, 345.0f},    // SZT
    {-350.0f, 270.0f, -117.3f, 481.8f},    // HER
    {-350.0f, 270.0f, -291.5f, 307.2f},    // HKR
    {-350.0f, 270.0f, -466.1f, 132.8f},    // HDR
    {380.0f, 1000.1f, -106.8f, 491.9f},    // EOV
    {230.0f, 850.0f, 155.0f, 754.0f},      // KST
    {0.0442f, 0.0494f, 0.0154f, 0.024f},   // BES
    {0.0442f, 0.0494f, 0.0154f, 0.024f},   // IUG
    {3770.2f, 4490.5f, 5155.9f, 5275.0f},  // GAK, Y with its false easting
    {0.0442f, 0.0494f, 0.0154f, 0.024f},   // KRA
    {0.044f, 0.05f, 0.015f, 0.024f},       // WGS
    {1233.9f, 1675.3f, 3781.3f, 4400.1f},  // XYZ
};
// Geocentric Z of the country, metres.
constexpr double kXyzZMin = 4434600.0;
constexpr double kXyzZMax = 4839200.0;
constexpr SystemCode kXyzSystem = 12;

constexpr std::int32_t kGaussKrugerMeridians[] = {3, 9, 15, 21, 27};
constexpr double kZoneMark = 10000000.0;  // a Gauss-Krüger point outside its zone

// --- input file -----------------------------------------------------------

constexpr auto kInputFilePrompt = layout(R"((/, 8X, "Kérem a meghajtó, a directory (útvonal) és az input fájl nevét", /,
    10X, "ahol az átszámítandó koordináták találhatók :", /, 8X, \))");
constexpr auto kFileName = layout(R"((A30))");
constexpr auto kNoSuchFile = layout(R"~((/, /, "   *** A kért fájl nem létezik, vagy nincs az aktuális directory-ban. ***", /,
    7X, "(Kilépés a programból:  ^C -vel)"))~");

constexpr auto kPlaneRecord = layout(R"((1X, A10, 2X, F12.3, 2X, F12.3, 2X, F9.3))");
constexpr auto kEllipsoidalRecord = layout(R"((1X, A10, 2(2X, I3, 1X, I2, 1X, F7.4), 2X, F9.3))");
constexpr auto kGeocentricRecord = layout(R"((1X, A10, 3(2X, F12.3)))");

constexpr auto kDataError = layout(R"((/, " *** Adathiba a diszkről olvasásnál a ", I4, " sorban! ***"))");
constexpr auto kTooManyPoints = layout(R"((/, " *** Az input fájl több mint 2000 pontot tartalmaz! ***"))");
constexpr auto kPointsRead = layout(R"((/, 8X, "A beolvasott pontok száma  = ", I4, /))");
constexpr auto kFileAreaWarning = layout(R"((" *** Figyelmeztetés: nem ", "magyarországi", " ", A24, "koordináták a", /,
    5X, A27, " fájl ", I4, ". sorában!  (Továbblépés: <Enter>) ***"))");

// --- keyboard -------------------------------------------------------------

constexpr auto kNamePrompt = layout(R"((/, 8X, "A pont száma/jele? (max.10 tetszőleges karakter) :  ", \))");
constexpr auto kName = layout(R"((A10))");
constexpr auto kNumberShown = layout(R"((/, 8X, "A pont sorszáma :  ", A10))");
constexpr auto kPlaneY = layout(R"((/, 8X, "Kérem az  Y  koordinátát mm élesen :  ", \))");
constexpr auto kPlaneX = layout(R"((8X, "Kérem az  X  koordinátát mm élesen :  ", \))");
constexpr auto kLatitude = layout(R"((/, 8X, "Kérem a  fí  koordinátát    47-30-23.7654   alakban:  ", \))");
constexpr auto kLongitude = layout(R"((8X, "Kérem a  lambda  koordinátát  19-35-12.1234 alakban:  ", \))");
constexpr auto kGeocentricX = layout(R"((/, 8X, "Kérem az  X  koordinátát mm élesen :  ", \))");
constexpr auto kGeocentricY = layout(R"((8X, "Kérem az  Y  koordinátát mm élesen :  ", \))");
constexpr auto kGeocentricZ = layout(R"((8X, "Kérem a   Z  koordinátát mm élesen :  ", \))");
constexpr auto kHeight = layout(R"((/, 8X, "Kérem a pont  magasságát mm élesen :  ", \))");
constexpr auto kCoordinate = layout(R"((F16.3))");
constexpr auto kHeightValue = layout(R"((F10.3))");
constexpr auto kAngle = layout(R"((I2, 1X, I2, 1X, F7.4))");
constexpr auto kFormatError = layout(R"((" *** Hibás adatformátum! ***"))");
constexpr auto kKeyboardAreaWarning = layout(R"((/, " *** Figyelmeztetés: nem ", "magyarországi", " ", A24, "koordináták! ***"))");

// --- Gauss-Krüger -----------------------------------------------------------

constexpr auto kMeridianPrompt = layout(R"((8X, "Kérem a transzformációhoz a GAUSS-KRÜGER középmeridián", /,
    10X, "lambda koordinátáját (15 vagy 21 fok lehet):      ", \))");
constexpr auto kMeridian = layout(R"((I2))");
constexpr auto kForeignMeridian = layout(R"((/, " *** Figyelmeztetés: nem magyarországi GAUSS-KRÜGER középmeridián érték! ***", /,
    "     ( Továbblépés: <Enter>;  Kilépés a DOS-ba: ^C )  ", \))");
constexpr auto kForeignZone = layout(R"((" *** Figyelmeztetés: nem a ", I2, " fokos középmeridiánhoz tartozó koordináta", /,
    5X, "az ", I4, ". sorban!", 6X, "(Továbblépés: <Enter>; Kilépés a DOS-ba: ^C)  ***"))");

bool isBlank(const std::array<char, 30>& name) {
  for (char c : name) {
    if (c != ' ') return false;
  }
  return true;
}

double angleDegrees(std::int32_t degrees, std::int32_t minutes, float seconds) {
  return dmsToDegrees(DmsAngle{degrees, minutes, seconds});
}

// One point as a record or the keyboard gives it.
struct EnteredPoint {
  std::array<char, PointSet::nameLength> name{};
  double y = 0.0;
  double x = 0.0;
  double h = 0.0;
};

ReadStatus readRecord(TextStream& file, SystemKind kind, EnteredPoint& p) {
  switch (kind) {
    case SystemKind::plane:
      return read<kPlaneRecord>(file, p.name, p.y, p.x, p.h);
    case SystemKind::ellipsoidal: {
      std::int32_t latD = 0, latM = 0, lonD = 0, lonM = 0;
      float latS = 0, lonS = 0;
      const ReadStatus status = read<kEllipsoidalRecord>(file, p.name, latD, latM, latS, lonD, lonM, lonS, p.h);
      p.y = angleDegrees(latD, latM, latS);
      p.x = angleDegrees(lonD, lonM, lonS);
      return status;
    }
    case SystemKind::geocentric:
      // X before Y in the file; the first coordinate of a point is Y.
      return read<kGeocentricRecord>(file, p.name, p.x, p.y, p.h);
  }
  return {};
}

void store(PointSet& points, std::size_t i, const EnteredPoint& p) {
  points.name[i] = p.name;
  points.srcY[i] = p.y;
  points.srcX[i] = p.x;
  points.srcH[i] = p.h;
}

EntryOutcome readInputFile(const JobState& job, PointSet& points, InputFile& input) {
  points.count = 0;
  for (std::int32_t i = 1;; ++i) {
    EnteredPoint p;
    const ReadStatus status = readRecord(*input.stream, job.fromKind, p);
    if (status.atEnd()) break;
    if (status.bad()) {
      write<kDataError>(console(), i);
      input.stream.reset();
      return EntryOutcome::unusable;
    }
    if (points.count == PointSet::capacity) {
      write<kTooManyPoints>(console());
      input.stream.reset();
      return EntryOutcome::unusable;
    }
    store(points, static_cast<std::size_t>(i - 1), p);
    points.count = i;
  }
  input.stream.reset();
  write<kPointsRead>(console(), points.count);
  const SystemInfo& system = systemInfo(job.fromSystem);
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (checkArea(job.fromSystem, points.srcY[i], points.srcX[i], points.srcH[i])) continue;
    write<kFileAreaWarning>(console(), system.title, input.name, static_cast<std::int32_t>(i + 1));
    waitForEnter();
  }
  return EntryOutcome::ready;
}

// Asks with `prompt` until the answer reads into the targets.
template <const auto& Prompt, const auto& Answer, class... Targets>
void askUntilReadable(Targets&... targets) {
  for (;;) {
    write<Prompt>(console());
    if (read<Answer>(console(), targets...).read()) return;
    write<kFormatError>(console());
  }
}

template <const auto& Prompt>
double askAngle() {
  std::int32_t degrees = 0, minutes = 0;
  float seconds = 0;
  askUntilReadable<Prompt, kAngle>(degrees, minutes, seconds);
  return angleDegrees(degrees, minutes, seconds);
}

void enterFromKeyboard(const JobState& job, PointSet& points) {
  const SystemInfo& system = systemInfo(job.fromSystem);
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (job.namingMode == NamingMode::names) {
      write<kNamePrompt>(console());
      (void)read<kName>(console(), points.name[i]);
    } else {
      write<kNumberShown>(console(), pointIdentifier(job, points, i));
    }
    switch (job.fromKind) {
      case SystemKind::plane:
        askUntilReadable<kPlaneY, kCoordinate>(points.srcY[i]);
        askUntilReadable<kPlaneX, kCoordinate>(points.srcX[i]);
        break;
      case SystemKind::ellipsoidal:
        points.srcY[i] = askAngle<kLatitude>();
        points.srcX[i] = askAngle<kLongitude>();
        break;
      case SystemKind::geocentric:
        askUntilReadable<kGeocentricX, kCoordinate>(points.srcX[i]);
        askUntilReadable<kGeocentricY, kCoordinate>(points.srcY[i]);
        askUntilReadable<kGeocentricZ, kCoordinate>(points.srcH[i]);
        break;
    }
    if (!checkArea(job.fromSystem, points.srcY[i], points.srcX[i], points.srcH[i])) {
      write<kKeyboardAreaWarning>(console(), system.title);
    }
    if (job.fromKind != SystemKind::geocentric) askUntilReadable<kHeight, kHeightValue>(points.srcH[i]);
  }
}

}  // namespace

InputFile askInputFile() {
  InputFile input;
  for (;;) {
    write<kInputFilePrompt>(console());
    (void)read<kFileName>(console(), input.name);
    if (isBlank(input.name)) continue;
    input.stream = openStream(std::string_view(input.name.data(), input.name.size()), OpenMode::readExisting);
    if (input.stream) return input;
    write<kNoSuchFile>(console());
  }
}

EntryOutcome enterPoints(JobState& job, PointSet& points, InputFile* input) {
  if (job.inputFromFile && input && input->stream) {
    job.namingMode = NamingMode::names;
    return readInputFile(job, points, *input);
  }
  enterFromKeyboard(job, points);
  return EntryOutcome::ready;
}

bool checkArea(SystemCode system, double y, double x, double h) {
  const AreaBounds& b = kAreaBounds[system - 1];
  const double yk = y / 1000.0;
  const double xk = x / 1000.0;
  if (yk < b.yMin || yk > b.yMax || xk < b.xMin || xk > b.xMax) return false;
  if (system == kXyzSystem && (h < kXyzZMin || h > kXyzZMax)) return false;
  return true;
}

void askCentralMeridian(JobState& job) {
  for (;;) {
    write<kMeridianPrompt>(console());
    std::int32_t meridian = 0;
    if (!read<kMeridian>(console(), meridian).read()) continue;
    bool known = false;
    for (std::int32_t m : kGaussKrugerMeridians) known |= m == meridian;
    if (!known) continue;
    job.centralMeridian = meridian;
    if (meridian != 15 && meridian != 21) {
      write<kForeignMeridian>(console());
      waitForEnter();
    }
    return;
  }
}

double falseEastingOf(std::int32_t centralMeridian) {
  return gaussKrugerZones::falseEasting((centralMeridian + 3) / 6);
}

void reduceGaussKruger(const JobState& job, PointSet& points) {
  const double zoneOfMeridian = (job.centralMeridian + 3) / 6;
  for (std::size_t i = 0; i < points.size(); ++i) {
    // The zone number is the millions of Y, truncated toward zero.
    const double zone = std::trunc(points.srcY[i] / 1000000.0);
    if (zone == zoneOfMeridian) {
      points.srcY[i] = points.srcY[i] - falseEastingOf(job.centralMeridian);
      continue;
    }
    points.srcY[i] = kZoneMark;
    points.srcX[i] = kZoneMark;
    write<kForeignZone>(console(), job.centralMeridian, static_cast<std::int32_t>(i + 1));
    waitForEnter();
  }
}

std::array<char, 10> pointIdentifier(const JobState& job, const PointSet& points, std::size_t i) {
  if (job.namingMode == NamingMode::names) return points.name[i];
  // The numbers run on from the start number; past the 32-bit range they
  // simply no longer fit the ten columns.
  const std::int64_t number = std::int64_t{points.number[0]} + static_cast<std::int64_t>(i);
  std::string text;
  appendInteger(text, number, 10);
  std::array<char, 10> identifier{};
  for (std::size_t k = 0; k < identifier.size(); ++k) identifier[k] = text[k];
  return identifier;
}

}  // namespace mx
