#include "height_rule.hpp"

namespace mx::filter {

namespace {

using meridax::Kind;
using meridax::System;

// The height of a line that has one.
LineHeight heightOfLine(System from, System to) {
  if (meridax::describe(to).kind == Kind::geocentric) return LineHeight::intoZ;
  if (meridax::describe(from).kind == Kind::geocentric) return LineHeight::converted;
  if (from == System::ETRS89 || to == System::ETRS89) return LineHeight::converted;
  return LineHeight::passedThrough;
}

// The height of a line without one: an XYZ source has its height in the
// point, an XYZ target takes a height of 0 into Z.
LineHeight heightOfBareLine(System from, System to) {
  if (meridax::describe(to).kind == Kind::geocentric) return LineHeight::intoZ;
  if (meridax::describe(from).kind == Kind::geocentric) return LineHeight::converted;
  return LineHeight::none;
}

MissingHeight missingHeight(LineHeight height, bool recordsNeedHeight) {
  if (height == LineHeight::none) return MissingHeight::unneeded;
  return recordsNeedHeight ? MissingHeight::refused : MissingHeight::writtenWithoutIt;
}

}  // namespace

HeightRule::HeightRule(System from, System to, bool heightNeeded)
    : heights_{heightOfBareLine(from, to), heightOfLine(from, to)} {
  // Z is a coordinate of XYZ: it cannot be left out.
  const bool recordsNeedHeight = heightNeeded || meridax::describe(to).kind == Kind::geocentric;
  for (std::size_t hasHeight = 0; hasHeight < heights_.size(); ++hasHeight) {
    missing_[hasHeight] = missingHeight(heights_[hasHeight], recordsNeedHeight);
  }
}

}  // namespace mx::filter
