#include "engine/Check.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Log.h"

namespace engine {

void Check::Refused(const char* condition, std::string_view message, const char* function) {
  Log::Error(std::string(function) + ": " + std::string(message) + " (" + condition + ")");
}

void Check::Abort(const char* condition, std::string_view message, const char* function, const char* file, int line) {
  std::string text = std::string(function) + ": " + std::string(message) + " (" + condition + ") at " + file + ":" +
                     std::to_string(line);
  Log::Error(text);
  // The log may be quiet on stderr in headless runs; the reason for an abort always reaches it.
  std::fprintf(stderr, "minibus: fatal: %s\n", text.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace engine
