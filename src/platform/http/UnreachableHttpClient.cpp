/*
 * Answers each request from a queued task with a Connect failure; the request itself is neither
 * read nor kept.
 */
#include "platform/http/UnreachableHttpClient.h"

#include "engine/MainThreadQueue.h"

namespace platform {

void UnreachableHttpClient::Send(HttpRequest, Completion done) {
  engine::MainThreadQueue::Post([done = std::move(done)] {
    HttpResponse response;
    response.error = HttpError::Connect;
    response.errorText = "this build has no HTTP client";
    if (done) done(response);
  });
}

}  // namespace platform
