/*
 * Builds the libcurl client from the given options and returns it as HttpClient.
 */
#include "platform/http/CurlHttpClient.h"
#include "platform/http/DefaultHttpClient.h"

namespace platform {

std::shared_ptr<HttpClient> MakeDefaultHttpClient(HttpClientOptions options) {
  return std::make_shared<CurlHttpClient>(std::move(options));
}

}  // namespace platform
