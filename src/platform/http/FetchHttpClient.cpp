#include "platform/http/FetchHttpClient.h"

#include <emscripten/em_js.h>
#include <emscripten/eventloop.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "platform/http/HttpDelivery.h"
#include "platform/http/LoggableAddress.h"

// emscripten_fetch_close() of this emscripten frees the request but leaves the browser's
// XMLHttpRequest as it is, whose later events (a load after the last progress, an answer after a
// time-out) would then write into freed memory. Every close therefore silences the
// XMLHttpRequest first and aborts it (a no-op once it is done). The page never exits its runtime,
// so the fetch library's keep-alive count needs no care.
EM_JS(void, minibus_fetch_silence_xhr, (unsigned int id), {
  var xhr = Fetch.xhrs[id - 1];
  if (!xhr) return;
  xhr.onload = xhr.onerror = xhr.ontimeout = xhr.onprogress = xhr.onreadystatechange = null;
  try {
    xhr.abort();
  } catch (e) {
  }
});

// The browser's own parser decides whether it will open this address; only http and https go out.
EM_JS(int, minibus_fetch_address_usable, (const char* url), {
  try {
    var parsed = new URL(UTF8ToString(url));
    return (parsed.protocol === 'http:' || parsed.protocol === 'https:') ? 1 : 0;
  } catch (e) {
    return 0;
  }
});

namespace platform {

namespace {

constexpr unsigned short kDone = 4;
constexpr unsigned short kHeadersReceived = 2;

const char* MethodName(HttpRequest::Method method) {
  return method == HttpRequest::Method::Post ? "POST" : "GET";
}

bool HasLineBreak(const std::string& text) {
  return text.find_first_of("\r\n") != std::string::npos || text.find('\0') != std::string::npos;
}

std::vector<std::pair<std::string, std::string>> ResponseHeaders(emscripten_fetch_t* fetch) {
  std::vector<std::pair<std::string, std::string>> headers;
  const size_t length = emscripten_fetch_get_response_headers_length(fetch);
  if (length == 0) return headers;
  std::string text(length, '\0');
  emscripten_fetch_get_response_headers(fetch, text.data(), length);
  text.resize(std::strlen(text.c_str()));
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    const size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0) continue;
    size_t valueStart = colon + 1;
    while (valueStart < line.size() && (line[valueStart] == ' ' || line[valueStart] == '\t')) ++valueStart;
    headers.emplace_back(line.substr(0, colon), line.substr(valueStart));
  }
  return headers;
}

std::string TooLargeText() {
  return "response body larger than " + std::to_string(kMaxResponseBodyBytes) + " bytes refused";
}

}  // namespace

struct FetchHttpClient::Transfer {
  CallbackTag tag{};
  HttpRequest::Method method = HttpRequest::Method::Get;
  std::string logAddress;
  Completion done;
  emscripten_fetch_t* fetch = nullptr;
  long timer = 0;
  bool headersArrived = false;
};

FetchHttpClient::FetchHttpClient(HttpClientOptions options) : options_(std::move(options)) {}

FetchHttpClient::~FetchHttpClient() { CancelAll(); }

void FetchHttpClient::Send(HttpRequest request, Completion done) {
  if (request.baseAddress.empty()) {
    DeliverOnMainThread(std::move(done), FailureResponse(HttpError::Offline, "offline: no server address configured"));
    return;
  }
  const std::string url = request.Url();
  const std::string logAddress = LoggableAddress(url);
  const std::string what = std::string("HTTP ") + MethodName(request.method) + " " + logAddress;
  for (const auto& [name, value] : request.headers) {
    // A line break would let a value smuggle extra headers; the browser would throw on it.
    if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos) {
      engine::Log::Warning(what + " refused: malformed header");
      DeliverOnMainThread(std::move(done), FailureResponse(HttpError::Other, "malformed request header"));
      return;
    }
  }
  if (HasLineBreak(request.contentType)) {
    DeliverOnMainThread(std::move(done), FailureResponse(HttpError::Other, "malformed content type"));
    return;
  }
  if (HasLineBreak(url) || minibus_fetch_address_usable(url.c_str()) == 0) {
    engine::Log::Warning(what + " refused: not an http or https address");
    DeliverOnMainThread(std::move(done), FailureResponse(HttpError::Other, "unsupported or malformed address"));
    return;
  }

  const std::uint64_t id = nextId_++;
  auto owned = std::make_unique<Transfer>();
  Transfer* transfer = owned.get();
  transfer->tag = CallbackTag{this, id};
  transfer->method = request.method;
  transfer->logAddress = logAddress;
  transfer->done = std::move(done);
  active_.emplace(id, std::move(owned));

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, MethodName(request.method));
  // Straight to the network: never the fetch library's own IndexedDB cache.
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
  attr.onsuccess = &FetchHttpClient::OnSuccess;
  attr.onerror = &FetchHttpClient::OnError;
  attr.onprogress = &FetchHttpClient::OnProgress;
  attr.onreadystatechange = &FetchHttpClient::OnReadyStateChange;
  attr.userData = &transfer->tag;
  // The time limit is our own timer rather than the XMLHttpRequest's, whose expiry looks like
  // any other network error by the time it reaches us.
  attr.timeoutMSecs = 0;

  std::string contentType;
  std::vector<const char*> headerList;
  for (const auto& [name, value] : request.headers) {
    headerList.push_back(name.c_str());
    headerList.push_back(value.c_str());
  }
  if (request.method == HttpRequest::Method::Post && !request.contentType.empty()) {
    contentType = request.contentType;
    headerList.push_back("Content-Type");
    headerList.push_back(contentType.c_str());
  }
  headerList.push_back(nullptr);
  attr.requestHeaders = headerList.data();
  if (request.method == HttpRequest::Method::Post && !request.body.empty()) {
    attr.requestData = request.body.data();
    attr.requestDataSize = request.body.size();
  }

  const auto timeout = request.timeout.count() > 0 ? request.timeout : options_.defaultTimeout;
  transfer->timer = emscripten_set_timeout(&FetchHttpClient::OnTimeLimit,
                                           static_cast<double>(timeout.count()), &transfer->tag);
  engine::Log::Debug(what);
  emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
  // The browser may have failed it on the spot, in which case it is already finished and gone.
  if (Transfer* still = Find(id); still != nullptr) {
    if (fetch == nullptr) {
      Finish(id, FailureResponse(HttpError::Other, "could not start the request"));
    } else {
      still->fetch = fetch;
    }
  }
}

void FetchHttpClient::CancelAll() {
  std::vector<std::uint64_t> ids;
  ids.reserve(active_.size());
  for (const auto& [id, transfer] : active_) ids.push_back(id);
  for (std::uint64_t id : ids) {
    if (Transfer* transfer = Find(id); transfer != nullptr) {
      engine::Log::Debug(std::string("HTTP ") + MethodName(transfer->method) + " " + transfer->logAddress +
                         " cancelled");
    }
    Finish(id, FailureResponse(HttpError::Cancelled, "cancelled"));
  }
}

FetchHttpClient::Transfer* FetchHttpClient::Find(std::uint64_t id) {
  const auto it = active_.find(id);
  return it == active_.end() ? nullptr : it->second.get();
}

void FetchHttpClient::Finish(std::uint64_t id, HttpResponse response) {
  const auto it = active_.find(id);
  if (it == active_.end()) return;
  std::unique_ptr<Transfer> transfer = std::move(it->second);
  active_.erase(it);

  if (transfer->timer != 0) emscripten_clear_timeout(transfer->timer);
  if (emscripten_fetch_t* fetch = transfer->fetch; fetch != nullptr) {
    // Closing a request still under way would run the error callback once more from inside close.
    fetch->__attributes.onsuccess = nullptr;
    fetch->__attributes.onerror = nullptr;
    fetch->__attributes.onprogress = nullptr;
    fetch->__attributes.onreadystatechange = nullptr;
    minibus_fetch_silence_xhr(fetch->id);
    emscripten_fetch_close(fetch);
  }

  const std::string what = std::string("HTTP ") + MethodName(transfer->method) + " " + transfer->logAddress;
  if (response.error == HttpError::None) {
    engine::Log::Debug(what + " -> " + std::to_string(response.status));
  } else if (response.error != HttpError::Cancelled) {
    response.body.clear();
    engine::Log::Warning(what + " failed (" + std::string(HttpErrorName(response.error)) + "): " +
                         response.errorText);
  }
  DeliverOnMainThread(std::move(transfer->done), std::move(response));
}

void FetchHttpClient::OnSuccess(emscripten_fetch_t* fetch) {
  auto* tag = static_cast<CallbackTag*>(fetch->userData);
  FetchHttpClient* self = tag->client;
  const std::uint64_t id = tag->id;
  Transfer* transfer = self->Find(id);
  if (transfer == nullptr) return;
  transfer->fetch = fetch;
  if (fetch->numBytes > kMaxBodyBytes) {
    self->Finish(id, FailureResponse(HttpError::TooLarge, TooLargeText()));
    return;
  }
  HttpResponse response;
  response.status = fetch->status;
  if (fetch->data != nullptr && fetch->numBytes > 0) {
    response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
  }
  response.headers = ResponseHeaders(fetch);
  self->Finish(id, std::move(response));
}

void FetchHttpClient::OnError(emscripten_fetch_t* fetch) {
  auto* tag = static_cast<CallbackTag*>(fetch->userData);
  FetchHttpClient* self = tag->client;
  const std::uint64_t id = tag->id;
  Transfer* transfer = self->Find(id);
  if (transfer == nullptr) return;
  transfer->fetch = fetch;
  // Statuses outside 2xx come here too, and they are answers like any other.
  if (fetch->readyState == kDone && fetch->status >= 100 && fetch->status < 600) {
    OnSuccess(fetch);
    return;
  }
  // The browser hides why (refused, reset, no route, or a server that does not allow this page's
  // origin); whether headers had arrived is all it tells.
  if (transfer->headersArrived) {
    self->Finish(id, FailureResponse(HttpError::Other, "connection broken during the answer"));
  } else {
    self->Finish(
        id, FailureResponse(HttpError::Connect,
                            "could not reach the server (no connection, refused, or this page's origin not allowed)"));
  }
}

void FetchHttpClient::OnProgress(emscripten_fetch_t* fetch) {
  auto* tag = static_cast<CallbackTag*>(fetch->userData);
  FetchHttpClient* self = tag->client;
  Transfer* transfer = self->Find(tag->id);
  if (transfer == nullptr) return;
  transfer->fetch = fetch;
  // dataOffset is what has arrived so far, totalBytes the announced length (0 when chunked).
  if (fetch->dataOffset > kMaxBodyBytes || fetch->totalBytes > kMaxBodyBytes) {
    self->Finish(tag->id, FailureResponse(HttpError::TooLarge, TooLargeText()));
  }
}

void FetchHttpClient::OnReadyStateChange(emscripten_fetch_t* fetch) {
  auto* tag = static_cast<CallbackTag*>(fetch->userData);
  Transfer* transfer = tag->client->Find(tag->id);
  if (transfer == nullptr) return;
  transfer->fetch = fetch;
  if (fetch->readyState >= kHeadersReceived && fetch->readyState < kDone && fetch->status != 0) {
    transfer->headersArrived = true;
  }
}

void FetchHttpClient::OnTimeLimit(void* data) {
  auto* tag = static_cast<CallbackTag*>(data);
  FetchHttpClient* self = tag->client;
  const std::uint64_t id = tag->id;
  Transfer* transfer = self->Find(id);
  if (transfer == nullptr) return;
  transfer->timer = 0;  // it has fired; nothing to clear
  self->Finish(id, FailureResponse(HttpError::Timeout, "no complete answer within the time limit"));
}

}  // namespace platform
