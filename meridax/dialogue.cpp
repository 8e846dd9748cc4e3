/*
 * Runs the whole dialogue at the console: banner and date once, then one job after another until
 * the operator leaves. In a job the systems are settled and their coefficients loaded before
 * points are entered; zoned systems then need a central meridian, the route runs on the points,
 * and the listing dialogue follows. Session keeps one JobState and one PointSet for all jobs, so
 * runJob clears what must not carry over. runMeridax turns the outcome into the exit status: a
 * Fault ends the run, while a job that could not be finished only marks it incomplete.
 */
#include "dialogue.hpp"

#include <array>
#include <memory>

#include "answers.hpp"
#include "job_state.hpp"
#include "listing.hpp"
#include "point_entry.hpp"
#include "point_set.hpp"
#include "record_io.hpp"
#include "coefficient_loading.hpp"
#include "coefficient_screen.hpp"
#include "fault_report.hpp"
#include "job_route.hpp"
#include "program_place.hpp"
#include "route_tree.hpp"
#include "run_fault.hpp"
#include "screen_frame.hpp"
#include "step_table.hpp"

namespace mx::inline dialogue {

namespace {

// Arrows of the system menu.
constexpr auto kRightArrow = codeText("►");
constexpr auto kDownArrow = codeText("↓");

// The title text in kBannerMiddle is 58 characters long with its outer blanks. The two must change
// together, or the sides of the frame miss its corners.
constexpr int kBannerWidth = 58;
constexpr int kMenuWidth = 50;


// --- start of the run -------------------------------------------------------

constexpr auto kBannerTop = layout(R"((10/, 10X, A, \))");
// The backslash at the end keeps the line open, so that the horizontal line drawn next and the
// corner that starts kBannerBottom join on to it.
constexpr auto kBannerMiddle = layout(R"((A, /, 10X, A, "  Magyarországi vetületi rendszerek közötti átszámítások  ", A, /,
    10X, A, \))");
// MX_VERSION_TEXT is joined to the raw strings on both sides, so it must be a string literal, and
// one without a double quote.
constexpr auto kBannerBottom = layout(R"((A, /, 13X, "MERIDAX  Version )" MX_VERSION_TEXT R"(", "  ", "(c) a meridax projekt", /,
    31X, "a meridax projekt nyílt forráskódú programja", /, /, /))");
constexpr auto kDescription = layout(R"((/,
    "      A program a budapesti sztereó (SZT), az egységes országos vetületi rend-", /,
    "   szer (EOV),  a henger északi (HER),  a henger középső (HKR),  a henger déli", /,
    "   (HDR), a katonai sztereó (KST) és a Gauss-Krüger (GAK) vetületi rendszerek;", /,
    "   továbbá a Bessel ellipszoidi (BES),  az IUGG-67  ellipszoidi (IUG),  a Kra-", /,
    "   szovszkij ellipszoidi (KRA), a WGS-84 ellipszoidi (WGS)  és a  geocentrikus", /,
    "   térbeli derékszögű (XYZ) koordináták közötti átszámításokat végzi Magyaror-", /,
    "   szág területén a lehetséges 132 kombinációban. A program használatának leí-", /,
    "   rása a  MERIDAX.TXT szövegfájlban, vagy a mellékelt kézikönyvben található."))");
constexpr auto kDatePrompt = layout(R"((4/, 8X, "Kérem a dátumot  EEEE-HH-NN  alakban :  ", \))");
constexpr auto kDate = layout(R"((A10))");

// --- each job ---------------------------------------------------------------

constexpr auto kFirstTitlePrompt = layout(R"((/, 8X, "Kérem a feladat elnevezését /címét/ (max. 60 tetszőleges karaktert):", /,
    "                ", \))");
constexpr auto kLaterTitlePrompt = layout(R"((6/, 2X, 75("-"), /, /,
    4X, "Kérem az új feladat elnevezését /címét/ (max. 60 tetszőleges karaktert):", /,
    "                ", \))");
constexpr auto kTitle = layout(R"((A60))");
constexpr auto kSourceQuestion = layout(R"((/, 8X, "Az adatokat diszkről vagy billentyűzetről akarja betölteni?", /,
    10X, "( D =diszkről; B =billentyűzetről) :  ", \))");
constexpr auto kCountPrompt = layout(R"((/, 8X, "Az átszámítandó pontok száma? (max.2000 lehet) :  ", \))");
constexpr auto kCount = layout(R"((I4))");
constexpr auto kNotAnInteger = layout(R"((" *** Hibás adat (nem egész típusú szám)! ***"))");
constexpr auto kNumberingQuestion = layout(R"((/, 8X, "Kér automatikus pontszám növelést? ( I =igen; N =nem) :  ", \))");
constexpr auto kStartNumberPrompt = layout(R"((/, 8X, "A kezdő sorszám? (max.10 jegyű egész típusú szám) :  ", \))");
constexpr auto kStartNumber = layout(R"((I10))");

constexpr auto kMenuIntro = layout(R"~((/, /, 8X, "Adja meg, hogy melyik rendszerből melyik rendszerbe akar átszá-", /,
    10X, "mítani koordinátákat!    ( Pl.:  1 -", A, " 5   =  Sztereo -", A, " EOV )"))~");
constexpr auto kFromPrompt = layout(R"((8X, "Melyik rendszerből (1..12) ?:   ", \))");
constexpr auto kToPrompt = layout(R"((8X, "Melyik rendszerbe  (1..12) ?:   ", \))");
constexpr auto kSystemNumber = layout(R"((I2))");
constexpr auto kBetweenQuestions = layout(R"((40X, A))");
constexpr auto kSameSystem = layout(R"((/, 8X, "*** Értelmetlen transzformáció, kérem újra! ***"))");

constexpr auto kComputing = layout(R"((/, /, "          ***  Átszámítom a megadott pontokat...  ***", /))");
constexpr auto kLeaveQuestion = layout(R"((/, 8X, "Kilép a programból? ( I =igen; N =nem) :  ", \))");
constexpr auto kClosing = layout(R"((12/, 29X, "*** Számítás vége ***", 9/))");

constexpr std::int16_t kMaxPoints = 2000;

void writeBanner() {
  write<kBannerTop>(console(), frame::topLeft);
  frame::horizontalLine(console(), kBannerWidth);
  write<kBannerMiddle>(console(), frame::topRight, frame::vertical, frame::vertical, frame::bottomLeft);
  frame::horizontalLine(console(), kBannerWidth);
  write<kBannerBottom>(console(), frame::bottomRight);
  write<kDescription>(console());
}

void writeMenu() {
  write<kMenuIntro>(console(), kRightArrow, kRightArrow);
  // The rows are shown in table order and the typed number is used as the SystemCode as it stands,
  // so that order must match the codes from 1 up.
  std::array<std::string_view, menuSystemCount> lines{};
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = systemTable[i].menuText;
  frame::framedMenu(console(), kMenuWidth, lines);
}

// A system number 1..12, asked with `prompt` until one is typed.
template <const auto& Prompt>
SystemCode askSystem() {
  for (;;) {
    write<Prompt>(console());
    std::int32_t code = 0;
    // An unreadable answer, 0 or a number above the last system brings the prompt back without a
    // message.
    if (read<kSystemNumber>(console(), code).read() && code >= 1 && code <= menuSystemCount) return code;
  }
}

// The source and target system, asked until their route can run: the
// coefficient records it needs are loaded into `steps` now, before any
// point is typed or read, and a file that is missing or damaged is told
// at once and the menu comes again.
void askSystems(JobState& job, StepJob& steps) {
  for (;;) {
    writeMenu();
    const SystemCode from = askSystem<kFromPrompt>();
    write<kBetweenQuestions>(console(), kDownArrow);
    const SystemCode to = askSystem<kToPrompt>();
    if (from == to) {
      write<kSameSystem>(console());
      continue;
    }
    const DataPlaces places = searchOrder(programDataDirectory(DataFile::coefficients));
    if (const auto fault = loadCoefficients(buildRoute(from, to), steps.polynomials, places)) {
      showUnusableCoefficientFile(*fault);
      continue;
    }
    // The job is changed only after the load succeeded, and code and kind are set together so that
    // they agree.
    job.fromSystem = from;
    job.toSystem = to;
    job.fromKind = systemKind(from);
    job.toKind = systemKind(to);
    return;
  }
}

// Point count of a keyboard job: 0 drops the job.
std::int16_t askPointCount() {
  for (;;) {
    write<kCountPrompt>(console());
    std::int16_t count = 0;
    if (!read<kCount>(console(), count).read()) {
      write<kNotAnInteger>(console());
      continue;
    }
    // Text that is no integer got a message above; -1 or 2001 only brings the question back.
    if (count >= 0 && count <= kMaxPoints) return count;
  }
}

void askStartNumber(PointSet& points) {
  for (;;) {
    write<kStartNumberPrompt>(console());
    // The number goes straight into the first point's place; runJob switches to automatic naming
    // only after this returns.
    if (read<kStartNumber>(console(), points.number[0]).read()) return;
    write<kNotAnInteger>(console());
  }
}

// The run-level state: the date and the central meridian outlive a job.
class Session {
 public:
  // Every job ran, and every output file and printout asked for was made.
  bool complete() const { return complete_; }

  void run() {
    writeBanner();
    write<kDatePrompt>(console());
    (void)read<kDate>(console(), job_.date);
    // first picks the title prompt: the later one draws a line between the jobs.
    for (bool first = true;; first = false) {
      runJob(first);
      if (askLetters<kLeaveQuestion>('I', 'N')) break;
    }
    write<kClosing>(console());
  }

 private:
  void runJob(bool first) {
    if (first) write<kFirstTitlePrompt>(console());
    else write<kLaterTitlePrompt>(console());
    (void)read<kTitle>(console(), job_.title);
    // job_ still holds the last job here. Without these resets a keyboard job after a disk job
    // would keep its inputFromFile and input name.
    job_.inputFromFile = false;
    job_.inputName.fill(' ');
    job_.namingMode = NamingMode::names;
    job_.outputFileWritten = false;
    job_.polynomialUsed = false;
    points_->count = 0;

    InputFile input;
    if (askLetters<kSourceQuestion>('D', 'B')) {
      job_.inputFromFile = true;
      input = askInputFile();
      job_.inputName = input.name;
    } else {
      const std::int16_t count = askPointCount();
      // The operator dropped the job by choice, so complete_ is left alone, unlike after the
      // unusable input below.
      if (count == 0) return;
      points_->count = count;
      // Numbers can only grow from one point to the next, so a single point skips the question.
      if (count > 1 && askLetters<kNumberingQuestion>('I', 'N')) {
        askStartNumber(*points_);
        job_.namingMode = NamingMode::automatic;
      }
    }
    // Made anew for each job, so no polynomial of an earlier job's route is left in it.
    StepJob steps;
    askSystems(job_, steps);
    if (enterPoints(job_, *points_, &input) == EntryOutcome::unusable) {
      complete_ = false;  // the job is dropped
      return;
    }
    // One zoned side is enough to need the meridian. It must be settled before reduceGaussKruger
    // and before it is copied into steps.
    if (isZoned(job_.fromSystem) || isZoned(job_.toSystem)) askCentralMeridian(job_);
    write<kComputing>(console());
    if (isZoned(job_.fromSystem)) reduceGaussKruger(job_, *points_);
    // The same two codes as in askSystems, so this is the route whose records steps already holds.
    const Route& route = buildRoute(job_.fromSystem, job_.toSystem);
    steps.centralMeridian = job_.centralMeridian;
    job_.polynomialUsed = runRoute(route, *points_, steps);
    if (!listingDialogue(job_, *points_)) complete_ = false;
  }

  JobState job_;
  // Not set back to true by a later job: one that fails marks the whole run, even when the next
  // ones succeed.
  bool complete_ = true;
  // One set serves all jobs; runJob starts each with count 0.
  std::unique_ptr<PointSet> points_ = std::make_unique<PointSet>();
};

}  // namespace

int runMeridax() {
  ExitStatus status = exitNormal;
  try {
    Session session;
    session.run();
    if (!session.complete()) status = exitIncomplete;
  } catch (const Fault& fault) {
    // A Fault thrown in a job ends the run, and the value from its report is returned in place of
    // exitNormal or exitIncomplete.
    return reportFault(fault);
  }
  // A screen that could not take the listing lost it: a fault of the run.
  if (!console().close()) return reportFault(Fault(FaultKind::writeError, console().name()));
  return status;
}

}  // namespace mx::dialogue
