/*
 * Makes a staging folder beside the target, hands out a path inside it, and on commit renames what
 * was written there into the target's folder. The object owns the staging folder: a non-empty
 * folder_ means the destructor still has it to remove.
 */
#include "staged_output.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

namespace mx::layers {

namespace fs = std::filesystem;

namespace {

// The staging folder's name beside OUT: hidden, made unique by mkdtemp.
constexpr const char* kStagingPattern = ".meridax-layers-XXXXXX";

}  // namespace

std::optional<StagedOutput> StagedOutput::begin(const fs::path& target, std::string& fault) {
  // A bare name such as "parcels.gpkg" has no parent path, so the current folder stands in.
  const fs::path directory = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::string pattern = (directory / kStagingPattern).string();
  // mkdtemp overwrites the X's in the string itself, so the pattern afterwards holds the real
  // folder name.
  if (::mkdtemp(pattern.data()) == nullptr) {
    fault = "cannot make a folder for " + target.string() + " beside it: " + std::strerror(errno);
    return std::nullopt;
  }
  return StagedOutput(fs::path(pattern), target);
}

StagedOutput::StagedOutput(fs::path folder, fs::path target)
    : folder_(std::move(folder)), target_(std::move(target)), staged_(folder_ / target_.filename()) {}

// The exchange empties the source's folder_; otherwise its destructor would delete the folder the
// new object now owns.
StagedOutput::StagedOutput(StagedOutput&& other) noexcept
    : folder_(std::exchange(other.folder_, {})), target_(std::move(other.target_)), staged_(std::move(other.staged_)) {}

StagedOutput::~StagedOutput() {
  if (folder_.empty()) return;
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

bool StagedOutput::commit(std::string& fault) {
  const fs::path directory = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
  std::vector<fs::path> written;
  std::error_code error;
  // The names are collected before the first rename, so the folder does not change while it is
  // being read.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_, error)) written.push_back(entry.path());
  if (error) {
    fault = "cannot read the folder of " + target_.string() + ": " + error.message();
    return false;
  }
  for (const fs::path& file : written) {
    fs::rename(file, directory / file.filename(), error);
    if (error) {
      fault = "cannot put " + (directory / file.filename()).string() + " in place: " + error.message();
      return false;
    }
  }
  fs::remove(folder_, error);
  // Tells the destructor that nothing is left to remove.
  folder_.clear();
  return true;
}

}  // namespace mx::layers
