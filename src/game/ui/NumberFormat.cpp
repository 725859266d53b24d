/*
 * Formats a double as whole-number text with grouped thousands, and gives words for NaN and the
 * infinities.
 */
#include "game/ui/NumberFormat.h"

#include <cmath>
#include <cstdio>

namespace game {

std::string NumberFormat::N0(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  double rounded = std::round(value);  // halves away from zero
  if (rounded == 0) rounded = 0;       // no "-0"
  char digits[400];
  std::snprintf(digits, sizeof digits, "%.0f", std::fabs(rounded));
  std::string plain = digits;
  std::string out = rounded < 0 ? "-" : "";
  for (size_t i = 0; i < plain.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: "1234567" gets them at
    // indexes 1 and 4.
    if (i > 0 && (plain.size() - i) % 3 == 0) out += ',';
    out += plain[i];
  }
  return out;
}

}  // namespace game
