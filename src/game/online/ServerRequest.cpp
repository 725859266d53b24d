#include "game/online/ServerRequest.h"

#include <exception>
#include <memory>

#include "engine/Context.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "game/data/FileFailure.h"
#include "game/data/save/Prefs.h"
#include "platform/http/DefaultHttpClient.h"
#include "platform/http/HttpError.h"

namespace game::online {
namespace {

// The calls of the running world, held in its context. The count is shared with the calls' own
// completions, so that an answer arriving after a world reset counts against the world that
// asked, not the new one (and holds nothing else of it: the client goes with its world).
struct Calls {
  std::shared_ptr<platform::HttpClient> client;
  std::shared_ptr<int> inFlight = std::make_shared<int>(0);  // main thread only: Send and the completions
};

Calls& State() { return engine::World::Get().context().Get<Calls>(); }

std::shared_ptr<platform::HttpClient>& ClientSlot() { return State().client; }

}  // namespace

void ServerRequest::SetClient(std::shared_ptr<platform::HttpClient> client) { ClientSlot() = std::move(client); }

platform::HttpClient& ServerRequest::Client() {
  if (!ClientSlot()) ClientSlot() = platform::MakeDefaultHttpClient();
  return *ClientSlot();
}

void ServerRequest::Reset() { ClientSlot().reset(); }

int ServerRequest::InFlight() { return *State().inFlight; }

platform::HttpRequest ServerRequest::Get(const std::string& base, const std::string& path,
                                         std::chrono::milliseconds timeout) {
  platform::HttpRequest request;
  request.method = platform::HttpRequest::Method::Get;
  request.baseAddress = base;
  request.path = path;
  request.timeout = timeout;
  return request;
}

platform::HttpRequest ServerRequest::Post(const std::string& base, const std::string& path, std::string body,
                                          bool authorized, std::chrono::milliseconds timeout) {
  platform::HttpRequest request;
  request.method = platform::HttpRequest::Method::Post;
  request.baseAddress = base;
  request.path = path;
  request.contentType = kJson;
  request.body = std::move(body);
  request.timeout = timeout;
  // The token is read when the request is built, so a token stored later does not affect this
  // request.
  if (authorized) request.headers.emplace_back("Authorization", "Bearer " + Prefs::AccessToken());
  return request;
}

void ServerRequest::Send(platform::HttpRequest request, OnAnswer onAnswer, OnFailure onFailure, Finally finally) {
  std::shared_ptr<int> inFlight = State().inFlight;
  auto done = [inFlight, onAnswer = std::move(onAnswer), onFailure = std::move(onFailure),
               finally = std::move(finally)](const platform::HttpResponse& response) {
    --*inFlight;
    std::string failure;
    bool failed = false;
    if (!response.Ok()) {
      failed = true;
      failure = FailureText(response);
    } else {
      try {
        if (onAnswer) onAnswer(response);
      } catch (const std::exception& e) {
        failed = true;
        failure = e.what();
      }
    }
    if (failed && onFailure) {
      try {
        onFailure(failure);
      } catch (const std::exception& e) {
        engine::Log::Error(std::string("server call: failure action threw: ") + e.what());
      }
    }
    if (finally) finally();
  };
  ++*inFlight;
  Client().Send(std::move(request), std::move(done));
}

JsonIn ServerRequest::ParseAnswer(const std::string& body) {
  JsonIn json;
  try {
    json = RecordJson::Parse(body);
  } catch (const FormatFailure&) {
    // The parser's message quotes the text it choked on, and answers can hold tokens.
    throw FormatFailure("the answer is not valid JSON");
  }
  // The text "null" is valid JSON, so it passes the parser and has to be turned away here.
  if (json.is_null()) throw FormatFailure("the answer is empty");
  if (!json.is_object()) throw FormatFailure("the answer is not a JSON object");
  return json;
}

std::string ServerRequest::FailureText(const platform::HttpResponse& response) {
  // A transport error is reported first, since the status means something only when an answer
  // arrived. A plain 404 gives "HTTP 404".
  if (response.error != platform::HttpError::None) {
    std::string text(platform::HttpErrorName(response.error));
    if (!response.errorText.empty()) text += ": " + response.errorText;
    return text;
  }
  return "HTTP " + std::to_string(response.status);
}

}  // namespace game::online
