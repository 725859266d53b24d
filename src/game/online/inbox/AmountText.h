#pragma once
#include <cmath>
#include <string>

namespace game::online {

// Money and coin amounts as the game shows them: rounded to whole units, thousands grouped with
// commas ("12,500").
inline std::string AmountText(float amount) {
  double rounded = std::round(static_cast<double>(amount));
  bool negative = rounded < 0;
  std::string digits = std::to_string(static_cast<long long>(std::fabs(rounded)));
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

}  // namespace game::online
