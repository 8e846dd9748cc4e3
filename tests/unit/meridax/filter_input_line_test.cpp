// Lines that hold separators and hardly anything else: no field, or a
// name and nothing after it.  Each is refused as a line without
// coordinates on every source system, whichever separator it holds; none
// may read a field the splitter did not take (the fields after the last
// one taken are not set).
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "filter/input_line.hpp"

namespace mx {
namespace {

TEST(FilterInputLine, SeparatorsAloneHoldNoCoordinates) {
  constexpr std::string_view kLines[]{";", "P;", ";;;", "\t;", "P\t;", ";P;", "P ;  ;"};
  for (int s = 1; s <= 13; ++s) {
    filter::FilterOptions options;
    options.from = static_cast<meridax::System>(s);
    for (const std::string_view text : kLines) {
      SCOPED_TRACE(std::to_string(s) + ": '" + std::string(text) + "'");
      filter::InputLine line;
      filter::readInputLine(text, options, line);
      EXPECT_EQ(line.kind, filter::LineKind::refused);
      EXPECT_EQ(line.reason, "no coordinates");
    }
  }
}

}  // namespace
}  // namespace mx
