/*
 * Turns a Fault into one line of code-page text for the user. The opening words depend on the
 * kind, the place or file name follows, and some kinds add a line, an item or a detail; the
 * closing stars are then appended in one place. Only inputEnded has a complete text of its own and
 * bypasses that.
 */
#include "run_fault.hpp"

#include "code_page.hpp"

namespace mx::inline records {

namespace {

constexpr auto kBadData = codeText("*** Hibás adat: ");
constexpr auto kUnexpectedEnd = codeText("*** Váratlan fájlvég: ");
constexpr auto kReadError = codeText("*** Olvasási hiba: ");
constexpr auto kInputEnded = codeText("*** A billentyűzet bemenete véget ért: a program leáll. ***");
constexpr auto kDamagedFile = codeText("*** Hibás együtthatófájl: ");
constexpr auto kMissingFile = codeText("*** Nincs meg az együtthatófájl: ");
constexpr auto kWriteError = codeText("*** Kiírási hiba: ");
constexpr auto kDamagedGrid = codeText("*** Hibás rácsfájl: ");
constexpr auto kMissingGrid = codeText("*** Nincs meg a rácsfájl: ");
constexpr auto kLine = codeText(". sor");
constexpr auto kItem = codeText(". adat");
constexpr std::string_view kClose = " ***";

}  // namespace

std::string faultMessage(const Fault& fault) {
  std::string message;
  switch (fault.kind) {
    case FaultKind::badData:
      message.append(kBadData.view()).append(fault.where).append(", ");
      message.append(std::to_string(fault.line)).append(kLine.view());
      if (fault.item > 0) message.append(", ").append(std::to_string(fault.item)).append(kItem.view());
      break;
    case FaultKind::unexpectedEnd: message.append(kUnexpectedEnd.view()).append(fault.where); break;
    case FaultKind::readError: message.append(kReadError.view()).append(fault.where); break;
    // This text already carries its closing stars; a break here would add them again.
    case FaultKind::inputEnded: return std::string(kInputEnded.view());
    case FaultKind::damagedCoefficientFile:
      message.append(kDamagedFile.view()).append(fault.where);
      message.append(" (").append(fault.detail).append(")");
      break;
    case FaultKind::missingCoefficientFile: message.append(kMissingFile.view()).append(fault.where); break;
    case FaultKind::writeError: message.append(kWriteError.view()).append(fault.where); break;
    case FaultKind::damagedGridFile:
      message.append(kDamagedGrid.view()).append(fault.where);
      message.append(" (").append(fault.detail).append(")");
      break;
    case FaultKind::missingGridFile: message.append(kMissingGrid.view()).append(fault.where); break;
  }
  message.append(kClose);
  return message;
}


}  // namespace mx::records
