// One fitting job once its files are open: the header limits, the common
// points read and prepared, both directions fitted and documented, the two
// records written, the gross-error test, and the files closed in their
// order (coefficient file, common points, documentation).  Where the
// names came from (the dialogue's questions or the command line) and how
// the operator is told what happened (the console's screens or one line
// on the error output) belong to the caller: the job tells through
// FittingNotices.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "adjustment_report.hpp"
#include "coefficient_file.hpp"
#include "common_point.hpp"
#include "common_points.hpp"
#include "excluded_points.hpp"
#include "fit_pair.hpp"
#include "least_squares_fit.hpp"
#include "text_stream.hpp"

namespace mx::inline koefax {

// koefax's status beside those of run_fault.hpp: the job ran its course
// and wrote no coefficients (a header refused, the replacing declined), so
// that a script can tell it from a fit that was made.
inline constexpr int exitNothingWritten = 3;

// Why the header of the common-point file is refused, if it is.
enum class HeaderRefusal {
  none,
  tooManyPoints,  // more than kMaxCommonPoints
  noPoints,       // 0 points or fewer
  singlePoint,    // one point at a degree above 0
  degreeTooHigh,  // n ≤ N, N > kMaxDegree or N < 0: at most maxDegree
};

struct HeaderCheck {
  HeaderRefusal refusal = HeaderRefusal::none;
  int maxDegree = 0;  // for degreeTooHigh: the smaller of kMaxDegree and n − 1
};

HeaderCheck checkHeader(const CommonPointHeader& header);

// What the job tells beyond the documentation file, in the order it
// happens.
class FittingNotices {
 public:
  virtual ~FittingNotices() = default;
  virtual void headerRefused(const HeaderCheck& check) = 0;
  // The computation begins (after the coefficient file is open).
  virtual void computing() = 0;
  // A point line of pair 3 that does not read, or the file ended before
  // the header's count; pairs 1 and 2 stop with the record layer's fault.
  virtual void pointLineUnread(const FileReadResult& got) = 0;
  // The header promised fewer points than the file holds.
  virtual void linesNotRead(int promised, long further) = 0;
  // The file ended after `read` of the `promised` points.  True when told,
  // and the job stops with exitFault; false leaves it to the read fault
  // (pairs 1 and 2) or to pointLineUnread (pair 3), as the dialogue has it.
  virtual bool fewerPointsThanPromised(int promised, int read) {
    (void)promised;
    (void)read;
    return false;
  }
  // Names to leave out that no common point has; the job stops with exitFault.
  virtual void exclusionUnmatched(const std::vector<std::string>& names) { (void)names; }
  // The points kept for the fit, as read: the second system as the file
  // gives it (pair 3: latitude and longitude in degrees).
  virtual void pointsRead(const std::vector<CommonPoint>& points) { (void)points; }
  // The common points read and prepared, before the first direction:
  // EOV in (y1, x1), the second system as the polynomial sees it in
  // (y2, x2).  The dialogue has no use for them.
  virtual void pointsPrepared(const std::vector<CommonPoint>& points) { (void)points; }
  virtual void untrusted(const DirectionFit& fit) = 0;
  // At the end of a job in which a common point failed the gross-error test.
  virtual void grossError() = 0;
  virtual void coefficientWriteFailed(const std::string& fileName) = 0;
  virtual void documentationWriteFailed() = 0;
};

// The mean error of one direction, as the documentation lists it.
struct DirectionOutcome {
  bool meanErrorKnown = false;  // n − N ≥ 2
  double meanError = 0.0;
};

// What a finished job came to.
struct FittingOutcome {
  CommonPointHeader header;
  DirectionOutcome fromEov;  // EOV to the second system (record 1)
  DirectionOutcome toEov;    // the second system to EOV (record 2)
  int grossErrorPoints = 0;  // common points failing the test in either direction
};

class FittingJob {
 public:
  FittingJob(FitPair pair, FittingNotices& notices) : pair_(pair), notices_(notices) {}

  FitPair pair() const { return pair_; }

  // The common-point file, opened for reading.
  void useInput(std::unique_ptr<TextStream> input) { input_ = std::move(input); }
  TextStream* input() const { return input_.get(); }
  // The documentation file, opened for writing: it gets its title.
  void useDocumentation(std::unique_ptr<TextStream> documentation);

  // Reads the header and holds it to the limits; a refusal is told.  An
  // unreadable header stops the job: the files are closed and the record
  // layer's Fault is raised.
  bool headerAccepted();

  // The coefficient file is new, or its replacing is agreed: from here on
  // the documentation tells what came of the job, whatever it is.
  void begin() { begun_ = true; }
  // The opened coefficient file; `fileName` as the messages name it.
  void useCoefficients(std::unique_ptr<CoefficientWriter> writer, std::string fileName);
  // Common points to leave out of the fit after they are read: the count
  // of the header less those, held to the header's limits again.
  void leaveOut(ExcludedPoints excluded) { excluded_ = std::move(excluded); }

  // Points, both directions, the two records; then finish().  A Fault of
  // the record layer (pairs 1 and 2) is raised after the files are closed.
  int compute();

  // The gross-error warning, then the files closed in their order; returns
  // `status`, or exitFault when a file could not be written out.
  int finish(int status);

  // The console input ended: the documentation file is given up, an older
  // one kept.
  void abandonDocumentation();

  const FittingOutcome& outcome() const { return outcome_; }

 private:
  bool fitAndDocument(PolyCoefficients& record, DirectionOutcome& told, std::vector<bool>& failing);
  [[noreturn]] void stopOnReadFault(const FileReadResult& got);
  // The points named to be left out removed and documented; false when
  // the job cannot go on (`status` then holds its end).
  bool pointsLeftOut(int& status);

  FitPair pair_;
  FittingNotices& notices_;
  std::unique_ptr<TextStream> input_;
  std::unique_ptr<TextStream> documentation_;
  std::unique_ptr<CoefficientWriter> coefficients_;
  std::string coefficientFileName_;
  std::unique_ptr<AdjustmentReport> report_;
  std::vector<CommonPoint> points_;
  ExcludedPoints excluded_;
  FittingOutcome outcome_;
  bool grossError_ = false;
  bool begun_ = false;
};

}  // namespace mx::koefax
