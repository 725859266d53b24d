/*
 * Rebuilds the address from the parts libcurl's URL parser finds, so whatever is not asked for
 * never enters the text.
 */
#include "platform/http/LoggableAddress.h"

#include <curl/curl.h>

#include <memory>

namespace platform {

namespace {

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

std::string Part(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  // A part the URL lacks, such as an unwritten port, becomes an empty string.
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK || text == nullptr) return {};
  std::string result = text;
  curl_free(text);
  return result;
}

}  // namespace

std::string LoggableAddress(const std::string& url) {
  std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
  if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
    // The raw text is not echoed, since it may hold what logs must not.
    return "(unparsable address)";
  }
  std::string text = Part(parsed.get(), CURLUPART_HOST);
  std::string port = Part(parsed.get(), CURLUPART_PORT);
  if (!port.empty()) text += ":" + port;
  text += Part(parsed.get(), CURLUPART_PATH);
  return text;
}

}  // namespace platform
