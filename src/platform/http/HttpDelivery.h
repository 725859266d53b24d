#pragma once

#include <string>

#include "platform/http/HttpClient.h"
#include "platform/http/HttpError.h"
#include "platform/http/HttpResponse.h"

namespace platform {

// What every HTTP client does with a finished call: its completion runs on the main thread, and a
// call that got no answer carries its failure kind and a text saying why.
void DeliverOnMainThread(HttpClient::Completion done, HttpResponse response);
HttpResponse FailureResponse(HttpError error, std::string text);

}  // namespace platform
