// A fault that a run cannot go on from, as a value: what failed, in which
// file or stream, at which line.  The record layer, the streams and the
// coefficient file raise or return it; each program's driver reports it
// once and turns it into the exit status.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace mx::inline records {

// Exit statuses of both programs.
enum ExitStatus : int {
  exitNormal = 0,
  exitFault = 1,       // a read, open or write the run could not go on from
  exitInputEnded = 2,  // the console input ended before the dialogue did
  exitIncomplete = 3,  // the run ended normally, but a job was dropped or a
                       // requested output file or printout was not made
};

enum class FaultKind {
  badData,                 // a field that does not read (line, and item when known)
  unexpectedEnd,           // the file ended where a record was due
  readError,               // the system failed to read
  inputEnded,              // the console input ended
  damagedCoefficientFile,  // a coefficient file that opens but cannot be used (detail)
  missingCoefficientFile,  // a coefficient file that does not open
  writeError,              // a stream that could not take what was written (the console)
  damagedGridFile,         // a correction grid file that opens but cannot be used (detail)
  missingGridFile,         // a correction grid file that does not open
};

struct Fault {
  Fault(FaultKind kind, std::string where, long line = 0, long item = 0, std::string_view detail = {})
      : kind(kind), where(std::move(where)), line(line), item(item), detail(detail) {}

  FaultKind kind;
  std::string where;        // the stream's or file's name as the operator gave it
  long line = 0;            // line of the stream, 0 when none applies
  long item = 0;            // item of the record, 0 when none applies
  std::string_view detail;  // what is wrong with a coefficient or grid file, code page

  ExitStatus status() const { return kind == FaultKind::inputEnded ? exitInputEnded : exitFault; }
};

// The one-line report of a fault on the error output, in the console code
// page, without the line end:
//   *** Hibás adat: PONTOK.TXT, 12. sor, 3. adat ***
//   *** Hibás együtthatófájl: EOV_SZT.POL (csonka fájl) ***
//   *** Hibás rácsfájl: geoid_eht2014.gtx (csonka fájl) ***
std::string faultMessage(const Fault& fault);

}  // namespace mx::records
