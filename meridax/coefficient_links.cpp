#include "coefficient_links.hpp"

#include <memory>
#include <string>

#include "coefficient_file.hpp"
#include "disk_file.hpp"
#include "record_io.hpp"
#include "step_table.hpp"

namespace mx {

namespace {

constexpr auto kMissingFile = layout(
    R"((/, /, /, /, "   *** A kért transzformáció nem hajtható végre, mert a transzformációs", /, )"
    R"("       polinomok együtthatóit tartalmazó ", A11, " adatfájl nem léte-", /, )"
    R"("       zik, vagy nincs az aktuális directory-ban.", /, )"
    R"~("       (Az aktuális directory: ", A, ")", /, )~"
    R"("       -    A hiba elhárítása a dokumentációban leírt módon lehetséges. ***", /, /))");
// A file that opens but cannot be used: the record layer's fault text.
constexpr auto kDamagedFile = layout(R"((/, /, /, /, "   ", A, /, /))");

// Indexed by PolynomialLink.
constexpr std::string_view kLinkFiles[] = {coefficient_files::eovSzt, coefficient_files::eovGak,
                                           coefficient_files::eovWgs};

// Record 2 is reached by reading record 1, and the rest of the file must be
// whole: a file that breaks off after the records a step needs did not come
// whole from koefax, and none of it is used.
std::optional<Fault> loadRecord(std::string_view fileName, LinkRecord record, PolyCoefficients& polynomial) {
  int error = 0;
  const std::unique_ptr<CoefficientReader> reader = CoefficientReader::open(std::string(fileName), &error);
  if (!reader && error == kErrorNotAPlainFile) return damagedCoefficientFile(fileName, CoefficientRead::notAPlainFile);
  if (!reader) return Fault(FaultKind::missingCoefficientFile, std::string(fileName));
  for (int i = 0; i < static_cast<int>(record); ++i) {
    const CoefficientRead status = reader->read(polynomial);
    if (status != CoefficientRead::ok) return damagedCoefficientFile(fileName, status);
  }
  const CoefficientRead rest = reader->readToEnd();
  if (rest != CoefficientRead::ok) return damagedCoefficientFile(fileName, rest);
  return std::nullopt;
}

}  // namespace

std::string_view coefficientFileOf(PolynomialLink link) { return kLinkFiles[static_cast<std::size_t>(link)]; }

std::optional<Fault> loadCoefficients(const Route& route, StepJob& job) {
  for (const CoefficientNeed& need : coefficientNeeds(route)) {
    if (auto fault = loadRecord(coefficientFileOf(need.link), need.record, job.polynomial(need.link, need.record))) {
      return fault;
    }
  }
  return std::nullopt;
}

void showUnusableCoefficientFile(const Fault& fault) {
  if (fault.kind == FaultKind::missingCoefficientFile) {
    write<kMissingFile>(console(), fault.where, currentDirectory());
  } else {
    write<kDamagedFile>(console(), faultMessage(fault));
  }
}

}  // namespace mx
