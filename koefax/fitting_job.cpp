#include "fitting_job.hpp"

#include <algorithm>

#include "residuals.hpp"
#include "run_fault.hpp"

namespace mx::inline koefax {

HeaderCheck checkHeader(const CommonPointHeader& header) {
  const int n = header.count;
  const int degree = header.degree;
  if (n > kMaxCommonPoints) return {HeaderRefusal::tooManyPoints};
  // Told apart from the degree message, which would say "at most -1".
  if (n <= 0) return {HeaderRefusal::noPoints};
  if (n == 1 && degree != 0) return {HeaderRefusal::singlePoint};
  // A negative degree would leave no unknown to solve for.
  if (n <= degree || degree > kMaxDegree || degree < 0) {
    return {HeaderRefusal::degreeTooHigh, std::min(kMaxDegree, n - 1)};
  }
  return {};
}

void FittingJob::useDocumentation(std::unique_ptr<TextStream> documentation) {
  documentation_ = std::move(documentation);
  report_ = std::make_unique<AdjustmentReport>(*documentation_, pair_);
  report_->writeTitle();
}

bool FittingJob::headerAccepted() {
  const FileReadResult got = readHeader(*input_, outcome_.header);
  if (!got.status.read()) stopOnReadFault(got);
  const HeaderCheck check = checkHeader(outcome_.header);
  if (check.refusal == HeaderRefusal::none) return true;
  notices_.headerRefused(check);
  return false;
}

void FittingJob::useCoefficients(std::unique_ptr<CoefficientWriter> writer, std::string fileName) {
  coefficients_ = std::move(writer);
  coefficientFileName_ = std::move(fileName);
}

// One direction: fit, centroid and coefficients, residuals, mean error and
// the gross-error test.  The record is handed back for the file; a fit that
// cannot be trusted is told and gives none.
bool FittingJob::fitAndDocument(PolyCoefficients& record, DirectionOutcome& told, std::vector<bool>& failing) {
  const int degree = outcome_.header.degree;
  const DirectionFit fit = fitDirection(points_, degree);
  report_->writeCentroid(degree, fit.coefficients);
  if (!fit.trusted()) {
    report_->writeSingular(fit);
    notices_.untrusted(fit);
    return false;
  }
  report_->writeCoefficients(fit.coefficients);
  record = fit.coefficients;
  const DirectionResiduals residuals = computeResiduals(points_, degree, fit);
  report_->writeResiduals(points_, residuals);
  grossError_ = hasGrossError(residuals) || grossError_;
  told = {residuals.meanErrorKnown, residuals.meanError};
  if (residuals.meanErrorKnown) {
    for (std::size_t i = 0; i < residuals.points.size(); ++i) {
      if (failsGrossErrorTest(residuals.points[i], residuals.meanError)) failing[i] = true;
    }
  }
  return true;
}

int FittingJob::compute() {
  notices_.computing();
  report_->writePointHeading();
  const int count = outcome_.header.count;
  const FileReadResult got = readCommonPoints(*input_, pair_, count, *report_, points_);
  if (!got.status.read()) {
    const int read = static_cast<int>(got.line - kHeaderLines - 1);
    if (got.status.atEnd() && notices_.fewerPointsThanPromised(count, read)) return finish(exitFault);
    if (pair_ != FitPair::eovWgs) stopOnReadFault(got);
    notices_.pointLineUnread(got);
    return finish(exitFault);
  }
  // A header that promised fewer points than the file holds: the rest was
  // never read, and the operator may have meant it to be fitted.
  if (const long further = countFurtherLines(*input_); further != 0) {
    notices_.linesNotRead(count, further);
    report_->writeLinesNotRead(count, further);
  }
  if (int status = exitNormal; !pointsLeftOut(status)) return finish(status);
  notices_.pointsRead(points_);
  prepareCommonPoints(pair_, points_);
  notices_.pointsPrepared(points_);

  const std::vector<PlanePoint> eovAsRead = saveSource(points_);
  std::vector<bool> failing(points_.size(), false);
  PolyCoefficients fromEov;
  PolyCoefficients toEov;
  if (!fitAndDocument(fromEov, outcome_.fromEov, failing)) return finish(exitFault);
  switchDirection(points_, eovAsRead);
  report_->writeExchangedList(points_);
  if (!fitAndDocument(toEov, outcome_.toEov, failing)) return finish(exitFault);
  outcome_.grossErrorPoints = static_cast<int>(std::count(failing.begin(), failing.end(), true));
  // Only now that both directions are known good is an older file given
  // up; a failed write is told when the file is closed.
  if (!coefficients_->write(fromEov) || !coefficients_->write(toEov)) return finish(exitFault);
  return finish(exitNormal);
}

bool FittingJob::pointsLeftOut(int& status) {
  if (excluded_.empty()) return true;
  if (const std::vector<std::string> unmatched = excluded_.unmatched(points_); !unmatched.empty()) {
    notices_.exclusionUnmatched(unmatched);
    status = exitFault;
    return false;
  }
  const std::vector<CommonPoint> left = excluded_.leaveOut(points_);
  report_->writeLeftOut(left);
  outcome_.header.count = static_cast<std::int32_t>(points_.size());
  const HeaderCheck check = checkHeader(outcome_.header);
  if (check.refusal == HeaderRefusal::none) return true;
  notices_.headerRefused(check);
  status = exitNothingWritten;
  return false;
}

// The files are closed first, so that the documentation keeps the points
// echoed so far and the coefficient file stays as it was; the fault names
// the common-point file and its line.
void FittingJob::stopOnReadFault(const FileReadResult& got) {
  Fault fault(FaultKind::unexpectedEnd, input_->name());
  if (!got.status.atEnd()) {
    fault.kind = FaultKind::badData;
    fault.line = got.line;
  }
  finish(exitFault);
  throw fault;
}

int FittingJob::finish(int status) {
  if (grossError_) notices_.grossError();
  bool coefficientsKept = true;
  if (coefficients_ && status == exitNormal) {
    coefficientsKept = coefficients_->close();
  } else if (coefficients_) {
    // A job stopped by a fault (the second direction singular) replaces
    // nothing: the older file, or none, stays.
    coefficientsKept = !coefficients_->failed();
    coefficients_->abandon();
  }
  if (input_) input_->close();
  bool documentationKept = true;
  // A job that computes nothing (the header refused, the replacing
  // declined) leaves an older documentation file as it was; a new one
  // gets its title.  Once the job has begun the documentation tells what
  // came of it, a fault included.
  if (documentation_ && !begun_ && documentation_->replacesOlderFile()) documentation_->abandon();
  else if (documentation_) documentationKept = documentation_->close();
  if (!coefficientsKept) {
    notices_.coefficientWriteFailed(coefficientFileName_);
    status = exitFault;
  }
  if (!documentationKept) {
    notices_.documentationWriteFailed();
    status = exitFault;
  }
  return status;
}

void FittingJob::abandonDocumentation() {
  if (documentation_) documentation_->abandon();
}

}  // namespace mx::koefax
