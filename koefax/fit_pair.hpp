// The three links koefax fits: EOV with the Budapest stereographic system,
// with Gauss-Krüger in the 21° zone, and with the WGS-84 plane values.  One
// row per pair: its menu line, the label the input-file prompt shows, and
// the coefficient file meridax reads.
#pragma once

#include <cstdint>
#include <string_view>

#include "code_page.hpp"
#include "coefficient_file.hpp"

namespace mx::inline koefax {

enum class FitPair : std::int32_t {
  eovSzt = 1,          // EOV and SZT: second system used as read
  eovGaussKruger = 2,  // EOV and Gauss-Krüger, carried into the 21° zone
  eovWgs = 3,          // EOV and WGS-84 latitude/longitude, as pseudo-EOV plane values
};

inline constexpr std::int32_t kFirstFitPair = 1;
inline constexpr std::int32_t kLastFitPair = 3;

struct FitPairText {
  std::string_view menuLine;         // 44 characters, code page
  std::string_view promptLabel;      // 29 characters, code page
  std::string_view coefficientFile;  // 11 characters, plain name in the current directory
};

namespace fit_pair_text {
inline constexpr auto kMenuSzt = codeText("   1 =  EOV  -  Budapesti sztereografikus   ");
inline constexpr auto kMenuGak = codeText("   2 =  EOV  -  Gauss-Krüger                ");
inline constexpr auto kMenuWgs = codeText("   3 =  EOV  -  WGS-84                      ");
inline constexpr auto kLabelSzt = codeText(" EOV - Budapesti sztereogr.  ");
inline constexpr auto kLabelGak = codeText("  EOV  -  Gauss-Krüger       ");
inline constexpr auto kLabelWgs = codeText("    EOV  -  WGS-84           ");
}  // namespace fit_pair_text

inline constexpr FitPairText kFitPairs[] = {
    {fit_pair_text::kMenuSzt.view(), fit_pair_text::kLabelSzt.view(), coefficient_files::eovSzt},
    {fit_pair_text::kMenuGak.view(), fit_pair_text::kLabelGak.view(), coefficient_files::eovGak},
    {fit_pair_text::kMenuWgs.view(), fit_pair_text::kLabelWgs.view(), coefficient_files::eovWgs},
};

constexpr const FitPairText& fitPairText(FitPair pair) {
  return kFitPairs[static_cast<std::int32_t>(pair) - kFirstFitPair];
}

namespace fit_pair_check {
constexpr bool widthsHold() {
  for (const FitPairText& row : kFitPairs) {
    if (row.menuLine.size() != 44 || row.promptLabel.size() != 29 || row.coefficientFile.size() != 11) return false;
  }
  return true;
}
static_assert(widthsHold(), "menu lines are 44 characters, labels 29, file names 11");
}  // namespace fit_pair_check

}  // namespace mx::koefax
