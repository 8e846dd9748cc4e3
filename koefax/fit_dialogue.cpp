/*
 * Leads the operator through one fit: the pair is chosen, the input and documentation files are
 * opened, the header is checked, the coefficient file is opened, and the job computes.
 * FittingDialogue owns the job and passes it the opened streams; it is also the job's
 * FittingNotices, so messages raised during the computation come back here to be shown on the
 * console. The pair must be known first, since the prompts and the coefficient file name depend on
 * it. Results travel back as exit statuses, while a Fault passes through run() to runFitting,
 * which turns it into a status.
 */
#include "fit_dialogue.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "coefficient_file.hpp"
#include "code_page.hpp"
#include "devices.hpp"
#include "file_name_answer.hpp"
#include "fit_pair.hpp"
#include "layout.hpp"
#include "least_squares_fit.hpp"
#include "output_name_check.hpp"
#include "record_io.hpp"
#include "fault_report.hpp"
#include "run_fault.hpp"
#include "screen_frame.hpp"
#include "text_stream.hpp"

namespace mx::inline koefax {

namespace {

// --- screens ---------------------------------------------------------------

constexpr int kTitleBoxWidth = 61;
// Equals the 44 characters that fit_pair.hpp checks for the menu lines; change both together.
constexpr int kMenuBoxWidth = 44;


// The title box is drawn piece by piece: the closing backslash holds the line open so that
// frame::horizontalLine can continue it, and the next layout begins with the corner that ends that
// line.
constexpr auto kTitleBoxTop = layout(R"((10/, 9X, A, \))");
constexpr auto kTitleBoxMiddle = layout(R"((A, /,
    9X, A, "  Polinomegyütthatók meghatározása vetületi átszámításokhoz  ", A, /,
    9X, A, \))");
// The version text is joined between two raw literals, inside a quoted item of the layout.
// MX_VERSION_TEXT must therefore be a string literal, and a double quote in its text would end
// that item early.
constexpr auto kBanner = layout(R"((A, /,
    12X, "KOEFAX  Version )" MX_VERSION_TEXT R"(  (c) a meridax projekt", /,
    34X, "a meridax projekt nyílt forráskódú programja", /, /))");
// A doubled quote inside a quoted item stands for one printed quote, as around MERIDAX.
constexpr auto kAbout = layout(R"((
    "   (A program  az  EOV - budapesti sztereó,  az   EOV - Gauss-Krüger,  és az", /,
    "   EOV - WGS-84   rendszerek közötti átszámításokhoz állítja elő  közös pon-", /,
    "   tok felhasználásával a transzformációs polinomok együtthatóit a ""MERIDAX""", /,
    "   program számára.  A program használatának leírása a  MERIDAX.TXT  szöveg-", /,
    "   fájlban, vagy a mellékelt kézikönyvben található."))");
constexpr auto kMenuIntro = layout(R"((/, /,
    8X, "Adja meg, hogy melyik két rendszer között akarja meghatározni a", /,
    10X, "transzformációs polinomok együtthatóit. A lehetőségek:"))");

// The range 1..3 is fixed text here; a new pair needs it changed along with kLastFitPair and
// kFitPairs.
constexpr auto kPairPrompt = layout(R"((8X, "Melyiket választja (1..3) ?:   ", \))");
constexpr auto kPairField = layout(R"((I2))");

// A30 is one wider than the 29-character prompt label it receives.
constexpr auto kInputQuestion = layout(R"((/,
    6X, "- Kérem a meghajtó, a directory (útvonal) és az INPUT fájl nevet,", /,
    8X, "ahol az ", A30, " közös pontok találhatók:", /,
    "      ", \))");

constexpr auto kDocumentationQuestion = layout(R"((/,
    6X, "- Kérem a meghajtó, a directory (útvonal) és az output fájl nevet", /,
    8X, "ahová a dokumentáció kerül:", /,
    "      ", \))");
constexpr auto kNoDocumentationName = layout(R"((/, /, "   *** Kérem adja meg a dokumentációs fájl nevét! ***"))");
// The ~ in the raw string delimiter is needed because the text itself contains a closing
// parenthesis followed by a quote, which would end a plain raw string.
constexpr auto kDocumentationNotCreated = layout(R"~((/, /,
    "   *** A dokumentációs fájl nem hozható létre! ***", /,
    7X, "(Ellenőrizze a meghajtót, a directory-t és a fájl nevét.)"))~");
constexpr auto kDocumentationDirectoryNotWritable = layout(R"~((/, /,
    "   *** A dokumentációs fájl írható, de a directory-ja nem: nem cserélhető le! ***", /,
    7X, "(Mellette nem hozható létre az ideiglenes fájl.)"))~");
constexpr auto kDocumentationIsInput = layout(R"((/, /,
    "   *** A dokumentáció nem kerülhet az input fájlba: elvesznének a közös pontok! ***"))");
// A11 fits the coefficient file names, whose length of 11 is checked at compile time in
// fit_pair.hpp.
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
// One character is enough: the answer is judged by its first letter.
constexpr auto kAnswerField = layout(R"((A1))");
constexpr auto kMakeBackup = layout(R"~((/,
    7X, "Készítsen biztonsági másolatot az  ", A11, " fájlról és indítsa", /,
    7X, "újra a KOEFAX programot!           ( Kilépés a DOS-ba: <Enter> )", \))~");
constexpr auto kCoefficientFileNotOpened = layout(R"((/, /, /,
    3X, "*** Az ", A11, " fájl nem nyitható meg írásra, a tartalma változatlan. ***"))");

constexpr auto kCoefficientDirectoryNotWritable = layout(R"~((/, /, /,
    3X, "*** Az ", A11, " fájl írható, de a directory-ja nem: nem cserélhető le", /,
    7X, "(mellette nem hozható létre az ideiglenes fájl), a tartalma változatlan. ***"))~");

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
// A35 matches the size of FileName, so the two must change together.
constexpr auto kGrossErrorWarning = layout(R"((12/,
    " *** A program olyan közös ponto(ka)t talált, amelyben durva hibát észlelt. ***", /,
    5X, "Kérem ellenőrizze a ", A35, /,
    5X, "fájlban a javítás értékek alapján!", 9/))");
constexpr auto kCoefficientWriteFailed = layout(R"((/, /, "   *** Az ", A11, " fájl írása nem sikerült! ***"))");
constexpr auto kDocumentationWriteFailed = layout(R"((/, /, "   *** A dokumentációs fájl írása nem sikerült! ***"))");

using FileName = std::array<char, 35>;

// Covers the full 35 characters, padding included; the receiving functions get no trimmed name.
std::string_view view(const FileName& name) { return {name.data(), name.size()}; }

// True when both typed names are disk files and denote the same file: one
// that exists under both names, or the same path for a file yet to be made.
bool sameDiskFile(std::string_view typedA, std::string_view typedB) {
  // A device has no path to compare, so a device name on either side means the two are not the
  // same disk file.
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
  // Sized from kFitPairs, so the menu follows the table row for row.
  std::array<std::string_view, std::size(kFitPairs)> lines{};
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = kFitPairs[i].menuLine;
  frame::framedMenu(con, kMenuBoxWidth, lines);
}

// Asks again, without a message, until a number from 1 to 3 is read. The menu numbers are the
// enumerator values of FitPair, which is what makes the cast valid; 0 or 4 is turned away before
// it.
FitPair askFitPair(TextStream& con) {
  for (;;) {
    write<kPairPrompt>(con);
    // Zero lies outside the accepted range and is set anew for each attempt, so an earlier answer
    // cannot carry over.
    std::int32_t choice = 0;
    if (read<kPairField>(con, choice).read() && choice >= kFirstFitPair && choice <= kLastFitPair) {
      return static_cast<FitPair>(choice);
    }
  }
}

// --- the run -----------------------------------------------------------------

class FittingDialogue final : public FittingNotices {
 public:
  int run();

  void headerRefused(const HeaderCheck& check) override;
  void computing() override { write<kInProgress>(con_); }
  void pointLineUnread(const FileReadResult& got) override {
    // FileReadResult counts lines as long; the value is narrowed to the 32-bit integer passed to
    // the I3 field.
    write<kBadPointLine>(con_, static_cast<std::int32_t>(got.line));
  }
  void linesNotRead(int promised, long further) override {
    write<kLinesNotRead>(con_, promised, static_cast<std::int64_t>(further));
  }
  void untrusted(const DirectionFit& fit) override;
  // Names the documentation file, where the operator finds the corrections to check, not the input
  // file.
  void grossError() override { write<kGrossErrorWarning>(con_, documentationName_); }
  void coefficientWriteFailed(const std::string& fileName) override {
    write<kCoefficientWriteFailed>(con_, fileName);
  }
  void documentationWriteFailed() override { write<kDocumentationWriteFailed>(con_); }

 private:
  void askInputFile();
  void askDocumentationFile();
  // Declined and failed stay apart because they end the run with different statuses:
  // exitNothingWritten for the operator's choice, exitFault for an open that did not succeed.
  enum class Opened { yes, declined, failed };
  Opened openCoefficientFile();
  int runDialogue();

  TextStream& con_ = console();
  FitPair pair_ = FitPair::eovSzt;
  FileName inputName_{};
  FileName documentationName_{};
  // Null until the pair is chosen, since the job is built for a pair. Declared last, it is
  // destroyed first, while the names and the console reference its notices use still exist.
  std::unique_ptr<FittingJob> job_;
};

// Repeats until a stream opens, then hands its ownership to the job. The typed name stays in
// inputName_, because askDocumentationFile later compares the output name with it.
void FittingDialogue::askInputFile() {
  for (;;) {
    write<kInputQuestion>(con_, fitPairText(pair_).promptLabel);
    if (readNameAnswer(con_, inputName_) == NameAnswer::tooLong) {
      // Reports the size of the name field, 35, as the longest name accepted.
      write<kNameTooLong>(con_, static_cast<std::int32_t>(inputName_.size()));
      continue;
    }
    // A blank answer just brings the question back; the documentation prompt, by contrast,
    // explains itself first.
    if (isBlank(inputName_)) continue;
    int error = 0;
    std::unique_ptr<TextStream> input = openStream(view(inputName_), OpenMode::readExisting, &error);
    if (input) {
      job_->useInput(std::move(input));
      return;
    }
    // The error code is meaningful here because the open returned no stream; it separates
    // something that is not a plain file from the general message.
    if (error == kErrorNotAPlainFile) write<kNotAPlainFile>(con_);
    else write<kNoSuchFile>(con_);
  }
}

// Tells why a documentation file name is refused; false when it is not.
bool refusedDocumentation(TextStream& con, const OutputNameCheck& check) {
  // The none case leaves at once; the other refusals print their reason and reach the common
  // return of true, which makes the caller ask again.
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
void FittingDialogue::askDocumentationFile() {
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
    // The checks must stand before openStream, because createOrReplace asks nothing about a file
    // that is already there. The input name goes along so that the common points cannot be chosen
    // as the output.
    if (refusedDocumentation(con_, checkOutputName(view(documentationName_), view(inputName_)))) continue;
    // The pair's coefficient file is made after the documentation file:
    // its name is refused even before the file exists.
    if (sameDiskFile(view(documentationName_), coefficientFile)) {
      write<kDocumentationIsCoefficientFile>(con_, coefficientFile);
      continue;
    }
    int error = 0;
    std::unique_ptr<TextStream> documentation =
        openStream(view(documentationName_), OpenMode::createOrReplace, &error);
    if (documentation) {
      // From here the job owns the stream, and finishing or abandoning the file goes through the
      // job.
      job_->useDocumentation(std::move(documentation));
      return;
    }
    if (error == kErrorDirectoryNotWritable) write<kDocumentationDirectoryNotWritable>(con_);
    else write<kDocumentationNotCreated>(con_);
  }
}

// Shows the reason and nothing more; ending the run is left to runDialogue, which acts on the
// result of headerAccepted().
void FittingDialogue::headerRefused(const HeaderCheck& check) {
  switch (check.refusal) {
    case HeaderRefusal::none: break;
    case HeaderRefusal::tooManyPoints: write<kTooManyPoints>(con_); break;
    case HeaderRefusal::noPoints: write<kNoCommonPoints>(con_); break;
    case HeaderRefusal::singlePoint: write<kSingleCommonPoint>(con_); break;
    case HeaderRefusal::degreeTooHigh: write<kDegreeTooHigh>(con_, check.maxDegree); break;
  }
}

// New file first; an existing one is replaced only after "I" or "i", and
// keeps its contents until the new file is whole.  The new file's name is
// taken by the first open, so a file that appears under it during the run
// is not replaced unasked.
FittingDialogue::Opened FittingDialogue::openCoefficientFile() {
  const std::string fileName(fitPairText(pair_).coefficientFile);
  // createNew does not take over an existing file, so the question below comes before any
  // replacement.
  std::unique_ptr<CoefficientWriter> writer = CoefficientWriter::open(fileName, OpenMode::createNew);
  if (writer) {
    job_->begin();
    // The name goes along with the writer, as a copy the job can use.
    job_->useCoefficients(std::move(writer), fileName);
    return Opened::yes;
  }
  write<kCoefficientFileExists>(con_, fileName);
  // Starts as a NUL, so if the read leaves it untouched the answer counts as a no and the old file
  // stays.
  std::array<char, 1> answer{};
  (void)read<kAnswerField>(con_, answer);
  if (answer[0] == 'I' || answer[0] == 'i') {
    job_->begin();
    int error = 0;
    // The second open differs in its mode alone: createOrReplace is allowed now that the operator
    // has agreed.
    writer = CoefficientWriter::open(fileName, OpenMode::createOrReplace, &error);
    if (writer) {
      job_->useCoefficients(std::move(writer), fileName);
      return Opened::yes;
    }
    if (error == kErrorDirectoryNotWritable) write<kCoefficientDirectoryNotWritable>(con_, fileName);
    else write<kCoefficientFileNotOpened>(con_, fileName);
    return Opened::failed;
  }
  // The read after this message discards its answer; it holds the text on the screen until the
  // operator presses Enter.
  write<kMakeBackup>(con_, fileName);
  (void)read<kAnswerField>(con_, answer);
  return Opened::declined;
}

// Prints the general message first and then, where the verdict gives one, the cause. A trusted fit
// or a zero pivot adds no second message.
void FittingDialogue::untrusted(const DirectionFit& fit) {
  write<kSingularMatrix>(con_);
  switch (fit.verdict) {
    case FitVerdict::trusted:
    case FitVerdict::zeroPivot: break;
    // A polynomial of degree N has N + 1 coefficients and needs as many distinct places: with 4
    // places the highest degree shown is 3.
    case FitVerdict::tooFewDistinctPoints: write<kTooFewPlaces>(con_, fit.distinctPlaces, fit.distinctPlaces - 1); break;
    case FitVerdict::notFinite: write<kNotFinite>(con_); break;
  }
}

// The end of the console input stops the run where it stands: the
// documentation file already opened is given up, an older one kept.
int FittingDialogue::run() {
  try {
    return runDialogue();
  } catch (const Fault& fault) {
    // The job is still null when the input ends at the pair question, hence the second test. Other
    // faults leave the documentation alone here; the rethrow passes the same Fault on to
    // runFitting.
    if (fault.kind == FaultKind::inputEnded && job_) job_->abandonDocumentation();
    throw;
  }
}

int FittingDialogue::runDialogue() {
  showOpeningScreen(con_);
  pair_ = askFitPair(con_);
  // Must precede the two file questions, which store their streams through job_, and must follow
  // the pair, which the job takes at construction.
  job_ = std::make_unique<FittingJob>(pair_, *this);
  askInputFile();
  askDocumentationFile();
  // Checked before the coefficient file is touched, so a refused header neither creates nor
  // replaces one.
  if (!job_->headerAccepted()) return job_->finish(exitNothingWritten);
  switch (openCoefficientFile()) {
    case Opened::yes: break;
    case Opened::declined: return job_->finish(exitNothingWritten);
    case Opened::failed: return job_->finish(exitFault);
  }
  // Reached with the three files open; the status of the computation becomes that of the run.
  return job_->compute();
}

}  // namespace

int runFitting() {
  // Stands outside the try block, so the dialogue and its job still exist while the fault is being
  // reported.
  FittingDialogue run;
  try {
    return run.run();
  } catch (const Fault& fault) {
    return reportFault(fault);
  }
}

}  // namespace mx::koefax
