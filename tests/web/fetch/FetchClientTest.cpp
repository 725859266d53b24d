// The browser's HTTP client against a hostile local server, inside a real page. Built with emcc
// on its own (no SDL, no Bullet), so it needs nothing of the game's web build. Each case prints
// "PASS name" or "FAIL name: why"; the page's window.fetchTest holds the totals for the driver.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/MainThreadQueue.h"
#include "platform/http/FetchHttpClient.h"

// Runs a list of HTTP cases one after another inside a browser page and reports the totals to it.
// Cases() builds the list, Runner keeps those that match the filter, and the browser's frame loop
// calls Runner::Frame, which drains the completion queue, starts a case, polls it until settled,
// waits a little and then checks it. Nothing may block, because a fetch makes progress only when
// control goes back to the browser. Requests write into shared Outcome records, so a completion
// that comes late still has somewhere to land and is counted.
EM_JS(double, fetch_test_now_ms, (), { return performance.now(); });
// Takes the port from the page's "?closed=" parameter; a missing or empty one falls back to 9.
EM_JS(int, fetch_test_closed_port, (), {
  return Number(new URLSearchParams(location.search).get('closed') || '9');
});
// "?only=text" runs the cases whose name holds the text, for looking into one.
EM_JS(void, fetch_test_only, (char* buffer, int size), {
  stringToUTF8(new URLSearchParams(location.search).get('only') || '', buffer, size);
});
// The origin has no trailing slash, so request paths begin with one. The copy is cut to fit the
// buffer, its closing NUL included.
EM_JS(void, fetch_test_origin, (char* buffer, int size), { stringToUTF8(location.origin, buffer, size); });
// Sets the whole result in one assignment, so a driver that sees the object sees final totals. The
// failure text is copied into a JavaScript string, so the pointer need hold only during the call.
EM_JS(void, fetch_test_report, (int passed, int failed, const char* failures), {
  window.fetchTest = {done : true, passed : passed, failed : failed, failures : UTF8ToString(failures)};
});

namespace {

using platform::FetchHttpClient;
using platform::HttpError;
using platform::HttpRequest;
using platform::HttpResponse;
using namespace std::chrono_literals;

struct Outcome {
  // A count rather than a flag, so that a second completion shows up as 2.
  int calls = 0;
  HttpResponse response;
  // When the latest completion ran, in milliseconds on the page's performance clock; 0 until then.
  double at = 0;
};

// One check of a case; the case fails with the first message.
struct Checks {
  std::string failure;
  void Expect(bool condition, const std::string& what) {
    // Callers build the message even when the condition holds, so the expression for it must be
    // valid in either case. Later messages are dropped, as they often just follow from the first.
    if (!condition && failure.empty()) failure = what;
  }
};

// What a game call does with an answer: the held record is replaced only by a 2xx answer that
// reads as a JSON object with a text token; anything else is one run of the failure action.
struct HeldRecord {
  std::string token = "tok-old";
  int successes = 0;
  int failures = 0;

  // The returned callback keeps a plain pointer to this record, so the record must outlive the
  // request. The outcome is shared instead and lives as long as either side holds it.
  platform::HttpClient::Completion Consumer(std::shared_ptr<Outcome> outcome) {
    return [this, outcome](const HttpResponse& response) {
      ++outcome->calls;
      outcome->response = response;
      outcome->at = fetch_test_now_ms();
      if (!response.Ok()) {
        ++failures;
        return;
      }
      // With exceptions turned off, text that does not parse gives a discarded value instead of a
      // throw from inside the completion.
      const auto json = nlohmann::json::parse(response.body, nullptr, false);
      // The order matters: contains finds nothing in a non-object, and reading a missing key of a
      // const object is undefined, so each test guards the one after it.
      if (json.is_discarded() || !json.is_object() || !json.contains("token") || !json["token"].is_string()) {
        ++failures;
        return;
      }
      token = json["token"].get<std::string>();
      ++successes;
    };
  }
};

class Suite;

// A case starts its requests, then is polled once per frame until it says it is settled; the
// suite then keeps running frames for a while so that a second completion would be seen.
struct Case {
  std::string name;
  std::function<void(Suite&)> start;
  // Asked once per frame after the one that ran start. Most cases use Completed; those about late
  // answers wait longer.
  std::function<bool(Suite&)> settled;
  std::function<void(Suite&, Checks&)> check;
  // How long the case may take to settle, counted from its start. The extra wait for second
  // completions comes on top.
  double limitMs = 8000;
};

class Suite {
 public:
  std::string base;
  // Held by pointer so that a case can destroy the client with requests in flight and put a new
  // one in its place. Otherwise one client serves case after case.
  std::unique_ptr<FetchHttpClient> client = std::make_unique<FetchHttpClient>();
  // In the order the requests were sent; checks rely on the index to match an answer to its
  // request.
  std::vector<std::shared_ptr<Outcome>> outcomes;
  HeldRecord held;
  // Set by a case that measures its own duration. Reset leaves it alone, so such a case must set
  // it in its start.
  double startedAt = 0;
  // Set by Runner::Frame when work was waiting in the queue while a request was still without its
  // completion.
  bool sawPendingBeforeDrain = false;

  // The request goes to the page's own origin. Cases aimed elsewhere replace baseAddress
  // afterwards.
  HttpRequest Get(const std::string& path, std::chrono::milliseconds timeout = 3000ms) const {
    HttpRequest request;
    request.baseAddress = base;
    request.path = path;
    request.timeout = timeout;
    return request;
  }

  std::shared_ptr<Outcome> Send(HttpRequest request) {
    auto outcome = std::make_shared<Outcome>();
    // Recorded before the client is called, so even a completion that ran inside Send would be
    // counted. The callback holds its own share, and clearing the list does not pull the outcome
    // from under it.
    outcomes.push_back(outcome);
    client->Send(std::move(request), [outcome](const HttpResponse& response) {
      ++outcome->calls;
      outcome->response = response;
      outcome->at = fetch_test_now_ms();
    });
    return outcome;
  }

  // Like Send, but the answer also passes through the held record, which counts a success or a
  // failure.
  std::shared_ptr<Outcome> SendHeld(HttpRequest request) {
    auto outcome = std::make_shared<Outcome>();
    outcomes.push_back(outcome);
    client->Send(std::move(request), held.Consumer(outcome));
    return outcome;
  }

  bool AllCompleted() const {
    for (const auto& outcome : outcomes) {
      // At least one call is enough here; a request completed twice is caught by the runner. An
      // empty list counts as completed.
      if (outcome->calls == 0) return false;
    }
    return true;
  }

  void Reset() {
    outcomes.clear();
    // Assigned in place, so the record keeps its address and callbacks made by Consumer still
    // point at a live object.
    held = HeldRecord{};
    sawPendingBeforeDrain = false;
  }
};

// Needs at least one request sent by the case; front() of an empty list is undefined.
std::shared_ptr<Outcome> First(Suite& s) { return s.outcomes.front(); }

bool Completed(Suite& s) { return s.AllCompleted(); }

// The hostile answers every call must survive: one failure, the held record untouched.
void ExpectHeldFailure(Suite& s, Checks& c) {
  // Exactly one failure for the whole case, so this suits cases that make a single SendHeld. The
  // one that cancels four counts for itself.
  c.Expect(s.held.failures == 1, "failure action ran " + std::to_string(s.held.failures) + " times");
  c.Expect(s.held.successes == 0, "success action ran");
  c.Expect(s.held.token == "tok-old", "held record replaced");
}

std::string Kind(const HttpResponse& r) { return std::string(platform::HttpErrorName(r.error)); }

// The order is part of the tests: the case that reads the server's hit count comes after the one
// whose requests must not add to it.
std::vector<Case> Cases() {
  std::vector<Case> cases;
  cases.push_back({"GET answer with status, body and headers",
                   [](Suite& s) { s.Send(s.Get("/ok")); }, Completed, [](Suite& s, Checks& c) {
                     const HttpResponse& r = First(s)->response;
                     c.Expect(r.error == HttpError::None, "error " + Kind(r));
                     c.Expect(r.status == 200 && r.Ok(), "status " + std::to_string(r.status));
                     c.Expect(r.body == "hello", "body '" + r.body + "'");
                     // Header gives a pointer that is null when the header is absent, so it is
                     // tested before it is read.
                     c.Expect(r.Header("X-Reply") != nullptr && *r.Header("X-Reply") == "yes", "no X-Reply header");
                     c.Expect(r.errorText.empty(), "error text on success");
                   }});
  cases.push_back({"POST sends method, headers and the exact body bytes",
                   [](Suite& s) {
                     HttpRequest request = s.Get("/echo?a=1");
                     request.method = HttpRequest::Method::Post;
                     request.headers = {{"Authorization", "Bearer NOTSET"}};
                     request.contentType = "application/json";
                     // Bytes a careless client could mangle: UTF-8, a NUL, quotes, CR/LF.
                     static const char kBody[] = "{\"n\":\"Budi \xC3\xA9\",\"z\":\"a\0b\",\"t\":\"x\r\ny\"}";
                     // The length is given because the text holds a NUL, where a plain C string
                     // would end. The minus one leaves out the literal's own closing NUL.
                     request.body = std::string(kBody, sizeof kBody - 1);
                     s.Send(request);
                   },
                   Completed, [](Suite& s, Checks& c) {
                     const HttpResponse& r = First(s)->response;
                     c.Expect(r.Ok(), "status " + std::to_string(r.status) + " " + Kind(r));
                     const auto seen = nlohmann::json::parse(r.body, nullptr, false);
                     c.Expect(!seen.is_discarded(), "echo unreadable: " + r.body);
                     // Has to stop here: value() throws on anything that is not an object, and the
                     // failed expectation alone does not end the check.
                     if (seen.is_discarded()) return;
                     c.Expect(seen.value("method", "") == "POST", "method " + seen.value("method", ""));
                     c.Expect(seen.value("url", "") == "/echo?a=1", "url " + seen.value("url", ""));
                     c.Expect(seen.value("authorization", "") == "Bearer NOTSET", "authorization header");
                     c.Expect(seen.value("contentType", "") == "application/json", "content type " + seen.value("contentType", ""));
                     // Compared as hex so that no byte can hide: c3a9 is the two-byte UTF-8
                     // letter, 610062 the NUL between a and b, 780d0a79 the CR and LF between x
                     // and y.
                     c.Expect(seen.value("bodyHex", "") ==
                                  "7b226e223a224275646920c3a9222c227a223a22610062222c2274223a22780d0a79227d",
                              "body bytes " + seen.value("bodyHex", ""));
                   }});
  cases.push_back({"completion arrives only through the main-thread queue",
                   [](Suite& s) {
                     auto outcome = s.Send(s.Get("/ok"));
                     // A start function has no Checks to report to, so a spoiled count does it:
                     // the runner demands exactly one completion and fails the case on 99.
                     if (outcome->calls != 0) outcome->calls = 99;  // completed inside Send
                   },
                   Completed, [](Suite& s, Checks& c) {
                     c.Expect(s.sawPendingBeforeDrain, "completion never waited in the queue");
                   }});
  cases.push_back({"HTTP 500 is an answer, and one failure of the call",
                   [](Suite& s) { s.SendHeld(s.Get("/500")); }, Completed, [](Suite& s, Checks& c) {
                     const HttpResponse& r = First(s)->response;
                     // An HTTP error status is not a transport error: the error stays None and the
                     // status is kept, while Ok() is false and the caller treats it as failed.
                     c.Expect(r.error == HttpError::None && r.status == 500 && !r.Ok(),
                              "got " + Kind(r) + " " + std::to_string(r.status));
                     c.Expect(r.body == "boom", "body '" + r.body + "'");
                     ExpectHeldFailure(s, c);
                   }});
  // The loop values are copied into the callbacks by name, since these run long after the loop has
  // ended and C++17 does not let a lambda capture a structured binding directly.
  for (const auto& [code, ok] : {std::pair{404, false}, std::pair{204, true}, std::pair{200, true}}) {
    cases.push_back({"status " + std::to_string(code) + " with an empty body is an answer",
                     [code = code](Suite& s) { s.Send(s.Get("/status/" + std::to_string(code))); }, Completed,
                     [code = code, ok = ok](Suite& s, Checks& c) {
                       const HttpResponse& r = First(s)->response;
                       c.Expect(r.error == HttpError::None, "error " + Kind(r));
                       c.Expect(r.status == code, "status " + std::to_string(r.status));
                       c.Expect(r.body.empty() && r.Ok() == ok, "body '" + r.body + "'");
                     }});
  }
  cases.push_back({"invalid JSON arrives as is and fails the call once",
                   [](Suite& s) { s.SendHeld(s.Get("/invalid-json")); }, Completed, [](Suite& s, Checks& c) {
                     const HttpResponse& r = First(s)->response;
                     // The client does not judge the body. It hands over a 2xx answer whatever it
                     // holds, and the consumer is the one to turn it down.
                     c.Expect(r.Ok(), "not delivered as an answer: " + Kind(r));
                     ExpectHeldFailure(s, c);
                   }});
  cases.push_back({"a whole valid record replaces the held one (the consumer works)",
                   [](Suite& s) { s.SendHeld(s.Get("/record")); }, Completed, [](Suite& s, Checks& c) {
                     // The counterpart of the failure cases: without it, a consumer that refused
                     // everything would pass them all.
                     c.Expect(s.held.successes == 1 && s.held.failures == 0, "record not taken");
                     c.Expect(s.held.token == "tok-new", "token " + s.held.token);
                   }});
  // Twice the limit, then one byte over it (1048576 + 1), each plain and chunked. A chunked reply
  // states no length in advance, so the excess shows only as the bytes are counted. An endless
  // body has to be cut off while it is still arriving.
  for (const char* path : {"/big?bytes=2097152", "/big?bytes=2097152&chunked=1", "/big?bytes=1048577",
                           "/big?bytes=1048577&chunked=1", "/endless"}) {
    cases.push_back({std::string("body over 1 MiB refused: ") + path,
                     [path](Suite& s) { s.SendHeld(s.Get(path, 8000ms)); }, Completed, [](Suite& s, Checks& c) {
                       const HttpResponse& r = First(s)->response;
                       // The kind is pinned, so running into the time limit instead does not pass.
                       c.Expect(r.error == HttpError::TooLarge, "error " + Kind(r));
                       c.Expect(r.body.empty() && !r.Ok(), "body kept");
                       ExpectHeldFailure(s, c);
                     }});
  }
  // The other side of the boundary: 1048576 bytes are still accepted, which together with the case
  // of one byte more fixes the limit exactly.
  for (const char* path : {"/big?bytes=1048576", "/big?bytes=1048576&chunked=1"}) {
    cases.push_back({std::string("body of exactly 1 MiB kept: ") + path,
                     [path](Suite& s) { s.Send(s.Get(path, 8000ms)); }, Completed, [](Suite& s, Checks& c) {
                       const HttpResponse& r = First(s)->response;
                       c.Expect(r.error == HttpError::None, "error " + Kind(r));
                       c.Expect(r.body.size() == 1048576, "size " + std::to_string(r.body.size()));
                     }});
  }
  cases.push_back({"silent server hits the time limit",
                   [](Suite& s) {
                     // Taken before the send, so the measured time covers the whole call.
                     s.startedAt = fetch_test_now_ms();
                     s.SendHeld(s.Get("/hang", 300ms));
                   },
                   Completed, [](Suite& s, Checks& c) {
                     const HttpResponse& r = First(s)->response;
                     const double took = First(s)->at - s.startedAt;
                     c.Expect(r.error == HttpError::Timeout, "error " + Kind(r));
                     c.Expect(!r.errorText.empty(), "no error text");
                     // The lower bound leaves 10 ms for timer rounding. The upper one is Get's
                     // default limit, so a client that ignored the 300 ms and waited that long
                     // would fail.
                     c.Expect(took >= 290 && took < 3000, "took " + std::to_string(took) + " ms");
                     ExpectHeldFailure(s, c);
                   }});
  // The limit ends the call at about 200 ms and the answer is due at 700. Settling waits 900 ms
  // after the completion, to about 1100, so the late answer has had its chance to be counted by
  // mistake.
  cases.push_back({"an answer arriving after the time limit is ignored",
                   [](Suite& s) { s.SendHeld(s.Get("/slow-ok?ms=700", 200ms)); },
                   [](Suite& s) { return s.AllCompleted() && fetch_test_now_ms() - First(s)->at > 900; },
                   [](Suite& s, Checks& c) {
                     c.Expect(First(s)->response.error == HttpError::Timeout, "error " + Kind(First(s)->response));
                     ExpectHeldFailure(s, c);
                   }});
  // Bytes that keep coming must not extend the limit: it covers the whole exchange, not the gap
  // between reads.
  cases.push_back({"slow trickle hits the time limit",
                   [](Suite& s) { s.SendHeld(s.Get("/trickle", 400ms)); }, Completed, [](Suite& s, Checks& c) {
                     const HttpResponse& r = First(s)->response;
                     c.Expect(r.error == HttpError::Timeout, "error " + Kind(r));
                     // What had arrived by then is dropped, so a caller cannot mistake a fragment
                     // for an answer.
                     c.Expect(r.body.empty(), "partial body kept");
                     ExpectHeldFailure(s, c);
                   }});
  // The connection breaks at three stages: before an answer, within the headers and within the
  // body. In the last a status may already be known, yet the call must still count as failed.
  for (const char* path : {"/reset-before", "/reset-headers", "/reset-body"}) {
    cases.push_back({std::string("connection reset: ") + path,
                     [path](Suite& s) { s.SendHeld(s.Get(path)); }, Completed, [](Suite& s, Checks& c) {
                       const HttpResponse& r = First(s)->response;
                       // Which error it is stays open here; it must just not be None, and the text
                       // must say something.
                       c.Expect(r.error != HttpError::None && !r.Ok(), "counted as an answer");
                       c.Expect(r.body.empty(), "partial body kept");
                       c.Expect(!r.errorText.empty(), "no error text");
                       ExpectHeldFailure(s, c);
                     }});
  }
  cases.push_back({"nobody listening is a connect failure",
                   [](Suite& s) {
                     HttpRequest request = s.Get("/v3_22/ping");
                     // A port from the page's address where nothing is expected to listen, so the
                     // connection itself is refused.
                     request.baseAddress = "http://127.0.0.1:" + std::to_string(fetch_test_closed_port());
                     s.SendHeld(request);
                   },
                   Completed, [](Suite& s, Checks& c) {
                     c.Expect(First(s)->response.error == HttpError::Connect, "error " + Kind(First(s)->response));
                     ExpectHeldFailure(s, c);
                   }});
  cases.push_back({"offline fails through the queue without touching the network",
                   [](Suite& s) {
                     HttpRequest request = s.Get("/v3_22/ping?v=326");
                     // An empty base address is what makes the client offline. The failure still
                     // has to come later through the queue, so callers see one order of events in
                     // both states.
                     request.baseAddress.clear();
                     auto outcome = s.Send(request);
                     if (outcome->calls != 0) outcome->calls = 99;  // completed inside Send
                   },
                   Completed, [](Suite& s, Checks& c) {
                     c.Expect(First(s)->calls == 1, "calls " + std::to_string(First(s)->calls));
                     c.Expect(First(s)->response.error == HttpError::Offline, "error " + Kind(First(s)->response));
                   }});
  cases.push_back({"malformed headers and other schemes are refused before sending",
                   [](Suite& s) {
                     // A line break in the value would begin a second header, one in the name
                     // would split it, and an empty name is no header at all. Each goes in a
                     // request of its own, so one refusal cannot cover for another.
                     for (const auto& header : std::vector<std::pair<std::string, std::string>>{
                              {"Authorization", "Bearer abc\r\nX-Injected: 1"}, {"Bad\nName", "v"}, {"", "v"}}) {
                       // This path is counted by the server, which lets the next case show that
                       // none of these requests was sent.
                       HttpRequest request = s.Get("/count-me");
                       request.headers = {header};
                       s.Send(request);
                     }
                     HttpRequest file = s.Get("/etc/hostname");
                     file.baseAddress = "file://";
                     s.Send(file);
                     HttpRequest broken = s.Get("/x");
                     // An unclosed bracket cannot be parsed as a URL, so this tests an address
                     // that fails before its scheme is even considered.
                     broken.baseAddress = "http://[";
                     s.Send(broken);
                   },
                   Completed, [](Suite& s, Checks& c) {
                     for (const auto& outcome : s.outcomes) {
                       c.Expect(outcome->response.error == HttpError::Other, "error " + Kind(outcome->response));
                     }
                   }});
  // Reads a count that the case before would have raised, so the two must stay in this order.
  // Picked alone through the filter, it says nothing about refused requests.
  cases.push_back({"none of the refused requests reached the server",
                   [](Suite& s) { s.Send(s.Get("/count-me-hits")); }, Completed, [](Suite& s, Checks& c) {
                     c.Expect(First(s)->response.body == "0", "hits " + First(s)->response.body);
                   }});
  cases.push_back({"many concurrent requests each complete once with their own answer",
                   [](Suite& s) {
                     // All are started in one frame and may be answered in any order. Each number
                     // comes back in its body, so an answer given to the wrong request shows.
                     for (int i = 0; i < 24; ++i) s.Send(s.Get("/echo-n/" + std::to_string(i)));
                   },
                   Completed, [](Suite& s, Checks& c) {
                     for (size_t i = 0; i < s.outcomes.size(); ++i) {
                       c.Expect(s.outcomes[i]->response.body == "answer " + std::to_string(i),
                                "request " + std::to_string(i) + " got '" + s.outcomes[i]->response.body + "'");
                     }
                   }});
  cases.push_back({"CancelAll ends what is in flight and the client stays usable",
                   [](Suite& s) {
                     for (int i = 0; i < 4; ++i) s.SendHeld(s.Get("/slow-ok?ms=600"));
                     // Ends the four held requests, each with a completion of its own. The fifth
                     // is sent right after, in the same frame, and must not be swept up with them.
                     s.client->CancelAll();
                     s.Send(s.Get("/ok"));
                   },
                   // Settled only after the cancelled answers would have arrived.
                   [](Suite& s) { return s.AllCompleted() && fetch_test_now_ms() - s.outcomes.back()->at > 900; },
                   [](Suite& s, Checks& c) {
                     for (size_t i = 0; i < 4; ++i) {
                       c.Expect(s.outcomes[i]->response.error == HttpError::Cancelled,
                                "request " + std::to_string(i) + ": " + Kind(s.outcomes[i]->response));
                     }
                     // Each cancelled request counts as one failure of its call, so four are
                     // expected here, not one.
                     c.Expect(s.held.failures == 4 && s.held.token == "tok-old", "held record changed");
                     c.Expect(s.outcomes.back()->response.body == "hello", "later request failed");
                     // Checked once the late answers are past due: neither the cancelled requests
                     // nor the finished one may still be tracked.
                     c.Expect(s.client->InFlight() == 0, "requests left in flight");
                   }});
  cases.push_back({"destroying the client cancels requests in flight, and their late answers are ignored",
                   [](Suite& s) {
                     for (int i = 0; i < 3; ++i) s.SendHeld(s.Get("/slow-ok?ms=400"));
                     // The completions must come even though the client that owed them is gone;
                     // the settled test then waits 800 ms more, well past the answers due at 400.
                     s.client.reset();
                     // A new client is needed at once, since the cases that follow and the runner
                     // expect one.
                     s.client = std::make_unique<FetchHttpClient>();
                   },
                   [](Suite& s) { return s.AllCompleted() && fetch_test_now_ms() - s.outcomes.front()->at > 800; },
                   [](Suite& s, Checks& c) {
                     for (const auto& outcome : s.outcomes) {
                       c.Expect(outcome->response.error == HttpError::Cancelled, "error " + Kind(outcome->response));
                     }
                   }});
  return cases;
}

// Steps through the cases with three pieces of state: index_ picks the case, started_ tells
// whether its requests are out, and settledAt_ whether the extra wait has begun. Record moves on
// to the next one.
class Runner {
 public:
  Runner(std::string base, const std::string& only) {
    for (Case& c : Cases()) {
      if (only.empty() || c.name.find(only) != std::string::npos) cases_.push_back(std::move(c));
    }
    suite_.base = std::move(base);
    // With no case to run Record is not reached, so the report is made here. It counts as a
    // failure, so a mistyped filter does not look like a pass.
    if (cases_.empty()) fetch_test_report(0, 1, "no case matches");
  }

  void Frame() {
    // The game's frame drains the queue once; seeing work waiting here proves it waited.
    if (engine::MainThreadQueue::Pending() > 0) {
      bool anyUncompleted = false;
      // Both parts are needed: work in the queue proves nothing once each request of the case has
      // been completed already.
      for (const auto& outcome : suite_.outcomes) anyUncompleted |= outcome->calls == 0;
      if (anyUncompleted) suite_.sawPendingBeforeDrain = true;
    }
    // Drained before the case is polled, so a completion delivered in this frame can settle it in
    // this frame.
    engine::MainThreadQueue::Drain();
    const double now = fetch_test_now_ms();
    // The loop keeps calling after the last case; from then on a frame just drains the queue.
    if (index_ >= cases_.size()) return;
    Case& current = cases_[index_];
    if (!started_) {
      // Cleared before start, which fills the outcomes anew. A case that ran out of time may have
      // left some behind.
      suite_.Reset();
      caseStart_ = now;
      settledAt_ = 0;
      started_ = true;
      current.start(suite_);
      // Polling begins with the next frame, so a start always gets at least one return to the
      // browser.
      return;
    }
    // Zero stands for not settled yet; the page clock is past zero by the time a case can settle.
    if (settledAt_ == 0) {
      if (current.settled(suite_)) {
        settledAt_ = now;
      } else if (now - caseStart_ > current.limitMs) {
        // The case's own check is skipped, since it may read answers that have not come.
        Record(current.name, "did not settle within " + std::to_string(current.limitMs) + " ms");
        return;
      }
      return;
    }
    // A little longer, so a second completion of any request would be counted.
    if (now - settledAt_ < 250) return;
    Checks checks;
    for (size_t i = 0; i < suite_.outcomes.size(); ++i) {
      const int calls = suite_.outcomes[i]->calls;
      // Applies to every request of every settled case and runs ahead of the case's own check, so
      // a wrong count is the message that gets reported.
      checks.Expect(calls == 1, "request " + std::to_string(i) + " completed " + std::to_string(calls) + " times");
    }
    current.check(suite_, checks);
    Record(current.name, checks.failure);
  }

 private:
  // Records the result and also advances to the next case, so it must be called once per case. An
  // empty failure text means a pass.
  void Record(const std::string& name, const std::string& failure) {
    if (failure.empty()) {
      ++passed_;
      std::printf("PASS %s\n", name.c_str());
    } else {
      ++failed_;
      failures_ += name + ": " + failure + "\n";
      std::printf("FAIL %s: %s\n", name.c_str(), failure.c_str());
    }
    std::fflush(stdout);
    started_ = false;
    ++index_;
    if (index_ == cases_.size()) {
      // The order matters: destroying the client ends whatever is still in flight, the drain then
      // runs those completions while the suite they write to still exists, and the report goes out
      // last.
      suite_.client.reset();
      engine::MainThreadQueue::Drain();
      fetch_test_report(passed_, failed_, failures_.c_str());
    }
  }

  std::vector<Case> cases_;
  Suite suite_;
  size_t index_ = 0;
  bool started_ = false;
  double caseStart_ = 0;
  // When the current case settled, or 0 while it has not; set back at each start.
  double settledAt_ = 0;
  int passed_ = 0;
  int failed_ = 0;
  // One line for each failed case, its name and first message, handed to the page at the end.
  std::string failures_;
};

}  // namespace

int main() {
  char origin[256] = {};
  fetch_test_origin(origin, sizeof origin);
  char only[256] = {};
  fetch_test_only(only, sizeof only);
  // Static because frames go on running after main has returned; a local would be gone by the
  // first one. It also lets the loop's callback reach the runner without a capture, as a plain
  // function pointer requires.
  static Runner runner{std::string(origin), std::string(only)};
  // A rate of 0 ties the loop to the browser's animation frames. With false the call returns at
  // once and main ends normally, while the loop keeps the program alive.
  emscripten_set_main_loop([] { runner.Frame(); }, 0, false);
  return 0;
}
