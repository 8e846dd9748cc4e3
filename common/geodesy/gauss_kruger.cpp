#include "gauss_kruger.hpp"

#include <cmath>

#include "domain_guards.hpp"
#include "point_batch.hpp"

namespace mx::inline geodesy {

using angles::pi;

namespace {

// Both Krüger series of one batch (Krüger 1912; C. F. F. Karney, J. Geodesy
// 85, 2011), each product and sum in the order
//   along  = c1 sin(2u) cosh(2v) + c2 sin(4u) cosh(4v) + c3 sin(6u) cosh(6v),
//   across = c1 cos(2u) sinh(2v) + c2 cos(4u) sinh(4v) + c3 cos(6u) sinh(6v),
// or, Subtract, along = along − c1 sin(2u) cosh(2v) − ... term by term, and
// across likewise.
template <bool Subtract>
void kruegerSeries(const BatchValues& u, const BatchValues& v, std::size_t count, const std::array<double, 3>& c,
                   BatchValues& along, BatchValues& across) {
  BatchValues sine, cosine, hyperbolicCosine, hyperbolicSine;
  for (std::size_t term = 0; term < c.size(); ++term) {
    const double multiple = 2.0 * static_cast<double>(term + 1);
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
        along[i] = along[i] - x;
        across[i] = across[i] - y;
      } else {
        along[i] = term == 0 ? x : along[i] + x;
        across[i] = term == 0 ? y : across[i] + y;
      }
    }
  }
}

}  // namespace

// The conformal latitude χ, tan(π/4 + χ/2) = ((1 − e sin φ)/(1 + e sin φ))^(e/2) tan(π/4 + φ/2);
// the transverse Mercator of the conformal sphere,
//   ξ' = atan(tan χ / cos Δλ),   η' = atanh(cos χ sin Δλ);
// then the forward series, y = A (η' + Σ), x = A (ξ' + Σ).
void gaussKrugerForward(const TransverseMercator& projection, std::span<double> lat, std::span<double> lon) {
  const double e = projection.e;
  forEachBatch(lat.size(), [&](std::size_t begin, std::size_t count) {
    double* first = lat.data() + begin;
    double* second = lon.data() + begin;
    BatchValues phi, dLambda, eSinPhi, q, tanHalfPhi, chi, tanChi, cosDLambda, sinDLambda, xi, cosChi, eta, seriesX,
        seriesY;
    for (std::size_t i = 0; i < count; ++i) {
      phi[i] = first[i] * (pi / angles::degreesInPi);
      dLambda[i] = (second[i] - projection.centralMeridian) * (pi / angles::degreesInPi);
    }
    for (std::size_t i = 0; i < count; ++i) eSinPhi[i] = e * std::sin(phi[i]);
    for (std::size_t i = 0; i < count; ++i) q[i] = std::pow((1.0 - eSinPhi[i]) / (1.0 + eSinPhi[i]), e / 2.0);
    for (std::size_t i = 0; i < count; ++i) tanHalfPhi[i] = std::tan(pi / 4.0 + phi[i] / 2.0);
    for (std::size_t i = 0; i < count; ++i) chi[i] = 2.0 * std::atan(q[i] * tanHalfPhi[i]) - pi / 2.0;
    for (std::size_t i = 0; i < count; ++i) tanChi[i] = std::tan(chi[i]);
    cosineAndSine(dLambda, count, cosDLambda, sinDLambda);
    for (std::size_t i = 0; i < count; ++i) xi[i] = std::atan(tanChi[i] / cosDLambda[i]);
    for (std::size_t i = 0; i < count; ++i) cosChi[i] = std::cos(chi[i]);
    for (std::size_t i = 0; i < count; ++i) {
      const double s = cosChi[i] * sinDLambda[i];
      eta[i] = 0.5 * std::log((1.0 + s) / (1.0 - s));
    }
    kruegerSeries<false>(xi, eta, count, projection.forwardSeries, seriesX, seriesY);
    for (std::size_t i = 0; i < count; ++i) {
      first[i] = projection.A * (eta[i] + seriesY[i]);
      second[i] = projection.A * (xi[i] + seriesX[i]);
    }
  });
}

// ξ = x / A, η = y / A less the inverse series give ξ', η' on the conformal
// sphere; χ = asin(sin ξ' / cosh η'), Δλ = atan(sinh η' / cos ξ'); the
// geodetic latitude by iteration on
//   tan(π/4 + φ/2) = tan(π/4 + χ/2) / ((1 − e sin φ)/(1 + e sin φ))^(e/2).
void gaussKrugerInverse(const TransverseMercator& projection, std::span<double> y, std::span<double> x) {
  const double e = projection.e;
  forEachBatch(y.size(), [&](std::size_t begin, std::size_t count) {
    double* first = y.data() + begin;
    double* second = x.data() + begin;
    BatchValues xi, eta, xiC, etaC, sinXiC, cosXiC, coshEtaC, sinhEtaC, tanChi, phi, phiNew, eSinPhi, q, dLambda;
    std::array<std::size_t, pointBatch> active;
    for (std::size_t i = 0; i < count; ++i) {
      xi[i] = second[i] / projection.A;
      eta[i] = first[i] / projection.A;
    }
    xiC = xi;
    etaC = eta;
    kruegerSeries<true>(xi, eta, count, projection.inverseSeries, xiC, etaC);
    // Back from the conformal sphere: conformal latitude and longitude.
    for (std::size_t i = 0; i < count; ++i) {
      sinXiC[i] = std::sin(xiC[i]);
      cosXiC[i] = std::cos(xiC[i]);
    }
    for (std::size_t i = 0; i < count; ++i) coshEtaC[i] = std::cosh(etaC[i]);
    // The iteration starts at the conformal latitude.
    for (std::size_t i = 0; i < count; ++i) phi[i] = guardedAsin(sinXiC[i] / coshEtaC[i]);
    for (std::size_t i = 0; i < count; ++i) sinhEtaC[i] = std::sinh(etaC[i]);
    for (std::size_t i = 0; i < count; ++i) dLambda[i] = std::atan(sinhEtaC[i] / cosXiC[i]);
    // Geodetic latitude from the conformal one, each point by its own test.
    for (std::size_t i = 0; i < count; ++i) {
      tanChi[i] = std::tan(pi / 4.0 + phi[i] / 2.0);
      phiNew[i] = phi[i];
      active[i] = i;
    }
    std::size_t left = count;
    for (int pass = 0; pass < angles::maxLatitudePasses && left > 0; ++pass) {
      for (std::size_t a = 0; a < left; ++a) eSinPhi[active[a]] = e * std::sin(phi[active[a]]);
      for (std::size_t a = 0; a < left; ++a) {
        const std::size_t i = active[a];
        q[i] = std::pow((1.0 - eSinPhi[i]) / (1.0 + eSinPhi[i]), e / 2.0);
      }
      std::size_t still = 0;
      for (std::size_t a = 0; a < left; ++a) {
        const std::size_t i = active[a];
        phiNew[i] = 2.0 * std::atan(tanChi[i] / q[i]) - pi / 2.0;
        if (std::abs(phiNew[i] - phi[i]) < angles::latitudeTolerance) continue;
        phi[i] = phiNew[i];
        active[still++] = i;
      }
      left = still;
    }
    for (std::size_t i = 0; i < count; ++i) {
      first[i] = phiNew[i] * angles::degreesInPi / pi;
      second[i] = dLambda[i] * angles::degreesInPi / pi + projection.centralMeridian;
    }
  });
}

PlanePoint gaussKrugerForward(double lat, double lon, std::int32_t centralMeridian) {
  return asListOfOne<PlanePoint>(lat, lon, [centralMeridian](std::span<double> latList, std::span<double> lonList) {
    gaussKrugerForward(latList, lonList, centralMeridian);
  });
}

GeographicPoint gaussKrugerInverse(double y, double x, std::int32_t centralMeridian) {
  return asListOfOne<GeographicPoint>(y, x, [centralMeridian](std::span<double> yList, std::span<double> xList) {
    gaussKrugerInverse(yList, xList, centralMeridian);
  });
}

}  // namespace mx::geodesy
