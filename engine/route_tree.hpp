// The routes between the systems, derived from one tree: every system and
// intermediate station is a node with an edge to its parent
// (system_registry.hpp), rooted at SZT.  The route from a to b climbs from
// a to the lowest node the two share, each edge's upward step, then
// descends to b, each edge's downward step.  The way back is the same path
// the other way, every step inverted.
#pragma once

#include <array>
#include <cstddef>

#include "step_codes.hpp"
#include "system_registry.hpp"

namespace mx::inline engine {

inline constexpr std::size_t maxRouteSteps = 7;

// The steps first, zeros after them.
using Route = std::array<StepCode, maxRouteSteps>;

namespace route_tree {

constexpr std::size_t index(Node node) { return static_cast<std::size_t>(node); }

// The nodes from `node` up to the root, both included; returns how many.
constexpr std::size_t pathToRoot(Node node, std::array<Node, nodeCount>& path) {
  std::size_t n = 0;
  path[n++] = node;
  while (edgeOf(node).up != steps::endOfRoute) {
    node = edgeOf(node).parent;
    path[n++] = node;
  }
  return n;
}

constexpr Route derive(Node from, Node to) {
  std::array<Node, nodeCount> up{}, down{};
  const std::size_t upCount = pathToRoot(from, up);
  const std::size_t downCount = pathToRoot(to, down);
  // The lowest common node: the first of `up` on `down`'s path (the root
  // is on both).
  std::size_t climb = 0;    // edges climbed from `from`
  std::size_t descend = 0;  // edges descended to `to`
  for (;; ++climb) {
    for (descend = 0; descend < downCount && down[descend] != up[climb];) ++descend;
    if (descend < downCount || climb + 1 == upCount) break;
  }
  Route route{};
  std::size_t k = 0;
  for (std::size_t i = 0; i < climb; ++i) route[k++] = edgeOf(up[i]).up;
  for (std::size_t i = descend; i-- > 0;) route[k++] = edgeOf(down[i]).down;
  return route;
}

// Routes that do not climb the tree: ETRS89 and XYZ are one frame here, so
// that XYZ is the geocentric form of the ETRS89 position, and its
// ellipsoidal height never passes through an EOMA height on the way.  The
// geocentric steps hold WGS-84's ellipsoid, GRS80's within 0.1 mm.
struct ShortRoute {
  Node from;
  Node to;
  StepCode step;
};
inline constexpr ShortRoute shortRoutes[]{
    {Node::etrs89, Node::xyz, steps::wgsToGeocentric},
    {Node::xyz, Node::etrs89, steps::geocentricToWgs},
};

// Every route between two systems, [from − 1][to − 1]; a system to itself
// is the empty route.
constexpr std::array<std::array<Route, systemCount>, systemCount> deriveAll() {
  std::array<std::array<Route, systemCount>, systemCount> all{};
  for (SystemCode a = 1; a <= systemCount; ++a) {
    for (SystemCode b = 1; b <= systemCount; ++b) {
      all[static_cast<std::size_t>(a - 1)][static_cast<std::size_t>(b - 1)] = derive(nodeOf(a), nodeOf(b));
    }
  }
  for (const ShortRoute& r : shortRoutes) {
    all[index(r.from) - 1][index(r.to) - 1] = Route{r.step};
  }
  return all;
}

inline constexpr auto routes = deriveAll();

}  // namespace route_tree

// The route from one system to another.
constexpr const Route& buildRoute(SystemCode from, SystemCode to) {
  return route_tree::routes[static_cast<std::size_t>(from - 1)][static_cast<std::size_t>(to - 1)];
}

}  // namespace mx::engine
