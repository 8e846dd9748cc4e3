// KST, SZT with both axes reversed about a false origin of 500000 m on each.
#include "military_stereographic.hpp"

#include <gtest/gtest.h>

namespace mx {
namespace {

TEST(KstExchange, ReversesBothAxesAboutTheFalseOrigin) {
  const PlanePoint origin = exchangeKstSzt({0.0, 0.0});
  EXPECT_EQ(origin.y, 500000.0);
  EXPECT_EQ(origin.x, 500000.0);
  const PlanePoint exchanged = exchangeKstSzt({123456.789, -98765.4321});
  EXPECT_NEAR(exchanged.y, 376543.211, 1e-9);
  EXPECT_NEAR(exchanged.x, 598765.4321, 1e-9);
  // The exchange is its own inverse.
  const PlanePoint back = exchangeKstSzt(exchanged);
  EXPECT_NEAR(back.y, 123456.789, 1e-9);
  EXPECT_NEAR(back.x, -98765.4321, 1e-9);
}

}  // namespace
}  // namespace mx
