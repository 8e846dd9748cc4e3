// OUT made whole or not at all: the new data source is written into a
// folder of its own beside OUT (on the same file system), and only when it
// is complete are its files renamed into OUT's place.  A run that does not
// get there leaves nothing behind.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace mx::layers {

class StagedOutput {
 public:
  // The staging folder beside `target`; a fault in words when it cannot be made.
  static std::optional<StagedOutput> begin(const std::filesystem::path& target, std::string& fault);

  StagedOutput(StagedOutput&& other) noexcept;
  StagedOutput& operator=(StagedOutput&&) = delete;
  ~StagedOutput();

  // Where the data source is to be written: OUT's name in the staging folder.
  const std::filesystem::path& path() const { return staged_; }

  // Every file written moved into OUT's folder under its own name; false,
  // with the fault, when one could not be.
  bool commit(std::string& fault);

 private:
  StagedOutput(std::filesystem::path folder, std::filesystem::path target);

  std::filesystem::path folder_;  // empty once moved from or committed
  std::filesystem::path target_;
  std::filesystem::path staged_;
};

}  // namespace mx::layers
