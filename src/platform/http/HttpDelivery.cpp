/*
 * Wraps a completion and its response into one queued task, and builds the responses, with status
 * 0 and no body, that stand for failed calls.
 */
#include "platform/http/HttpDelivery.h"

#include <utility>

#include "engine/MainThreadQueue.h"

namespace platform {

void DeliverOnMainThread(HttpClient::Completion done, HttpResponse response) {
  engine::MainThreadQueue::Post([done = std::move(done), response = std::move(response)] {
    if (done) done(response);
  });
}

HttpResponse FailureResponse(HttpError error, std::string text) {
  HttpResponse response;
  response.error = error;
  response.errorText = std::move(text);
  return response;
}

}  // namespace platform
