#include "least_squares_fit.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace mx::inline koefax {

namespace {

// The design matrix, one column of 2n rows per unknown: rows 0..n-1 hold the
// X equations, rows n..2n-1 the Y equations.  The columns are what a
// recomputation would give, term for term, so they are made once.  Behind
// the 2N + 2 unknowns' columns stands the observation vector, so that the
// right-hand side is one more column of products, and columns of zeros up
// to a whole number of tiles (their products are never used).
class DesignColumns {
 public:
  static constexpr std::size_t tile = 4;

  DesignColumns(const PolarPowers& powers, const std::vector<double>& observed)
      : rows_(2 * powers.points()),
        terms_(static_cast<std::size_t>(powers.degree()) + 1),
        stored_((2 * terms_ + 1 + tile - 1) / tile * tile),
        values_(stored_ * rows_, 0.0) {
    writeDesignColumns(powers, values_.data());
    std::copy(observed.begin(), observed.end(), column(observedColumn()));
  }

  std::size_t rows() const { return rows_; }
  // The columns of A(1..N+1), then of B(1..N+1), then the observations.
  std::size_t observedColumn() const { return 2 * terms_; }
  std::size_t storedColumns() const { return stored_; }
  const double* column(std::size_t j) const { return values_.data() + j * rows_; }

 private:
  double* column(std::size_t j) { return values_.data() + j * rows_; }

  std::size_t rows_;
  std::size_t terms_;
  std::size_t stored_;
  std::vector<double> values_;
};

// The sums of products of one tile of columns with another, each sum over
// all rows in row order from 0 with an accumulator of its own, so that the
// sixteen sums run side by side.  product[p][q] = column left + p with
// column right + q.
using Tile = double[DesignColumns::tile][DesignColumns::tile];

void tileProducts(const DesignColumns& design, std::size_t left, std::size_t right, Tile& product) {
  constexpr std::size_t t = DesignColumns::tile;
  const double* l[t];
  const double* r[t];
  for (std::size_t p = 0; p < t; ++p) {
    l[p] = design.column(left + p);
    r[p] = design.column(right + p);
  }
  double sum[t][t] = {};
  for (std::size_t i = 0; i < design.rows(); ++i) {
    for (std::size_t p = 0; p < t; ++p) {
      const double v = l[p][i];
      for (std::size_t q = 0; q < t; ++q) sum[p][q] = sum[p][q] + v * r[q][i];
    }
  }
  for (std::size_t p = 0; p < t; ++p) {
    for (std::size_t q = 0; q < t; ++q) product[p][q] = sum[p][q];
  }
}

// Column-major element access with the row and column counted from 1.
class Square {
 public:
  Square(std::span<double> values, std::size_t order) : values_(values), order_(order) {}
  double& operator()(std::size_t row, std::size_t column) { return values_[(column - 1) * order_ + (row - 1)]; }

 private:
  std::span<double> values_;
  std::size_t order_;
};

// Distinct places among the source points, compared exactly.
int distinctPlaces(const std::vector<CommonPoint>& points) {
  std::vector<std::pair<double, double>> places;
  places.reserve(points.size());
  for (const CommonPoint& p : points) places.emplace_back(p.y1, p.x1);
  std::sort(places.begin(), places.end());
  return static_cast<int>(std::unique(places.begin(), places.end()) - places.begin());
}

bool finiteTerms(const PolyCoefficients& c) {
  for (int k = 0; k < c.nc; ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (!std::isfinite(c.a[i]) || !std::isfinite(c.b[i])) return false;
  }
  return true;
}

}  // namespace

void writeDesignColumns(const PolarPowers& powers, double* columns) {
  const std::size_t n = powers.points();
  const std::size_t rows = 2 * n;
  const std::size_t terms = static_cast<std::size_t>(powers.degree()) + 1;
  for (std::size_t k = 0; k < terms; ++k) {
    double* a = columns + k * rows;
    double* b = columns + (terms + k) * rows;
    for (std::size_t i = 0; i < n; ++i) {
      if (k == 0) {
        // The constant term: A(1) moves X, B(1) moves Y the other way.
        a[i] = 1.0;
        a[n + i] = 0.0;
        b[i] = 0.0;
        b[n + i] = -1.0;
        continue;
      }
      const PowerTerm& term = powers.term(static_cast<int>(k), i);
      const double power = term.power;
      const double c = term.cosine;
      const double s = term.sine;
      a[i] = power * c;
      a[n + i] = power * s;
      b[i] = power * s;
      b[n + i] = -(power * c);
    }
  }
}

Inversion invertInPlace(std::span<double> matrix, std::size_t order) {
  const std::size_t m = order;
  Square a(matrix, m);
  std::vector<std::size_t> rowOf(m + 1);
  std::vector<std::size_t> colOf(m + 1);
  // The size of every row and column as given, and which of them stands
  // at each place as the exchanges move them: what a pivot is measured by.
  std::vector<double> size(m + 1);
  std::vector<std::size_t> rowAt(m + 1);
  std::vector<std::size_t> columnAt(m + 1);
  for (std::size_t i = 1; i <= m; ++i) {
    size[i] = std::sqrt(std::abs(a(i, i)));
    rowAt[i] = i;
    columnAt[i] = i;
  }
  for (std::size_t k = 1; k <= m; ++k) {
    rowOf[k] = k;
    colOf[k] = k;
    double pivot = a(k, k);
    // Largest remaining element, column by column; the first of equals wins.
    for (std::size_t j = k; j <= m; ++j) {
      for (std::size_t i = k; i <= m; ++i) {
        if (std::abs(a(i, j)) > std::abs(pivot)) {
          pivot = a(i, j);
          rowOf[k] = i;
          colOf[k] = j;
        }
      }
    }
    // Bring the pivot to (k, k); the exchanged line changes sign.
    if (rowOf[k] > k) {
      for (std::size_t c = 1; c <= m; ++c) {
        const double h = -a(k, c);
        a(k, c) = a(rowOf[k], c);
        a(rowOf[k], c) = h;
      }
    }
    if (colOf[k] > k) {
      for (std::size_t c = 1; c <= m; ++c) {
        const double h = -a(c, k);
        a(c, k) = a(c, colOf[k]);
        a(c, colOf[k]) = h;
      }
    }
    if (rowOf[k] > k) std::swap(rowAt[k], rowAt[rowOf[k]]);
    if (colOf[k] > k) std::swap(columnAt[k], columnAt[colOf[k]]);
    if (pivot == 0.0) return Inversion::zeroPivot;
    if (std::abs(pivot) <= kNegligiblePivot * size[rowAt[k]] * size[columnAt[k]]) return Inversion::negligiblePivot;
    for (std::size_t i = 1; i <= m; ++i) {
      if (i != k) a(i, k) = a(i, k) / (-pivot);
    }
    for (std::size_t i = 1; i <= m; ++i) {
      if (i == k) continue;
      for (std::size_t j = 1; j <= m; ++j) {
        if (j != k) a(i, j) = a(i, k) * a(k, j) + a(i, j);
      }
    }
    for (std::size_t j = 1; j <= m; ++j) {
      if (j != k) a(k, j) = a(k, j) / pivot;
    }
    a(k, k) = 1.0 / pivot;
  }
  // Undo the exchanges, last first: a row exchange of the matrix is a column
  // exchange of its inverse and the other way round.
  for (std::size_t k = m; k-- > 1;) {
    if (rowOf[k] > k) {
      for (std::size_t c = 1; c <= m; ++c) {
        const double h = a(c, k);
        a(c, k) = -a(c, rowOf[k]);
        a(c, rowOf[k]) = h;
      }
    }
    if (colOf[k] > k) {
      for (std::size_t c = 1; c <= m; ++c) {
        const double h = a(k, c);
        a(k, c) = -a(colOf[k], c);
        a(colOf[k], c) = h;
      }
    }
  }
  return Inversion::done;
}

DirectionFit fitDirection(std::vector<CommonPoint>& points, int degree) {
  DirectionFit fit;
  PolyCoefficients& result = fit.coefficients;
  result.nc = degree + 1;
  const std::size_t n = points.size();
  const std::size_t terms = static_cast<std::size_t>(degree) + 1;

  // Centroid of the source points, and the source reduced to it.
  double sumY = 0.0;
  double sumX = 0.0;
  for (const CommonPoint& p : points) {
    sumY = sumY + p.y1;
    sumX = sumX + p.x1;
  }
  result.ys = sumY / static_cast<double>(n);
  result.xs = sumX / static_cast<double>(n);
  // Coordinates too large for their sum leave nothing to centre on.
  if (!std::isfinite(result.ys) || !std::isfinite(result.xs)) {
    fit.verdict = FitVerdict::notFinite;
    return fit;
  }
  fit.polar.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    CommonPoint& p = points[i];
    p.y1 = p.y1 - result.ys;
    p.x1 = p.x1 - result.xs;
    fit.polar[i] = polarForm(p.y1, p.x1, fitAngles);
  }
  fit.powers = PolarPowers(fit.polar, degree);

  // Observations: the target X of every point, then the target Y.
  std::vector<double> observed(2 * n);
  for (std::size_t i = 0; i < n; ++i) {
    observed[i] = points[i].x2;
    observed[n + i] = points[i].y2;
  }
  const DesignColumns design(fit.powers, observed);

  // Normal equations: the A(1..N+1) rows and columns first, then B(1..N+1).
  // Element (k, j) is the sum of products of columns j and k, the same
  // either way round, so only the tiles on and above the diagonal are
  // summed and each sum fills both places; the observations' column gives
  // the right-hand side.
  const std::size_t m = 2 * terms;
  std::vector<double> normal(m * m);
  std::vector<double> rhs(m + 1);
  Square a(normal, m);
  const std::size_t stored = design.storedColumns();
  constexpr std::size_t t = DesignColumns::tile;
  Tile product;
  for (std::size_t left = 0; left < stored; left += t) {
    for (std::size_t right = left; right < stored; right += t) {
      tileProducts(design, left, right, product);
      for (std::size_t p = 0; p < t; ++p) {
        const std::size_t j = left + p;
        if (j >= m) break;
        for (std::size_t q = 0; q < t; ++q) {
          const std::size_t k = right + q;
          if (k == design.observedColumn()) rhs[j + 1] = product[p][q];
          if (k >= m) break;
          a(k + 1, j + 1) = product[p][q];
          a(j + 1, k + 1) = product[p][q];
        }
      }
    }
  }

  for (std::size_t i = 1; i <= m; ++i) {
    if (!std::isfinite(a(i, i))) {
      fit.verdict = FitVerdict::notFinite;
      return fit;
    }
  }

  const Inversion inversion = invertInPlace(normal, m);
  if (inversion == Inversion::zeroPivot) {
    fit.verdict = FitVerdict::zeroPivot;
    return fit;
  }
  // Rounding may keep the pivots of too few places just above zero; the
  // count tells the operator why.
  fit.distinctPlaces = distinctPlaces(points);
  if (fit.distinctPlaces < static_cast<int>(terms)) {
    fit.verdict = FitVerdict::tooFewDistinctPoints;
    return fit;
  }
  if (inversion == Inversion::negligiblePivot) {
    fit.verdict = FitVerdict::zeroPivot;
    return fit;
  }
  for (std::size_t j = 1; j <= terms; ++j) {
    double sumA = 0.0;
    double sumB = 0.0;
    for (std::size_t row = 1; row <= m; ++row) {
      sumA = sumA + a(row, j) * rhs[row];
      sumB = sumB + a(row, terms + j) * rhs[row];
    }
    result.a[j - 1] = sumA;
    result.b[j - 1] = sumB;
  }
  if (!finiteTerms(result)) fit.verdict = FitVerdict::notFinite;
  return fit;
}

std::vector<PlanePoint> saveSource(const std::vector<CommonPoint>& points) {
  std::vector<PlanePoint> saved;
  saved.reserve(points.size());
  for (const CommonPoint& p : points) saved.push_back({p.y1, p.x1});
  return saved;
}

void switchDirection(std::vector<CommonPoint>& points, const std::vector<PlanePoint>& savedSource) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    CommonPoint& p = points[i];
    p.y1 = p.y2;
    p.x1 = p.x2;
    p.y2 = savedSource[i].y;
    p.x2 = savedSource[i].x;
  }
}

}  // namespace mx::koefax
