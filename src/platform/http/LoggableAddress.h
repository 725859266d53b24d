#pragma once
#include <string>

namespace platform {

// Host, port and path of a URL, for log lines. The query, fragment and any user info are dropped:
// they may carry identifiers or credentials, and logs are handed to support staff.
std::string LoggableAddress(const std::string& url);

}  // namespace platform
