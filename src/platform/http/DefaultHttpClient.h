#pragma once
#include <memory>

#include "platform/http/HttpClient.h"

namespace platform {

// The HTTP client of the platform the game was built for: libcurl on the desktop, the browser's
// fetch in the page. The build picks the implementation file; callers only see the interface.
std::shared_ptr<HttpClient> MakeDefaultHttpClient();

}  // namespace platform
