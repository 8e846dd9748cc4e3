/*
 * Projects latitude and longitude to Gauss-Krüger plane metres about a given central meridian, and
 * back. Both directions pass through the conformal sphere: forward takes the conformal latitude, a
 * spherical transverse Mercator and then a three-term series; inverse removes the series first,
 * returns to the sphere and finds the geodetic latitude by iteration. The list forms run the same
 * steps over batches and share kruegerSeries. Their scratch arrays change meaning between loops,
 * so loops cannot be reordered freely, and the grouping of products and sums has to match the
 * point forms.
 */
#include "gauss_kruger.hpp"

#include <cmath>

#include "domain_guards.hpp"
#include "point_batch.hpp"
#include "geodetic_constants.hpp"

namespace mx {

using angles::pi;

PlanePoint gaussKrugerForward(double lat, double lon, std::int32_t centralMeridian) {
  using namespace krasovsky;
  const double phi = lat * (pi / angles::degreesInPi);
  // The meridian is in whole degrees and is taken off before the change to radians.
  const double dLambda = (lon - centralMeridian) * (pi / angles::degreesInPi);
  // Conformal latitude.
  const double t = e * std::sin(phi);
  const double q = std::pow((1.0 - t) / (1.0 + t), e / 2.0);
  const double chi = 2.0 * std::atan(q * std::tan(pi / 4.0 + phi / 2.0)) - pi / 2.0;
  // Transverse Mercator of the conformal sphere.
  const double xi = std::atan(std::tan(chi) / std::cos(dLambda));
  const double s = std::cos(chi) * std::sin(dLambda);
  // This is the inverse hyperbolic tangent of s. On the central meridian s is 0, so eta and the
  // sinh terms vanish and Y is 0; no false easting is added. It grows without bound as s nears ±1.
  const double eta = 0.5 * std::log((1.0 + s) / (1.0 - s));
  // Krüger series: the 2ξ' term first, then the 4ξ' and 6ξ' terms.
  const double seriesX = beta1 * std::sin(2.0 * xi) * std::cosh(2.0 * eta) +
                         beta2 * std::sin(4.0 * xi) * std::cosh(4.0 * eta) +
                         beta3 * std::sin(6.0 * xi) * std::cosh(6.0 * eta);
  const double seriesY = beta1 * std::cos(2.0 * xi) * std::sinh(2.0 * eta) +
                         beta2 * std::cos(4.0 * xi) * std::sinh(4.0 * eta) +
                         beta3 * std::cos(6.0 * xi) * std::sinh(6.0 * eta);
  return {A * (eta + seriesY), A * (xi + seriesX)};
}

GeographicPoint gaussKrugerInverse(double y, double x, std::int32_t centralMeridian) {
  using namespace krasovsky;
  const double xi = x / A;
  const double eta = y / A;
  // The corrections are all taken at the uncorrected xi and eta, so xiC must not replace xi before
  // etaC is formed.
  const double xiC = xi - delta1 * std::sin(2.0 * xi) * std::cosh(2.0 * eta) -
                     delta2 * std::sin(4.0 * xi) * std::cosh(4.0 * eta) -
                     delta3 * std::sin(6.0 * xi) * std::cosh(6.0 * eta);
  const double etaC = eta - delta1 * std::cos(2.0 * xi) * std::sinh(2.0 * eta) -
                      delta2 * std::cos(4.0 * xi) * std::sinh(4.0 * eta) -
                      delta3 * std::cos(6.0 * xi) * std::sinh(6.0 * eta);
  // Back from the conformal sphere: conformal latitude and longitude.
  const double chi = guardedAsin(std::sin(xiC) / std::cosh(etaC));
  const double dLambda = std::atan(std::sinh(etaC) / std::cos(xiC));
  // Geodetic latitude from the conformal one.
  const double tanChi = std::tan(pi / 4.0 + chi / 2.0);
  // Forward has tan(π/4 + χ/2) = q · tan(π/4 + φ/2), with q depending on φ itself. The loop
  // therefore starts at φ = χ, computes q there, solves for a new φ and repeats.
  double phi = chi;
  double phiNew = phi;
  for (int pass = 0; pass < angles::maxLatitudePasses; ++pass) {
    const double t = e * std::sin(phi);
    const double q = std::pow((1.0 - t) / (1.0 + t), e / 2.0);
    phiNew = 2.0 * std::atan(tanChi / q) - pi / 2.0;
    // Leaving here keeps the newer value, phiNew. If the passes run out first, the last phiNew is
    // returned just the same.
    if (std::abs(phiNew - phi) < angles::latitudeTolerance) break;
    phi = phiNew;
  }
  return {phiNew * angles::degreesInPi / pi, dLambda * angles::degreesInPi / pi + centralMeridian};
}

// Both Krüger series of one batch, each product and sum in the order of the
// point formulas:
//   along  = c1 sin(2u) cosh(2v) + c2 sin(4u) cosh(4v) + c3 sin(6u) cosh(6v),
//   across = c1 cos(2u) sinh(2v) + c2 cos(4u) sinh(4v) + c3 cos(6u) sinh(6v),
// or, Subtract, along = along − c1 sin(2u) cosh(2v) − ... term by term, and
// across likewise.
namespace {

// The results must go to other arrays than u and v, because each later term reads u and v again.
// With Subtract the caller loads the starting values into along and across; without it their old
// contents are ignored.
template <bool Subtract>
void kruegerSeries(const BatchValues& u, const BatchValues& v, std::size_t count, const double (&c)[3],
                   BatchValues& along, BatchValues& across) {
  BatchValues sine, cosine, hyperbolicCosine, hyperbolicSine;
  for (int term = 0; term < 3; ++term) {
    // Terms 0, 1 and 2 give the multiples 2, 4 and 6.
    const double multiple = 2.0 * (term + 1);
    // A sine and a cosine of one angle in one loop: the library's pair call.
    for (std::size_t i = 0; i < count; ++i) {
      sine[i] = std::sin(multiple * u[i]);
      cosine[i] = std::cos(multiple * u[i]);
    }
    for (std::size_t i = 0; i < count; ++i) hyperbolicCosine[i] = std::cosh(multiple * v[i]);
    for (std::size_t i = 0; i < count; ++i) hyperbolicSine[i] = std::sinh(multiple * v[i]);
    for (std::size_t i = 0; i < count; ++i) {
      const double x = c[term] * sine[i] * hyperbolicCosine[i];
      const double y = c[term] * cosine[i] * hyperbolicSine[i];
      if constexpr (Subtract) {
        // Subtracting term by term follows the point formula; summing the three terms first would
        // round differently.
        along[i] = along[i] - x;
        across[i] = across[i] - y;
      } else {
        // The first term is assigned, not added, since the forward caller passes arrays it has not
        // filled.
        along[i] = term == 0 ? x : along[i] + x;
        across[i] = term == 0 ? y : across[i] + y;
      }
    }
  }
}

}  // namespace

void gaussKrugerForward(std::span<double> lat, std::span<double> lon, std::int32_t centralMeridian) {
  using namespace krasovsky;
  forEachBatch(lat.size(), [&](std::size_t begin, std::size_t count) {
    double* first = lat.data() + begin;
    double* second = lon.data() + begin;
    BatchValues phi, dLambda, t, q, chi, xi, eta, work, seriesX, seriesY;
    for (std::size_t i = 0; i < count; ++i) {
      phi[i] = first[i] * (pi / angles::degreesInPi);
      dLambda[i] = (second[i] - centralMeridian) * (pi / angles::degreesInPi);
    }
    for (std::size_t i = 0; i < count; ++i) t[i] = e * std::sin(phi[i]);
    // t turns from e · sin φ into the factor that the point form calls q.
    for (std::size_t i = 0; i < count; ++i) t[i] = std::pow((1.0 - t[i]) / (1.0 + t[i]), e / 2.0);
    for (std::size_t i = 0; i < count; ++i) work[i] = std::tan(pi / 4.0 + phi[i] / 2.0);
    for (std::size_t i = 0; i < count; ++i) chi[i] = 2.0 * std::atan(t[i] * work[i]) - pi / 2.0;
    for (std::size_t i = 0; i < count; ++i) work[i] = std::tan(chi[i]);
    // t and q are reused here for the cosine and sine of dLambda; the earlier factor in t has
    // already gone into chi.
    cosineAndSine(dLambda, count, t, q);
    for (std::size_t i = 0; i < count; ++i) xi[i] = std::atan(work[i] / t[i]);
    for (std::size_t i = 0; i < count; ++i) work[i] = std::cos(chi[i]);
    for (std::size_t i = 0; i < count; ++i) {
      const double s = work[i] * q[i];
      eta[i] = 0.5 * std::log((1.0 + s) / (1.0 - s));
    }
    kruegerSeries<false>(xi, eta, count, {beta1, beta2, beta3}, seriesX, seriesY);
    for (std::size_t i = 0; i < count; ++i) {
      first[i] = A * (eta[i] + seriesY[i]);
      second[i] = A * (xi[i] + seriesX[i]);
    }
  });
}

void gaussKrugerInverse(std::span<double> y, std::span<double> x, std::int32_t centralMeridian) {
  using namespace krasovsky;
  forEachBatch(y.size(), [&](std::size_t begin, std::size_t count) {
    double* first = y.data() + begin;
    double* second = x.data() + begin;
    BatchValues xi, eta, xiC, etaC, work, other, tanChi, phi, phiNew, dLambda;
    std::array<std::size_t, pointBatch> active;
    for (std::size_t i = 0; i < count; ++i) {
      xi[i] = second[i] / A;
      eta[i] = first[i] / A;
    }
    // xiC and etaC start as copies, so the series can subtract from them while xi and eta stay
    // intact as its arguments.
    xiC = xi;
    etaC = eta;
    kruegerSeries<true>(xi, eta, count, {delta1, delta2, delta3}, xiC, etaC);
    // Back from the conformal sphere: conformal latitude and longitude.
    for (std::size_t i = 0; i < count; ++i) {
      work[i] = std::sin(xiC[i]);
      other[i] = std::cos(xiC[i]);
    }
    // phi holds the hyperbolic cosine for one loop, then the conformal latitude, which is also the
    // first guess of the iteration.
    for (std::size_t i = 0; i < count; ++i) phi[i] = std::cosh(etaC[i]);
    for (std::size_t i = 0; i < count; ++i) phi[i] = guardedAsin(work[i] / phi[i]);
    for (std::size_t i = 0; i < count; ++i) work[i] = std::sinh(etaC[i]);
    for (std::size_t i = 0; i < count; ++i) dLambda[i] = std::atan(work[i] / other[i]);
    // Geodetic latitude from the conformal one, each point by its own test.
    for (std::size_t i = 0; i < count; ++i) {
      tanChi[i] = std::tan(pi / 4.0 + phi[i] / 2.0);
      phiNew[i] = phi[i];
      active[i] = i;
    }
    // The first `left` entries of active are the indices of points still iterating. Each point
    // stops on its own test, as in the point form, so its result does not depend on its neighbours
    // in the batch.
    std::size_t left = count;
    for (int pass = 0; pass < angles::maxLatitudePasses && left > 0; ++pass) {
      for (std::size_t a = 0; a < left; ++a) work[active[a]] = e * std::sin(phi[active[a]]);
      for (std::size_t a = 0; a < left; ++a) {
        const std::size_t i = active[a];
        work[i] = std::pow((1.0 - work[i]) / (1.0 + work[i]), e / 2.0);
      }
      std::size_t still = 0;
      for (std::size_t a = 0; a < left; ++a) {
        const std::size_t i = active[a];
        phiNew[i] = 2.0 * std::atan(tanChi[i] / work[i]) - pi / 2.0;
        // A point that has settled drops out with its result in phiNew. A NaN fails this
        // comparison and stays until the passes run out.
        if (std::abs(phiNew[i] - phi[i]) < angles::latitudeTolerance) continue;
        phi[i] = phiNew[i];
        // The list is compacted in place; still is at most a, so no unread entry is overwritten.
        // If point 1 of {0, 1, 2, 3} settles, the list becomes {0, 2, 3} and left is 3.
        active[still++] = i;
      }
      left = still;
    }
    for (std::size_t i = 0; i < count; ++i) {
      // Points still active after the last pass also deliver their latest phiNew, as the point
      // form does.
      first[i] = phiNew[i] * angles::degreesInPi / pi;
      second[i] = dLambda[i] * angles::degreesInPi / pi + centralMeridian;
    }
  });
}

}  // namespace mx
