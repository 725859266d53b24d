/*
 * Checks one catalog in stages and reports its faults as "path:line: message". A file that cannot
 * be opened or parsed ends the check with a single problem. After that, reading, cross-checking
 * and the level lookup gather into one list located by JSON pointer. Pointers become line numbers
 * last, from the same text that was parsed.
 */
#include "game/data/catalog/ContentCheck.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/data/FileFailure.h"
#include "game/data/JsonLines.h"
#include "game/data/RecordJson.h"
#include "game/data/catalog/Catalog.h"

namespace game {

bool ContentCheck::CheckCatalog(const std::string& contentDir, std::vector<std::string>& problems) {
  namespace fs = std::filesystem;
  std::string path = (fs::path(contentDir) / "catalog.json").string();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problems.push_back(path + ":1: cannot be read");
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string text = buffer.str();

  JsonIn root;
  try {
    root = RecordJson::Parse(text);
  } catch (const FormatFailure& e) {
    // nlohmann reports "at line L, column C"; keep its words after the file name.
    std::string what = e.what();
    int line = 1;
    auto at = what.find("line ");
    if (at != std::string::npos) line = std::atoi(what.c_str() + at + 5);
    problems.push_back(path + ":" + std::to_string(line > 0 ? line : 1) + ": " + what);
    return false;
  }

  Catalog catalog;
  std::vector<Catalog::Problem> found;
  catalog.FromJson(root, found);
  auto more = catalog.CrossCheck();
  found.insert(found.end(), more.begin(), more.end());

  // Levels are checked for existence once their folder is there.
  fs::path levels = fs::path(contentDir) / "levels";
  if (fs::is_directory(levels))
    for (size_t i = 0; i < catalog.routes.size(); ++i) {
      const Route& r = catalog.routes[i];
      if (!r.templateLevel.empty() && !fs::exists(levels / (r.templateLevel + ".json")))
        found.push_back({"/routes/" + std::to_string(i) + "/templateLevel",
                         "level \"" + r.templateLevel + "\" has no file levels/" + r.templateLevel + ".json"});
    }

  JsonLines lines(text);
  for (const auto& p : found)
    problems.push_back(path + ":" + std::to_string(lines.LineOf(p.pointer)) + ": " + p.message);
  // Judged by this run's own list, because `problems` may already hold entries from the caller.
  return found.empty();
}

}  // namespace game
