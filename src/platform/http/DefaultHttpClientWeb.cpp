#include "platform/http/DefaultHttpClient.h"
#include "platform/http/UnreachableHttpClient.h"

namespace platform {

std::shared_ptr<HttpClient> MakeDefaultHttpClient() { return std::make_shared<UnreachableHttpClient>(); }

}  // namespace platform
