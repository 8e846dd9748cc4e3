/*
 * Loads a grid file from disk into a parsed grid, or into a fault that can be shown to the user.
 * Both public loaders pass through the load template: readWhole fetches the bytes or stops with a
 * fault, and the grid type's own parse turns them into a grid or a damage value. describe supplies
 * the code-page words for that damage, which damagedGridFile puts into the fault.
 */
#include "grid_file.hpp"

#include <memory>
#include <span>
#include <vector>

#include "code_page.hpp"
#include "disk_file.hpp"

namespace mx::inline records {

namespace {

constexpr auto kNone = codeText("rendben");
constexpr auto kTruncated = codeText("csonka fájl");
constexpr auto kRecordName = codeText("hibás rekordnév a fejlécben");
constexpr auto kHeaderCount = codeText("hibás darabszám a fejlécben");
constexpr auto kUnsupported = codeText("nem kezelt rácsfajta");
constexpr auto kBounds = codeText("a határok nem illenek a lépésközhöz");
constexpr auto kCount = codeText("a pontszám nem illik a határokhoz");
constexpr auto kSize = codeText("a fájl hosszabb a fejlécnél");
constexpr auto kNonFinite = codeText("nem véges szám a rácsban");
constexpr auto kIo = grid_file_texts::readError;
constexpr auto kNotPlain = grid_file_texts::notAPlainFile;
constexpr auto kTooLarge = grid_file_texts::tooLarge;

// The file's bytes, or the fault that stops them being read.
struct FileBytes {
  std::vector<unsigned char> bytes;
  std::optional<Fault> fault;
  // Three kinds of refusal share FaultKind::damagedGridFile, and this value keeps them apart.
  GridFileRead read = GridFileRead::ok;
};

FileBytes readWhole(const std::string& path) {
  const WholeFile whole = readWholeFile(path, kMaxGridFileBytes);
  switch (whole.read) {
    case WholeRead::ok: break;
    case WholeRead::missing: return {{}, Fault(FaultKind::missingGridFile, path), GridFileRead::missing};
    case WholeRead::notAPlainFile:
      return {{}, Fault(FaultKind::damagedGridFile, path, 0, 0, kNotPlain.view()), GridFileRead::notAPlainFile};
    case WholeRead::tooLarge:
      return {{}, Fault(FaultKind::damagedGridFile, path, 0, 0, kTooLarge.view()), GridFileRead::tooLarge};
    case WholeRead::readError:
      return {{}, Fault(FaultKind::damagedGridFile, path, 0, 0, kIo.view()), GridFileRead::readError};
  }
  // The parsers take unsigned bytes, hence the copy; read keeps its default, ok.
  return {std::vector<unsigned char>(whole.bytes.begin(), whole.bytes.end()), {}};
}

template <class Grid>
GridFile<Grid> load(const std::string& path) {
  FileBytes whole = readWhole(path);
  // The damage stays none here, as the bytes never reached the parser.
  if (whole.fault) return {{}, whole.fault, whole.read};
  GridParse<Grid> parsed = Grid::parse(std::span<const unsigned char>(whole.bytes));
  // The bytes were read but gave no grid; the damage goes out twice, as words in the fault and as
  // a value for code to test.
  if (!parsed.grid) return {{}, damagedGridFile(path, parsed.damage), GridFileRead::damaged, parsed.damage};
  return {std::move(parsed.grid), {}};
}

}  // namespace

// The switch has no default; a value outside its cases reaches the read-error text at the end. The
// views refer to constants at namespace level, not to anything local to the call.
std::string_view describe(GridDamage damage) {
  switch (damage) {
    case GridDamage::none: return kNone;
    case GridDamage::truncated: return kTruncated;
    case GridDamage::badRecordName: return kRecordName;
    case GridDamage::badHeaderCount: return kHeaderCount;
    case GridDamage::unsupported: return kUnsupported;
    case GridDamage::badBounds: return kBounds;
    case GridDamage::countMismatch: return kCount;
    case GridDamage::sizeMismatch: return kSize;
    case GridDamage::nonFinite: return kNonFinite;
  }
  return kIo;
}

Fault damagedGridFile(std::string_view fileName, GridDamage damage) {
  return Fault(FaultKind::damagedGridFile, std::string(fileName), 0, 0, describe(damage));
}

GridFile<Ntv2Grid> loadNtv2File(const std::string& path) { return load<Ntv2Grid>(path); }

GridFile<GtxGrid> loadGtxFile(const std::string& path) { return load<GtxGrid>(path); }

}  // namespace mx::records
