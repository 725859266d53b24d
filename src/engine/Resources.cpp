/*
 * Maps a resource name to a file under the content folder and reads its text, trying the bare name
 * first and then the known extensions.
 */
#include "engine/Resources.h"

#include "engine/AtomicFile.h"
#include "engine/Paths.h"

namespace engine {

std::string Resources::FullPath(const std::string& relative) { return Paths::ContentPath() + "/" + relative; }

std::optional<std::string> Resources::LoadText(const std::string& path) {
  // Any ".." is refused, even inside a name such as "a..b".
  if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos) return std::nullopt;
  for (const char* ext : {"", ".txt", ".json"}) {
    std::string full = FullPath(path + ext);
    if (AtomicFile::Exists(full, AtomicFile::Links::Follow))
      if (auto text = AtomicFile::Read(full, AtomicFile::Links::Follow)) return text;
  }
  return std::nullopt;
}

}  // namespace engine
