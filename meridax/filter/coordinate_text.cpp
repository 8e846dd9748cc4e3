/*
 * Appends numbers to an output line as text: metres, angles in degrees or degrees-minutes-seconds,
 * and whole points made of these with a separator between them. The settings are fixed in the
 * constructor, and the methods change just the string passed in. Numbers are first written with a
 * decimal point, and a decimal comma is put in as the last step.
 */
#include "coordinate_text.hpp"

#include <array>
#include <charconv>
#include <cmath>

#include "field_output.hpp"

namespace mx::filter {

namespace {

constexpr int kSecondsWholeDigits = 2;
constexpr double kMinutesPerDegree = 60.0;
constexpr double kSecondsPerMinute = 60.0;

void appendFixed(std::string& out, double v, int decimals) { appendCorrectlyRounded(out, v, decimals); }

// Pads with zeros on the left: 5 with width 2 gives "05". The callers pass floors of magnitudes,
// so no minus sign lands behind the zeros.
void appendWhole(std::string& out, long v, int width) {
  std::array<char, 24> buf{};
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v);
  for (long n = r.ptr - buf.data(); n < width; ++n) out.push_back('0');
  out.append(buf.data(), r.ptr);
}

// Starts at `from` so that what the line already held, earlier fields among them, keeps its
// points.
void decimalCommaFrom(std::string& out, std::size_t from) {
  for (std::size_t i = from; i < out.size(); ++i) {
    if (out[i] == '.') out[i] = ',';
  }
}

}  // namespace

CoordinateText::CoordinateText(const FilterOptions& options)
    : metreDecimals_(options.metreDecimals),
      angleDecimals_(options.angleDecimals.value_or(options.dms ? defaultSecondDecimals : defaultDegreeDecimals)),
      dms_(options.dms) {}

void CoordinateText::metres(std::string& out, double v, bool decimalComma) const {
  const std::size_t from = out.size();
  appendFixed(out, v, metreDecimals_);
  if (decimalComma) decimalCommaFrom(out, from);
}

// Decimal degrees, or degrees-minutes-seconds split in double precision
// (not the dialogue's single-precision split, which is off by millimetres):
// whole degrees and minutes, then the seconds rounded to the digits
// written, carried over when they reach 60.
void CoordinateText::angle(std::string& out, double degrees, bool decimalComma) const {
  const std::size_t from = out.size();
  if (!dms_) {
    appendFixed(out, degrees, angleDecimals_);
  } else {
    const double magnitude = std::fabs(degrees);
    double d = std::floor(magnitude);
    const double minutes = (magnitude - d) * kMinutesPerDegree;
    double m = std::floor(minutes);
    std::string seconds;
    appendFixed(seconds, (minutes - m) * kSecondsPerMinute, angleDecimals_);
    // The written text is tested because the rounding happens in the writing. With four decimals,
    // 47-59-59.99996 yields "60.0000": the seconds become "0.0000", the minutes go from 59 to 60
    // and so to 0, and the degrees to 48, giving 48-00-00.0000.
    if (seconds.compare(0, 2, "60") == 0 && (seconds.size() == 2 || seconds[2] == '.')) {
      seconds.clear();
      appendFixed(seconds, 0.0, angleDecimals_);
      if (++m == kMinutesPerDegree) {
        m = 0;
        ++d;
      }
    }
    // The sign is written apart because the degrees come from the magnitude: -0.5 has 0 whole
    // degrees, which could not carry it.
    if (std::signbit(degrees) && degrees != 0.0) out.push_back('-');
    appendWhole(out, static_cast<long>(d), 1);
    out.push_back('-');
    appendWhole(out, static_cast<long>(m), 2);
    out.push_back('-');
    const std::size_t point = seconds.find('.');
    for (std::size_t n = point == std::string::npos ? seconds.size() : point; n < kSecondsWholeDigits; ++n) {
      out.push_back('0');
    }
    out.append(seconds);
  }
  if (decimalComma) decimalCommaFrom(out, from);
}

void CoordinateText::point(std::string& out, meridax::Kind kind, const meridax::Point& p, char separator,
                           bool decimalComma, bool withHeight) const {
  // The plane and ellipsoidal kinds write y before x. For XYZ the Z is in p.h, and the early
  // return leaves `withHeight` without effect.
  switch (kind) {
    case meridax::Kind::geocentric:
      metres(out, p.x, decimalComma);
      out.push_back(separator);
      metres(out, p.y, decimalComma);
      out.push_back(separator);
      metres(out, p.h, decimalComma);
      return;
    case meridax::Kind::ellipsoidal:
      angle(out, p.y, decimalComma);
      out.push_back(separator);
      angle(out, p.x, decimalComma);
      break;
    case meridax::Kind::plane:
      metres(out, p.y, decimalComma);
      out.push_back(separator);
      metres(out, p.x, decimalComma);
      break;
  }
  if (withHeight) {
    out.push_back(separator);
    metres(out, p.h, decimalComma);
  }
}

}  // namespace mx::filter
