/*
 * Moves one point between a PointRecord and a line of fixed columns, with one layout per system
 * kind for each direction. Angles are decimal degrees in the record and degrees, minutes and
 * seconds in the line, converted on the way. pointRecordFits tests a record against the same
 * output layouts that writePointRecord uses, so it can be asked before writing.
 */
#include "point_file.hpp"

#include <cstdint>

#include "dms_angle.hpp"

namespace mx::inline dialogue {

namespace {

constexpr auto kPlaneIn = layout(R"((1X, A10, 2X, F12.3, 2X, F12.3, 2X, F9.3))");
// Each angle group takes 16 columns; the 1X items skip the places where the output layout puts its
// hyphens.
constexpr auto kEllipsoidalIn = layout(R"((1X, A10, 2(2X, I3, 1X, I2, 1X, F7.4), 2X, F9.3))");
constexpr auto kGeocentricIn = layout(R"((1X, A10, 3(2X, F12.3)))");

constexpr auto kPlaneOut = layout(R"((1X, A10, 2X, F12.3, 2X, F12.3, 2X, F9.3))");
constexpr auto kEllipsoidalOut = layout(R"((1X, A10, 2(2X, I3, "-", I2, "-", F7.4), 2X, F9.3))");
constexpr auto kGeocentricOut = layout(R"((1X, A10, 3(2X, F12.3)))");

}  // namespace

ReadStatus readPointRecord(TextStream& file, SystemKind kind, PointRecord& p) {
  switch (kind) {
    case SystemKind::plane:
      return read<kPlaneIn>(file, p.name, p.y, p.x, p.h);
    case SystemKind::ellipsoidal: {
      DmsAngle lat;
      DmsAngle lon;
      const ReadStatus status = read<kEllipsoidalIn>(file, p.name, lat.degrees, lat.minutes, lat.seconds, lon.degrees,
                                                     lon.minutes, lon.seconds, p.h);
      // Converted whatever the status says, so p.y and p.x change even when the read failed; the
      // caller has to check the status before using them.
      p.y = dmsToDegrees(lat);
      p.x = dmsToDegrees(lon);
      return status;
    }
    case SystemKind::geocentric:
      return read<kGeocentricIn>(file, p.name, p.x, p.y, p.h);  // X before Y: shownOrder
  }
  return {};
}

void writePointRecord(TextStream& file, SystemKind kind, const PointRecord& p) {
  switch (kind) {
    case SystemKind::plane:
      write<kPlaneOut>(file, p.name, p.y, p.x, p.h);
      break;
    case SystemKind::ellipsoidal: {
      const DmsAngle lat = degreesToDms(p.y);
      const DmsAngle lon = degreesToDms(p.x);
      write<kEllipsoidalOut>(file, p.name, lat.degrees, lat.minutes, lat.seconds, lon.degrees, lon.minutes,
                             lon.seconds, p.h);
      break;
    }
    case SystemKind::geocentric: {
      const ShownPair pair = shownOrder(kind, p.y, p.x);
      write<kGeocentricOut>(file, p.name, pair.first, pair.second, p.h);
      break;
    }
  }
}

// The branches must pass the same values in the same order as writePointRecord, or the answer
// would not match the line written. F12.3 holds up to 99999999.999, or -9999999.999 with a sign;
// F9.3 ends at 99999.999.
bool pointRecordFits(SystemKind kind, const PointRecord& p) {
  switch (kind) {
    case SystemKind::plane: return fitsFields<kPlaneOut>(p.name, p.y, p.x, p.h);
    case SystemKind::ellipsoidal: {
      const DmsAngle lat = degreesToDms(p.y);
      const DmsAngle lon = degreesToDms(p.x);
      return fitsFields<kEllipsoidalOut>(p.name, lat.degrees, lat.minutes, lat.seconds, lon.degrees, lon.minutes,
                                         lon.seconds, p.h);
    }
    case SystemKind::geocentric: {
      const ShownPair pair = shownOrder(kind, p.y, p.x);
      return fitsFields<kGeocentricOut>(p.name, pair.first, pair.second, p.h);
    }
  }
  return false;
}

}  // namespace mx::dialogue
