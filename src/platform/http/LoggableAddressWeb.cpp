#include <emscripten.h>

#include <cstdlib>

#include "platform/http/LoggableAddress.h"

namespace platform {
namespace {

// The page's own URL parser stands in for libcurl's; an empty answer means it refused the text.
EM_JS(char*, ParseLoggableAddress, (const char* url), {
  try {
    const u = new URL(UTF8ToString(url));
    if (!u.hostname) return 0;
    const text = u.hostname + (u.port ? ":" + u.port : "") + u.pathname;
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
  } catch (e) {
    return 0;
  }
});

}  // namespace

std::string LoggableAddress(const std::string& url) {
  char* text = ParseLoggableAddress(url.c_str());
  if (!text) return "(unparsable address)";
  std::string result = text;
  std::free(text);
  return result;
}

}  // namespace platform
