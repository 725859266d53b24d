#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "game/data/RecordJson.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpRequest.h"
#include "platform/http/HttpResponse.h"

namespace game::online {

// What every server call has in common: the HTTP client of this run, the request form (JSON body,
// bearer token only in the Authorization header) and the rule that exactly one of a call's two
// actions runs, on the main thread. A call fails when there is no answer, the status is not 2xx,
// the answer does not read as its record, or its answer handler throws; the failure text never
// quotes the answer, which may carry a token.
class ServerRequest {
 public:
  using OnAnswer = std::function<void(const platform::HttpResponse&)>;
  using OnFailure = std::function<void(const std::string& message)>;
  using Finally = std::function<void()>;

  static constexpr const char* kJson = "application/json";

  // The client every call goes through; the build's own (libcurl, or fetch in the page) is made on first use.
  static void SetClient(std::shared_ptr<platform::HttpClient> client);
  static platform::HttpClient& Client();
  // Drops the client; what is still in flight completes as cancelled (failure actions).
  static void Reset();
  // Calls sent and not yet completed. Headless runs keep to the wall clock while there are any,
  // so a server's answer arrives after as much game time as it would for a player.
  static int InFlight();

  static platform::HttpRequest Get(const std::string& base, const std::string& path, std::chrono::milliseconds timeout);
  // `authorized` adds "Authorization: Bearer <token>" with the stored access token.
  static platform::HttpRequest Post(const std::string& base, const std::string& path, std::string body,
                                    bool authorized, std::chrono::milliseconds timeout = {});

  // Sends `request`; `onAnswer` gets a 2xx answer, `onFailure` everything else, including what
  // `onAnswer` throws. `finally` runs after whichever of them ran. Any of the three may be empty.
  static void Send(platform::HttpRequest request, OnAnswer onAnswer, OnFailure onFailure, Finally finally = {});

  // The answer body as record R; a FormatFailure (with no text of the body in its message) when
  // it is empty, not JSON or not R.
  template <JsonRecord R>
  static R ReadAnswer(const std::string& body) {
    JsonIn json = ParseAnswer(body);
    R record;
    RecordJson::FromJson(json, record);
    return record;
  }
  // The body as a JSON object; FormatFailure otherwise.
  static JsonIn ParseAnswer(const std::string& body);

  // Why a response counts as failed, for logs and failure actions.
  static std::string FailureText(const platform::HttpResponse& response);
};

}  // namespace game::online
