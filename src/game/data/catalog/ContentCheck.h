#pragma once
#include <string>
#include <vector>

namespace game {

// The content checks behind `minibus --check-content`: loads the designers' files from a content
// folder and cross-checks them, reporting each problem as "file:line: message".
class ContentCheck {
 public:
  // True when catalog.json in `contentDir` loads and passes every check; problems are appended.
  static bool CheckCatalog(const std::string& contentDir, std::vector<std::string>& problems);
};

}  // namespace game
