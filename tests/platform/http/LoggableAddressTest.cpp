/*
 * Runs a table of URLs through LoggableAddress, which must drop scheme, credentials, query and
 * fragment, and return a fixed text for input that is no URL.
 */
#include "platform/http/LoggableAddress.h"

#include <gtest/gtest.h>

namespace {

TEST(LoggableAddress, KeepsHostPortAndPathOnly) {
  struct Case {
    const char* url;
    const char* expected;
  };
  const Case cases[] = {
      {"https://api.example.com/v3_22/ping?v=326", "api.example.com/v3_22/ping"},
      {"http://127.0.0.1:8080/v3_22/account/sync", "127.0.0.1:8080/v3_22/account/sync"},
      {"https://user:pw@host.example/p?q=1#frag", "host.example/p"},
      {"https://host.example", "host.example/"},
      {"not a url", "(unparsable address)"},
  };
  for (const Case& c : cases) {
    // The URL is streamed so a failure names its row.
    EXPECT_EQ(platform::LoggableAddress(c.url), c.expected) << c.url;
  }
}

}  // namespace
