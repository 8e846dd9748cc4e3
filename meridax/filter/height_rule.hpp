// What becomes of a line's height, decided once for the run from the two
// systems and the output format:
//
//   passed through  the height of a plane or ellipsoidal line going into
//                   another such system but ETRS89: the conversion leaves
//                   it as it is
//   converted       ETRS89 on either side, or the points taken through
//                   ETRS89 (--heights geoid): the geoid turns an EOMA normal
//                   height into an ellipsoidal one and back; from XYZ the
//                   height comes out of the geocentric point
//   into Z          an XYZ target: the height goes into the point, Z comes
//                   out
//   none            a line without a height, and none comes out
//
// A point the geoid gives no height (outside the geoid) is written without
// its height and told, or refused when every record of the output has a
// height (the fixed layout, an XYZ target).  A line without a height needs
// none.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "meridax/meridax.hpp"
#include "point_route.hpp"

namespace mx::filter {

enum class LineHeight { none, passedThrough, converted, intoZ };

// A point of the run without a height from the geoid.
enum class MissingHeight {
  unneeded,            // the line has no height: written as it is
  writtenWithoutIt,    // written without its height, and told
  refused,             // its record needs the height
};

class HeightRule {
 public:
  // `heightNeeded`: every record of the output format has a height.
  HeightRule(const PointRoute& route, bool heightNeeded);

  // Asked for each point line: a line whose height is written is remembered.
  LineHeight of(bool hasHeight) const {
    met_ = met_ || heights_[hasHeight] != LineHeight::none;
    return heights_[hasHeight];
  }
  bool met() const { return met_; }
  MissingHeight withoutGeoidHeight(bool hasHeight) const { return missing_[hasHeight]; }

 private:
  std::array<LineHeight, 2> heights_{};      // without, with a height in the line
  std::array<MissingHeight, 2> missing_{};
  mutable bool met_ = false;  // one converter's, on one thread at a time
};

// What is told once, after the lines, when lines had heights and the
// route passes them on as another kind than the target's: none when it
// converts them.
std::optional<std::string> heightNotice(const PointRoute& route);

// The output writes the line's height field anew, in place of the one read.
constexpr bool heightFieldReplaced(LineHeight h) { return h == LineHeight::converted || h == LineHeight::intoZ; }

}  // namespace mx::filter
