// A meridax input file of any kind, read as a job reads it and carried
// through the rest of the job: the first byte chooses the source system
// (and with it the record layout), the second the target system and the
// Gauss-Krüger central meridian; the remaining bytes are the file.  After
// point entry come the zone reduction of a Gauss-Krüger source, the route,
// the screen listing and the output file, whatever values the file held.
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz_support.hpp"
#include "job_state.hpp"
#include "listing.hpp"
#include "point_entry.hpp"
#include "route_tree.hpp"
#include "coefficient_loading.hpp"
#include "gauss_kruger_zones.hpp"
#include "step_table.hpp"
#include "job_route.hpp"

namespace {

using namespace mx;

struct Setting {
  fuzz::WorkDirectory work{"point-file-fuzz"};
  std::string directory = work.path();
  fuzz::EndlessConsole console{directory};
  std::string inputPath = directory + "/PONTOK.DAT";
  std::unique_ptr<PointSet> points = std::make_unique<PointSet>();
  std::unique_ptr<PointSet> reread = std::make_unique<PointSet>();

  Setting() { fuzz::writeCoefficientFiles(directory); }
};

// The polynomial steps look for their files in the current directory: the
// working directory for one input, then back where the fuzzer reads its
// corpus.
class InWorkDirectory {
 public:
  explicit InWorkDirectory(const std::string& directory) : previous_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (previous_ < 0 || ::chdir(directory.c_str()) != 0) fuzz::fail("cannot enter the working directory");
  }
  InWorkDirectory(const InWorkDirectory&) = delete;
  InWorkDirectory& operator=(const InWorkDirectory&) = delete;
  ~InWorkDirectory() {
    if (::fchdir(previous_) != 0) fuzz::fail("cannot leave the working directory");
    ::close(previous_);
  }

 private:
  int previous_;
};

std::string readFile(const char* path) {
  std::string bytes;
  if (std::FILE* f = std::fopen(path, "rb")) {
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, got);
    std::fclose(f);
  }
  return bytes;
}

constexpr std::int32_t kMeridians[] = {3, 9, 15, 21, 27};  // the zones' central meridians

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Setting setting;
  if (size < 2) return 0;
  JobState job;
  job.fromSystem = data[0] % menuSystemCount + 1;
  job.toSystem = data[1] % menuSystemCount + 1;
  if (job.toSystem == job.fromSystem) job.toSystem = job.toSystem % menuSystemCount + 1;
  job.fromKind = systemKind(job.fromSystem);
  job.toKind = systemKind(job.toSystem);
  job.centralMeridian = kMeridians[(data[1] / menuSystemCount) % std::size(kMeridians)];
  job.inputFromFile = true;

  const InWorkDirectory here(setting.directory);
  fuzz::writeFile(setting.inputPath, {reinterpret_cast<const char*>(data + 2), size - 2});
  setting.console.rewind();
  InputFile input;
  const std::string_view typed = "PONTOK.DAT";
  std::copy(typed.begin(), typed.end(), input.name.begin());
  std::fill(input.name.begin() + typed.size(), input.name.end(), ' ');
  input.stream = openStream(typed, OpenMode::readExisting);
  MX_FUZZ_CHECK(input.stream != nullptr);

  PointSet& points = *setting.points;
  if (enterPoints(job, points, &input) == EntryOutcome::unusable) return 0;
  MX_FUZZ_CHECK(points.count >= 0 && points.count <= PointSet::capacity);
  if (isZoned(job.fromSystem)) reduceGaussKruger(job, points);
  const Route route = buildRoute(job.fromSystem, job.toSystem);
  StepJob steps{job.centralMeridian};
  MX_FUZZ_CHECK(!loadCoefficients(route, steps));
  job.polynomialUsed = runRoute(route, points, steps);
  if (isZoned(job.toSystem)) {
    const double falseEasting = gaussKrugerZones::falseEastingOfMeridian(job.centralMeridian);
    for (std::size_t i = 0; i < points.size(); ++i) points.workY[i] += falseEasting;
  }
  writeListing(console(), ListingDevice::screen, job, points, 19);
  MX_FUZZ_CHECK(writeOutputFile("KI.DAT", job, points));

  // The output file is an input file of the target system: read again, it
  // gives the points it was given (a result finite, inside its zone and
  // fitting its fields; the others are left out), unless a name brought a
  // byte that reads as a number's.
  const std::string output = readFile("KI.DAT");
  for (const char* unfit : {"*", "NaN", "Inf"}) {
    if (output.find(unfit) != std::string::npos) return 0;
  }
  JobState next = job;
  next.fromSystem = job.toSystem;
  next.fromKind = job.toKind;
  InputFile again;
  again.name = input.name;
  again.stream = openStream("KI.DAT", OpenMode::readExisting);
  MX_FUZZ_CHECK(again.stream != nullptr);
  MX_FUZZ_CHECK(enterPoints(next, *setting.reread, &again) == EntryOutcome::ready);
  std::int32_t written = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    written += goesIntoOutputFile(job, points, i);
  }
  MX_FUZZ_CHECK(setting.reread->count == written);
  return 0;
}
