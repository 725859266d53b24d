#pragma once
#include <string>
#include <vector>

namespace game {

// The language files' part of `minibus --check-content`: both i18n/id.txt and i18n/en.txt must
// read without a repeated key, hold the same keys, and hold every key the code looks up.
// Problems are "file:line: message".
class I18nCheck {
 public:
  // `extraKeys`: keys looked up beyond the code's own list, such as the TextIds of built scenes.
  static bool Check(const std::string& contentDir, std::vector<std::string>& problems,
                    const std::vector<std::string>& extraKeys = {});
  // The TextId of every translated label in the loaded scenes, inactive ones included, sorted
  // and without repeats; build the scenes first to learn which keys they need.
  static std::vector<std::string> TextIdsInWorld();
};

}  // namespace game
