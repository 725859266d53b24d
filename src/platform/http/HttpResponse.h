#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/http/HttpError.h"

namespace platform {

// What one request ended with. `error` is None whenever the server answered, whatever the status;
// the game counts only 2xx answers as success (Ok()).
struct HttpResponse {
  int status = 0;    // HTTP status, 0 when no status line arrived
  std::string body;  // empty on failure
  std::vector<std::pair<std::string, std::string>> headers;  // in the order received
  HttpError error = HttpError::None;
  std::string errorText;  // empty when error is None; never holds headers or the query

  bool Ok() const { return error == HttpError::None && status >= 200 && status < 300; }
  // First header of that name, compared without case; nullptr when absent.
  const std::string* Header(std::string_view name) const;
};

}  // namespace platform
