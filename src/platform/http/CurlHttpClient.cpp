/*
 * Runs HTTP requests through one libcurl multi handle on a single worker thread. Send queues a
 * request under the mutex and wakes the worker, whose Run loop starts it, drives it and passes the
 * outcome to DeliverOnMainThread. CancelAll and the destructor only change fields guarded by that
 * mutex and wake the worker, which does the cancelling itself. Each request ends in one delivery,
 * whether it was answered, failed, was refused or was cancelled. After construction other threads
 * touch the multi handle only through curl_multi_wakeup, the one multi call libcurl allows from
 * any thread, until the worker has been joined.
 */
#include "platform/http/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <utility>

#include "engine/Log.h"
#include "platform/http/HttpDelivery.h"
#include "platform/http/LoggableAddress.h"
#include "platform/http/PlainHttpRule.h"

namespace platform {

namespace {

CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }

void GlobalInitOnce() {
  // curl_global_init is not thread-safe; every client shares one initialization for the process.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

const char* MethodName(HttpRequest::Method method) {
  return method == HttpRequest::Method::Post ? "POST" : "GET";
}

// NUL counts as well, because header texts reach libcurl through c_str() and would be cut off at
// the first one.
bool HasLineBreak(const std::string& text) {
  return text.find_first_of("\r\n") != std::string::npos || text.find('\0') != std::string::npos;
}

// The tooLarge flag is tested first: a body stopped by OnBody ends as a write error, which would
// otherwise fall to Other. An HTTP status such as 404 still arrives as CURLE_OK and so maps to
// None.
HttpError ErrorKind(CURLcode code, bool tooLarge) {
  if (tooLarge) return HttpError::TooLarge;
  switch (code) {
    case CURLE_OK: return HttpError::None;
    case CURLE_OPERATION_TIMEDOUT: return HttpError::Timeout;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT: return HttpError::Connect;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_USE_SSL_FAILED: return HttpError::Tls;
    // Reported when the announced length exceeds CURLOPT_MAXFILESIZE_LARGE; OnBody covers bodies
    // whose length was not announced.
    case CURLE_FILESIZE_EXCEEDED: return HttpError::TooLarge;
    default: return HttpError::Other;
  }
}

}  // namespace

// A request between Send and the worker. It holds no libcurl objects; StartTransfer creates those
// on the worker thread.
struct CurlHttpClient::Pending {
  std::uint64_t id = 0;
  HttpRequest request;
  Completion done;
};

// One request in the multi handle. It owns everything libcurl points into (body, header list,
// error buffer), so it must outlive the easy handle.
struct CurlHttpClient::Transfer {
  std::uint64_t id = 0;
  HttpRequest request;
  Completion done;
  std::string logAddress;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  HttpResponse response;
  bool tooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  // The easy handle goes first because it still refers to the header list. It must already be out
  // of the multi handle, which Run and CancelTransfer see to before the Transfer is erased.
  ~Transfer() {
    if (easy != nullptr) curl_easy_cleanup(easy);
    if (headerList != nullptr) curl_slist_free_all(headerList);
  }

  static size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* self = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // A body of exactly kMaxBodyBytes is accepted; the chunk that would pass the limit is not
    // stored at all.
    if (self->response.body.size() + bytes > kMaxBodyBytes) {
      // Returning short makes libcurl stop the transfer right here with a write error.
      self->tooLarge = true;
      return 0;
    }
    self->response.body.append(data, bytes);
    return bytes;
  }

  static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* self = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // libcurl passes one header line at a time without a terminating NUL, so the length has to
    // come from the byte count.
    std::string line(data, bytes);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.rfind("HTTP/", 0) == 0) {
      // A new status line (after a 1xx answer) starts a fresh header block.
      self->response.headers.clear();
    } else if (const size_t colon = line.find(':'); colon != std::string::npos && colon > 0) {
      // "Content-Type: text/html" is stored as "Content-Type" and "text/html". The blank line that
      // closes the block has no colon and is skipped.
      size_t start = colon + 1;
      while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
      self->response.headers.emplace_back(line.substr(0, colon), line.substr(start));
    }
    return bytes;
  }
};

CurlHttpClient::CurlHttpClient(HttpClientOptions options) : options_(std::move(options)) {
  GlobalInitOnce();
  multi_ = curl_multi_init();
  // Like a browser: a handful of connections per server, the rest wait their turn, so a burst of
  // requests never floods one host's accept queue.
  curl_multi_setopt(Multi(multi_), CURLMOPT_MAX_HOST_CONNECTIONS, 6L);
  // Started last, since Run uses the multi handle at once.
  worker_ = std::thread([this] { Run(); });
}

CurlHttpClient::~CurlHttpClient() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // Without the wake-up the join could wait for up to a second in curl_multi_poll. The multi
  // handle is freed only after the worker has ended and has removed its transfers.
  curl_multi_wakeup(Multi(multi_));
  worker_.join();
  curl_multi_cleanup(Multi(multi_));
}

void CurlHttpClient::Send(HttpRequest request, Completion done) {
  if (request.baseAddress.empty()) {
    DeliverOnMainThread(std::move(done), FailureResponse(HttpError::Offline, "offline: no server address configured"));
    return;
  }
  {
    std::lock_guard lock(mutex_);
    // Ids are handed out under the lock, so they rise in queue order, which the comparison with
    // cancelBelow_ relies on.
    queued_.push_back(Pending{nextId_++, std::move(request), std::move(done)});
  }
  curl_multi_wakeup(Multi(multi_));
}

void CurlHttpClient::CancelAll() {
  {
    std::lock_guard lock(mutex_);
    // With nextId_ at 4, requests 1 to 3 are cancelled, while the next Send gets id 4 and goes
    // through. The mark therefore never needs resetting.
    cancelBelow_ = nextId_;
  }
  curl_multi_wakeup(Multi(multi_));
}

void CurlHttpClient::Run() {
  for (;;) {
    std::vector<Pending> incoming;
    std::uint64_t cancelBelow = 0;
    bool stopping = false;
    {
      // Queue, cancel mark and stop flag are taken in one locked step so that they agree; the
      // network work then runs without blocking Send.
      std::lock_guard lock(mutex_);
      incoming.swap(queued_);
      cancelBelow = cancelBelow_;
      stopping = stopping_;
    }
    // The highest mark cancels both active and queued requests, so their completions are still
    // delivered before the loop ends.
    if (stopping) cancelBelow = UINT64_MAX;

    for (auto it = active_.begin(); it != active_.end();) {
      if ((*it)->id < cancelBelow) {
        CancelTransfer(it->get());
        it = active_.erase(it);
      } else {
        ++it;
      }
    }
    for (Pending& pending : incoming) {
      if (pending.id < cancelBelow) {
        DeliverOnMainThread(std::move(pending.done), FailureResponse(HttpError::Cancelled, "cancelled"));
      } else {
        StartTransfer(std::move(pending));
      }
    }
    if (stopping) break;

    int running = 0;
    curl_multi_perform(Multi(multi_), &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      Transfer* transfer = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
      // Copied out before the handle is removed, because the message does not survive
      // curl_multi_remove_handle.
      const CURLcode code = message->data.result;
      curl_multi_remove_handle(Multi(multi_), message->easy_handle);
      FinishTransfer(transfer, code);
      // Destroys the Transfer and with it the easy handle, so it has to follow FinishTransfer,
      // which still reads both.
      active_.erase(std::find_if(active_.begin(), active_.end(),
                                 [transfer](const auto& owned) { return owned.get() == transfer; }));
    }
    // Wakes early for libcurl's own timers, for socket activity and for curl_multi_wakeup.
    curl_multi_poll(Multi(multi_), nullptr, 0, 1000, nullptr);
  }
}

// Runs on the worker. Each early return delivers a failure and lets the unique_ptr release
// whatever was created so far; only a transfer the multi handle accepted enters active_.
void CurlHttpClient::StartTransfer(Pending pending) {
  auto transfer = std::make_unique<Transfer>();
  transfer->id = pending.id;
  transfer->request = std::move(pending.request);
  transfer->done = std::move(pending.done);
  // Refers to the Transfer's own copy, whose address stays the same when the pointer moves into
  // active_.
  const HttpRequest& request = transfer->request;
  const std::string url = request.Url();
  transfer->logAddress = LoggableAddress(url);

  if (auto refusal = PlainHttpRule::Refusal(url)) {
    engine::Log::Warning(std::string("HTTP ") + MethodName(request.method) + " " + transfer->logAddress +
                         " refused: " + *refusal);
    DeliverOnMainThread(std::move(transfer->done), FailureResponse(HttpError::Other, *refusal));
    return;
  }
  for (const auto& [name, value] : request.headers) {
    // A line break would let a value smuggle extra headers or a second request.
    if (name.empty() || HasLineBreak(name) || HasLineBreak(value) ||
        name.find(':') != std::string::npos) {
      engine::Log::Warning(std::string("HTTP ") + MethodName(request.method) + " " +
                           transfer->logAddress + " refused: malformed header");
      DeliverOnMainThread(std::move(transfer->done), FailureResponse(HttpError::Other, "malformed request header"));
      return;
    }
  }
  if (HasLineBreak(request.contentType)) {
    DeliverOnMainThread(std::move(transfer->done), FailureResponse(HttpError::Other, "malformed content type"));
    return;
  }

  CURL* easy = curl_easy_init();
  if (easy == nullptr) {
    DeliverOnMainThread(std::move(transfer->done), FailureResponse(HttpError::Other, "could not create a transfer"));
    return;
  }
  transfer->easy = easy;

  curl_slist* list = nullptr;
  for (const auto& [name, value] : request.headers) {
    list = curl_slist_append(list, (name + ": " + value).c_str());
  }
  // No "Expect: 100-continue" round trip for larger bodies; our servers answer directly.
  list = curl_slist_append(list, "Expect:");
  if (request.method == HttpRequest::Method::Post) {
    // Without an explicit type libcurl would claim a form upload.
    list = curl_slist_append(list, request.contentType.empty()
                                       ? "Content-Type:"
                                       : ("Content-Type: " + request.contentType).c_str());
  }
  // libcurl does not copy the list, so the Transfer keeps it for as long as the handle lives.
  transfer->headerList = list;

  // A zero or negative timeout selects the client's default.
  const auto timeout =
      request.timeout.count() > 0 ? request.timeout : options_.defaultTimeout;

  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect is returned to the caller as an ordinary 3xx answer, so no address is contacted
  // that PlainHttpRule has not seen.
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps libcurl from using signals for time-outs, which do not suit a process with several
  // threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options_.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, options_.caFile.c_str());
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
  curl_easy_setopt(easy, CURLOPT_USERAGENT, options_.userAgent.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
  // Lets Run get from a finished easy handle back to its Transfer.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
  if (request.method == HttpRequest::Method::Post) {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // libcurl keeps this pointer without copying the body. The explicit size lets the body contain
    // NUL bytes.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  } else {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  }

  if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
    DeliverOnMainThread(std::move(transfer->done), FailureResponse(HttpError::Other, "could not start the transfer"));
    return;
  }
  engine::Log::Debug(std::string("HTTP ") + MethodName(request.method) + " " + transfer->logAddress);
  active_.push_back(std::move(transfer));
}

// Called after the handle has left the multi handle but before cleanup, while its status can still
// be read. The status stays 0 if no answer arrived.
void CurlHttpClient::FinishTransfer(Transfer* transfer, int curlCode) {
  const auto code = static_cast<CURLcode>(curlCode);
  HttpResponse& response = transfer->response;
  long status = 0;
  curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
  response.status = static_cast<int>(status);
  response.error = ErrorKind(code, transfer->tooLarge);

  const std::string what =
      std::string("HTTP ") + MethodName(transfer->request.method) + " " + transfer->logAddress;
  if (response.error == HttpError::None) {
    engine::Log::Debug(what + " -> " + std::to_string(response.status));
  } else {
    if (response.error == HttpError::TooLarge) {
      response.errorText =
          "response body larger than " + std::to_string(kMaxBodyBytes) + " bytes refused";
    } else {
      // The buffer holds the more specific message but may be empty, in which case libcurl's
      // general text for the code is used.
      response.errorText =
          transfer->errorBuffer[0] != '\0' ? transfer->errorBuffer : curl_easy_strerror(code);
    }
    // A failed transfer may have received part of a body; dropping it keeps callers from taking it
    // for a whole answer.
    response.body.clear();
    engine::Log::Warning(what + " failed (" + std::string(HttpErrorName(response.error)) +
                         "): " + response.errorText);
  }
  DeliverOnMainThread(std::move(transfer->done), std::move(response));
}

// The caller must erase the Transfer afterwards, as its completion has been moved out.
void CurlHttpClient::CancelTransfer(Transfer* transfer) {
  curl_multi_remove_handle(Multi(multi_), transfer->easy);
  engine::Log::Debug(std::string("HTTP ") + MethodName(transfer->request.method) + " " +
                     transfer->logAddress + " cancelled");
  DeliverOnMainThread(std::move(transfer->done), FailureResponse(HttpError::Cancelled, "cancelled"));
}

}  // namespace platform
