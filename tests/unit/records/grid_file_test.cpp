// Grid files on disk: the shipped grids load whole; a damaged, truncated,
// missing or unreadable grid file is a fault that names the file, with the
// one-line report the run gives.
#include "grid_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "code_page_text.hpp"
#include "grid_file_bytes.hpp"
#include "national_grids.hpp"
#include "scratch_directory.hpp"

namespace mx {
namespace {

using testing::cp;
using testing::GridBytes;

// Checks the two grid loaders against files on disk. The shipped grids must load with their known
// sizes; after that, each table row builds a file of its own, usually from the shipped bytes with
// one change, and the loader chosen by the row must return a fault with the right kind, file name
// and message. The helpers here read a shipped grid into memory and write the altered copy under
// the row's name.
void writeGrid(const std::string& name, const GridBytes& bytes) {
  // Binary mode keeps bytes that look like line ends unchanged. The stream is a temporary, so the
  // file is closed when this statement ends and is complete before a loader opens it.
  std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

GridBytes shippedBytes(std::string_view name) {
  std::ifstream in(testing::kGridDir + "/" + std::string(name), std::ios::binary);
  return GridBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(GridFile, ShippedGridsLoadWhole) {
  const testing::NationalGrids& grids = testing::nationalGrids();
  // The fault is dereferenced just for the failure text, which is evaluated when no grid came
  // back.
  ASSERT_TRUE(grids.horizontal.grid) << faultMessage(*grids.horizontal.fault);
  ASSERT_TRUE(grids.geoid.grid) << faultMessage(*grids.geoid.fault);
  // 121 rows of 251 nodes, 100" apart; 186 rows of 268 nodes.
  EXPECT_EQ(grids.horizontal.grid->rows(), 121);
  EXPECT_EQ(grids.horizontal.grid->columns(), 251);
  EXPECT_EQ(grids.geoid.grid->rows(), 186);
  EXPECT_EQ(grids.geoid.grid->columns(), 268);
}

struct FileCase {
  const char* name;
  const char* file;
  // Runs before the load. The Missing row passes a function that does nothing, so no file exists
  // when the loader looks for it.
  std::function<void(const std::string&)> make;  // writes the file under its name
  // Picks the loader, not the content: the GtxAsNtv2 row sets it and writes geoid bytes, to see
  // the NTv2 loader refuse them at the first wrong record name.
  bool ntv2;
  FaultKind kind;
  const char* message;  // UTF-8
};

// The scratch fixture already brings the gtest Test base, so the parameter comes from
// WithParamInterface; TestWithParam would add a second one. The leading :: is needed because plain
// testing means mx::testing here.
class GridFileFault : public testing::ScratchTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(GridFileFault, NamesTheFile) {
  const FileCase& c = GetParam();
  c.make(c.file);
  // The optional fault is taken out of the loader's temporary result, so it stays valid in the
  // checks below.
  const std::optional<Fault> fault = c.ntv2 ? loadNtv2File(c.file).fault : loadGtxFile(c.file).fault;
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(fault->kind, c.kind);
  EXPECT_EQ(fault->where, c.file);
  EXPECT_EQ(fault->status(), exitFault);
  // The table holds UTF-8 while messages are in the console code page, so the expected text is
  // converted before comparing.
  EXPECT_EQ(faultMessage(*fault), cp(c.message));
}

// Takes the bytes by value, so the caller's vector keeps its size. A size above the present one
// would pad with zeros instead of cutting.
GridBytes cut(GridBytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GridFileFault,
    ::testing::Values(
        FileCase{"Ntv2Truncated", "etrs2eov_notowgs.gsb",
                 [](const std::string& f) { writeGrid(f, cut(shippedBytes(grid_files::horizontal), 486000)); }, true,
                 FaultKind::damagedGridFile, "*** Hibás rácsfájl: etrs2eov_notowgs.gsb (csonka fájl) ***"},
        FileCase{"Ntv2RecordName", "RACS.GSB",
                 [](const std::string& f) {
                   GridBytes b = shippedBytes(grid_files::horizontal);
                   // The second header starts at byte 176 and its records are 16 bytes long, so
                   // this is byte 240, the first letter of the fifth record's name. A change of
                   // case alone is enough to be refused.
                   b[176 + 16 * 4] = 's';  // s_LAT
                   writeGrid(f, b);
                 },
                 true, FaultKind::damagedGridFile, "*** Hibás rácsfájl: RACS.GSB (hibás rekordnév a fejlécben) ***"},
        FileCase{"Ntv2NodeCount", "RACS.GSB",
                 [](const std::string& f) {
                   GridBytes b = shippedBytes(grid_files::horizontal);
                   // The value follows the 8-byte record name. The grid has 121 * 251 = 30371
                   // nodes, so 30370 is one too few for the bounds.
                   testing::overwriteInt32(b, 176 + 16 * 10 + 8, 30370);
                   writeGrid(f, b);
                 },
                 true, FaultKind::damagedGridFile, "*** Hibás rácsfájl: RACS.GSB (a pontszám nem illik a határokhoz) ***"},
        FileCase{"Ntv2Bounds", "RACS.GSB",
                 [](const std::string& f) {
                   GridBytes b = shippedBytes(grid_files::horizontal);
                   // With rows 100" apart, a bound moved by 50" leaves a span of 120.5 steps,
                   // which no whole number of rows can fill.
                   testing::overwriteDouble(b, 176 + 16 * 5 + 8, 176050.0);  // N_LAT half a step north
                   writeGrid(f, b);
                 },
                 true, FaultKind::damagedGridFile, "*** Hibás rácsfájl: RACS.GSB (a határok nem illenek a lépésközhöz) ***"},
        FileCase{"GtxTooLong", "geoid_eht2014.gtx",
                 [](const std::string& f) {
                   GridBytes b = shippedBytes(grid_files::geoid);
                   // Four bytes are one more node value than the header allows for.
                   b.resize(b.size() + 4, 0);
                   writeGrid(f, b);
                 },
                 false, FaultKind::damagedGridFile, "*** Hibás rácsfájl: geoid_eht2014.gtx (a fájl hosszabb a fejlécnél) ***"},
        FileCase{"GtxEmpty", "geoid_eht2014.gtx", [](const std::string& f) { writeGrid(f, {}); }, false,
                 FaultKind::damagedGridFile, "*** Hibás rácsfájl: geoid_eht2014.gtx (csonka fájl) ***"},
        FileCase{"GtxAsNtv2", "GEOID.GSB", [](const std::string& f) { writeGrid(f, shippedBytes(grid_files::geoid)); },
                 true, FaultKind::damagedGridFile, "*** Hibás rácsfájl: GEOID.GSB (hibás rekordnév a fejlécben) ***"},
        FileCase{"Missing", "etrs2eov_notowgs.gsb", [](const std::string&) {}, true, FaultKind::missingGridFile,
                 "*** Nincs meg a rácsfájl: etrs2eov_notowgs.gsb ***"},
        FileCase{"Directory", "geoid_eht2014.gtx",
                 [](const std::string& f) { std::filesystem::create_directory(f); }, false, FaultKind::damagedGridFile,
                 "*** Hibás rácsfájl: geoid_eht2014.gtx (nem közönséges fájl) ***"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mx
