#pragma once
#include <string>
#include <vector>

namespace game {

// Every translation key the game's code looks up by name: the loading tips, the texts of the
// drive's windows, the lobby, the shop and the account prompts, and the labels this layer
// translates itself. The content check requires each one in both language files.
class I18nKeys {
 public:
  static const std::vector<std::string>& Required();
  // "tips.1" … "tips.10".
  static std::string Tip(int number) { return "tips." + std::to_string(number); }
  static constexpr int kTipCount = 10;
};

}  // namespace game
