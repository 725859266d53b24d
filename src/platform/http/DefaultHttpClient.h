#pragma once
#include <memory>

#include "platform/http/HttpClient.h"
#include "platform/http/HttpClientOptions.h"

namespace platform {

// The HTTP client of this build: libcurl on the desktop, the browser's fetch in the page. The
// build picks the one source file that defines it, so game code never names either.
std::shared_ptr<HttpClient> MakeDefaultHttpClient(HttpClientOptions options = {});

}  // namespace platform
