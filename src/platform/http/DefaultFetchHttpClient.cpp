/*
 * Builds the browser fetch client from the given options, returned as HttpClient.
 */
#include "platform/http/DefaultHttpClient.h"
#include "platform/http/FetchHttpClient.h"

namespace platform {

std::shared_ptr<HttpClient> MakeDefaultHttpClient(HttpClientOptions options) {
  return std::make_shared<FetchHttpClient>(std::move(options));
}

}  // namespace platform
