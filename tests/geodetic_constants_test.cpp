/*
 * Pins the WGS84 semi-major axis, in metres.
 */
#include "geodetic_constants.hpp"

#include <gtest/gtest.h>

// Exact equality holds: doubles represent this whole number exactly.
TEST(GeodeticConstants, Placeholder) { EXPECT_EQ(mx::wgs84::a, 6378137.0); }
