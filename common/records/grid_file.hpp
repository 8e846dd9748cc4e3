// The correction grid files on disk: read whole into memory and handed to
// the geodesy library's NTv2 and GTX readers.  The caller names the file;
// where it is looked for is not this file's business.
//
//   *** Hibás rácsfájl: etrs2eov_notowgs.gsb (csonka fájl) ***
//   *** Nincs meg a rácsfájl: geoid_eht2014.gtx ***
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "code_page.hpp"
#include "grid_outcome.hpp"
#include "gtx_grid.hpp"
#include "ntv2_grid.hpp"
#include "run_fault.hpp"

namespace mx::inline records {

// The national grids by their file names: the HD72 to ETRS89 shifts and
// the geoid above GRS80 that turns EOMA heights into ellipsoidal ones.
namespace grid_files {
inline constexpr std::string_view horizontal = "etrs2eov_notowgs.gsb";
inline constexpr std::string_view geoid = "geoid_eht2014.gtx";
}  // namespace grid_files

// Why a grid file's bytes were not read at all, code page: the fault's
// detail, beside those of describe(GridDamage).
namespace grid_file_texts {
inline constexpr auto readError = codeText("olvasási hiba");
inline constexpr auto notAPlainFile = codeText("nem közönséges fájl");
inline constexpr auto tooLarge = codeText("túl nagy fájl");
}  // namespace grid_file_texts

// A grid file larger than this is refused unread: the national grids are
// well under a megabyte.
inline constexpr std::size_t kMaxGridFileBytes = std::size_t{64} << 20;

// Why a grid file could not be used.
enum class GridFileRead {
  ok,
  missing,        // the file does not open
  notAPlainFile,  // a directory, a pipe, a device
  tooLarge,       // larger than kMaxGridFileBytes
  readError,      // the system failed to read it
  damaged,        // its bytes are no whole grid of its format (the damage tells how)
};

// The grid, or why there is none, as a value and as the run's fault
// naming the file.
template <class Grid>
struct GridFile {
  std::optional<Grid> grid;
  std::optional<Fault> fault;
  GridFileRead read = GridFileRead::ok;
  GridDamage damage = GridDamage::none;
};

GridFile<Ntv2Grid> loadNtv2File(const std::string& path);
GridFile<GtxGrid> loadGtxFile(const std::string& path);

// What is wrong with a grid file's bytes, in a few words, code page.
std::string_view describe(GridDamage damage);

// "*** Hibás rácsfájl: NAME (detail) ***"
Fault damagedGridFile(std::string_view fileName, GridDamage damage);

}  // namespace mx::records
