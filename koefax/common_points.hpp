// Reading the common-point file and bringing the second system into the
// plane form the polynomial links with EOV:
//   pair 1, SZT: as read;
//   pair 2, Gauss-Krüger: carried into the 21° zone, without false easting,
//     by the same projections as meridax's steps 41 and 46
//     (gaussKrugerZones::toZone21);
//   pair 3, WGS-84: latitude and longitude through the IUGG-67 Gauss sphere
//     onto the EOV cylinder (steps 32 and 34), the pseudo-EOV plane values.
#pragma once

#include <cstdint>
#include <vector>

#include "adjustment_report.hpp"
#include "common_point.hpp"
#include "coordinates.hpp"
#include "fit_pair.hpp"
#include "record_io.hpp"
#include "text_stream.hpp"

namespace mx::inline koefax {

struct CommonPointHeader {
  std::int32_t degree = 0;
  std::int32_t count = 0;
};

// Where a read of the file stopped: the status and the file line of the
// failing record (for the end of the file, the line that is missing).
struct FileReadResult {
  ReadStatus status;
  long line = 0;
};

FileReadResult readHeader(TextStream& input, CommonPointHeader& header);

// Reads `count` points in file order, echoing each line into the report as
// soon as it is read.  For pair 3 the latitude and longitude are held in
// (y2, x2) as decimal degrees until the preparation.
FileReadResult readCommonPoints(TextStream& input, FitPair pair, int count, AdjustmentReport& report,
                                std::vector<CommonPoint>& points);

// The lines after the last point read that hold anything but blanks, up
// to the end of the file (a DOS end-of-file mark included): points the
// header did not promise.  0 for a device (CON, AUX...), which is not
// read past the promised points.
long countFurtherLines(TextStream& input);

// WGS-84 latitude and longitude (degrees) as pseudo-EOV plane values.
PlanePoint wgsPlaneValues(GeographicPoint point);

// The preparation of the pair, over all points after the last one is read.
void prepareCommonPoints(FitPair pair, std::vector<CommonPoint>& points);

}  // namespace mx::koefax
