/*
 * Puts a load fault before the operator and turns it into the run's Fault value. A missing file
 * gets the long screen, built from a head, one line per searched place and an end. The damage
 * cases go through runFaultOf and faultMessage to a single line, so the screen and the run's fault
 * share one wording.
 */
#include "coefficient_screen.hpp"

#include <string>

#include "coefficient_file.hpp"
#include "grid_file.hpp"
#include "record_io.hpp"

namespace mx::inline dialogue {

namespace {

// The places a missing file was looked for in, one line each, in the order
// they were searched.
constexpr auto kMissingFile = layout(
    R"((/, /, /, /, "   *** A kért transzformáció nem hajtható végre, mert a transzformációs", /, )"
    R"("       polinomok együtthatóit tartalmazó ", A11, " adatfájl nem léte-", /, )"
    R"("       zik egyik keresett helyen sem:"))");
// The ~ in the raw string's delimiter is needed because the text itself holds )" and that would
// end a plain raw string.
constexpr auto kSearchedCurrent = layout(R"~(("       (Az aktuális directory: ", A, ")"))~");
constexpr auto kSearchedVariable = layout(R"~(("       (A MERIDAX_COEFFICIENTS directory: ", A, ")"))~");
constexpr auto kSearchedData = layout(R"~(("       (A program adatkönyvtára: ", A, ")"))~");
constexpr auto kSearchedGiven = layout(R"~(("       (A megadott directory: ", A, ")"))~");
constexpr auto kMissingFileEnd =
    layout(R"(("       -    A hiba elhárítása a dokumentációban leírt módon lehetséges. ***", /, /))");
// A file that opens but cannot be used: the run's one-line fault report.
constexpr auto kDamagedFile = layout(R"((/, /, /, /, "   ", A, /, /))");

}  // namespace

Fault runFaultOf(const LoadFault& fault) {
  // The role matters only for a missing file; the damage cases already tell coefficients and grid
  // apart.
  const bool coefficients = fault.role == DataRole::coefficients;
  switch (fault.problem) {
    case LoadProblem::missing:
      // Here the bare file name is given, while the damage cases give the path.
      return Fault(coefficients ? FaultKind::missingCoefficientFile : FaultKind::missingGridFile, fault.fileName);
    case LoadProblem::unusableCoefficients: return damagedCoefficientFile(fault.path, fault.coefficientRead);
    case LoadProblem::unusableGrid:
      return Fault(FaultKind::damagedGridFile, fault.path, 0, 0, describe(fault.gridDamage));
  }
  // Reached only for a problem value outside the three cases above, each of which returns.
  return Fault(FaultKind::readError, fault.path);
}

// No fault stays no fault, so the result of a load can be passed on as it is.
std::optional<Fault> runFaultOf(const std::optional<LoadFault>& fault) {
  if (!fault) return std::nullopt;
  return runFaultOf(*fault);
}

void showUnusableCoefficientFile(const LoadFault& fault) {
  switch (fault.problem) {
    case LoadProblem::missing:
      write<kMissingFile>(console(), fault.fileName);
      for (const DataPlace& place : fault.searched) {
        const std::string shown = shownDirectory(place);
        switch (place.kind) {
          case PlaceKind::currentDirectory: write<kSearchedCurrent>(console(), shown); break;
          case PlaceKind::environment: write<kSearchedVariable>(console(), shown); break;
          case PlaceKind::dataDirectory: write<kSearchedData>(console(), shown); break;
          case PlaceKind::given: write<kSearchedGiven>(console(), shown); break;
        }
      }
      write<kMissingFileEnd>(console());
      return;
    case LoadProblem::unusableCoefficients:
    case LoadProblem::unusableGrid: write<kDamagedFile>(console(), faultMessage(runFaultOf(fault))); return;
  }
}

}  // namespace mx::dialogue
