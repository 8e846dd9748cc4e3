#include "listing.hpp"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "answers.hpp"
#include "dms_angle.hpp"
#include "file_name_answer.hpp"
#include "gauss_kruger_zones.hpp"
#include "output_name_check.hpp"
#include "point_entry.hpp"
#include "point_file.hpp"
#include "record_io.hpp"
#include "visible_text.hpp"

namespace mx::inline dialogue {

namespace {

constexpr std::int32_t kScreenPointsPerPage = 19;
// Follows from the plain page as askPrinterPointsPerPage reckons it: (19 - 1) / 2 = 9.
constexpr std::int32_t kScreenGeocentricPointsPerPage = 9;
constexpr std::int32_t kDefaultPageLength = 25;  // printer, when 0 is answered

// --- title block and page headers -----------------------------------------

constexpr auto kScreenTitle = layout(R"((15/, 3X, A60, 4X, A10, /, /))");
constexpr auto kPrinterTitle = layout(R"((/, /, 3X, A60, 4X, A10, /))");
// Leaves the line open after PONTSZAM, as the page headers do, so that writeHeadings can complete
// it; nothing may be written between the two.
constexpr auto kFirstHeader = layout(R"((20X, A24, 8X, A24, /, 2X, 76("-"), /, "   PONTSZAM", \))");
constexpr auto kContinue = layout(R"((/, "           --- A folytatáshoz nyomja meg az ENTER billentyűt! ---", \))");
constexpr auto kEmptyLine = layout(R"((" "))");
constexpr auto kScreenPageHeader = layout(R"((2X, I2, ". LAP", 11X, A24, 8X, A24, /, 2X, 76("-"), /, "   PONTSZAM", \))");
constexpr auto kPrinterPageHeader =
    layout(R"(("1", /, /, /, /, 2X, I2, ". LAP", 11X, A24, 8X, A24, /, 2X, 76("-"), /, "   PONTSZAM", \))");
constexpr auto kClosingLine = layout(R"((2X, 76("-")))");
constexpr auto kGaussKrugerNote =
    layout(R"~((2X, "(A Gauss-Krüger koordináták a lambda = ", I2, " fok középmeridiánra vonatkoznak!)"))~");
constexpr auto kClosingSpace = layout(R"((/, /))");

// Column headings by kind: the source heading stays on the line.
constexpr auto kPlaneSourceHeading = layout(R"((13X, "Y", 13X, "X   ", \))");
constexpr auto kEllipsoidalSourceHeading = layout(R"((11X, "FI", 11X, "LAMBDA ", \))");
constexpr auto kGeocentricSourceHeading = layout(R"((10X, "X", 13X, "Y", 13X, "Z", /, 41X, " ", \))");
constexpr auto kPlaneTargetHeading = layout(R"((15X, "Y", 13X, "X"))");
constexpr auto kEllipsoidalTargetHeading = layout(R"((12X, "FI", 11X, "LAMBDA"))");
constexpr auto kGeocentricTargetHeading = layout(R"((/, 44X, "X", 13X, "Y", 13X, "Z"))");

// --- one point: entered coordinates, then the results ----------------------

constexpr auto kPlaneSource = layout(R"((2X, A10, 6X, F11.3, 3X, F11.3, "   ", \))");
constexpr auto kEllipsoidalSource = layout(R"((2X, A10, 1X, 2(3X, I2, "-", I2, "-", F7.4), " ", \))");
// Breaks the line itself and indents the next one, so a plane or ellipsoidal target lands on the
// point's second line.
constexpr auto kGeocentricSource = layout(R"((2X, A10, 3(3X, F11.3), /, 45X, " ", \))");
constexpr auto kPlaneTarget = layout(R"((5X, F11.3, 3X, F11.3))");
constexpr auto kEllipsoidalTarget = layout(R"((2X, I2, "-", I2, "-", F7.4, 3X, I2, "-", I2, "-", F7.4))");
constexpr auto kGeocentricTarget = layout(R"((/, 35X, 3(3X, F11.3)))");
// After a polynomial step the results are a decimal shorter.
constexpr auto kPlaneTargetShort = layout(R"((5X, F10.2, 4X, F10.2))");
constexpr auto kEllipsoidalTargetShort = layout(R"((2X, I2, "-", I2, "-", F6.3, 4X, I2, "-", I2, "-", F6.3))");
// Each field is one column narrower and the gap before it one wider, with the lead-in cut from 35
// to 34. The first field starts after 38 columns in both forms, so the decimal points stay in the
// columns of the long layout.
constexpr auto kGeocentricTargetShort = layout(R"((/, 34X, 3(4X, F10.2)))");

// --- dialogue -----------------------------------------------------------------

constexpr auto kOutputQuestion =
    layout(R"((/, 8X, "Kéri diszkre a transzformált koordinátákat? ( I =igen; N =nem) :  ", \))");
constexpr auto kOutputFilePrompt = layout(R"((/, 8X, "Kérem a meghajtó, a directory (útvonal) és az output fájl nevét", /,
    10X, "ahová a transzformált koordinátákat írni akarja :", /, 8X, \))");
constexpr auto kNoOutputName = layout(R"((/, "   *** Nem adta meg az output fájl nevét! ***"))");
// Names that would destroy what the run still needs, or that are no file.
constexpr auto kOutputIsInput = layout(R"((/, "   *** Az output fájl nem lehet a feladat input fájlja! ***"))");
constexpr auto kOutputIsCoefficientFile = layout(R"((/, "   *** Az output fájl nem lehet együtthatófájl: ", A11, " ***"))");
constexpr auto kOutputIsStandardStream =
    layout(R"((/, "   *** Az output fájl nem lehet a program saját bemenete vagy kimenete! ***"))");
constexpr auto kOutputIsDirectory = layout(R"((/, "   *** A megadott név egy directory, nem fájl! ***"))");
constexpr auto kOutputIsPipe = layout(R"((/, "   *** A megadott név csővezeték vagy socket, nem fájl! ***"))");
constexpr auto kOutputFailed = layout(R"((/, "   *** Az output fájl nem hozható létre, vagy nem írható: ", A, " ***"))");
constexpr auto kOutputDirectoryNotWritable = layout(R"((/, "   *** Az output fájl írható, de a directory-ja nem: nem cserélhető le, mert ",
    "mellette nem hozható létre az ideiglenes fájl: ", A, " ***"))");
constexpr auto kPrinterQuestion = layout(R"((/, 8X, "Nyomtatóra is kéri az eredményeket? ( I =igen; N =nem) :  ", \))");
constexpr auto kPageLengthPrompt = layout(R"((/, 8X, "*** Ellenőrizze, hogy a nyomtató üzemképes állapotban van-e! ***", /,
    10X, "Adja meg, hogy egy lapra hány sort kíván nyomtatni:   ", \))");
constexpr auto kPageLength = layout(R"((I2))");

// Results that cannot go into the output file: named after the screen
// listing, and counted before the output file question.
constexpr auto kNotFiniteWarning = layout(R"((" *** Figyelmeztetés: a(z) ", A, " pont eredménye nem véges szám! ***"))");
constexpr auto kNotFiniteCount = layout(R"((/, 8X, "*** Nem véges eredményű pontok száma: ", I4, /,
    10X, "(ezek a pontok nem kerülnek az output fájlba) ***"))");
constexpr auto kOutsideZoneWarning = layout(
    R"((" *** Figyelmeztetés: a(z) ", A, " pont Gauss-Krüger Y koordinátája kívül esik a középmeridián zónáján! ***"))");
constexpr auto kOutsideZoneCount = layout(R"((/, 8X, "*** A zónán kívül eső pontok száma: ", I4, /,
    10X, "(ezek a pontok nem kerülnek az output fájlba) ***"))");
constexpr auto kTooWideWarning =
    layout(R"((" *** Figyelmeztetés: a(z) ", A, " pont eredménye nem fér el az output fájl mezőiben! ***"))");
constexpr auto kTooWideCount = layout(R"((/, 8X, "*** Az output fájl mezőibe nem férő pontok száma: ", I4, /,
    10X, "(ezek a pontok nem kerülnek az output fájlba) ***"))");

// Why the result of a point is not written into the output file.
enum class ResultFault { none, notFinite, outsideZone, tooWide };

struct ResultFaultText {
  ResultFault fault;
  LayoutView warning;  // names the point
  LayoutView count;    // the number of such points
};

constexpr std::array kResultFaultTexts{
    ResultFaultText{ResultFault::notFinite, kNotFiniteWarning.view(), kNotFiniteCount.view()},
    ResultFaultText{ResultFault::outsideZone, kOutsideZoneWarning.view(), kOutsideZoneCount.view()},
    ResultFaultText{ResultFault::tooWide, kTooWideWarning.view(), kTooWideCount.view()},
};

// Whether point i has a result to show: every working coordinate a finite
// number.
bool finiteResult(const PointSet& points, std::size_t i) {
  // All three values count even for a plane target, which shows only two: a height that is not
  // finite keeps the point out of the file although its Y and X still print as numbers.
  return std::isfinite(points.workY[i]) && std::isfinite(points.workX[i]) && std::isfinite(points.workH[i]);
}

PointRecord outputRecord(const JobState& job, const PointSet& points, std::size_t i) {
  return {pointIdentifier(job, points, i), points.workY[i], points.workX[i], points.workH[i]};
}

// What keeps point i out of the output file: a result that is no finite
// number, a Gauss-Krüger Y (with its false easting) outside 0 … 999 999 m
// of the central meridian's zone, whose zone number would name another
// zone, or a number too wide for its field.
ResultFault resultFault(const JobState& job, const PointSet& points, std::size_t i) {
  if (!finiteResult(points, i)) return ResultFault::notFinite;
  if (isZoned(job.toSystem) && !gaussKrugerZones::inZoneOfMeridian(points.workY[i], job.centralMeridian)) {
    return ResultFault::outsideZone;
  }
  if (!pointRecordFits(job.toKind, outputRecord(job, points, i))) return ResultFault::tooWide;
  return ResultFault::none;
}

bool geocentricSide(const JobState& job) {
  return job.fromKind == SystemKind::geocentric || job.toKind == SystemKind::geocentric;
}

// Source before target: the source headings leave the line open and the target headings end it.
void writeHeadings(TextStream& device, const JobState& job) {
  switch (job.fromKind) {
    case SystemKind::plane: write<kPlaneSourceHeading>(device); break;
    case SystemKind::ellipsoidal: write<kEllipsoidalSourceHeading>(device); break;
    case SystemKind::geocentric: write<kGeocentricSourceHeading>(device); break;
  }
  switch (job.toKind) {
    case SystemKind::plane: write<kPlaneTargetHeading>(device); break;
    case SystemKind::ellipsoidal: write<kEllipsoidalTargetHeading>(device); break;
    case SystemKind::geocentric: write<kGeocentricTargetHeading>(device); break;
  }
}

void writeSource(TextStream& device, const JobState& job, const PointSet& points, std::size_t i) {
  const auto id = visibleText(pointIdentifier(job, points, i));
  switch (job.fromKind) {
    case SystemKind::plane:
      write<kPlaneSource>(device, id, points.srcY[i], points.srcX[i]);
      break;
    case SystemKind::ellipsoidal: {
      const DmsAngle lat = degreesToDms(points.srcY[i]);
      const DmsAngle lon = degreesToDms(points.srcX[i]);
      write<kEllipsoidalSource>(device, id, lat.degrees, lat.minutes, lat.seconds, lon.degrees, lon.minutes,
                                lon.seconds);
      break;
    }
    case SystemKind::geocentric: {
      const ShownPair pair = shownOrder(job.fromKind, points.srcY[i], points.srcX[i]);
      write<kGeocentricSource>(device, id, pair.first, pair.second, points.srcH[i]);
      break;
    }
  }
}

// A value of a result that is not a finite number fills its fields with
// asterisks; the point's other values are shown as usual.
OutItem shownValue(double value) { return std::isfinite(value) ? OutItem(value) : OutItem::masked(); }

// An angle fills three fields, so a value that is not finite must add three masks; a single one
// would shift the values after it into the wrong columns.
void appendShownAngle(std::vector<OutItem>& items, double degrees) {
  if (!std::isfinite(degrees)) {
    items.insert(items.end(), 3, OutItem::masked());
    return;
  }
  const DmsAngle angle = degreesToDms(degrees);
  items.insert(items.end(), {OutItem(angle.degrees), OutItem(angle.minutes), OutItem(angle.seconds)});
}

// Uses the same layouts as writeTarget, but passes a list of items, since masks and numbers can
// stand side by side in one line. The items must match the fields of the layout in number and
// order: two for a plane, six for an ellipsoidal and three for a geocentric target.
void writeMaskedTarget(TextStream& device, const JobState& job, const PointSet& points, std::size_t i) {
  const bool shortForm = job.polynomialUsed;
  std::vector<OutItem> items;
  switch (job.toKind) {
    case SystemKind::plane:
      items = {shownValue(points.workY[i]), shownValue(points.workX[i])};
      write(device, (shortForm ? kPlaneTargetShort : kPlaneTarget).view(), items);
      break;
    case SystemKind::ellipsoidal:
      appendShownAngle(items, points.workY[i]);
      appendShownAngle(items, points.workX[i]);
      write(device, (shortForm ? kEllipsoidalTargetShort : kEllipsoidalTarget).view(), items);
      break;
    case SystemKind::geocentric: {
      const ShownPair pair = shownOrder(job.toKind, points.workY[i], points.workX[i]);
      items = {shownValue(pair.first), shownValue(pair.second), shownValue(points.workH[i])};
      write(device, (shortForm ? kGeocentricTargetShort : kGeocentricTarget).view(), items);
      break;
    }
  }
}

// Finishes the line that writeSource left open, so the two are called in turn for the same point.
void writeTarget(TextStream& device, const JobState& job, const PointSet& points, std::size_t i) {
  if (!finiteResult(points, i)) {
    writeMaskedTarget(device, job, points, i);
    return;
  }
  const bool shortForm = job.polynomialUsed;
  switch (job.toKind) {
    case SystemKind::plane:
      if (shortForm) write<kPlaneTargetShort>(device, points.workY[i], points.workX[i]);
      else write<kPlaneTarget>(device, points.workY[i], points.workX[i]);
      break;
    case SystemKind::ellipsoidal: {
      const DmsAngle lat = degreesToDms(points.workY[i]);
      const DmsAngle lon = degreesToDms(points.workX[i]);
      if (shortForm) {
        write<kEllipsoidalTargetShort>(device, lat.degrees, lat.minutes, lat.seconds, lon.degrees, lon.minutes,
                                       lon.seconds);
      } else {
        write<kEllipsoidalTarget>(device, lat.degrees, lat.minutes, lat.seconds, lon.degrees, lon.minutes,
                                  lon.seconds);
      }
      break;
    }
    case SystemKind::geocentric: {
      const ShownPair pair = shownOrder(job.toKind, points.workY[i], points.workX[i]);
      if (shortForm) write<kGeocentricTargetShort>(device, pair.first, pair.second, points.workH[i]);
      else write<kGeocentricTarget>(device, pair.first, pair.second, points.workH[i]);
      break;
    }
  }
}

std::string withoutBlanksAround(std::string_view text) { return diskFileName(text); }

// The points whose result cannot go into the output file, named on the
// screen in the order of the points.
void warnLeftOut(const JobState& job, const PointSet& points) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    const ResultFault fault = resultFault(job, points, i);
    for (const ResultFaultText& text : kResultFaultTexts) {
      if (text.fault != fault) continue;
      const auto id = pointIdentifier(job, points, i);
      const std::string shown = visibleText(withoutBlanksAround(std::string_view(id.data(), id.size())));
      const OutItem name[] = {shown};
      write(console(), text.warning, name);
    }
  }
}

// The number of the points left out, for each reason.
void countLeftOut(const JobState& job, const PointSet& points) {
  for (const ResultFaultText& text : kResultFaultTexts) {
    std::int32_t n = 0;
    for (std::size_t i = 0; i < points.size(); ++i) n += resultFault(job, points, i) == text.fault ? 1 : 0;
    const OutItem count[] = {n};
    if (n > 0) write(console(), text.count, count);
  }
}

// Tells why a typed output name is refused; false when it is not.
bool refused(const OutputNameCheck& check) {
  // There is no default branch: a refusal value added without a case here would still refuse the
  // name, but the operator would not be told why.
  switch (check.refusal) {
    case OutputRefusal::none: return false;
    case OutputRefusal::inputFile: write<kOutputIsInput>(console()); break;
    case OutputRefusal::coefficientFile: write<kOutputIsCoefficientFile>(console(), check.coefficientFile); break;
    case OutputRefusal::standardStream: write<kOutputIsStandardStream>(console()); break;
    case OutputRefusal::directory: write<kOutputIsDirectory>(console()); break;
    case OutputRefusal::pipeOrSocket: write<kOutputIsPipe>(console()); break;
  }
  return true;
}

// Asks for the output file until it is written, or gives up when the
// operator answers N to the question again.  A name that is refused asks
// the question again; false when a file could not be written.
bool outputFileDialogue(JobState& job, const PointSet& points) {
  countLeftOut(job, points);
  bool allWritten = true;
  while (askLetters<kOutputQuestion>('I', 'N')) {
    write<kOutputFilePrompt>(console());
    std::array<char, 30> name{};
    if (readNameAnswer(console(), name) == NameAnswer::tooLong) {
      write<kNameTooLong>(console(), static_cast<std::int32_t>(name.size()));
      continue;
    }
    if (isBlank(name)) {
      write<kNoOutputName>(console());
      continue;
    }
    const std::string_view typed(name.data(), name.size());
    if (refused(checkOutputName(typed, std::string_view(job.inputName.data(), job.inputName.size())))) continue;
    int error = 0;
    if (writeOutputFile(typed, job, points, &error)) return allWritten;
    allWritten = false;
    const std::string shownName = visibleText(diskFileName(typed));
    if (error == kErrorDirectoryNotWritable) write<kOutputDirectoryNotWritable>(console(), shownName);
    else write<kOutputFailed>(console(), shownName);
  }
  return allWritten;
}

// The page length of the printout in points; asked until it leaves at
// least one point on a page.
std::int32_t askPrinterPointsPerPage(const JobState& job) {
  // An answer of 0 stands for 25 lines. With a geocentric side one line is held back and the rest
  // halved: 25 gives 12 points, 3 gives 1, and 2 gives 0, which asks again, as a negative number
  // does. writeListing divides by the result, so it must not be 0.
  for (;;) {
    write<kPageLengthPrompt>(console());
    std::int32_t lines = 0;
    if (!read<kPageLength>(console(), lines).read()) continue;
    if (lines == 0) lines = kDefaultPageLength;
    const std::int32_t points = geocentricSide(job) ? (lines - 1) / 2 : lines;
    if (points >= 1) return points;
  }
}

}  // namespace

bool goesIntoOutputFile(const JobState& job, const PointSet& points, std::size_t i) {
  return resultFault(job, points, i) == ResultFault::none;
}

void writeListing(TextStream& device, ListingDevice kind, const JobState& job, const PointSet& points,
                  std::int32_t pointsPerPage) {
  const bool screen = kind == ListingDevice::screen;
  const auto title = visibleText(job.title);
  const auto date = visibleText(job.date);
  if (screen) write<kScreenTitle>(device, title, date);
  else if (!job.outputFileWritten) write<kPrinterTitle>(device, title, date);

  const std::string_view fromTitle = systemInfo(job.fromSystem).title;
  const std::string_view toTitle = systemInfo(job.toSystem).title;
  std::int32_t page = 1;
  write<kFirstHeader>(device, fromTitle, toTitle);
  writeHeadings(device, job);
  for (std::size_t i = 0; i < points.size(); ++i) {
    writeSource(device, job, points, i);
    writeTarget(device, job, points, i);
    if ((i + 1) % static_cast<std::size_t>(pointsPerPage) != 0) continue;
    ++page;
    if (screen) {
      write<kContinue>(device);
      waitForEnter();
      write<kEmptyLine>(device);
      write<kScreenPageHeader>(device, page, fromTitle, toTitle);
    } else {
      write<kPrinterPageHeader>(device, page, fromTitle, toTitle);
    }
    writeHeadings(device, job);
  }
  write<kClosingLine>(device);
  if (isZoned(job.fromSystem) || isZoned(job.toSystem)) {
    write<kGaussKrugerNote>(device, job.centralMeridian);
  }
  write<kClosingSpace>(device);
}

bool writeOutputFile(std::string_view typedName, JobState& job, const PointSet& points, int* error) {
  // Written whole: an output file that could not take all its records would
  // pass for a shorter one, every line of it a valid input record, so until
  // the close has put the complete file in place an older one stays as it was.
  auto file = openStream(typedName, OpenMode::createOrReplace, error);
  if (!file) return false;
  for (std::size_t i = 0; i < points.size(); ++i) {
    // A value that is not a number, a zone number that names another zone,
    // or asterisks: no coordinate of a later job.
    if (resultFault(job, points, i) != ResultFault::none) continue;
    writePointRecord(*file, job.toKind, outputRecord(job, points, i));
  }
  if (!file->close()) return false;
  job.outputFileWritten = true;
  return true;
}

bool listingDialogue(JobState& job, PointSet& points) {
  if (isZoned(job.toSystem)) {
    for (std::size_t i = 0; i < points.size(); ++i) {
      points.workY[i] = gaussKrugerZones::withFalseEasting(points.workY[i], job.centralMeridian);
    }
  }
  const std::int32_t screenPage = geocentricSide(job) ? kScreenGeocentricPointsPerPage : kScreenPointsPerPage;
  writeListing(console(), ListingDevice::screen, job, points, screenPage);
  warnLeftOut(job, points);
  const bool outputMade = outputFileDialogue(job, points);
  if (!askLetters<kPrinterQuestion>('I', 'N')) return outputMade;
  const std::int32_t perPage = askPrinterPointsPerPage(job);
  auto printer = openStream("PRN", OpenMode::createOrReplace);
  if (!printer) return false;
  writeListing(*printer, ListingDevice::printer, job, points, perPage);
  const bool printed = printer->close();
  return outputMade && printed;
}

}  // namespace mx::dialogue
