/*
 * Runs CurlHttpClient against real local servers and checks what goes over the wire, how each
 * failure is classified and when completions run. A test registers its handlers, starts the
 * server, sends requests with completions from log_, and drains the main-thread queue until the
 * outcomes are filled in. Handlers run on server threads, so what they share with the test is
 * atomic or under a mutex. Outcomes need no lock, because completions run only while the test
 * thread drains. Failed requests are expected to deliver an error and, where checked, an empty
 * body, never a partial one.
 */
#include "platform/http/CurlHttpClient.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "HttpTestSupport.h"
#include "TestServer.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"

namespace {

using namespace std::chrono_literals;
using platform::CurlHttpClient;
using platform::HttpError;
using platform::HttpRequest;
using testing_http::CompletionLog;
using testing_http::Outcome;
using testing_http::TestServer;

// Leaves the method at its default, which the GET routes rely on; tests for POST change it
// afterwards. The default limit of 2 s is below the 5 s that SendAndWait drains for, so a stuck
// request ends as a Timeout outcome and not as a failed wait.
HttpRequest Get(const std::string& base, const std::string& path,
                std::chrono::milliseconds timeout = 2000ms) {
  HttpRequest request;
  request.baseAddress = base;
  request.path = path;
  request.timeout = timeout;
  return request;
}

// Every test ends by destroying the client and draining: whatever state a request was in, its
// completion must have run exactly once by then.
class CurlHttpClientTest : public ::testing::Test {
 protected:
  // The queue is global to the process, so anything left by an earlier test is run off before this
  // one starts.
  void SetUp() override {
    engine::MainThreadQueue::Drain();
    client_ = std::make_unique<CurlHttpClient>();
  }
  // The order matters: destroying the client ends the requests still open, draining runs the
  // completions it posted, and only then can the log be checked for exactly one call each.
  void TearDown() override {
    client_.reset();
    engine::MainThreadQueue::Drain();
    log_.ExpectEachExactlyOnce();
  }

  // Returns the outcome even when the wait fails, since EXPECT does not stop the test; the
  // response then still has its initial values. Draining here also runs completions of other
  // requests that are ready.
  std::shared_ptr<Outcome> SendAndWait(HttpRequest request) {
    std::shared_ptr<Outcome> outcome;
    client_->Send(std::move(request), log_.Track(&outcome));
    EXPECT_TRUE(testing_http::DrainUntil([&] { return outcome->calls > 0; }));
    return outcome;
  }

  TestServer server_;
  CompletionLog log_;
  std::unique_ptr<CurlHttpClient> client_;
};

TEST_F(CurlHttpClientTest, PostSendsMethodPathHeadersAndExactBody) {
  std::mutex mutex;
  httplib::Request seen;
  // The route is registered without the query, because httplib matches on the path and parses the
  // parameters separately.
  server_.server().Post("/v3_22/account/sync", [&](const httplib::Request& req, httplib::Response& res) {
    {
      std::lock_guard lock(mutex);
      seen = req;
    }
    res.status = 201;
    res.set_header("X-Reply", "yes");
    res.set_content(R"({"result":200})", "application/json");
  });
  server_.Start();

  HttpRequest request;
  request.method = HttpRequest::Method::Post;
  request.baseAddress = server_.Base();
  request.path = "/v3_22/account/sync?a=1&b=two";
  request.headers = {{"Authorization", "Bearer NOTSET"}, {"X-Extra", "v 1"}};
  request.contentType = "application/json";
  // Bytes a naive client could mangle: UTF-8, a NUL, quotes, CR/LF inside the body.
  request.body = std::string("{\"name\":\"Budi \xC3\xA9\",\"n\":\"a\0b\",\"t\":\"x\r\ny\"}", 40);
  request.timeout = 2000ms;
  const std::string sentBody = request.body;

  auto outcome = SendAndWait(request);

  std::lock_guard lock(mutex);
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.path, "/v3_22/account/sync");
  EXPECT_EQ(seen.get_param_value("a"), "1");
  EXPECT_EQ(seen.get_param_value("b"), "two");
  EXPECT_EQ(seen.get_header_value("Authorization"), "Bearer NOTSET");
  EXPECT_EQ(seen.get_header_value("X-Extra"), "v 1");
  EXPECT_EQ(seen.get_header_value("Content-Type"), "application/json");
  // libcurl can add "Expect: 100-continue" to a POST by itself and then hold the body back while
  // it waits for an interim answer.
  EXPECT_FALSE(seen.has_header("Expect"));
  EXPECT_EQ(seen.body, sentBody);

  const auto& response = outcome->response;
  EXPECT_EQ(response.error, HttpError::None);
  EXPECT_EQ(response.status, 201);
  EXPECT_TRUE(response.Ok());
  EXPECT_EQ(response.body, R"({"result":200})");
  // The server sent "X-Reply", so this also requires the lookup to ignore case. ASSERT stops the
  // test before the null pointer would be dereferenced below.
  ASSERT_NE(response.Header("x-reply"), nullptr);
  EXPECT_EQ(*response.Header("x-reply"), "yes");
  EXPECT_EQ(response.Header("X-Absent"), nullptr);
  EXPECT_TRUE(response.errorText.empty());
}

TEST_F(CurlHttpClientTest, GetAndEmptyPostSendNoBody) {
  std::mutex mutex;
  std::vector<std::string> seen;
  auto record = [&](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex);
    // One line for each request: method, path without query, body in brackets, content type and
    // content length. A header that was not sent adds an empty string.
    seen.push_back(req.method + " " + req.path + " [" + req.body + "] " +
                   req.get_header_value("Content-Type") + " " + req.get_header_value("Content-Length"));
    res.set_content("ok", "text/plain");
  };
  server_.server().Get("/v3_22/ping", record);
  server_.server().Post("/v3_22/account/inbox", record);
  server_.Start();

  EXPECT_EQ(SendAndWait(Get(server_.Base(), "/v3_22/ping?v=326"))->response.body, "ok");
  HttpRequest post = Get(server_.Base(), "/v3_22/account/inbox");
  post.method = HttpRequest::Method::Post;
  post.contentType = "application/json";
  EXPECT_EQ(SendAndWait(post)->response.status, 200);

  std::lock_guard lock(mutex);
  ASSERT_EQ(seen.size(), 2u);
  // The two spaces at the end stand for an absent Content-Type and an absent Content-Length. The
  // empty POST, in contrast, has to state a length of 0.
  EXPECT_EQ(seen[0], "GET /v3_22/ping []  ");
  EXPECT_EQ(seen[1], "POST /v3_22/account/inbox [] application/json 0");
}

TEST_F(CurlHttpClientTest, CompletionWaitsForTheMainThreadQueue) {
  server_.server().Get("/x", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("x", "text/plain");
  });
  server_.Start();
  std::shared_ptr<Outcome> outcome;
  client_->Send(Get(server_.Base(), "/x"), log_.Track(&outcome));
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  // Polls Pending instead of draining, so the finished request stays in the queue and the test can
  // see that its completion has not run yet. If nothing arrives within 5 s, the check for one call
  // fails after the drain.
  while (engine::MainThreadQueue::Pending() == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(outcome->calls, 0) << "ran before the frame loop drained the queue";
  engine::MainThreadQueue::Drain();
  EXPECT_EQ(outcome->calls, 1);
}

TEST_F(CurlHttpClientTest, ErrorStatusesAndEmptyBodiesAreAnswersNotTransportFailures) {
  struct Case {
    const char* path;
    int status;
    const char* body;
    bool ok;
  };
  const Case cases[] = {
      {"/500", 500, "boom", false}, {"/404", 404, "", false}, {"/204", 204, "", true},
      {"/200-empty", 200, "", true}, {"/302", 302, "", false},
  };
  std::atomic<int> redirectTargetHits{0};
  for (const Case& c : cases) {
    server_.server().Get(c.path, [c](const httplib::Request&, httplib::Response& res) {
      res.status = c.status;
      if (c.status == 302) res.set_header("Location", "/target");
      // An empty body sets no content at all, so those answers arrive without a content type too.
      if (*c.body != '\0') res.set_content(c.body, "text/plain");
    });
  }
  server_.server().Get("/target", [&](const httplib::Request&, httplib::Response& res) {
    ++redirectTargetHits;
    res.set_content("followed", "text/plain");
  });
  server_.Start();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto outcome = SendAndWait(Get(server_.Base(), c.path));
    EXPECT_EQ(outcome->response.error, HttpError::None);
    EXPECT_EQ(outcome->response.status, c.status);
    EXPECT_EQ(outcome->response.body, c.body);
    EXPECT_EQ(outcome->response.Ok(), c.ok);
  }
  // The count is needed besides the 302 check, as it shows that the client did not even contact
  // the target.
  EXPECT_EQ(redirectTargetHits, 0) << "redirects must not be followed";
}

TEST_F(CurlHttpClientTest, SilentServerHitsTheTimeLimit) {
  server_.server().Get("/hang", [&](const httplib::Request&, httplib::Response& res) {
    // The wait is far longer than the 200 ms limit, so only the client can end the request. The
    // server's destructor releases the handler, which keeps teardown short.
    server_.WaitForRelease(10s);
    res.set_content("late", "text/plain");
  });
  server_.Start();
  const auto start = std::chrono::steady_clock::now();
  auto outcome = SendAndWait(Get(server_.Base(), "/hang", 200ms));
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(outcome->response.error, HttpError::Timeout);
  EXPECT_FALSE(outcome->response.Ok());
  EXPECT_FALSE(outcome->response.errorText.empty());
  // The lower bound shows that the client really waited; the 10 ms below the limit allow for timer
  // rounding. The upper bound leaves room for a slow machine.
  EXPECT_GE(took, 190ms);
  EXPECT_LT(took, 3s);
}

TEST_F(CurlHttpClientTest, SlowTrickleHitsTheTimeLimit) {
  server_.server().Get("/trickle", [&](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("text/plain", [&](size_t, httplib::DataSink& sink) {
      // A byte every 20 ms means the connection is never idle for long, so only a limit on the
      // whole transfer can end it at 300 ms; a limit on silence would not. Once released, the
      // provider returns false to end the stream.
      if (server_.WaitForRelease(20ms)) return false;
      return sink.write("x", 1);
    });
  });
  server_.Start();
  auto outcome = SendAndWait(Get(server_.Base(), "/trickle", 300ms));
  EXPECT_EQ(outcome->response.error, HttpError::Timeout);
  EXPECT_TRUE(outcome->response.body.empty());
}

TEST_F(CurlHttpClientTest, BodiesOverOneMebibyteAreRefused) {
  constexpr size_t kLimit = CurlHttpClient::kMaxBodyBytes;
  struct Case {
    const char* path;
    size_t bytes;
    bool chunked;  // no Content-Length, so only counting the bytes can catch it
    HttpError expected;
  };
  // Each size is sent with and without a declared length. The exact limit must pass and one byte
  // more must fail, which pins the comparison to "greater than".
  const Case cases[] = {
      {"/exact", kLimit, false, HttpError::None},
      {"/exact-chunked", kLimit, true, HttpError::None},
      {"/one-over", kLimit + 1, false, HttpError::TooLarge},
      {"/one-over-chunked", kLimit + 1, true, HttpError::TooLarge},
      {"/two-mib", 2 * kLimit, false, HttpError::TooLarge},
      {"/two-mib-chunked", 2 * kLimit, true, HttpError::TooLarge},
  };
  for (const Case& c : cases) {
    server_.server().Get(c.path, [c](const httplib::Request&, httplib::Response& res) {
      if (!c.chunked) {
        res.set_content(std::string(c.bytes, 'a'), "text/plain");
        return;
      }
      res.set_chunked_content_provider("text/plain", [c](size_t offset, httplib::DataSink& sink) {
        // The minimum cuts the last piece to what is left, so offset + n lands exactly on c.bytes
        // and done() closes the body. A failed write means the client has hung up, which is
        // expected for the sizes over the limit.
        const size_t n = std::min<size_t>(64 * 1024, c.bytes - offset);
        if (!sink.write(std::string(n, 'a').data(), n)) return false;
        if (offset + n == c.bytes) sink.done();
        return true;
      });
    });
  }
  server_.Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto outcome = SendAndWait(Get(server_.Base(), c.path));
    EXPECT_EQ(outcome->response.error, c.expected);
    if (c.expected == HttpError::None) {
      EXPECT_EQ(outcome->response.body.size(), c.bytes);
    } else {
      EXPECT_TRUE(outcome->response.body.empty());
      EXPECT_FALSE(outcome->response.Ok());
    }
  }
}

TEST_F(CurlHttpClientTest, EndlessBodyIsCutOffSoonAfterTheLimit) {
  std::atomic<size_t> sent{0};
  server_.server().Get("/endless", [&](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("text/plain", [&](size_t, httplib::DataSink& sink) {
      static const std::string chunk(64 * 1024, 'z');
      // The released check ends the stream at teardown even if the client were still reading.
      if (server_.released() || !sink.write(chunk.data(), chunk.size())) return false;
      sent += chunk.size();
      return true;
    });
  });
  server_.Start();
  // The 5 s limit is only a backstop: the refusal for size has to come first, or the error would
  // be Timeout.
  auto outcome = SendAndWait(Get(server_.Base(), "/endless", 5000ms));
  EXPECT_EQ(outcome->response.error, HttpError::TooLarge);
  // Only what fits in the socket buffers may have gone out after the client stopped reading.
  EXPECT_LT(sent.load(), 32u * 1024 * 1024);
}

TEST_F(CurlHttpClientTest, ConnectionsBrokenByTheServerFail) {
  struct Case {
    const char* name;
    std::string reply;
  };
  const Case cases[] = {
      {"reset before answering", ""},
      {"reset mid-body", "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n{\"result\":2"},
      {"reset mid-headers", "HTTP/1.1 200 OK\r\nContent-Le"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a new server because one instance serves a single connection.
    testing_http::ResettingServer broken(c.reply);
    auto outcome = SendAndWait(Get(broken.Base(), "/v3_22/ping"));
    // The exact error is left open, since it depends on where the connection broke. The mid-body
    // case promises 1000 bytes and delivers 11, and those 11 must not reach the caller.
    EXPECT_NE(outcome->response.error, HttpError::None);
    EXPECT_FALSE(outcome->response.Ok());
    EXPECT_TRUE(outcome->response.body.empty());
    EXPECT_FALSE(outcome->response.errorText.empty());
  }
}

TEST_F(CurlHttpClientTest, NobodyListeningIsAConnectFailure) {
  auto outcome = SendAndWait(
      Get("http://127.0.0.1:" + std::to_string(testing_http::ClosedPort()), "/v3_22/ping"));
  EXPECT_EQ(outcome->response.error, HttpError::Connect);
}

TEST_F(CurlHttpClientTest, OfflineFailsThroughTheQueueWithoutTouchingTheNetwork) {
  std::shared_ptr<Outcome> outcome;
  // An empty base address is how a caller asks for the offline answer.
  client_->Send(Get("", "/v3_22/ping?v=326"), log_.Track(&outcome));
  EXPECT_EQ(outcome->calls, 0) << "must not complete inside Send";
  // One drain without waiting is enough, so the completion must already be in the queue when Send
  // returns.
  engine::MainThreadQueue::Drain();
  ASSERT_EQ(outcome->calls, 1);
  EXPECT_EQ(outcome->response.error, HttpError::Offline);
  EXPECT_FALSE(outcome->response.errorText.empty());
}

TEST_F(CurlHttpClientTest, MalformedHeaderIsRefusedBeforeSending) {
  std::atomic<int> hits{0};
  server_.server().Get("/x", [&](const httplib::Request&, httplib::Response&) { ++hits; });
  server_.Start();
  // The line break in the first value would start a second header on the wire; the others have a
  // line break in the name and no name at all. The hit counter confirms that nothing was sent.
  for (const auto& header : std::vector<std::pair<std::string, std::string>>{
           {"Authorization", "Bearer abc\r\nX-Injected: 1"}, {"Bad\nName", "v"}, {"", "v"}}) {
    HttpRequest request = Get(server_.Base(), "/x");
    request.headers = {header};
    EXPECT_EQ(SendAndWait(request)->response.error, HttpError::Other);
  }
  EXPECT_EQ(hits, 0);
}

TEST_F(CurlHttpClientTest, OtherSchemesAreRefused) {
  // libcurl commonly supports file addresses itself, so the client has to limit the schemes or
  // this would read a local file.
  EXPECT_EQ(SendAndWait(Get("file://", "/etc/hostname"))->response.error, HttpError::Other);
}

// The documentation test address would only time out if it were tried: the refusal comes first.
TEST_F(CurlHttpClientTest, PlainHttpToAnotherMachineIsRefusedWithTheReason) {
  server_.server().Get("/x", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
  server_.Start();
  // Shows first that plain HTTP to this machine works, so the refusal below is about the host and
  // not the scheme.
  EXPECT_EQ(SendAndWait(Get(server_.Base(), "/x"))->response.status, 204);
  auto start = std::chrono::steady_clock::now();
  auto refused = SendAndWait(Get("http://192.0.2.10:8080", "/v3_22/ping"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  EXPECT_EQ(refused->response.error, HttpError::Other);
  EXPECT_NE(refused->response.errorText.find("only allowed for a server on this machine"), std::string::npos)
      << refused->response.errorText;
}

TEST_F(CurlHttpClientTest, ManyConcurrentRequestsEachCompleteOnceWithTheirOwnAnswer) {
  server_.server().Get(R"(/echo/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
    // The pause keeps several requests open at once, so answers handed to the wrong request would
    // show up in the numbered bodies.
    std::this_thread::sleep_for(5ms);
    res.set_content("answer " + req.matches[1].str(), "text/plain");
  });
  server_.Start();
  constexpr int kCount = 40;
  std::vector<std::shared_ptr<Outcome>> outcomes(kCount);
  for (int i = 0; i < kCount; ++i) {
    // The vector already has its full size, so Track can fill in each slot through its address.
    client_->Send(Get(server_.Base(), "/echo/" + std::to_string(i)), log_.Track(&outcomes[i]));
  }
  ASSERT_TRUE(log_.WaitAll());
  for (int i = 0; i < kCount; ++i) {
    EXPECT_EQ(outcomes[i]->response.error, HttpError::None) << i;
    EXPECT_EQ(outcomes[i]->response.body, "answer " + std::to_string(i));
  }
}

TEST_F(CurlHttpClientTest, CancelAllEndsWhatIsInFlightAndTheClientStaysUsable) {
  std::atomic<int> arrived{0};
  server_.server().Get("/hang", [&](const httplib::Request&, httplib::Response&) {
    // Counted before the wait, because the release comes from the server's destructor, when the
    // test's local variables are already gone.
    ++arrived;
    server_.WaitForRelease(10s);
  });
  server_.server().Get("/quick", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("quick", "text/plain");
  });
  server_.Start();
  std::vector<std::shared_ptr<Outcome>> hung(5);
  for (auto& outcome : hung) client_->Send(Get(server_.Base(), "/hang", 5000ms), log_.Track(&outcome));
  // All five must have reached the server, so that the cancel hits requests in flight and not ones
  // still waiting to be sent.
  ASSERT_TRUE(testing_http::DrainUntil([&] { return arrived == 5; }));

  client_->CancelAll();
  // Sent directly after the cancel: it must not be swept up with the older requests, so the cancel
  // may only cover what was sent before it.
  auto after = SendAndWait(Get(server_.Base(), "/quick"));
  ASSERT_TRUE(log_.WaitAll(2000ms));
  for (const auto& outcome : hung) EXPECT_EQ(outcome->response.error, HttpError::Cancelled);
  EXPECT_EQ(after->response.body, "quick");
}

TEST_F(CurlHttpClientTest, DestroyingTheClientCancelsRequestsInFlight) {
  std::atomic<int> arrived{0};
  server_.server().Get("/hang", [&](const httplib::Request&, httplib::Response&) {
    ++arrived;
    server_.WaitForRelease(10s);
  });
  server_.Start();
  std::vector<std::shared_ptr<Outcome>> outcomes(8);
  for (auto& outcome : outcomes) client_->Send(Get(server_.Base(), "/hang", 5000ms), log_.Track(&outcome));
  ASSERT_TRUE(testing_http::DrainUntil([&] { return arrived >= 3; }));
  // Some are on the wire, some may still be queued; a few more arrive right as it goes away.
  client_->Send(Get(server_.Base(), "/hang"), log_.Track());
  client_->Send(Get("", "/offline"), log_.Track());

  const auto start = std::chrono::steady_clock::now();
  // The requests have limits of up to 5 s, so returning within 2 s shows that the destructor
  // aborts them and does not wait them out. The drain after it delivers the cancelled outcomes.
  client_.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  engine::MainThreadQueue::Drain();
  for (const auto& outcome : outcomes) {
    ASSERT_EQ(outcome->calls, 1);
    EXPECT_EQ(outcome->response.error, HttpError::Cancelled);
  }
}

TEST_F(CurlHttpClientTest, LogsNeitherQueryNorHeadersNorBodies) {
  server_.server().Post("/v3_22/account/sync", [&](const httplib::Request&, httplib::Response& res) {
    res.status = 500;
    res.set_content("server-body-secret", "text/plain");
  });
  server_.server().Get("/v3_22/ping", [&](const httplib::Request&, httplib::Response&) {
    server_.WaitForRelease(10s);
  });
  server_.Start();
  engine::Log::SetCapture(true);
  engine::Log::ClearCapture();

  HttpRequest post = Get(server_.Base(), "/v3_22/account/sync?u=query-secret");
  post.method = HttpRequest::Method::Post;
  post.headers = {{"Authorization", "Bearer token-secret"}};
  post.contentType = "application/json";
  post.body = R"({"k":"body-secret"})";
  SendAndWait(post);
  // The short limit forces a failure, so there is a log line about this request to examine.
  HttpRequest slow = Get(server_.Base(), "/v3_22/ping?v=query-secret", 100ms);
  slow.headers = {{"Authorization", "Bearer token-secret"}};
  EXPECT_EQ(SendAndWait(slow)->response.error, HttpError::Timeout);

  const std::string logged = engine::Log::Captured();
  engine::Log::SetCapture(false);
  // Proves that the capture holds the request at all; with an empty log the two searches below
  // would pass without testing anything.
  EXPECT_NE(logged.find("127.0.0.1:" + std::to_string(server_.port()) + "/v3_22/ping"),
            std::string::npos)
      << logged;
  // Each planted value contains "secret", so one search covers the query, the token and both
  // bodies.
  EXPECT_EQ(logged.find("secret"), std::string::npos) << logged;
  EXPECT_EQ(logged.find("Bearer"), std::string::npos) << logged;
}

}  // namespace
