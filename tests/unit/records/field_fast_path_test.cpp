// The integer paths of the record layer against the general ones they
// stand in for: every Fw.d text appendFixed writes is the text of
// appendFixedGeneral, and every value parseReal stores is the value of
// parseRealGeneral, over millions of values of each family: doubles of
// every magnitude from their bits (subnormals, NaN and infinities among
// them), coordinates in millimetres, the rounding ties of the 16-digit
// form and of the shown digits, both zeros, values at the edge of a
// field's width, and single-precision seconds.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "field_input.hpp"
#include "field_output.hpp"
#include "splitmix_sequence.hpp"

namespace mx {
namespace {

using testing::Sequence;

// The sanitizer build runs every family on a twentieth of the values.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kScale = 20;
#else
constexpr int kScale = 1;
#endif

struct Field {
  int width;
  int decimals;
};

// The fields of the programs' layouts, and the widths and decimal counts
// around them.
const Field kFields[] = {{12, 3}, {11, 3}, {9, 3}, {8, 3}, {6, 3}, {7, 4}, {5, 2}, {8, 2}, {5, 0}, {3, 0},
                         {1, 0},  {2, 1},  {13, 4}, {20, 10}, {24, 16}, {30, 19}, {4, 4}, {26, 0}};

// Value families, each filling `values` with about `count` values.
using Family = void (*)(Sequence& random, int count, std::vector<double>& values);

void anyBits(Sequence& random, int count, std::vector<double>& values) {
  for (int i = 0; i < count; ++i) values.push_back(std::bit_cast<double>(random.next()));
}

// Exponents where fields show digits: 10^-22 .. 10^25.
void anyMagnitude(Sequence& random, int count, std::vector<double>& values) {
  for (int i = 0; i < count; ++i) {
    const double mantissa = static_cast<double>(random.next() >> 11) / 9007199254740992.0;
    const double v = std::ldexp(0.5 + mantissa / 2.0, static_cast<int>(random.below(160)) - 75);
    values.push_back(random.next() & 1 ? -v : v);
  }
}

void millimetres(Sequence& random, int count, std::vector<double>& values) {
  for (int i = 0; i < count; ++i) {
    const std::int64_t mm = random.below(std::int64_t{1} << (1 + random.below(44))) - (std::int64_t{1} << 20);
    values.push_back(static_cast<double>(mm) / 1000.0);
  }
}

// Decimal ties: digits ending in 5 at every position 1..18 after the
// point, as the nearest double (17 digits and more are ties of the
// 16-digit form itself, or fall just beside them).
void decimalTies(Sequence& random, int count, std::vector<double>& values) {
  char text[64];
  for (int i = 0; i < count; ++i) {
    const int places = 1 + static_cast<int>(random.below(18));
    const int integerDigits = static_cast<int>(random.below(9));
    const std::int64_t whole = random.below(static_cast<std::int64_t>(std::pow(10.0, integerDigits)));
    std::string fraction;
    for (int k = 0; k + 1 < places; ++k) fraction.push_back(static_cast<char>('0' + random.below(10)));
    if (random.below(4) == 0) fraction.assign(static_cast<std::size_t>(places - 1), '9');
    std::snprintf(text, sizeof text, "%s%lld.%s5", random.next() & 1 ? "-" : "", static_cast<long long>(whole),
                  fraction.c_str());
    values.push_back(std::strtod(text, nullptr));
  }
}

// Binary ties: halves, quarters ... of integers, exact in a double.
void binaryTies(Sequence& random, int count, std::vector<double>& values) {
  for (int i = 0; i < count; ++i) {
    const double v = std::ldexp(static_cast<double>(random.below(std::int64_t{1} << 40) * 2 + 1),
                                -1 - static_cast<int>(random.below(30)));
    values.push_back(random.next() & 1 ? -v : v);
  }
}

// Powers of ten and the values a few steps beside them: where a field
// overflows, where a carry adds a digit, where a value rounds to zero.
void besidePowersOfTen(Sequence& random, int count, std::vector<double>& values) {
  for (int i = 0; i < count; ++i) {
    double v = std::pow(10.0, static_cast<double>(random.below(46) - 22));
    const std::int64_t steps = random.below(64) - 32;
    for (std::int64_t k = 0; k < (steps < 0 ? -steps : steps); ++k) v = std::nextafter(v, steps < 0 ? 0.0 : 1e300);
    // Also the 9 ... 95 and 4 ... 95 forms just under a rounding boundary.
    if (random.below(3) == 0) v *= random.next() & 1 ? 0.99999999999999995 : 0.49999999999999995;
    values.push_back(random.next() & 1 ? -v : v);
  }
}

void namedValues(Sequence&, int, std::vector<double>& values) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  for (const double v : {0.0, -0.0, inf, -inf, std::numeric_limits<double>::quiet_NaN(),
                         -std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::denorm_min(),
                         std::numeric_limits<double>::min(), std::numeric_limits<double>::max(), 0.5, 1.5, 2.5,
                         -0.5, 0.05, 2.675, 9.9996, -0.0004, -0.0006, 0.012, 1e8, 99999999.9995, 9999999.9995,
                         -9999999.9995, 0.00049999999999999999, 0.0005}) {
    values.push_back(v);
  }
}

// Single-precision values widened to double: the seconds of an angle.
void singles(Sequence& random, int count, std::vector<double>& values) {
  for (int i = 0; i < count; ++i) {
    const auto bits = static_cast<std::uint32_t>(random.next());
    const float f = random.below(2) ? std::bit_cast<float>(bits)
                                    : static_cast<float>(random.below(600000)) / 10000.0f +
                                          static_cast<float>(random.below(3) - 1) * 1e-5f;
    values.push_back(static_cast<double>(f));
  }
}

struct FamilyCase {
  const char* name;
  Family family;
  int count;
};

void PrintTo(const FamilyCase& c, std::ostream* os) { *os << c.name; }

class FixedFieldPaths : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(FixedFieldPaths, WriteTheBytesOfTheGeneralPath) {
  const FamilyCase& c = GetParam();
  Sequence random(std::hash<std::string>{}(c.name));
  std::vector<double> values;
  c.family(random, c.count / kScale, values);
  int failures = 0;
  std::string fast, general;
  for (const double v : values) {
    for (const int significant : {16, 7}) {
      for (const Field& f : kFields) {
        fast.clear();
        general.clear();
        appendFixed(fast, v, f.width, f.decimals, significant);
        appendFixedGeneral(general, v, f.width, f.decimals, significant);
        if (fast != general && ++failures <= 10) {
          ADD_FAILURE() << std::hexfloat << v << " in F" << f.width << "." << f.decimals << " (" << significant
                        << " digits): \"" << fast << "\" against \"" << general << "\"";
        }
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

const FamilyCase kFamilies[] = {
    {"AnyBits", anyBits, 400000},         {"AnyMagnitude", anyMagnitude, 400000},
    {"Millimetres", millimetres, 400000}, {"DecimalTies", decimalTies, 300000},
    {"BinaryTies", binaryTies, 300000},   {"BesidePowersOfTen", besidePowersOfTen, 200000},
    {"Named", namedValues, 0},            {"Singles", singles, 400000},
};

std::string familyName(const ::testing::TestParamInfo<FamilyCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Values, FixedFieldPaths, ::testing::ValuesIn(kFamilies), familyName);

// The filter's numbers: appendCorrectlyRounded against std::to_chars in
// the fixed notation, every decimal count the filter offers, the same
// families of values.
class CorrectlyRoundedPaths : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(CorrectlyRoundedPaths, WriteTheBytesOfToChars) {
  const FamilyCase& c = GetParam();
  Sequence random(std::hash<std::string>{}(c.name) + 1);
  std::vector<double> values;
  c.family(random, c.count / 2 / kScale, values);  // thirteen decimal counts a value
  int failures = 0;
  std::string fast;
  char text[400];
  for (const double v : values) {
    for (int decimals = 0; decimals <= 12; ++decimals) {
      fast.clear();
      appendCorrectlyRounded(fast, v, decimals);
      const auto r = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, decimals);
      const std::string expected(text, r.ptr);
      if (fast != expected && ++failures <= 10) {
        ADD_FAILURE() << std::hexfloat << v << " with " << decimals << " decimals: \"" << fast << "\" against \""
                      << expected << "\"";
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Values, CorrectlyRoundedPaths, ::testing::ValuesIn(kFamilies), familyName);

// --- reading ------------------------------------------------------------------------

// Field texts as takeNumericField leaves them (no blanks): signs, digits
// up to 21 of them, a decimal point anywhere or none, leading zeros, and
// now and then an exponent or a stray character for the general path.
std::string randomFieldText(Sequence& random) {
  std::string text;
  const auto sign = random.below(4);
  if (sign == 1) text.push_back('-');
  if (sign == 2) text.push_back('+');
  const int digits = static_cast<int>(random.below(22));
  const int point = static_cast<int>(random.below(digits + 2)) - 1;  // -1: none
  const int zeros = random.below(4) == 0 ? static_cast<int>(random.below(6)) : 0;
  for (int k = 0; k < digits; ++k) {
    if (k == point) text.push_back('.');
    text.push_back(static_cast<char>('0' + (k < zeros ? 0 : random.below(10))));
  }
  if (point == digits) text.push_back('.');
  switch (random.below(40)) {
    case 0:
      text.push_back('E');
      text += std::to_string(random.below(80) - 40);
      break;
    case 1:
      text.push_back('+');
      text += std::to_string(random.below(9));
      break;
    case 2: text.push_back('.'); break;
    case 3: text.push_back('a'); break;
    default: break;
  }
  return text;
}

template <class T>
void expectSameReading(const std::string& text, int decimals, int& failures) {
  T fast = T(-7), general = T(-7);
  const bool fastRead = parseReal(text, decimals, fast);
  const bool generalRead = parseRealGeneral(text, decimals, general);
  const bool same = fastRead == generalRead && std::bit_cast<std::conditional_t<sizeof(T) == 8, std::uint64_t,
                                                                               std::uint32_t>>(fast) ==
                                                   std::bit_cast<std::conditional_t<sizeof(T) == 8, std::uint64_t,
                                                                                    std::uint32_t>>(general);
  if (!same && ++failures <= 10) {
    ADD_FAILURE() << "\"" << text << "\" with " << decimals << " decimals (" << sizeof(T) * 8 << " bits): "
                  << fastRead << " " << std::hexfloat << fast << " against " << generalRead << " " << general;
  }
}

TEST(RealFieldPaths, StoreTheValueOfTheGeneralPath) {
  Sequence random(20260101);
  int failures = 0;
  for (int i = 0; i < 3000000 / kScale; ++i) {
    const std::string text = randomFieldText(random);
    const int decimals = static_cast<int>(random.below(6));
    expectSameReading<double>(text, decimals, failures);
    expectSameReading<float>(text, decimals, failures);
  }
  for (const char* text : {"", "-", "+", ".", "-.", "0", "-0", "-0.000", "9007199254740993", "9007199254740992",
                           "16777217", "-16777217", "1234567890123456789", "12345678901234567890", "1.5+3", "12,45"}) {
    for (int decimals = 0; decimals <= 4; ++decimals) {
      expectSameReading<double>(text, decimals, failures);
      expectSameReading<float>(text, decimals, failures);
    }
  }
  EXPECT_EQ(failures, 0);
}

// What the programs write they read back as the general path reads it.
TEST(RealFieldPaths, ReadTheirOwnFieldsAsTheGeneralPath) {
  Sequence random(77);
  int failures = 0;
  std::string text;
  for (int i = 0; i < 1000000 / kScale; ++i) {
    text.clear();
    const double v = static_cast<double>(random.below(std::int64_t{1} << 42) - (std::int64_t{1} << 41)) / 1000.0;
    appendFixed(text, v, 14, 3, 16);
    const std::string field = text.substr(text.find_first_not_of(' '));
    expectSameReading<double>(field, 3, failures);
    expectSameReading<float>(field, 4, failures);
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace mx
