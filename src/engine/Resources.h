#pragma once
#include <optional>
#include <string>

namespace engine {

// Read-only text resources from the content folder: LoadText("i18n/en") reads content/i18n/en.txt
// (or .json); nullopt when there is no such resource. Paths that leave the content folder are refused.
class Resources {
 public:
  static std::optional<std::string> LoadText(const std::string& path);
  static std::string FullPath(const std::string& relative);
};

}  // namespace engine
