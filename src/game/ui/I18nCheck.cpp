/*
 * Reads the id and en language files into maps from key to line, reports keys that only one of
 * them holds, then required keys that are absent. Findings are appended to the caller's list.
 * Parsing goes through LanguageFile, as in the game's own loader, so both see the same entries.
 */
#include "game/ui/I18nCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/GameObject.h"

#include "game/ui/I18nKeys.h"
#include "game/ui/I18nTextTranslator.h"
#include "game/ui/LanguageFile.h"

namespace game {
namespace {
struct Loaded {
  std::string path;
  // False only when the file could not be opened. A file with a repeated key still counts as read,
  // though keys after the repeat are absent from lineOf and may be reported as missing too.
  bool read = false;
  std::map<std::string, int> lineOf;
};

Loaded Read(const std::string& contentDir, const std::string& lang, std::vector<std::string>& problems) {
  Loaded f;
  f.path = (std::filesystem::path(contentDir) / "i18n" / (lang + ".txt")).string();
  std::ifstream in(f.path, std::ios::binary);
  if (!in) {
    problems.push_back(f.path + ":1: cannot be read");
    return f;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  LanguageFile::Result parsed = LanguageFile::Parse(buffer.str());
  f.read = true;
  for (const auto& e : parsed.entries) f.lineOf.emplace(e.key, e.line);
  if (parsed.duplicate)
    problems.push_back(f.path + ":" + std::to_string(parsed.duplicate->line) + ": key \"" + parsed.duplicate->key +
                       "\" is already given on line " + std::to_string(parsed.duplicate->firstLine) +
                       " (the game stops reading the file here)");
  return f;
}

// Looks in one direction only, so Check calls it twice with the files swapped.
void MissingFrom(const Loaded& has, const Loaded& lacks, std::vector<std::string>& problems) {
  for (const auto& [key, line] : has.lineOf)
    if (!lacks.lineOf.count(key))
      problems.push_back(has.path + ":" + std::to_string(line) + ": key \"" + key + "\" is missing from " + lacks.path);
}
}  // namespace

// The set gives both the sorting and the removal of repeats.
std::vector<std::string> I18nCheck::TextIdsInWorld() {
  std::set<std::string> ids;
  for (engine::GameObject* go : engine::AllGameObjects())
    for (auto* t : go->GetComponents<I18nTextTranslator>()) ids.insert(t->textId());
  return {ids.begin(), ids.end()};
}

bool I18nCheck::Check(const std::string& contentDir, std::vector<std::string>& problems,
                      const std::vector<std::string>& extraKeys) {
  std::vector<std::string> required = I18nKeys::Required();
  for (const auto& k : extraKeys)
    if (std::find(required.begin(), required.end(), k) == required.end()) required.push_back(k);
  // The list may already hold other checks' problems, so only growth from here on counts as
  // failure.
  size_t before = problems.size();
  Loaded id = Read(contentDir, "id", problems);
  Loaded en = Read(contentDir, "en", problems);
  // With one file unreadable, comparing would report every key of the other as missing.
  if (id.read && en.read) {
    MissingFrom(id, en, problems);
    MissingFrom(en, id, problems);
  }
  for (const Loaded* f : {&id, &en}) {
    if (!f->read) continue;
    for (const std::string& key : required)
      if (!f->lineOf.count(key)) {
        // A required key absent from id but present in en was reported once by MissingFrom; absent
        // from both, it is reported here once per file.
        const Loaded& other = f == &id ? en : id;
        // A key in the other file is already reported above, with its line.
        if (!other.read || !other.lineOf.count(key))
          problems.push_back(f->path + ":1: key \"" + key + "\" is looked up by the game but not given");
      }
  }
  return problems.size() == before;
}

}  // namespace game
