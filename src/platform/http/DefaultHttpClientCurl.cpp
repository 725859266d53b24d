/*
 * Supplies the libcurl client with default options, behind the HttpClient interface.
 */
#include "platform/http/CurlHttpClient.h"
#include "platform/http/DefaultHttpClient.h"

namespace platform {

std::shared_ptr<HttpClient> MakeDefaultHttpClient() { return std::make_shared<CurlHttpClient>(); }

}  // namespace platform
