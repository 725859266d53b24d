/*
 * Supplies the browser fetch client, default-constructed, behind the HttpClient interface.
 */
#include "platform/http/DefaultHttpClient.h"
#include "platform/http/FetchHttpClient.h"

namespace platform {

std::shared_ptr<HttpClient> MakeDefaultHttpClient() { return std::make_shared<FetchHttpClient>(); }

}  // namespace platform
