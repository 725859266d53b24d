#pragma once
#include <string>
#include <vector>

namespace game {

// The language files' part of `minibus --check-content`: both i18n/id.txt and i18n/en.txt must
// read without a repeated key, hold the same keys, and hold every key the code looks up.
// Problems are "file:line: message".
class I18nCheck {
 public:
  static bool Check(const std::string& contentDir, std::vector<std::string>& problems);
};

}  // namespace game
