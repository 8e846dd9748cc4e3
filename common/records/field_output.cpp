#include "field_output.hpp"

#include <bit>
#include <charconv>
#include <cmath>

namespace mx::inline records {

namespace {

void appendRightAligned(std::string& out, std::string_view text, int width) {
  if (static_cast<int>(text.size()) > width) {
    out.append(static_cast<std::size_t>(width), '*');
    return;
  }
  out.append(static_cast<std::size_t>(width) - text.size(), ' ');
  out.append(text);
}

// Values that are not numbers never reach a listing; shown plainly if they do.
bool appendNonFinite(std::string& out, double value, int width) {
  if (std::isfinite(value)) return false;
  appendRightAligned(out, std::isnan(value) ? "NaN" : value < 0 ? "-Inf" : "Inf", width);
  return true;
}

using Wide = unsigned __int128;

constexpr int kMaxPower = 22;  // 10^22 is the largest power of ten a double holds exactly

struct PowersOfTen {
  Wide value[kMaxPower + 1];
  constexpr PowersOfTen() : value() {
    value[0] = 1;
    for (int i = 1; i <= kMaxPower; ++i) value[i] = value[i - 1] * 10;
  }
};
constexpr PowersOfTen kPowers;

constexpr Wide powerOfTen(int k) { return kPowers.value[k]; }

// round(a × 10^k) to nearest, ties to even, exactly: a = m × 2^q with a
// 53-bit m, so m × 10^k fits 128 bits for k <= 22.  False when the value
// is outside the range this covers.
bool scaledRound(double a, int k, Wide& n) {
  if (k < 0 || k > kMaxPower) return false;
  int binaryExponent = 0;
  const double fraction = std::frexp(a, &binaryExponent);  // a = fraction × 2^binaryExponent
  const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  const int q = binaryExponent - 53;
  const Wide product = Wide{m} * powerOfTen(k);
  if (q >= 0) {
    if (q > 10) return false;
    n = product << q;
    return true;
  }
  const int shift = -q;
  if (shift >= 127) return false;
  const Wide whole = product >> shift;
  const Wide rest = product - (whole << shift);
  const Wide half = Wide{1} << (shift - 1);
  n = whole + ((rest > half || (rest == half && (whole & 1))) ? 1 : 0);
  return true;
}

// The digits of a = n × 10^-k, n having exactly `significant` digits.
bool exactDigits(double a, int significant, DecimalDigits& v) {
  int binaryExponent = 0;
  std::frexp(a, &binaryExponent);
  // First guess of the decimal exponent E with 10^(E-1) <= a < 10^E.
  int e = static_cast<int>(std::floor((binaryExponent - 1) * 0.30102999566398120)) + 1;
  const Wide low = powerOfTen(significant - 1);
  const Wide high = powerOfTen(significant);
  for (int attempt = 0; attempt < 3; ++attempt) {
    Wide n = 0;
    if (!scaledRound(a, significant - e, n)) return false;
    if (n >= high) {
      ++e;
    } else if (n < low) {
      --e;
    } else {
      auto digits = static_cast<std::uint64_t>(n);  // below 10^17
      for (int i = significant - 1; i >= 0; --i) {
        v.digits[i] = static_cast<char>('0' + digits % 10);
        digits /= 10;
      }
      v.exponent = e;
      return true;
    }
  }
  return false;
}


// --- Fw.d by integers ---------------------------------------------------------
//
// The same two roundings as the digit string above, in one 64-bit integer:
// n, the value rounded to nearest (ties to even) to `significant` digits,
// exactly as exactDigits takes it, then n rounded half up to the digits the
// field shows.  Taken for every finite value whose shown digits all come
// from the value (no more than `significant` of them); the rest, and every
// value that is no number, goes the general way.

constexpr std::uint64_t kDecimalPowers[] = {1ULL,
                                            10ULL,
                                            100ULL,
                                            1000ULL,
                                            10000ULL,
                                            100000ULL,
                                            1000000ULL,
                                            10000000ULL,
                                            100000000ULL,
                                            1000000000ULL,
                                            10000000000ULL,
                                            100000000000ULL,
                                            1000000000000ULL,
                                            10000000000000ULL,
                                            100000000000000ULL,
                                            1000000000000000ULL,
                                            10000000000000000ULL,
                                            100000000000000000ULL,
                                            1000000000000000000ULL,
                                            10000000000000000000ULL};
constexpr int kLargestDecimalPower = 19;
// The right shifts a 64-bit word takes.
constexpr int kNarrowShifts = 64;

// m × 2^q × 10^k rounded to nearest, ties to even (scaledRound without the
// library's frexp); false outside the range scaledRound covers.
bool scaledRoundBits(std::uint64_t m, int q, int k, std::uint64_t& n) {
  if (k < 0 || k > kMaxPower) return false;
  // A power that fits 64 bits takes one 64 by 64 bit product.
  const Wide product = k <= kLargestDecimalPower ? Wide{m} * Wide{kDecimalPowers[k]} : Wide{m} * powerOfTen(k);
  Wide rounded;
  if (q >= 0) {
    if (q > 10) return false;
    rounded = product << q;
  } else {
    const int shift = -q;
    if (shift >= 127) return false;
    const Wide whole = product >> shift;
    const Wide rest = product - (whole << shift);
    const Wide half = Wide{1} << (shift - 1);
    rounded = whole + ((rest > half || (rest == half && (whole & 1))) ? 1 : 0);
  }
  if (rounded >> 64) return false;
  n = static_cast<std::uint64_t>(rounded);
  return true;
}

// scaledRoundBits where m × 10^k fits one 64-bit word, as metres with
// their few decimals do: the same exact integers, without the 128-bit
// shifts; false where it does not fit or the shift is none or too wide.
bool narrowRoundBits(std::uint64_t m, int q, int k, std::uint64_t& n) {
  std::uint64_t product = 0;
  if (q >= 0 || q <= -kNarrowShifts || k < 0 || k > kLargestDecimalPower ||
      __builtin_mul_overflow(m, kDecimalPowers[k], &product)) {
    return false;
  }
  const int shift = -q;
  const std::uint64_t whole = product >> shift;
  const std::uint64_t rest = product - (whole << shift);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  n = whole + ((rest > half || (rest == half && (whole & 1))) ? 1 : 0);
  return true;
}

// The shown digits of |value| in Fw.d as one integer (value × 10^d as the
// field rounds it); false where the general path must decide.
bool shownInteger(double magnitude, int decimals, int significant, std::uint64_t& shown) {
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const int biased = static_cast<int>(bits >> 52);
  if (biased == 0 || biased == 0x7ff) return false;  // subnormal, zero, or no number
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int q = biased - 1075;            // magnitude = m × 2^q
  const int binaryExponent = biased - 1022;  // as frexp gives it
  // First guess of E with 10^(E-1) <= magnitude < 10^E: floor((b - 1) log10 2) + 1.
  int e = ((binaryExponent - 1) * 78913 >> 18) + 1;
  const std::uint64_t low = kDecimalPowers[significant - 1];
  const std::uint64_t high = kDecimalPowers[significant];
  std::uint64_t n = 0;
  for (int attempt = 0;; ++attempt) {
    if (attempt == 3 || !scaledRoundBits(m, q, significant - e, n)) return false;
    if (n >= high) ++e;
    else if (n < low) --e;
    else break;
  }
  const int drop = significant - (e + decimals);  // digits of n the field does not show
  if (drop < 0) return false;
  if (drop > kLargestDecimalPower) {
    shown = 0;
    return true;
  }
  const std::uint64_t unit = kDecimalPowers[drop];
  shown = n / unit;
  // The first dropped digit 5 or more: that is, a remainder of half a unit or more.
  if (drop > 0 && n % unit >= unit / 2) ++shown;
  return true;
}

// The digits of 0..99, two by two.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";
constexpr std::uint64_t kPairBase = 100;
constexpr std::uint64_t kDigitBase = 10;

// Two digits of `shown` right to left before `p`, two at a time.
char* putDigitPair(char* p, std::uint64_t& shown) {
  const char* pair = kDigitPairs + 2 * (shown % kPairBase);
  shown /= kPairBase;
  *--p = pair[1];
  *--p = pair[0];
  return p;
}

constexpr std::uint64_t kQuadBase = 10000;

// Four digits of `shown` right to left before `p`: one division of the
// wide integer, then two pairs of a small one.
char* putDigitQuad(char* p, std::uint64_t& shown) {
  const auto quad = static_cast<std::uint32_t>(shown % kQuadBase);
  shown /= kQuadBase;
  constexpr auto kSmallPairBase = static_cast<std::uint32_t>(kPairBase);
  const char* low = kDigitPairs + 2 * (quad % kSmallPairBase);
  const char* high = kDigitPairs + 2 * (quad / kSmallPairBase);
  *--p = low[1];
  *--p = low[0];
  *--p = high[1];
  *--p = high[0];
  return p;
}

// Right to left before `end`: the last `decimals` digits of `shown`, the
// point where asked, then the integer digits (none for a zero integer
// part); returns where the text begins.
char* putFixedDigits(char* end, std::uint64_t shown, int decimals, bool point) {
  char* p = end;
  int j = 0;
  for (; j + 2 <= decimals; j += 2) p = putDigitPair(p, shown);
  if (j < decimals) {
    *--p = static_cast<char>('0' + shown % kDigitBase);
    shown /= kDigitBase;
  }
  if (point) *--p = '.';
  while (shown >= kQuadBase) p = putDigitQuad(p, shown);
  while (shown >= kDigitBase) p = putDigitPair(p, shown);
  if (shown != 0) *--p = static_cast<char>('0' + shown);
  return p;
}

}  // namespace

DecimalDigits decimalDigits(double value, int significant) {
  DecimalDigits v;
  v.count = significant;
  v.negative = std::signbit(value);
  const double magnitude = std::fabs(value);
  if (magnitude == 0.0) {
    for (int i = 0; i < significant; ++i) v.digits[i] = '0';
    return v;
  }
  // Coordinates, angles and seconds: exact integer arithmetic.
  if (exactDigits(magnitude, significant, v)) return v;
  // Everything else: d.ddd...e±xx from the library, correctly rounded too.
  char buffer[40];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                                 significant - 1).ptr;
  const char* p = buffer;
  int n = 0;
  v.digits[n++] = *p++;
  if (*p == '.') {
    ++p;
    while (*p != 'e') v.digits[n++] = *p++;
  }
  ++p;  // 'e'
  const bool negativeExponent = *p == '-';
  ++p;
  int exponent = 0;
  std::from_chars(p, end, exponent);
  v.exponent = (negativeExponent ? -exponent : exponent) + 1;
  return v;
}

void roundDigits(DecimalDigits& v, int keep) {
  if (keep >= v.count) return;
  const bool up = keep >= 0 && v.digits[keep] >= '5';
  for (int i = keep < 0 ? 0 : keep; i < v.count; ++i) v.digits[i] = '0';
  if (!up) return;
  int i = keep - 1;
  while (i >= 0 && v.digits[i] == '9') v.digits[i--] = '0';
  if (i >= 0) {
    ++v.digits[i];
    return;
  }
  // Carry out of the first digit (or a rounding up from nothing kept).
  v.digits[0] = '1';
  ++v.exponent;
}

void appendInteger(std::string& out, std::int64_t value, int width) {
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  appendRightAligned(out, std::string_view(buffer, static_cast<std::size_t>(end - buffer)), width);
}

void appendFixedGeneral(std::string& out, double value, int width, int decimals, int significant) {
  if (appendNonFinite(out, value, width)) return;
  DecimalDigits v = decimalDigits(value, significant);
  roundDigits(v, v.exponent + decimals);
  const int keep = v.exponent + decimals;
  auto digitAt = [&](int i) { return i >= 0 && i < keep && i < v.count ? v.digits[i] : '0'; };

  char text[400];  // sign, up to 309 integer digits, point, decimals (width-bounded below)
  if (v.exponent + decimals + 2 > static_cast<int>(sizeof text) || decimals >= width) {
    out.append(static_cast<std::size_t>(width), '*');
    return;
  }
  int n = 1;  // text[0] is kept for the sign
  bool anyNonZero = false;
  for (int i = 0; i < v.exponent; ++i) {
    text[n] = digitAt(i);
    anyNonZero |= text[n++] != '0';
  }
  const bool noIntegerDigits = n == 1;
  text[n++] = '.';
  for (int j = 1; j <= decimals; ++j) {
    text[n] = digitAt(v.exponent - 1 + j);
    anyNonZero |= text[n++] != '0';
  }
  std::string_view shown(text + 1, static_cast<std::size_t>(n - 1));
  if (decimals == 0 && noIntegerDigits) {
    shown = "0.";  // a field that would show no digit at all
  } else if (v.negative && anyNonZero) {
    text[0] = '-';
    shown = std::string_view(text, static_cast<std::size_t>(n));
  }
  appendRightAligned(out, shown, width);
}

void appendFixed(std::string& out, double value, int width, int decimals, int significant) {
  std::uint64_t shown = 0;
  if (decimals >= width || decimals > kLargestDecimalPower ||
      !shownInteger(std::fabs(value), decimals, significant, shown)) {
    if (value == 0.0 && decimals < width && decimals <= kLargestDecimalPower) {
      shown = 0;  // zero of either sign: all digits 0, no sign
    } else {
      appendFixedGeneral(out, value, width, decimals, significant);
      return;
    }
  }
  char text[48];
  char* const end = text + sizeof text;
  char* p = putFixedDigits(end, shown, decimals, true);
  if (decimals == 0 && *p == '.') *--p = '0';  // a field that would show no digit at all
  if (std::signbit(value) && shown != 0) *--p = '-';
  appendRightAligned(out, std::string_view(p, static_cast<std::size_t>(end - p)), width);
}

void appendCorrectlyRounded(std::string& out, double value, int decimals) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  std::uint64_t shown = 0;
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int q = biased - 1075;
  const bool integerPath = biased != 0 && biased != 0x7ff && decimals >= 0 && decimals <= kLargestDecimalPower &&
                           (narrowRoundBits(m, q, decimals, shown) || scaledRoundBits(m, q, decimals, shown));
  if (!integerPath) {
    char text[400];
    const auto r = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    if (r.ec == std::errc{}) {
      out.append(text, r.ptr);
      return;
    }
    // Wider than any coordinate: to_chars into a buffer of its size.
    std::string wide(static_cast<std::size_t>(decimals) + 330, '\0');
    const auto w = std::to_chars(wide.data(), wide.data() + wide.size(), value, std::chars_format::fixed, decimals);
    out.append(wide.data(), w.ptr);
    return;
  }
  char text[48];
  char* const end = text + sizeof text;
  char* p = putFixedDigits(end, shown, decimals, decimals > 0);
  if (p == end || *p == '.') *--p = '0';  // 0 before the point
  if (bits >> 63) *--p = '-';
  out.append(p, end);
}

void appendExponent(std::string& out, double value, int width, int decimals, int significant) {
  if (appendNonFinite(out, value, width)) return;
  DecimalDigits v = decimalDigits(value, significant);
  roundDigits(v, decimals);
  std::string text;
  bool anyNonZero = false;
  text.push_back('.');
  for (int i = 0; i < decimals; ++i) {
    const char digit = i < v.count ? v.digits[i] : '0';
    anyNonZero |= digit != '0';
    text.push_back(digit);
  }
  const int exponent = anyNonZero ? v.exponent : 0;
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude <= 99) text.push_back('D');
  text.push_back(exponent < 0 ? '-' : '+');
  if (magnitude > 99) text.push_back(static_cast<char>('0' + magnitude / 100));
  text.push_back(static_cast<char>('0' + magnitude / 10 % 10));
  text.push_back(static_cast<char>('0' + magnitude % 10));
  if (v.negative && anyNonZero) text.insert(text.begin(), '-');
  appendRightAligned(out, text, width);
}

void appendText(std::string& out, std::string_view text, int width) {
  if (width == 0 || static_cast<int>(text.size()) == width) {
    out.append(text);
  } else if (static_cast<int>(text.size()) < width) {
    out.append(static_cast<std::size_t>(width) - text.size(), ' ');
    out.append(text);
  } else {
    out.append(text.substr(0, static_cast<std::size_t>(width)));
  }
}

}  // namespace mx::records
