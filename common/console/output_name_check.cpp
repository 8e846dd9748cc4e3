#include "output_name_check.hpp"

#include <optional>
#include <string>

#include "coefficient_file.hpp"
#include "devices.hpp"
#include "disk_file.hpp"
#include "text_stream.hpp"

namespace mx::inline terminal {

namespace {

constexpr std::string_view kCoefficientFiles[] = {coefficient_files::eovSzt, coefficient_files::eovGak,
                                                  coefficient_files::eovWgs};

// The file a typed disk-file name leads to; none for a device name, a
// blank name and a name that leads to nothing yet.
std::optional<FileFacts> diskFileFacts(std::string_view typed) {
  const std::string name = diskFileName(typed);
  if (name.empty() || deviceNamed(name)) return std::nullopt;
  return fileFacts(name);
}

bool isStandardStream(const FileFacts& output, StandardStream stream) {
  const std::optional<FileFacts> standard = standardStreamFacts(stream);
  // A terminal or the null device loses nothing to a second writer.
  if (!standard || standard->type == FileType::characterDevice) return false;
  return standard->identity == output.identity;
}

}  // namespace

OutputNameCheck checkOutputName(std::string_view typedOutput, std::string_view typedInput) {
  const std::optional<FileFacts> output = diskFileFacts(typedOutput);
  if (!output) return {};
  if (const auto input = diskFileFacts(typedInput); input && input->identity == output->identity) {
    return {OutputRefusal::inputFile, {}};
  }
  for (const std::string_view file : kCoefficientFiles) {
    const auto coefficients = fileFacts(std::string(file));
    if (coefficients && coefficients->identity == output->identity) return {OutputRefusal::coefficientFile, file};
  }
  if (isStandardStream(*output, StandardStream::input) || isStandardStream(*output, StandardStream::output)) {
    return {OutputRefusal::standardStream, {}};
  }
  switch (output->type) {
    case FileType::directory: return {OutputRefusal::directory, {}};
    case FileType::fifo:
    case FileType::socket: return {OutputRefusal::pipeOrSocket, {}};
    default: return {};
  }
}

}  // namespace mx::terminal
