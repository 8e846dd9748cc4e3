/*
 * Brings the source coordinates of a job into the point set, from a file or from the console.
 * askInputFile leaves an open stream, which enterPoints passes on to the record loop; without one
 * the points are asked for one by one. Both ways fill the same src arrays and test them with
 * checkArea, whose failure only warns. For a Gauss-Krüger source, the points must be entered and
 * askCentralMeridian must have settled job.centralMeridian before reduceGaussKruger rewrites the Y
 * values in place.
 */
#include "point_entry.hpp"

#include "answers.hpp"
#include "dms_angle.hpp"
#include "field_output.hpp"
#include "file_name_answer.hpp"
#include "gauss_kruger_zones.hpp"
#include "point_file.hpp"
#include "visible_text.hpp"
#include "record_io.hpp"

namespace mx::inline dialogue {

namespace {

// --- input file -----------------------------------------------------------

constexpr auto kInputFilePrompt = layout(R"((/, 8X, "Kérem a meghajtó, a directory (útvonal) és az input fájl nevét", /,
    10X, "ahol az átszámítandó koordináták találhatók :", /, 8X, \))");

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
// The 1X columns are skipped, so 47-30-23.7654 reads as 47, 30 and 23.7654 whatever character
// separates the parts.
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

double angleDegrees(std::int32_t degrees, std::int32_t minutes, float seconds) {
  return dmsToDegrees(DmsAngle{degrees, minutes, seconds});
}

// Index i counts from 0 and is not tested here; the caller checks the capacity first. The working
// arrays are left alone.
void store(PointSet& points, std::size_t i, const PointRecord& p) {
  points.name[i] = p.name;
  points.srcY[i] = p.y;
  points.srcX[i] = p.x;
  points.srcH[i] = p.h;
}

// Takes records until the end of the file, counting i from 1 so that it doubles as the line number
// in messages. An empty file gives count 0 and still ends as ready. On an unusable file the points
// stored so far stay in the set, so the caller must go by the outcome and not by the count.
EntryOutcome readInputFile(const JobState& job, PointSet& points, InputFile& input) {
  points.count = 0;
  for (std::int32_t i = 1;; ++i) {
    PointRecord p;
    const ReadStatus status = readPointRecord(*input.stream, job.fromKind, p);
    // A DOS end mark ends the file at its end; with points after it, it is
    // a fault of the file, not its end.
    if (status.atEnd() && !input.stream->dataAfterEndMark()) break;
    // Also reached by an end mark with data after it, which the test above lets through as a
    // fault.
    if (!status.read()) {
      write<kDataError>(console(), i);
      input.stream.reset();
      return EntryOutcome::unusable;
    }
    // Tested after the read, so that a file of exactly 2000 points passes: its read number 2001
    // meets the end and leaves the loop. Only a readable record 2001 is too many.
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
  // Runs over the stored points once the whole file has been accepted. A point outside the area is
  // kept; the operator merely confirms each warning with Enter.
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (checkArea(job.fromSystem, points.srcY[i], points.srcX[i], points.srcH[i])) continue;
    write<kFileAreaWarning>(console(), system.title, visibleText(input.name), static_cast<std::int32_t>(i + 1));
    waitForEnter();
  }
  return EntryOutcome::ready;
}

// Asks with `prompt` until the answer reads into the targets.
template <const auto& Prompt, const auto& Answer, class... Targets>
void askUntilReadable(Targets&... targets) {
  // A failed read repeats the whole question, so an angle with bad seconds is typed again from the
  // degrees on.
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

// Needs points.count set beforehand, since the loop runs over points.size() and nothing here
// changes it. With automatic numbering, points.number[0] must be set too, because pointIdentifier
// counts from it.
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
      // Asked in the order X, Y, Z but stored by meaning: X goes to srcX, Y to srcY and Z to srcH.
      case SystemKind::geocentric:
        askUntilReadable<kGeocentricX, kCoordinate>(points.srcX[i]);
        askUntilReadable<kGeocentricY, kCoordinate>(points.srcY[i]);
        askUntilReadable<kGeocentricZ, kCoordinate>(points.srcH[i]);
        break;
    }
    if (!checkArea(job.fromSystem, points.srcY[i], points.srcX[i], points.srcH[i])) {
      write<kKeyboardAreaWarning>(console(), system.title);
    }
    // A geocentric point already has its Z in srcH; a height question would overwrite it.
    if (job.fromKind != SystemKind::geocentric) askUntilReadable<kHeight, kHeightValue>(points.srcH[i]);
  }
}

}  // namespace

// Returns only with an open stream. A name that is too long, blank or cannot be opened leads back
// to the question, the blank one without a message.
InputFile askInputFile() {
  InputFile input;
  for (;;) {
    write<kInputFilePrompt>(console());
    if (readNameAnswer(console(), input.name) == NameAnswer::tooLong) {
      write<kNameTooLong>(console(), static_cast<std::int32_t>(input.name.size()));
      continue;
    }
    if (isBlank(input.name)) continue;
    int error = 0;
    // All 30 characters of the array are passed, including those after the end of a shorter name.
    input.stream = openStream(std::string_view(input.name.data(), input.name.size()), OpenMode::readExisting, &error);
    if (input.stream) return input;
    if (error == kErrorNotAPlainFile) write<kNotAPlainFile>(console());
    else write<kNoSuchFile>(console());
  }
}

// The file is used only if the job asks for it and its stream is open; otherwise the keyboard
// takes over. File records carry their own identifiers, hence the switch to names, which makes
// pointIdentifier return them instead of numbers.
EntryOutcome enterPoints(JobState& job, PointSet& points, InputFile* input) {
  if (job.inputFromFile && input && input->stream) {
    job.namingMode = NamingMode::names;
    return readInputFile(job, points, *input);
  }
  enterFromKeyboard(job, points);
  return EntryOutcome::ready;
}

// An unreadable answer or one that is no zone meridian repeats the question, leaving
// job.centralMeridian untouched. A zone meridian that is not Hungarian is stored and kept after
// the warning.
void askCentralMeridian(JobState& job) {
  for (;;) {
    write<kMeridianPrompt>(console());
    std::int32_t meridian = 0;
    if (!read<kMeridian>(console(), meridian).read()) continue;
    if (!gaussKrugerZones::isZoneMeridian(meridian)) continue;
    job.centralMeridian = meridian;
    if (!gaussKrugerZones::isHungarianMeridian(meridian)) {
      write<kForeignMeridian>(console());
      waitForEnter();
    }
    return;
  }
}

// Run it once per entry: srcY is overwritten, so a second pass would test values whose false
// easting is already gone.
void reduceGaussKruger(const JobState& job, PointSet& points) {
  using namespace gaussKrugerZones;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (inZoneOfMeridian(points.srcY[i], job.centralMeridian)) {
      points.srcY[i] = withoutFalseEasting(points.srcY[i], job.centralMeridian);
      continue;
    }
    // The point stays in the set with both coordinates marked, so the indexes and automatic
    // numbers of the points after it do not shift.
    points.srcY[i] = outsideZoneMark;
    points.srcX[i] = outsideZoneMark;
    write<kForeignZone>(console(), job.centralMeridian, static_cast<std::int32_t>(i + 1));
    waitForEnter();
  }
}

// Only number[0] is read, never the later elements: with a start of 101, index 4 gives 105 after
// seven blanks. The sum is made in 64 bits, so 2147483647 plus 1 gives 2147483648 and does not
// overflow.
std::array<char, 10> pointIdentifier(const JobState& job, const PointSet& points, std::size_t i) {
  if (job.namingMode == NamingMode::names) return points.name[i];
  // The numbers run on from the start number; past the 32-bit range they
  // simply no longer fit the ten columns.
  const std::int64_t number = std::int64_t{points.number[0]} + static_cast<std::int64_t>(i);
  std::string text;
  // The copy below takes ten characters without a length test and so relies on the width of 10
  // given here.
  appendInteger(text, number, 10);
  std::array<char, 10> identifier{};
  for (std::size_t k = 0; k < identifier.size(); ++k) identifier[k] = text[k];
  return identifier;
}

}  // namespace mx::dialogue
