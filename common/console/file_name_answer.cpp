/*
 * Reads a typed line into a fixed-width field, keeping the typed columns where the name allows it.
 */
#include "file_name_answer.hpp"

#include <string>
#include <string_view>

namespace mx::inline terminal {

namespace {

bool isBlankOrTab(char c) { return c == ' ' || c == '\t'; }

std::string_view withoutBlanksAround(std::string_view s) {
  while (!s.empty() && isBlankOrTab(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlankOrTab(s.back())) s.remove_suffix(1);
  return s;
}

void fill(std::span<char> field, std::string_view text) {
  const std::size_t n = std::min(field.size(), text.size());
  std::copy_n(text.begin(), n, field.begin());
  std::fill(field.begin() + static_cast<std::ptrdiff_t>(n), field.end(), ' ');
}

}  // namespace

NameAnswer readNameAnswer(TextStream& stream, std::span<char> field) {
  std::string& line = stream.lineBuffer();
  // End of input and a read error both count as an empty line: the field turns blank and the
  // answer is fits.
  if (stream.getRecord(line) != LineRead::line) line.clear();
  const std::string_view typed(line);
  if (typed.size() <= field.size()) {
    fill(field, typed);  // as the A field reads it
    return NameAnswer::fits;
  }
  const std::string_view name = withoutBlanksAround(typed);
  if (name.size() > field.size()) {
    fill(field, {});
    return NameAnswer::tooLong;
  }
  fill(field, typed.substr(0, field.size()));
  // Leading blanks would push the name's end beyond the field.
  const auto end = static_cast<std::size_t>(name.data() - typed.data()) + name.size();
  // With a field of 5, "   AB.C" ends at column 7 and moves to the front, while " AB.C  " ends at
  // 5 and keeps its leading blank.
  if (end > field.size()) fill(field, name);
  return NameAnswer::fits;
}

}  // namespace mx::terminal
