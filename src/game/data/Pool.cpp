#include "game/data/Pool.h"

#include <filesystem>

#include "game/data/save/Files.h"

namespace game {

void Pool::LogError(const std::string& log) {
  std::string text = Files::ReadFileContent(kErrorLog);
  if (text.size() + log.size() + 1 > kErrorLogBytes) {
    // One older generation is kept as ErrorLog.log.1; the log never grows past twice the limit.
    std::error_code ec;
    std::filesystem::rename(Files::PathOf(kErrorLog), Files::PathOf(std::string(kErrorLog) + ".1"), ec);
    text.clear();
  }
  text += "\n";
  text += log;
  Files::WriteFileContent(kErrorLog, text);
}

}  // namespace game
