#include "fit_summary.hpp"

#include <algorithm>

#include "field_output.hpp"

namespace mx::inline koefax {

namespace {

constexpr int kMeanErrorDecimals = 3;          // as the documentation's F9.3
constexpr int kMeanErrorWidth = 24;            // room for any finite mean error
constexpr int kDoubleDigits = 16;              // significant digits of a double item
constexpr std::string_view kNoMeanError = "-";

std::string meanErrorText(const DirectionOutcome& direction) {
  if (!direction.meanErrorKnown) return std::string(kNoMeanError);
  std::string field;
  appendFixed(field, direction.meanError, kMeanErrorWidth, kMeanErrorDecimals, kDoubleDigits);
  const std::string text = field.substr(field.find_first_not_of(' '));
  // F9.3 shows a mean error below 1 without the 0 before the point.
  return text.front() == '.' ? "0" + text : text;
}

// A name between double quotes, so that no name can end the line or a
// field early: \ and " with a \ before them, a control byte as \xHH.
std::string quoted(std::string_view name) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text = "\"";
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      text += '\\';
      text += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      text += "\\x";
      text += kHex[byte >> 4];
      text += kHex[byte & 0xfu];
    } else {
      text += c;
    }
  }
  return text + "\"";
}

// "EOV_SZT.POL" gives "EOV-SZT".
std::string pairName(FitPair pair) {
  const std::string_view file = fitPairText(pair).coefficientFile;
  std::string name(file.substr(0, file.find('.')));
  std::replace(name.begin(), name.end(), '_', '-');
  return name;
}

}  // namespace

std::string fitSummary(FitPair pair, const FittingOutcome& outcome, const std::string& coefficientFile,
                       const std::string& documentation) {
  std::string line = "par=" + std::to_string(static_cast<int>(pair)) + " " + pairName(pair);
  line += " fokszam=" + std::to_string(outcome.header.degree);
  line += " pontok=" + std::to_string(outcome.header.count);
  line += " M1=" + meanErrorText(outcome.fromEov);
  line += " M2=" + meanErrorText(outcome.toEov);
  line += " durva=" + std::to_string(outcome.grossErrorPoints);
  line += " fajl=" + quoted(coefficientFile);
  line += " dok=" + quoted(documentation);
  return line;
}

}  // namespace mx::koefax
