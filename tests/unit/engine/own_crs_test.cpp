// The engine's WKT of the systems without an EPSG code: each names its
// system and method, counts its axes the system's way, and the systems
// with a code have none.
#include "own_crs.hpp"

#include <gtest/gtest.h>

#include <string>

#include "system_registry.hpp"

namespace mx {
namespace {

// The name must open the WKT and equal ownCrsName whole; the other strings are fragments that need
// only occur somewhere in the text.
struct OwnCase {
  SystemCode system;
  const char* name;
  const char* method;
  const char* axes;
  const char* falseEasting;  // nullptr: a cylinder, centred on its origin
};

// Each fragment holds both axes in one piece, so Y must come first with X right behind it. It
// stops after ORDER[2], leaving the unit of X unchecked.
constexpr const char* kWestSouth = R"(AXIS["Y",west,ORDER[1],LENGTHUNIT["metre",1]],AXIS["X",south,ORDER[2])";
constexpr const char* kEastNorth = R"(AXIS["Y",east,ORDER[1],LENGTHUNIT["metre",1]],AXIS["X",north,ORDER[2])";
constexpr const char* kStereographic = R"(METHOD["Oblique Stereographic",ID["EPSG",9809]])";
// The ~ delimiter is needed because the text itself contains a closing parenthesis followed by a
// quote, after "variant B", which would end a plain raw string there.
constexpr const char* kHotine = R"~(METHOD["Hotine Oblique Mercator (variant B)",ID["EPSG",9815]])~";

const OwnCase kOwnCases[] = {
    {1, "SZT Budapest stereographic (HD1909)", kStereographic, kWestSouth, R"(PARAMETER["False easting",0,)"},
    {2, "HER northern oblique cylindrical (HD1909)", kHotine, kWestSouth, nullptr},
    {3, "HKR middle oblique cylindrical (HD1909)", kHotine, kWestSouth, nullptr},
    {4, "HDR southern oblique cylindrical (HD1909)", kHotine, kWestSouth, nullptr},
    {6, "KST military stereographic (HD1909)", kStereographic, kEastNorth, R"(PARAMETER["False easting",500000,)"},
};

TEST(OwnCrs, EachSystemWithoutACodeNamesItsSystemMethodAndAxes) {
  for (const OwnCase& c : kOwnCases) {
    SCOPED_TRACE(c.name);
    const std::string wkt = ownCrsWkt(c.system);
    // rfind from position 0 can match only at the very start, and the closing quote and comma keep
    // a longer name from passing.
    EXPECT_EQ(wkt.rfind(std::string("PROJCRS[\"") + c.name + "\",", 0), 0u);
    EXPECT_EQ(ownCrsName(c.system), c.name);
    EXPECT_NE(wkt.find(R"(ID["EPSG",3819]])"), std::string::npos);
    EXPECT_NE(wkt.find(R"(ELLIPSOID["Bessel 1841",6377397.155,299.1528128,)"), std::string::npos);
    EXPECT_NE(wkt.find(c.method), std::string::npos);
    EXPECT_NE(wkt.find(c.axes), std::string::npos);
    // A cylinder has no fragment to look for, and find must not be given a null pointer.
    if (c.falseEasting != nullptr) {
      EXPECT_NE(wkt.find(c.falseEasting), std::string::npos);
    }
  }
}

TEST(OwnCrs, TheOtherSystemsHaveNone) {
  // 0 and 14 lie just outside the codes 1 to 13 and must give empty strings too.
  for (const SystemCode system : {5, 7, 8, 9, 10, 11, 12, 13, 0, 14}) {
    EXPECT_TRUE(ownCrsWkt(system).empty()) << system;
    EXPECT_TRUE(ownCrsName(system).empty()) << system;
  }
}

}  // namespace
}  // namespace mx
