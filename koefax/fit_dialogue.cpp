#include "fit_dialogue.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "adjustment_report.hpp"
#include "coefficient_file.hpp"
#include "code_page.hpp"
#include "common_point.hpp"
#include "common_points.hpp"
#include "devices.hpp"
#include "fit_pair.hpp"
#include "layout.hpp"
#include "least_squares_fit.hpp"
#include "record_io.hpp"
#include "residuals.hpp"
#include "file_name_answer.hpp"
#include "output_name_check.hpp"
#include "run_fault.hpp"
#include "screen_frame.hpp"
#include "text_stream.hpp"

namespace mx {

namespace {

// --- screens ---------------------------------------------------------------

constexpr int kTitleBoxWidth = 61;
constexpr int kMenuBoxWidth = 44;


constexpr auto kTitleBoxTop = layout(R"((10/, 9X, A, \))");
constexpr auto kTitleBoxMiddle = layout(R"((A, /,
    9X, A, "  Polinomegyütthatók meghatározása vetületi átszámításokhoz  ", A, /,
    9X, A, \))");
constexpr auto kBanner = layout(R"((A, /,
    12X, "KOEFAX  Version 4.03  (c) a meridax projekt", /,
    34X, "a meridax projekt nyílt forráskódú programja", /, /))");
constexpr auto kAbout = layout(R"((
    "   (A program  az  EOV - budapesti sztereó,  az   EOV - Gauss-Krüger,  és az", /,
    "   EOV - WGS-84   rendszerek közötti átszámításokhoz állítja elő  közös pon-", /,
    "   tok felhasználásával a transzformációs polinomok együtthatóit a ""MERIDAX""", /,
    "   program számára.  A program használatának leírása a  MERIDAX.TXT  szöveg-", /,
    "   fájlban, vagy a mellékelt kézikönyvben található."))");
constexpr auto kMenuIntro = layout(R"((/, /,
    8X, "Adja meg, hogy melyik két rendszer között akarja meghatározni a", /,
    10X, "transzformációs polinomok együtthatóit. A lehetőségek:"))");

constexpr auto kPairPrompt = layout(R"((8X, "Melyiket választja (1..3) ?:   ", \))");
constexpr auto kPairField = layout(R"((I2))");

constexpr auto kInputQuestion = layout(R"((/,
    6X, "- Kérem a meghajtó, a directory (útvonal) és az INPUT fájl nevet,", /,
    8X, "ahol az ", A30, " közös pontok találhatók:", /,
    "      ", \))");

constexpr auto kDocumentationQuestion = layout(R"((/,
    6X, "- Kérem a meghajtó, a directory (útvonal) és az output fájl nevet", /,
    8X, "ahová a dokumentáció kerül:", /,
    "      ", \))");
constexpr auto kNoDocumentationName = layout(R"((/, /, "   *** Kérem adja meg a dokumentációs fájl nevét! ***"))");
constexpr auto kDocumentationNotCreated = layout(R"~((/, /,
    "   *** A dokumentációs fájl nem hozható létre! ***", /,
    7X, "(Ellenőrizze a meghajtót, a directory-t és a fájl nevét.)"))~");
constexpr auto kDocumentationIsInput = layout(R"((/, /,
    "   *** A dokumentáció nem kerülhet az input fájlba: elvesznének a közös pontok! ***"))");
constexpr auto kDocumentationIsCoefficientFile = layout(R"((/, /,
    "   *** A dokumentáció nem kerülhet az együtthatófájlba: ", A11, " ***"))");
constexpr auto kDocumentationIsStandardStream = layout(R"((/, /,
    "   *** A dokumentáció nem kerülhet a program saját bemenetére vagy kimenetére! ***"))");
constexpr auto kDocumentationIsDirectory = layout(R"((/, /,
    "   *** A megadott név egy directory, nem fájl! ***"))");
constexpr auto kDocumentationIsPipe = layout(R"((/, /,
    "   *** A megadott név csővezeték vagy socket, nem fájl! ***"))");

constexpr auto kTooManyPoints = layout(R"((/, /, /, "  *** A közös pontok száma legfeljebb 500 lehet! ***"))");
constexpr auto kNoCommonPoints = layout(R"((/, /, /, "  *** Nincs közös pont: a közös pontok száma legalább 1 legyen! ***"))");
constexpr auto kSingleCommonPoint = layout(R"((/, /, /, "  *** Egy közös pont alapján a fokszám csak 0 lehet (eltolás)! ***"))");
constexpr auto kDegreeTooHigh = layout(R"((/, /, /,
    "  *** A fokszám a beolvasott közös pontok alapján legfeljebb ", I3, " lehet! ***"))");

constexpr auto kCoefficientFileExists = layout(R"~((/, /, /,
    3X, "*** A transzformációs polinomok együtthatóit tartalmazó   ", A11, /,
    7X, "fájl már létezik. Ha a program felülírja, a tartalma elveszeszik! ***", /,
    7X, "Felülírja? ( I =igen; N =nem):  ", \))~");
constexpr auto kAnswerField = layout(R"((A1))");
constexpr auto kMakeBackup = layout(R"~((/,
    7X, "Készítsen biztonsági másolatot az  ", A11, " fájlról és indítsa", /,
    7X, "újra a KOEFAX programot!           ( Kilépés a DOS-ba: <Enter> )", \))~");
constexpr auto kCoefficientFileNotOpened = layout(R"((/, /, /,
    3X, "*** Az ", A11, " fájl nem nyitható meg írásra, a tartalma változatlan. ***"))");

constexpr auto kInProgress = layout(R"((/, /, /, 20X, "***   A számítás folyamatban!   ***", /))");
constexpr auto kBadPointLine = layout(R"(("   *** Hibás adatformátum az input fájl ", I3, ". sorában! ***"))");
constexpr auto kLinesNotRead = layout(R"((
    "   *** A fejléc szerint ", I3, " közös pont van, de az input fájlban utánuk", /,
    "       még", I5, " nem üres sor áll: ezeket a program nem olvasta be! ***"))");
constexpr auto kSingularMatrix = layout(R"((/, /, /,
    "  *** A normálegyenletek mátrixa szinguláris: a közös pontokból a polinom", /,
    "      együtthatói nem határozhatók meg! ***"))");
constexpr auto kTooFewPlaces = layout(R"~((
    "      (Ebben az irányban csak ", I3, " különböző helyen álló közös pont van:", /,
    "       a fokszám legfeljebb ", I3, " lehet.)"))~");
constexpr auto kNotFinite = layout(R"~((
    "      (A súlypont, a normálegyenletek vagy az együtthatók értéke nem véges:", /,
    "       túl nagy koordináták a közös pontok között.)"))~");
constexpr auto kGrossErrorWarning = layout(R"((12/,
    " *** A program olyan közös ponto(ka)t talált, amelyben durva hibát észlelt. ***", /,
    5X, "Kérem ellenőrizze a ", A35, /,
    5X, "fájlban a javítás értékek alapján!", 9/))");
constexpr auto kCoefficientWriteFailed = layout(R"((/, /, "   *** Az ", A11, " fájl írása nem sikerült! ***"))");
constexpr auto kDocumentationWriteFailed = layout(R"((/, /, "   *** A dokumentációs fájl írása nem sikerült! ***"))");

using FileName = std::array<char, 35>;

std::string_view view(const FileName& name) { return {name.data(), name.size()}; }

// True when both typed names are disk files and denote the same file: one
// that exists under both names, or the same path for a file yet to be made.
bool sameDiskFile(std::string_view typedA, std::string_view typedB) {
  if (deviceNamed(typedA) || deviceNamed(typedB)) return false;
  return sameFile(diskFileName(typedA), diskFileName(typedB));
}

void showOpeningScreen(TextStream& con) {
  write<kTitleBoxTop>(con, frame::topLeft);
  frame::horizontalLine(con, kTitleBoxWidth);
  write<kTitleBoxMiddle>(con, frame::topRight, frame::vertical, frame::vertical, frame::bottomLeft);
  frame::horizontalLine(con, kTitleBoxWidth);
  write<kBanner>(con, frame::bottomRight);
  write<kAbout>(con);
  write<kMenuIntro>(con);
  std::array<std::string_view, std::size(kFitPairs)> lines{};
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = kFitPairs[i].menuLine;
  frame::framedMenu(con, kMenuBoxWidth, lines);
}

FitPair askFitPair(TextStream& con) {
  for (;;) {
    write<kPairPrompt>(con);
    std::int32_t choice = 0;
    if (read<kPairField>(con, choice).read() && choice >= kFirstFitPair && choice <= kLastFitPair) {
      return static_cast<FitPair>(choice);
    }
  }
}

// --- the run -----------------------------------------------------------------

class FittingRun {
 public:
  int run();

 private:
  void askInputFile();
  void askDocumentationFile();
  bool headerAccepted();
  enum class Opened { yes, declined, failed };
  Opened openCoefficientFile();
  void tellUnreadLines();
  bool fitAndDocument(PolyCoefficients& record);
  void tellUntrusted(const DirectionFit& fit);
  [[noreturn]] void stopOnReadFault(const FileReadResult& fault);
  int runDialogue();
  int finish(int status);

  TextStream& con_ = console();
  FitPair pair_ = FitPair::eovSzt;
  FileName inputName_{};
  FileName documentationName_{};
  std::unique_ptr<TextStream> input_;
  std::unique_ptr<TextStream> documentation_;
  std::unique_ptr<CoefficientWriter> coefficients_;
  std::unique_ptr<AdjustmentReport> report_;
  CommonPointHeader header_;
  std::vector<CommonPoint> points_;
  bool grossError_ = false;
  bool computing_ = false;  // the coefficient file is new or the operator agreed to replace it
};

void FittingRun::askInputFile() {
  for (;;) {
    write<kInputQuestion>(con_, fitPairText(pair_).promptLabel);
    if (readNameAnswer(con_, inputName_) == NameAnswer::tooLong) {
      write<kNameTooLong>(con_, static_cast<std::int32_t>(inputName_.size()));
      continue;
    }
    if (isBlank(inputName_)) continue;
    int error = 0;
    input_ = openStream(view(inputName_), OpenMode::readExisting, &error);
    if (input_) return;
    if (error == kErrorNotAPlainFile) write<kNotAPlainFile>(con_);
    else write<kNoSuchFile>(con_);
  }
}

// Tells why a documentation file name is refused; false when it is not.
bool refusedDocumentation(TextStream& con, const OutputNameCheck& check) {
  switch (check.refusal) {
    case OutputRefusal::none: return false;
    case OutputRefusal::inputFile: write<kDocumentationIsInput>(con); break;
    case OutputRefusal::coefficientFile: write<kDocumentationIsCoefficientFile>(con, check.coefficientFile); break;
    case OutputRefusal::standardStream: write<kDocumentationIsStandardStream>(con); break;
    case OutputRefusal::directory: write<kDocumentationIsDirectory>(con); break;
    case OutputRefusal::pipeOrSocket: write<kDocumentationIsPipe>(con); break;
  }
  return true;
}

// The documentation file is replaced without a question, so a name that
// would overwrite the common points, a coefficient file or the program's
// own console is refused, and so is one that is no file to write.
void FittingRun::askDocumentationFile() {
  const std::string_view coefficientFile = fitPairText(pair_).coefficientFile;
  for (;;) {
    write<kDocumentationQuestion>(con_);
    if (readNameAnswer(con_, documentationName_) == NameAnswer::tooLong) {
      write<kNameTooLong>(con_, static_cast<std::int32_t>(documentationName_.size()));
      continue;
    }
    if (isBlank(documentationName_)) {
      write<kNoDocumentationName>(con_);
      continue;
    }
    if (refusedDocumentation(con_, checkOutputName(view(documentationName_), view(inputName_)))) continue;
    // The pair's coefficient file is made after the documentation file:
    // its name is refused even before the file exists.
    if (sameDiskFile(view(documentationName_), coefficientFile)) {
      write<kDocumentationIsCoefficientFile>(con_, coefficientFile);
      continue;
    }
    documentation_ = openStream(view(documentationName_), OpenMode::createOrReplace);
    if (documentation_) return;
    write<kDocumentationNotCreated>(con_);
  }
}

bool FittingRun::headerAccepted() {
  const FileReadResult got = readHeader(*input_, header_);
  if (!got.status.read()) stopOnReadFault(got);
  const int n = header_.count;
  const int degree = header_.degree;
  if (n > kMaxCommonPoints) {
    write<kTooManyPoints>(con_);
    return false;
  }
  // Told apart from the degree message, which would say "at most -1".
  if (n <= 0) {
    write<kNoCommonPoints>(con_);
    return false;
  }
  if (n == 1 && degree != 0) {
    write<kSingleCommonPoint>(con_);
    return false;
  }
  // A negative degree would leave no unknown to solve for.
  if (n <= degree || degree > kMaxDegree || degree < 0) {
    write<kDegreeTooHigh>(con_, std::min(kMaxDegree, n - 1));
    return false;
  }
  return true;
}

// New file first; an existing one is replaced only after "I" or "i", and
// keeps its contents until the new file is whole.  The new file's name is
// taken by the first open, so a file that appears under it during the run
// is not replaced unasked.
FittingRun::Opened FittingRun::openCoefficientFile() {
  const std::string fileName(fitPairText(pair_).coefficientFile);
  coefficients_ = CoefficientWriter::open(fileName, OpenMode::createNew);
  computing_ = coefficients_ != nullptr;
  if (coefficients_) return Opened::yes;
  write<kCoefficientFileExists>(con_, fileName);
  std::array<char, 1> answer{};
  (void)read<kAnswerField>(con_, answer);
  if (answer[0] == 'I' || answer[0] == 'i') {
    computing_ = true;
    coefficients_ = CoefficientWriter::open(fileName, OpenMode::createOrReplace);
    if (coefficients_) return Opened::yes;
    write<kCoefficientFileNotOpened>(con_, fileName);
    return Opened::failed;
  }
  write<kMakeBackup>(con_, fileName);
  (void)read<kAnswerField>(con_, answer);
  return Opened::declined;
}

// A header that promised fewer points than the file holds: the rest was
// never read, and the operator may have meant it to be fitted.
void FittingRun::tellUnreadLines() {
  const long further = countFurtherLines(*input_);
  if (further == 0) return;
  write<kLinesNotRead>(con_, header_.count, static_cast<std::int64_t>(further));
  report_->writeLinesNotRead(header_.count, further);
}

// One direction: fit, centroid and coefficients, residuals, mean error and
// the gross-error test.  The record is handed back for the file; a fit that
// cannot be trusted is told and gives none.
bool FittingRun::fitAndDocument(PolyCoefficients& record) {
  const DirectionFit fit = fitDirection(points_, header_.degree);
  report_->writeCentroid(header_.degree, fit.coefficients);
  if (!fit.trusted()) {
    tellUntrusted(fit);
    return false;
  }
  report_->writeCoefficients(fit.coefficients);
  record = fit.coefficients;
  const DirectionResiduals residuals = computeResiduals(points_, header_.degree, fit);
  report_->writeResiduals(points_, residuals);
  grossError_ = hasGrossError(residuals) || grossError_;
  return true;
}

void FittingRun::tellUntrusted(const DirectionFit& fit) {
  report_->writeSingular(fit);
  write<kSingularMatrix>(con_);
  switch (fit.verdict) {
    case FitVerdict::trusted:
    case FitVerdict::zeroPivot: break;
    case FitVerdict::tooFewDistinctPoints: write<kTooFewPlaces>(con_, fit.distinctPlaces, fit.distinctPlaces - 1); break;
    case FitVerdict::notFinite: write<kNotFinite>(con_); break;
  }
}

// The files are closed first, so that the documentation keeps the points
// echoed so far and the coefficient file stays as it was; the fault names
// the common-point file and its line.
void FittingRun::stopOnReadFault(const FileReadResult& got) {
  Fault fault(FaultKind::unexpectedEnd, input_->name());
  if (!got.status.atEnd()) {
    fault.kind = FaultKind::badData;
    fault.line = got.line;
  }
  finish(exitFault);
  throw fault;
}

// The gross-error warning, then the coefficient file, the common points and
// the documentation closed in this order.
int FittingRun::finish(int status) {
  if (grossError_) write<kGrossErrorWarning>(con_, documentationName_);
  bool coefficientsKept = true;
  if (coefficients_ && status == exitNormal) {
    coefficientsKept = coefficients_->close();
  } else if (coefficients_) {
    // A run stopped by a fault (the second direction singular) replaces
    // nothing: the older file, or none, stays.
    coefficientsKept = !coefficients_->failed();
    coefficients_->abandon();
  }
  if (input_) input_->close();
  bool documentationKept = true;
  // A run that computes nothing (the header refused, the replacing
  // declined) leaves an older documentation file as it was; a new one
  // gets its title.  Once the job has begun the documentation tells what
  // came of it, a fault included.
  if (documentation_ && !computing_ && documentation_->replacesOlderFile()) documentation_->abandon();
  else if (documentation_) documentationKept = documentation_->close();
  if (!coefficientsKept) {
    write<kCoefficientWriteFailed>(con_, fitPairText(pair_).coefficientFile);
    status = exitFault;
  }
  if (!documentationKept) {
    write<kDocumentationWriteFailed>(con_);
    status = exitFault;
  }
  return status;
}

// The end of the console input stops the run where it stands: the
// documentation file already opened is given up, an older one kept.
int FittingRun::run() {
  try {
    return runDialogue();
  } catch (const Fault& fault) {
    if (fault.kind == FaultKind::inputEnded && documentation_) documentation_->abandon();
    throw;
  }
}

int FittingRun::runDialogue() {
  showOpeningScreen(con_);
  pair_ = askFitPair(con_);
  askInputFile();
  askDocumentationFile();
  report_ = std::make_unique<AdjustmentReport>(*documentation_, pair_);
  report_->writeTitle();
  if (!headerAccepted()) return finish(exitNothingWritten);
  switch (openCoefficientFile()) {
    case Opened::yes: break;
    case Opened::declined: return finish(exitNothingWritten);
    case Opened::failed: return finish(exitFault);
  }

  write<kInProgress>(con_);
  report_->writePointHeading();
  const FileReadResult got = readCommonPoints(*input_, pair_, header_.count, *report_, points_);
  if (!got.status.read()) {
    if (pair_ != FitPair::eovWgs) stopOnReadFault(got);
    write<kBadPointLine>(con_, static_cast<std::int32_t>(got.line));
    return finish(exitFault);
  }
  tellUnreadLines();
  prepareCommonPoints(pair_, points_);

  const std::vector<PlanePoint> eovAsRead = saveSource(points_);
  PolyCoefficients fromEov;
  PolyCoefficients toEov;
  if (!fitAndDocument(fromEov)) return finish(exitFault);
  switchDirection(points_, eovAsRead);
  report_->writeExchangedList(points_);
  if (!fitAndDocument(toEov)) return finish(exitFault);
  // Only now that both directions are known good is an older file given
  // up; a failed write is told when the file is closed.
  if (!coefficients_->write(fromEov) || !coefficients_->write(toEov)) return finish(exitFault);
  return finish(exitNormal);
}

}  // namespace

int runFitting() {
  FittingRun run;
  try {
    return run.run();
  } catch (const Fault& fault) {
    return reportFault(fault);
  }
}

}  // namespace mx
