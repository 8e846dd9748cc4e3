// The routes derived from the tree against the table of the dialogue's
// routes (tests/data/routes/dialogue_routes.txt), both ways of every row;
// ETRS89 as one more edge, through EOV and the grid; and the registry's
// edges and EPSG codes.
#include "route_tree.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "system_registry.hpp"

namespace mx {
namespace {

// One row of the table: the steps lead from a to b in order, and a is the larger code.
struct TableRow {
  int row;
  SystemCode a;
  SystemCode b;
  std::vector<int> steps;
};

// The names are read only to get past them to the steps. A file that cannot be opened gives no
// rows, which the row count in the test then catches.
std::vector<TableRow> dialogueRoutes() {
  std::ifstream in(std::string(MX_TEST_DATA_DIR) + "/routes/dialogue_routes.txt");
  std::vector<TableRow> rows;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    TableRow r;
    std::string aName, bName;
    fields >> r.row >> r.a >> aName >> r.b >> bName;
    for (int step; fields >> step;) r.steps.push_back(step);
    rows.push_back(r);
  }
  return rows;
}

// The steps before the first endOfRoute; a route that fills its whole array has no terminator and
// is taken to its end.
std::vector<int> stepsOf(const Route& route) {
  std::vector<int> steps;
  for (const StepCode s : route) {
    if (s == endOfRoute) break;
    steps.push_back(s);
  }
  return steps;
}

// Looks at what stepsOf leaves out: a step standing after the first endOfRoute makes this false.
bool paddedWithZeros(const Route& route) {
  std::size_t n = stepsOf(route).size();
  for (; n < route.size(); ++n) {
    if (route[n] != endOfRoute) return false;
  }
  return true;
}

TEST(DerivedRoutes, AreTheDialoguesTableBothWays) {
  const std::vector<TableRow> rows = dialogueRoutes();
  // Twelve systems make 12 · 11 / 2 = 66 unordered pairs.
  ASSERT_EQ(rows.size(), 66u);
  std::set<std::pair<SystemCode, SystemCode>> pairs;
  for (const TableRow& r : rows) {
    SCOPED_TRACE("row " + std::to_string(r.row));
    ASSERT_GT(r.a, r.b);
    // Rows run through the pairs with a > b, ordered by a and then b: (2, 1) is row 1, (3, 2) is 1
    // + 2 = 3, and (12, 11) is 55 + 11 = 66.
    EXPECT_EQ(r.row, (r.a - 1) * (r.a - 2) / 2 + r.b);
    pairs.insert({r.a, r.b});
    const Route& forth = buildRoute(r.a, r.b);
    EXPECT_EQ(stepsOf(forth), r.steps);
    EXPECT_TRUE(paddedWithZeros(forth));
    std::vector<int> back;
    // The way back takes the same steps from last to first, each replaced by its inverse.
    for (auto s = r.steps.rbegin(); s != r.steps.rend(); ++s) back.push_back(inverseStep(StepCode{*s}));
    const Route& backRoute = buildRoute(r.b, r.a);
    EXPECT_EQ(stepsOf(backRoute), back);
    EXPECT_TRUE(paddedWithZeros(backRoute));
  }
  // The set drops repeated pairs, so 66 entries from 66 rows mean that no pair is listed twice.
  EXPECT_EQ(pairs.size(), 66u) << "every unordered pair of the twelve once";
}

constexpr SystemCode kEov = 5;
constexpr SystemCode kEtrs89 = 13;
constexpr SystemCode kXyz = 12;

// XYZ is the geocentric form of the ETRS89 position, one step either way:
// its height never becomes an EOMA height on the way.
TEST(DerivedRoutes, Etrs89AndXyzAreOneFrame) {
  EXPECT_EQ(stepsOf(buildRoute(kEtrs89, kXyz)), std::vector<int>{steps::wgsToGeocentric});
  EXPECT_EQ(stepsOf(buildRoute(kXyz, kEtrs89)), std::vector<int>{steps::geocentricToWgs});
}

TEST(DerivedRoutes, Etrs89IsTheGridEdgeBeyondEov) {
  EXPECT_EQ(stepsOf(buildRoute(kEtrs89, kEov)), std::vector<int>{steps::etrs89ToEov});
  EXPECT_EQ(stepsOf(buildRoute(kEov, kEtrs89)), std::vector<int>{steps::eovToEtrs89});
  for (SystemCode s = 1; s <= menuSystemCount; ++s) {
    // EOV itself is the single step checked above, and XYZ is reached directly without passing
    // through EOV, so neither follows the pattern below.
    if (s == kEov || s == kXyz) continue;
    SCOPED_TRACE(std::string(systemInfo(s).shortName));
    // Expected from ETRS89 is the grid step and then the whole route from EOV; towards ETRS89 the
    // grid step comes last instead.
    std::vector<int> from = {steps::etrs89ToEov};
    for (int step : stepsOf(buildRoute(kEov, s))) from.push_back(step);
    EXPECT_EQ(stepsOf(buildRoute(kEtrs89, s)), from);
    std::vector<int> to = stepsOf(buildRoute(s, kEov));
    to.push_back(steps::eovToEtrs89);
    EXPECT_EQ(stepsOf(buildRoute(s, kEtrs89)), to);
  }
}

TEST(SystemRegistry, EveryEdgeGoesDownByTheInverseOfItsWayUp) {
  int roots = 0;
  for (std::int32_t n = 1; n <= nodeCount; ++n) {
    const TreeEdge& edge = edgeOf(static_cast<Node>(n));
    // The root is the node without a step up; its other fields are not checked, and exactly one
    // such node may exist.
    if (edge.up == endOfRoute) {
      ++roots;
      continue;
    }
    EXPECT_EQ(edge.down, inverseStep(edge.up)) << "node " << n;
    EXPECT_NE(edge.parent, static_cast<Node>(n));
  }
  EXPECT_EQ(roots, 1);
}

// An epsg of 0 means that the registry holds no code for the system. GAK has 0 because its code
// depends on the zone: gaussKrugerEpsg gives it from the central meridian, 15 or 21 degrees.
TEST(SystemRegistry, NamesAndEpsgCodes) {
  const struct {
    SystemCode code;
    const char* name;
    std::int32_t epsg;
  } cases[] = {
      {1, "SZT", 0},    {2, "HER", 0},     {3, "HKR", 0},  {4, "HDR", 0},  {5, "EOV", 23700},
      {6, "KST", 0},    {7, "BES", 0},     {8, "IUG", 4237}, {9, "GAK", 0}, {10, "KRA", 4284},
      {11, "WGS", 4326}, {12, "XYZ", 0},   {13, "ETRS89", 4258},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(systemInfo(c.code).shortName, c.name);
    EXPECT_EQ(systemInfo(c.code).epsg, c.epsg) << c.name;
    // Both sides are compared as truth values: the menu text must be missing for codes above
    // menuSystemCount and present for the others.
    EXPECT_EQ(systemInfo(c.code).menuText.empty(), c.code > menuSystemCount) << c.name;
  }
  EXPECT_EQ(gaussKrugerEpsg(15), 28403);
  EXPECT_EQ(gaussKrugerEpsg(21), 28404);
}

}  // namespace
}  // namespace mx
