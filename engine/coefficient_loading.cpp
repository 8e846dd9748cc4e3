#include "coefficient_links.hpp"

#include <memory>
#include <string>

#include "coefficient_file.hpp"
#include "disk_file.hpp"
#include "record_io.hpp"
#include "step_table.hpp"

namespace mx {

namespace {

// The places a missing file was looked for in, one line each, in the order
// they were searched.
constexpr auto kMissingFile = layout(
    R"((/, /, /, /, "   *** A kért transzformáció nem hajtható végre, mert a transzformációs", /, )"
    R"("       polinomok együtthatóit tartalmazó ", A11, " adatfájl nem léte-", /, )"
    R"("       zik egyik keresett helyen sem:"))");
constexpr auto kSearchedCurrent = layout(R"~(("       (Az aktuális directory: ", A, ")"))~");
constexpr auto kSearchedVariable = layout(R"~(("       (A MERIDAX_COEFFICIENTS directory: ", A, ")"))~");
constexpr auto kSearchedData = layout(R"~(("       (A program adatkönyvtára: ", A, ")"))~");
constexpr auto kSearchedGiven = layout(R"~(("       (A megadott directory: ", A, ")"))~");
constexpr auto kMissingFileEnd =
    layout(R"(("       -    A hiba elhárítása a dokumentációban leírt módon lehetséges. ***", /, /))");
// A file that opens but cannot be used: the record layer's fault text.
constexpr auto kDamagedFile = layout(R"((/, /, /, /, "   ", A, /, /))");

// Indexed by PolynomialLink.
constexpr std::string_view kLinkFiles[] = {coefficient_files::eovSzt, coefficient_files::eovGak,
                                           coefficient_files::eovWgs};

// Record 2 is reached by reading record 1, and the rest of the file must be
// whole: a file that breaks off after the records a step needs did not come
// whole from koefax, and none of it is used.
// The file is taken from the first place that has it: a file that is there
// but cannot be used is a fault of its own, and no later place is tried.
std::optional<Fault> loadRecord(std::string_view fileName, LinkRecord record, PolyCoefficients& polynomial,
                                const CoefficientPlaces& places) {
  std::unique_ptr<CoefficientReader> reader;
  std::string path;
  for (const CoefficientPlace& place : places) {
    int error = 0;
    path = placedFile(place, fileName);
    reader = CoefficientReader::open(path, &error);
    if (reader) break;
    if (error == kErrorNotAPlainFile) return damagedCoefficientFile(path, CoefficientRead::notAPlainFile);
  }
  if (!reader) return Fault(FaultKind::missingCoefficientFile, std::string(fileName));
  for (int i = 0; i < static_cast<int>(record); ++i) {
    const CoefficientRead status = reader->read(polynomial);
    if (status != CoefficientRead::ok) return damagedCoefficientFile(path, status);
  }
  const CoefficientRead rest = reader->readToEnd();
  if (rest != CoefficientRead::ok) return damagedCoefficientFile(path, rest);
  return std::nullopt;
}

}  // namespace

std::string_view coefficientFileOf(PolynomialLink link) { return kLinkFiles[static_cast<std::size_t>(link)]; }

std::optional<Fault> loadCoefficients(const Route& route, StepJob& job) {
  return loadCoefficients(route, job, currentDirectoryOnly());
}

std::optional<Fault> loadCoefficients(const Route& route, StepJob& job, const CoefficientPlaces& places) {
  for (const CoefficientNeed& need : coefficientNeeds(route)) {
    if (auto fault =
            loadRecord(coefficientFileOf(need.link), need.record, job.polynomial(need.link, need.record), places)) {
      return fault;
    }
  }
  return std::nullopt;
}

void showUnusableCoefficientFile(const Fault& fault, const CoefficientPlaces& places) {
  if (fault.kind == FaultKind::missingCoefficientFile) {
    write<kMissingFile>(console(), fault.where);
    for (const CoefficientPlace& place : places) {
      const std::string shown = shownDirectory(place);
      switch (place.kind) {
        case PlaceKind::currentDirectory: write<kSearchedCurrent>(console(), shown); break;
        case PlaceKind::environment: write<kSearchedVariable>(console(), shown); break;
        case PlaceKind::dataDirectory: write<kSearchedData>(console(), shown); break;
        case PlaceKind::given: write<kSearchedGiven>(console(), shown); break;
      }
    }
    write<kMissingFileEnd>(console());
  } else {
    write<kDamagedFile>(console(), faultMessage(fault));
  }
}

}  // namespace mx
