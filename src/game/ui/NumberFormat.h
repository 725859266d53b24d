#pragma once
#include <string>

namespace game {

// Amounts as the game shows them: rounded to a whole number (halves away from zero) with the
// thousands grouped by commas, e.g. 1500 → "1,500", −2500.5 → "-2,501".
class NumberFormat {
 public:
  static std::string N0(double value);
};

}  // namespace game
