#include "height_rule.hpp"

namespace mx::filter {

namespace {

using meridax::Kind;
using meridax::System;

// The height of a line that has one.
LineHeight heightOfLine(const PointRoute& route) {
  const System from = route.from();
  const System to = route.to();
  if (meridax::describe(to).kind == Kind::geocentric) return LineHeight::intoZ;
  if (meridax::describe(from).kind == Kind::geocentric) return LineHeight::converted;
  if (from == System::ETRS89 || to == System::ETRS89 || route.throughEtrs89()) return LineHeight::converted;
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

// The words for a kind of height.
struct HeightWords {
  meridax::HeightKind kind;
  std::string_view words;
};
constexpr HeightWords kHeightWords[]{
    {meridax::HeightKind::normal, "EOMA normal heights"},
    {meridax::HeightKind::ellipsoidal, "ellipsoidal heights"},
    {meridax::HeightKind::geocentricZ, "geocentric Z"},
};

std::string_view wordsOf(meridax::HeightKind kind) {
  for (const HeightWords& w : kHeightWords) {
    if (w.kind == kind) return w.words;
  }
  return {};
}

// The kind a geocentric point's height is on its ellipsoid.
meridax::HeightKind onTheEllipsoid(System system) {
  const meridax::HeightKind kind = meridax::heightKind(system);
  return kind == meridax::HeightKind::geocentricZ ? meridax::HeightKind::ellipsoidal : kind;
}

}  // namespace

std::optional<std::string> heightNotice(const PointRoute& route) {
  if (route.heightsConverted()) return std::nullopt;
  const System from = route.from();
  const System to = route.to();
  std::string text(meridax::describe(from).shortName);
  text.append(" -> ").append(meridax::describe(to).shortName).append(": heights are passed on as ");
  text.append(wordsOf(onTheEllipsoid(from))).append(" where ").append(meridax::describe(to).shortName);
  text.append(meridax::describe(to).kind == Kind::geocentric ? " takes " : " has ");
  text.append(wordsOf(onTheEllipsoid(to))).append(" (the route holds no height model)");
  return text;
}

HeightRule::HeightRule(const PointRoute& route, bool heightNeeded)
    : heights_{heightOfBareLine(route.from(), route.to()), heightOfLine(route)} {
  // Z is a coordinate of XYZ: it cannot be left out.
  const bool recordsNeedHeight = heightNeeded || meridax::describe(route.to()).kind == Kind::geocentric;
  for (std::size_t hasHeight = 0; hasHeight < heights_.size(); ++hasHeight) {
    missing_[hasHeight] = missingHeight(heights_[hasHeight], recordsNeedHeight);
  }
}

}  // namespace mx::filter
