/*
 * Translates the engine's fault values into the library's own kinds and English words. A setup
 * fault goes through faultOf, which words the problems of systems and meridians itself and passes
 * a data file's problem on to loadFault; that one adds the file, the directories searched and a
 * phrase chosen by the reader's result. Outcomes of single points and of area files are mapped
 * from one enumeration to another. Nothing here keeps state, and each switch is followed by a
 * return that answers for a value outside its cases.
 */
#include "fault_words.hpp"

#include <string>

namespace meridax {

namespace {

// The phrases are fragments without a capital or full stop, since loadFault puts them after the
// path and a colon, as in "coefficient file NAME: cut short".
std::string_view wordsOf(mx::CoefficientRead read) {
  switch (read) {
    case mx::CoefficientRead::ok: return "usable";
    case mx::CoefficientRead::endOfFile: return "fewer records than needed";
    case mx::CoefficientRead::badMarker: return "not a coefficient file";
    case mx::CoefficientRead::badLength: return "bad block length";
    case mx::CoefficientRead::lengthMismatch: return "block lengths do not match";
    case mx::CoefficientRead::truncated: return "cut short";
    case mx::CoefficientRead::shortRecord: return "record too short";
    case mx::CoefficientRead::badTermCount: return "bad number of coefficients";
    case mx::CoefficientRead::nonFinite: return "a centroid or coefficient that is not a finite number";
    case mx::CoefficientRead::ioError: return "read error";
    case mx::CoefficientRead::notAPlainFile: return "not a plain file";
  }
  return "unusable";
}

// Reached only when a grid file was read as damaged. The value none then means that no closer
// reason is known, hence the general word.
std::string_view wordsOf(mx::GridDamage damage) {
  switch (damage) {
    case mx::GridDamage::none: return "unusable";
    case mx::GridDamage::truncated: return "cut short";
    case mx::GridDamage::badRecordName: return "a header record without its name";
    case mx::GridDamage::badHeaderCount: return "bad counts in the header";
    case mx::GridDamage::unsupported: return "a kind of grid not handled";
    case mx::GridDamage::badBounds: return "bounds that are no whole number of increments";
    case mx::GridDamage::countMismatch: return "a node count that does not fit the bounds";
    case mx::GridDamage::sizeMismatch: return "longer than its header says";
    case mx::GridDamage::nonFinite: return "a node value that is no finite number";
  }
  return "unusable";
}

// The damage counts only when the read result is damaged; for the other results it is ignored.
std::string_view wordsOf(mx::GridFileRead read, mx::GridDamage damage) {
  switch (read) {
    case mx::GridFileRead::ok: return "usable";
    case mx::GridFileRead::missing: return "not found";
    case mx::GridFileRead::notAPlainFile: return "not a plain file";
    case mx::GridFileRead::tooLarge: return "too large for a grid file";
    case mx::GridFileRead::readError: return "read error";
    case mx::GridFileRead::damaged: return wordsOf(damage);
  }
  return "unusable";
}

// The role picks the noun that opens the message, and for a missing file also the fault kind. For
// an unusable file the problem itself decides the kind.
Fault loadFault(const mx::LoadFault& load) {
  const bool coefficients = load.role == mx::DataRole::coefficients;
  const std::string what = coefficients ? "coefficient file " : "grid file ";
  switch (load.problem) {
    // No path exists for a file that was not found, so the fault carries the bare file name and
    // the directories tried. With two directories shown as /a and /b the message ends in "looked
    // in: /a /b"; with none it ends at the colon.
    case mx::LoadProblem::missing: {
      Fault f{coefficients ? FaultKind::missingCoefficientFile : FaultKind::missingGridFile, load.fileName, {},
              what + load.fileName + " not found; looked in:"};
      for (const mx::DataPlace& place : load.searched) {
        // The text is made once and used for both the list and the message, so the two name the
        // same directories in the same order.
        f.searched.push_back(mx::shownDirectory(place));
        f.message += " " + f.searched.back();
      }
      return f;
    }
    // The file was found, so its path is given and the list of searched directories stays empty.
    case mx::LoadProblem::unusableCoefficients:
      return {FaultKind::damagedCoefficientFile, load.path, {},
              what + load.path + ": " + std::string(wordsOf(load.coefficientRead))};
    case mx::LoadProblem::unusableGrid:
      return {FaultKind::damagedGridFile, load.path, {},
              what + load.path + ": " + std::string(wordsOf(load.gridRead, load.gridDamage))};
  }
  return {FaultKind::damagedCoefficientFile, load.path, {}, what + load.path + ": unusable"};
}

}  // namespace

// The load details are dereferenced for a dataFile problem only, so whoever makes such a fault
// must fill them in. The other problems concern no file and leave the file name and the
// directories empty.
Fault faultOf(const mx::SetupFault& fault) {
  switch (fault.problem) {
    case mx::SetupProblem::unknownSystem: return {FaultKind::unknownSystem, {}, {}, "a system number that is no system's"};
    case mx::SetupProblem::sameSystem: return {FaultKind::sameSystem, {}, {}, "the source and target system are the same"};
    case mx::SetupProblem::badMeridian:
      return {FaultKind::badMeridian, {}, {}, "a central meridian must be 3, 9, 15, 21 or 27 degrees"};
    // Shares the kind badMeridian with the case above; only the message tells a value outside the
    // list from a meridian given where no zones apply.
    case mx::SetupProblem::meridianWithoutZones:
      return {FaultKind::badMeridian, {}, {}, "a central meridian applies to Gauss-Krueger coordinates only"};
    case mx::SetupProblem::dataFile: return loadFault(*fault.load);
  }
  return {FaultKind::unknownSystem, {}, {}, "unusable"};
}

// Each named outcome has its own counterpart. An unexpected value becomes notFinite and not none,
// so that it cannot pass for a converted point.
PointFault pointFaultOf(mx::PointOutcome outcome) {
  switch (outcome) {
    case mx::PointOutcome::converted: return PointFault::none;
    case mx::PointOutcome::noZone: return PointFault::noZone;
    case mx::PointOutcome::otherZone: return PointFault::otherZone;
    case mx::PointOutcome::notFinite: return PointFault::notFinite;
    case mx::PointOutcome::outsideZone: return PointFault::outsideZone;
    case mx::PointOutcome::outsideGrid: return PointFault::outsideGrid;
    case mx::PointOutcome::noGridData: return PointFault::noGridData;
    case mx::PointOutcome::noConvergence: return PointFault::noConvergence;
    case mx::PointOutcome::noGeoidHeight: return PointFault::noGeoidHeight;
  }
  return PointFault::notFinite;
}

// FitAreaCheck::load calls this for the files the engine lists as unusable. The results ok and
// absent have no counterpart among the library's faults and share the answer of notAnAreaFile, so
// this function must not be used to ask whether a file was read well.
FitAreaFault fitAreaFaultOf(mx::FitAreaRead read) {
  switch (read) {
    case mx::FitAreaRead::notAPlainFile: return FitAreaFault::notAPlainFile;
    case mx::FitAreaRead::tooLarge: return FitAreaFault::tooLarge;
    case mx::FitAreaRead::readError: return FitAreaFault::readError;
    case mx::FitAreaRead::ok:
    case mx::FitAreaRead::absent:
    case mx::FitAreaRead::notAnAreaFile: return FitAreaFault::notAnAreaFile;
    case mx::FitAreaRead::unbound: return FitAreaFault::unbound;
    case mx::FitAreaRead::otherCoefficientFile: return FitAreaFault::otherCoefficientFile;
    case mx::FitAreaRead::coefficientFileChanged: return FitAreaFault::coefficientFileChanged;
    case mx::FitAreaRead::nonFiniteVertex: return FitAreaFault::nonFiniteVertex;
  }
  return FitAreaFault::notAnAreaFile;
}

// Fragments again, to be set after a file's name by the caller. A new fault needs a case here as
// well as in fitAreaFaultOf, or it is told only as "unusable".
std::string_view describe(FitAreaFault fault) {
  switch (fault) {
    case FitAreaFault::notAPlainFile: return "not a plain file";
    case FitAreaFault::tooLarge: return "too large for an area file";
    case FitAreaFault::readError: return "read error";
    case FitAreaFault::notAnAreaFile: return "not an area file";
    case FitAreaFault::unbound: return "written by an older koefax, not bound to its coefficient file";
    case FitAreaFault::otherCoefficientFile: return "it names another coefficient file";
    case FitAreaFault::coefficientFileChanged:
      return "the coefficient file is not the one it was fitted with (refitted since?)";
    case FitAreaFault::nonFiniteVertex: return "a vertex that is not a finite number";
  }
  return "unusable";
}

}  // namespace meridax
