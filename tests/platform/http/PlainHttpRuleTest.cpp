/*
 * Checks which addresses PlainHttpRule::Refusal lets through: HTTPS to any host, plain HTTP only
 * to the loopback names and addresses. Each row is a URL and whether it may be used.
 */
#include "platform/http/PlainHttpRule.h"

#include <gtest/gtest.h>

namespace {

using platform::PlainHttpRule;

TEST(PlainHttpRule, PlainHttpOnlyToThisMachine) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://accounts.example.net/v3_22/ping?v=326", true},
      {"HTTPS://accounts.example.net", true},
      {"http://127.0.0.1:8080/v3_22/ping", true},
      {"http://127.45.6.7/x", true},
      {"http://localhost:9000", true},
      {"http://LocalHost./x", true},
      {"http://[::1]:8080/x", true},
      {"http://[0:0:0:0:0:0:0:1]/x", true},
      {"http://user:pw@127.0.0.1/x", true},
      {"http://accounts.example.net/v3_22/ping", false},
      {"HTTP://accounts.example.net", false},
      {"http://128.0.0.1/x", false},
      {"http://10.0.0.2:8080", false},
      {"http://127.0.0.1.example.net/x", false},
      {"http://localhost.example.net", false},
      {"http://127.0.0.1@evil.example.net/x", false},
      {"http://[::2]/x", false},
      {"http://[::ffff:127.0.0.1]/x", false},  // curl would go through IPv6 routing for it
      {"http://", false},
  };
  for (const Case& c : cases) {
    auto refusal = PlainHttpRule::Refusal(c.url);
    // An empty result means allowed.
    EXPECT_EQ(!refusal.has_value(), c.allowed) << c.url;
    if (refusal) {
      EXPECT_NE(refusal->find("only allowed for a server on this machine"), std::string::npos);
    }
  }
}

}  // namespace
