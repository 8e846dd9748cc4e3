/*
 * Finds --layers among the arguments and replaces the running process with the layer program,
 * handing the words over unchanged. On success execv does not return, so the lines after it serve
 * a program that is missing or does not start.
 */
#include "layer_dispatch.hpp"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace mx::layers {

namespace {

constexpr int kUsageStatus = 2;


std::filesystem::path ownFolder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self.parent_path();
}

}  // namespace

bool requested(std::span<const std::string_view> args) {
  for (const std::string_view arg : args) {
    if (arg == "--") return false;
    if (arg == kLayersOption) return true;
  }
  return false;
}

int runLayerProgram(std::span<const std::string_view> args) {
  std::vector<std::string> words{MX_LAYER_PROGRAM};
  for (const std::string_view arg : args) words.emplace_back(arg);
  std::vector<char*> argv;
  // Pointers are taken only once `words` is complete, since its growth would move the strings they
  // point into.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  // The layer program lies beside meridax, in the build tree and installed.
  const std::filesystem::path program = ownFolder() / MX_LAYER_PROGRAM;
  if (::access(program.c_str(), X_OK) == 0) ::execv(program.c_str(), argv.data());
  std::fputs("meridax: --layers needs GDAL/OGR, and this meridax was built without it\n", stderr);
  return kUsageStatus;
}

}  // namespace mx::layers
