// The filter's "outside Hungary" is the country's border with a margin of
// 5 km, not the dialogue's loose boxes: an EOV X of 240 m (a northing typed
// in kilometres) and a point in Romania were converted before, inside the
// box; both are refused now, and the dialogue's library test keeps its box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filter_run.hpp"
#include "meridax/meridax.hpp"
#include "program_run.hpp"

namespace mx {
namespace {

using namespace testing;

const std::string kStdin = "meridax: (standard input):";

class FilterBorder : public ProgramTest {};

TEST_F(FilterBorder, PointsBeyondTheBorderAreRefused) {
  struct Case {
    std::string from;
    std::string line;
    std::string err;  // empty: converted
  };
  const std::vector<Case> cases{
      {"EOV", "A 650000 240", "the point lies outside Hungary in EOV"},
      {"EOV", "A 1000000 200000", "the point lies outside Hungary in EOV"},
      {"WGS", "VIENNA 48.2082 16.3738", "the point lies outside Hungary in WGS"},
      {"WGS", "SWAPPED 19.0402 47.4977",
       "WGS latitude and longitude are swapped (the point lies in the country the other way round)"},
      {"EOV", "WEST 426000 173700", ""},  // 2 km beyond the westernmost corner, within the margin
      {"WGS", "SOPRON 47.6817 16.5845", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const RunEnd end = runFilter(dir_, {"--from", c.from, "--to", c.from == "EOV" ? "HKR" : "IUG"}, c.line + "\n");
    EXPECT_EQ(end.status, c.err.empty() ? 0 : 1);
    EXPECT_EQ(end.err, c.err.empty() ? "" : kStdin + "1: " + c.err + "\n");
    EXPECT_EQ(end.out.empty(), !c.err.empty()) << end.out;
  }
  // The library's test of the dialogue's warning keeps its boxes.
  EXPECT_TRUE(meridax::insideHungary(meridax::System::EOV, meridax::Point::plane(650000, 240)));
}

}  // namespace
}  // namespace mx
