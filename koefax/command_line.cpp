/*
 * Runs one fit from the command line without asking anything. runCommandLine answers help, version
 * and usage errors itself and otherwise builds a CommandLineRun, which checks the names, opens the
 * files and hands them to a FittingJob. The job reports back through the FittingNotices methods:
 * these print one line each on the error output or keep the points for later. After a successful
 * fit the summary goes to the standard output and writeAnalysis adds the derived outputs. Name
 * clashes are checked before the documentation and the coefficient file are opened.
 */
#include "command_line.hpp"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "analysis_run.hpp"
#include "border_file.hpp"
#include "code_page.hpp"
#include "coefficient_file.hpp"
#include "command_line_options.hpp"
#include "console_channel.hpp"
#include "devices.hpp"
#include "disk_file.hpp"
#include "fit_area_file.hpp"
#include "fit_pair.hpp"
#include "fit_summary.hpp"
#include "fitting_job.hpp"
#include "output_name_check.hpp"
#include "fault_report.hpp"
#include "run_fault.hpp"
#include "text_stream.hpp"
#include "visible_text.hpp"

namespace mx::inline koefax {

namespace {

// The one-line reports, in the console code page; a file name stands
// between the two parts of a message that names one.
constexpr auto kClose = codeText(" ***");
constexpr auto kNoSuchFile = codeText("*** A kért fájl nem létezik: ");
constexpr auto kNotAPlainFile = codeText("*** A kért név nem közönséges fájl (könyvtár, csővezeték vagy eszköz): ");
constexpr auto kNoDirectory = codeText("*** Az együtthatófájl directory-ja nem létezik, vagy nem directory: ");
constexpr auto kDocumentationIsInput =
    codeText("*** A dokumentáció nem kerülhet az input fájlba: elvesznének a közös pontok: ");
constexpr auto kDocumentationIsCoefficientFile = codeText("*** A dokumentáció nem kerülhet az együtthatófájlba: ");
constexpr auto kDocumentationIsStandardStream =
    codeText("*** A dokumentáció nem kerülhet a program saját bemenetére vagy kimenetére: ");
constexpr auto kDocumentationIsDirectory = codeText("*** A dokumentáció neve egy directory, nem fájl: ");
constexpr auto kDocumentationIsPipe = codeText("*** A dokumentáció neve csővezeték vagy socket, nem fájl: ");
constexpr auto kDocumentationNotCreated = codeText("*** A dokumentációs fájl nem hozható létre: ");
constexpr auto kDirectoryNotWritable = codeText(
    "*** A fájl írható, de a directory-ja nem: nem cserélhető le, mert mellette nem hozható létre az ideiglenes "
    "fájl: ");
constexpr auto kCoefficientsOverInput = codeText("*** Az együtthatófájl nem kerülhet a közös pontok helyére: ");
constexpr auto kAreaFileTaken =
    codeText("*** A fájl nem lehet az együtthatófájl mellé írt területfájl (.area), az felülírná: ");
// The limit is part of the text, so a change of the accepted number of points has to be made here
// too.
constexpr auto kTooManyPoints = codeText("*** A közös pontok száma legfeljebb 500 lehet: ");
constexpr auto kNoCommonPoints = codeText("*** Nincs közös pont: a közös pontok száma legalább 1 legyen: ");
constexpr auto kSingleCommonPoint = codeText("*** Egy közös pont alapján a fokszám csak 0 lehet (eltolás): ");
constexpr auto kDegreeTooHighBefore = codeText("*** A fokszám a beolvasott közös pontok alapján legfeljebb ");
constexpr auto kDegreeTooHighAfter = codeText(" lehet: ");
constexpr auto kCoefficientFileKept = codeText("*** Az együtthatófájl már létezik, a --no-clobber megtartja: ");
constexpr auto kCoefficientFileNotOpened =
    codeText("*** Az együtthatófájl nem nyitható meg írásra, a tartalma változatlan: ");
constexpr auto kBadPointLineBefore = codeText("*** Hibás adatformátum az input fájl ");
// Also closes the message about a bad line in the border file, so it must not mention the common
// points.
constexpr auto kBadPointLineAfter = codeText(". sorában: ");
// Opens two messages: the one about lines left unread and the one about a file that ends before
// the promised number of points.
constexpr auto kLinesNotReadBefore = codeText("*** A fejléc szerint ");
constexpr auto kLinesNotReadMiddle = codeText(" közös pont van, de az input fájlban utánuk még ");
constexpr auto kLinesNotReadAfter = codeText(" nem üres sor áll: ezeket a program nem olvasta be: ");
constexpr auto kFewerPointsMiddle = codeText(" közös pont van, de az input fájl ");
constexpr auto kFewerPointsAfter = codeText(" pont után véget ér: ");
constexpr auto kBorderNotOpened = codeText("*** A határ fájlja nem nyitható meg: ");
constexpr auto kBorderBadLineBefore = codeText("*** Hibás adat a határ fájljának ");
constexpr auto kExclusionUnmatched = codeText("*** A kihagyandó pont nincs a közös pontok között: ");
constexpr auto kSingularMatrix = codeText(
    "*** A normálegyenletek mátrixa szinguláris: a közös pontokból a polinom együtthatói nem határozhatók meg");
constexpr auto kTooFewPlacesBefore = codeText(" (ebben az irányban csak ");
constexpr auto kTooFewPlacesMiddle = codeText(" különböző helyen álló közös pont van: a fokszám legfeljebb ");
constexpr auto kTooFewPlacesAfter = codeText(" lehet)");
constexpr auto kNotFinite = codeText(
    " (a súlypont, a normálegyenletek vagy az együtthatók értéke nem véges: túl nagy koordináták a közös pontok "
    "között)");
constexpr auto kInFile = codeText(": ");
constexpr auto kGrossError = codeText(
    "*** A program olyan közös ponto(ka)t talált, amelyben durva hibát észlelt; ellenőrizze a javítás "
    "értékeit a fájlban: ");
constexpr auto kCoefficientWriteFailed = codeText("*** Az együtthatófájl írása nem sikerült: ");
constexpr auto kDocumentationWriteFailed = codeText("*** A dokumentációs fájl írása nem sikerült: ");
constexpr auto kStandardOutputFailed = codeText("*** A szabványos kimenet írása nem sikerült ***");

// One line on the error output, as the programs' fault reports end theirs:
// in the console's encoding (UTF-8 on a UTF-8 terminal), CR LF; a control
// byte of a name shows as its stand-in.
void tell(const std::string& message) {
  const std::string line = visibleText(message);
  // Whatever was printed before goes out first, so that on a terminal showing both streams the
  // lines appear in the order they were made.
  std::fflush(stdout);
  const ConsoleEncoding encoding = console().encoding();
  putErrorOutput(line, encoding);
  putErrorOutput("\r\n", encoding);
  std::fflush(stderr);
}

template <std::size_t N>
std::string text(const CodeText<N>& part) {
  return std::string(part.view());
}

// A message that ends with the name it is about.
template <std::size_t N>
void tellAbout(const CodeText<N>& message, const std::string& name) {
  tell(text(message) + name + text(kClose));
}

// False when the stream did not take the bytes (a full disk, /dev/full).
bool writeOut(std::FILE* stream, const std::string& bytes) {
  // fwrite may only fill the buffer, so a full disk often shows up in fflush. The flush stands
  // first in the return and thus runs even after a short write.
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
  return std::fflush(stream) == 0 && written;
}

// The console and the error output are where the summary and the faults
// go: the documentation may not be sent there.
bool isOwnOutput(const std::string& name) {
  // A name that is no device gives nothing and so false; a device other than these two is not
  // refused here.
  const std::optional<Device> device = deviceNamed(name);
  return device && (*device == Device::console || *device == Device::error);
}

// One run of the fit, which is also the receiver of its own job's notices: the notices need the
// names and options held here, and pointsRead and pointsPrepared fill the vectors that run() later
// passes to the analysis. The options are held by reference and must outlive the object.
class CommandLineRun final : public FittingNotices {
 public:
  // Members are initialised in the order of their declaration, and each step here leans on an
  // earlier one: coefficientPath reads options_, and areaFile_ is made from coefficientFile_. job_
  // receives *this while read_ and prepared_, declared after it, do not exist yet, so its
  // constructor may keep the reference but must not send a notice.
  explicit CommandLineRun(const FitOptions& options)
      : options_(options),
        documentationName_(options.documentation.empty() ? defaultDocumentationName(options.commonPoints)
                                                         : options.documentation),
        coefficientFile_(coefficientPath(fitPairText(options.pair).coefficientFile)),
        areaFile_(fitAreaPath(coefficientFile_)),
        job_(options.pair, *this) {
    // The names to leave out have to be known to the job before it reads the points.
    job_.leaveOut(ExcludedPoints(options.exclude));
  }

  int run();

  void headerRefused(const HeaderCheck& check) override;
  void computing() override {}
  void pointLineUnread(const FileReadResult& got) override {
    tell(text(kBadPointLineBefore) + std::to_string(got.line) + text(kBadPointLineAfter) + options_.commonPoints +
         text(kClose));
  }
  void linesNotRead(int promised, long further) override {
    tell(text(kLinesNotReadBefore) + std::to_string(promised) + text(kLinesNotReadMiddle) + std::to_string(further) +
         text(kLinesNotReadAfter) + options_.commonPoints + text(kClose));
  }
  bool fewerPointsThanPromised(int promised, int read) override {
    tell(text(kLinesNotReadBefore) + std::to_string(promised) + text(kFewerPointsMiddle) + std::to_string(read) +
         text(kFewerPointsAfter) + options_.commonPoints + text(kClose));
    // The answer is the same for any counts: nobody is asked, the shortage is only told.
    return true;
  }
  void exclusionUnmatched(const std::vector<std::string>& names) override {
    for (const std::string& name : names) tellAbout(kExclusionUnmatched, name);
  }
  // Copies, because writeAnalysis needs the points after the job is done, in both forms: as read
  // for the residual table, and prepared for the refit.
  void pointsRead(const std::vector<CommonPoint>& points) override { read_ = points; }
  void pointsPrepared(const std::vector<CommonPoint>& points) override { prepared_ = points; }
  void untrusted(const DirectionFit& fit) override;
  void grossError() override { tellAbout(kGrossError, documentationName_); }
  void coefficientWriteFailed(const std::string& fileName) override { tellAbout(kCoefficientWriteFailed, fileName); }
  void documentationWriteFailed() override { tellAbout(kDocumentationWriteFailed, documentationName_); }

 private:
  std::string coefficientPath(std::string_view fileName) const {
    // Without a directory the bare name stands for the current directory; with "out" the result is
    // "out/" and the name.
    if (options_.coefficientDir.empty()) return std::string(fileName);
    return (std::filesystem::path(options_.coefficientDir) / fileName).string();
  }
  bool documentationRefused();
  bool areaFileTaken();
  int openCoefficientFile();

  const FitOptions& options_;
  std::string documentationName_;
  std::string coefficientFile_;
  std::string areaFile_;  // written beside the coefficient file after the fit
  FittingJob job_;
  std::vector<CommonPoint> read_;
  std::vector<CommonPoint> prepared_;
  std::vector<CommonPoint> checksRead_;
  std::vector<PlanePoint> border_;
};

// Only tells the reason; ending the run is left to run(), which sees headerAccepted() return
// false. maxDegree is used for the one refusal that names a limit.
void CommandLineRun::headerRefused(const HeaderCheck& check) {
  const std::string& name = options_.commonPoints;
  switch (check.refusal) {
    case HeaderRefusal::none: break;
    case HeaderRefusal::tooManyPoints: tellAbout(kTooManyPoints, name); break;
    case HeaderRefusal::noPoints: tellAbout(kNoCommonPoints, name); break;
    case HeaderRefusal::singlePoint: tellAbout(kSingleCommonPoint, name); break;
    case HeaderRefusal::degreeTooHigh:
      tell(text(kDegreeTooHighBefore) + std::to_string(check.maxDegree) + text(kDegreeTooHighAfter) + name +
           text(kClose));
      break;
  }
}

void CommandLineRun::untrusted(const DirectionFit& fit) {
  // One line is put together from the general message, the reason if there is one, and the file
  // name. With 4 distinct places the reason says that the degree can be 3 at most, since a
  // polynomial of degree n needs n + 1 different places.
  std::string line = text(kSingularMatrix);
  switch (fit.verdict) {
    case FitVerdict::trusted:
    case FitVerdict::zeroPivot: break;
    case FitVerdict::tooFewDistinctPoints:
      line += text(kTooFewPlacesBefore) + std::to_string(fit.distinctPlaces) + text(kTooFewPlacesMiddle) +
              std::to_string(fit.distinctPlaces - 1) + text(kTooFewPlacesAfter);
      break;
    case FitVerdict::notFinite: line += text(kNotFinite); break;
  }
  tell(line + text(kInFile) + options_.commonPoints + text(kClose));
}

// The documentation file is replaced without a question: as in the
// dialogue, not over the common points, a coefficient file (any of the
// three names, made or not, in the current directory and in the
// coefficients' directory), the program's own input or output, a
// directory or a pipe.
bool CommandLineRun::documentationRefused() {
  const std::string& name = documentationName_;
  // "-" is the explicit request for the standard output and is accepted before the device test,
  // which refuses the console under its other names.
  if (name == kStandardOutputName) return false;
  if (isOwnOutput(name)) {
    tellAbout(kDocumentationIsStandardStream, name);
    return true;
  }
  const OutputNameCheck check = checkOutputName(name, options_.commonPoints);
  // Each refusal returns from inside the switch; none alone goes on to the checks below.
  switch (check.refusal) {
    case OutputRefusal::none: break;
    case OutputRefusal::inputFile: tellAbout(kDocumentationIsInput, name); return true;
    case OutputRefusal::coefficientFile: tellAbout(kDocumentationIsCoefficientFile, name); return true;
    case OutputRefusal::standardStream: tellAbout(kDocumentationIsStandardStream, name); return true;
    case OutputRefusal::directory: tellAbout(kDocumentationIsDirectory, name); return true;
    case OutputRefusal::pipeOrSocket: tellAbout(kDocumentationIsPipe, name); return true;
  }
  // A device has no file on disk to compare with the coefficient files.
  if (deviceNamed(name)) return false;
  const std::string disk = diskFileName(name);
  // checkOutputName is not told the coefficient directory, so the three names are compared here
  // both in the current directory and in that one. All three count, not just the one of this pair,
  // because the others may hold the results of earlier runs.
  for (const FitPairText& row : kFitPairs) {
    const std::string here(row.coefficientFile);
    if (sameFile(disk, here) || sameFile(disk, coefficientPath(here))) {
      tellAbout(kDocumentationIsCoefficientFile, name);
      return true;
    }
  }
  return false;
}

// The area file is written after the fit: the common points, the check
// points and the documentation may not be it, by the file they lead to.
bool CommandLineRun::areaFileTaken() {
  // Pointers, so that the names are not copied into the list. An empty check point name means that
  // none were given.
  const std::initializer_list<const std::string*> inputs{&options_.commonPoints, &options_.checkPoints,
                                                          &documentationName_};
  for (const std::string* name : inputs) {
    if (name->empty() || *name == kStandardOutputName || deviceNamed(*name)) continue;
    // Asked of the files and not of the spelling, so a different path or a link to the area file
    // is found too.
    if (sameFile(diskFileName(*name), areaFile_)) {
      tellAbout(kAreaFileTaken, *name);
      return true;
    }
  }
  return false;
}

// Replaced whole by default, kept with --no-clobber; the older file stays
// as it was until the new one is complete.
int CommandLineRun::openCoefficientFile() {
  // With --no-clobber the open itself finds out whether the file exists, and EEXIST reports it. A
  // separate test beforehand could be out of date by the time of the open.
  const OpenMode mode = options_.noClobber ? OpenMode::createNew : OpenMode::createOrReplace;
  int error = 0;
  std::unique_ptr<CoefficientWriter> writer = CoefficientWriter::open(coefficientFile_, mode, &error);
  if (!writer && options_.noClobber && error == EEXIST) {
    tellAbout(kCoefficientFileKept, coefficientFile_);
    // Every return other than exitNormal in this method has already gone through job_.finish, so
    // run() passes it on unchanged.
    return job_.finish(exitNothingWritten);
  }
  job_.begin();
  if (!writer) {
    // A file that is writable in a directory that is not gets its own message, as the temporary
    // file for the replacement has to be made beside it.
    if (error == kErrorDirectoryNotWritable) tellAbout(kDirectoryNotWritable, coefficientFile_);
    else tellAbout(kCoefficientFileNotOpened, coefficientFile_);
    return job_.finish(exitFault);
  }
  job_.useCoefficients(std::move(writer), coefficientFile_);
  return exitNormal;
}

int CommandLineRun::run() {
  // An empty option means the current directory and needs no check. Otherwise the directory must
  // already exist, as it is not created here.
  if (!options_.coefficientDir.empty()) {
    const std::optional<FileFacts> directory = fileFacts(options_.coefficientDir);
    if (!directory || directory->type != FileType::directory) {
      tellAbout(kNoDirectory, options_.coefficientDir);
      return exitFault;
    }
  }
  int error = 0;
  std::unique_ptr<TextStream> input = openStream(options_.commonPoints, OpenMode::readExisting, &error);
  if (!input) {
    if (error == kErrorNotAPlainFile) tellAbout(kNotAPlainFile, options_.commonPoints);
    else tellAbout(kNoSuchFile, options_.commonPoints);
    return exitFault;
  }
  // The coefficient file would replace the common points. Input from a device is exempt, having no
  // disk file to lose.
  if (!deviceNamed(options_.commonPoints) && sameFile(diskFileName(options_.commonPoints), coefficientFile_)) {
    tellAbout(kCoefficientsOverInput, coefficientFile_);
    return exitFault;
  }
  if (documentationRefused() || areaFileTaken()) return exitFault;
  const Tell toError = [](const std::string& line) { tell(line); };
  // Collects the names the analysis outputs may not use; it has to be complete before
  // analysisOutputRefused is called below. Documentation on the standard output has no disk name
  // and is left out.
  std::vector<std::string> taken{diskFileName(options_.commonPoints), coefficientFile_, areaFile_};
  if (documentationName_ != kStandardOutputName) taken.push_back(diskFileName(documentationName_));
  if (!options_.checkPoints.empty()) {
    taken.push_back(diskFileName(options_.checkPoints));
    std::optional<std::vector<CommonPoint>> checks = readCheckPoints(options_.checkPoints, options_.pair, toError);
    if (!checks) return exitFault;
    // Kept as read; the prepared form is made from a copy after the fit.
    checksRead_ = std::move(*checks);
  }
  if (!options_.border.empty()) {
    BorderRead border = readBorder(options_.border);
    // A failed read with badLine 0 means that the file did not open; any other value is the number
    // of the offending line.
    if (!border.read && border.badLine == 0) {
      tellAbout(kBorderNotOpened, options_.border);
      return exitFault;
    }
    if (!border.read) {
      tell(text(kBorderBadLineBefore) + std::to_string(border.badLine) + text(kBadPointLineAfter) + options_.border +
           text(kClose));
      return exitFault;
    }
    border_ = std::move(border.corners);
  }
  // The last check before the documentation is opened for replacement, so a refusal up to here
  // leaves an earlier documentation file as it was.
  if (analysisOutputRefused(options_, taken, toError)) return exitFault;
  int openError = 0;
  std::unique_ptr<TextStream> documentation = documentationName_ == kStandardOutputName
                                                  ? openStandardOutputStream(documentationName_)
                                                  : openStream(documentationName_, OpenMode::createOrReplace, &openError);
  if (!documentation) {
    if (openError == kErrorDirectoryNotWritable) tellAbout(kDirectoryNotWritable, documentationName_);
    else tellAbout(kDocumentationNotCreated, documentationName_);
    return exitFault;
  }
  // From here on the job owns both streams, and the local pointers are empty. Where earlier
  // failures simply return, the header refusal and the coefficient file failures below end through
  // job_.finish.
  job_.useInput(std::move(input));
  job_.useDocumentation(std::move(documentation));

  // The reason has been told through headerRefused or another notice.
  if (!job_.headerAccepted()) return job_.finish(exitNothingWritten);
  // Opened only once the header is accepted, so a refused header leaves an existing coefficient
  // file untouched.
  if (const int status = openCoefficientFile(); status != exitNormal) return status;
  // Sends the notices that fill read_ and prepared_, which are therefore valid only after this
  // call. Any status but exitNormal ends the run without a summary and without analysis outputs.
  const int status = job_.compute();
  if (status != exitNormal) return status;
  // Printed and flushed before writeAnalysis, which may send its report to the same standard
  // output. If the summary cannot be written, no analysis output is attempted.
  if (!writeOut(stdout, fitSummary(options_.pair, job_.outcome(), coefficientFile_, documentationName_) + "\n")) {
    tell(text(kStandardOutputFailed));
    return exitFault;
  }
  // prepareCommonPoints changes the points in place, and checksRead_ must stay as the file gives
  // them, since the residual table uses both forms. With no check points the copy is empty.
  std::vector<CommonPoint> checks = checksRead_;
  prepareCommonPoints(options_.pair, checks);
  // The values are matched to the fields by position. Four of them are vectors of CommonPoint, so
  // exchanging two would still compile: prepared points, prepared checks, points as read, checks
  // as read.
  const FinishedFit finished{options_.pair, job_.outcome().header.degree, prepared_, checks, read_, checksRead_,
                             border_, coefficientFile_};
  return writeAnalysis(options_, finished, toError);
}

}  // namespace

int runCommandLine(std::span<const std::string_view> arguments) {
  const ParsedCommandLine parsed = parseCommandLine(arguments);
  switch (parsed.action) {
    // Help and version fail if the standard output does not take the text, so a script can notice
    // a full disk.
    case CommandAction::help: return writeOut(stdout, helpText()) ? exitNormal : exitFault;
    case CommandAction::version: return writeOut(stdout, versionText()) ? exitNormal : exitFault;
    // The usage text goes to the error output, and the status is exitUsage whether or not it could
    // be written. visibleText is applied to the message because it may quote an argument with
    // control bytes.
    case CommandAction::usageError:
      (void)writeOut(stderr, "koefax: " + visibleText(parsed.error) + "\n" + usageText());
      return exitUsage;
    case CommandAction::fit: break;
  }
  // Construction stands inside the try as well, so a Fault thrown while the names are worked out
  // or the job is set up is reported like one from run().
  try {
    CommandLineRun run(parsed.fit);
    return run.run();
  } catch (const Fault& fault) {
    // Common points read from the console that end early are a file that
    // ends early: the 2 of the command line is its usage error.
    const int status = reportFault(fault);
    return status == exitInputEnded ? exitFault : status;
  }
}

}  // namespace mx::koefax
