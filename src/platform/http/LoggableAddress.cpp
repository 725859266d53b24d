/*
 * Cuts a URL by hand into scheme, authority and path, and gives back only host, port and path.
 * Text that fails a check at any step becomes one fixed placeholder, so none of it reaches the
 * log.
 */
#include "platform/http/LoggableAddress.h"

#include <cctype>

namespace platform {

namespace {

bool IsSchemeChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.';
}

bool HasSpaceOrControl(const std::string& text) {
  for (char c : text) {
    // Without the cast, UTF-8 bytes above 0x7f would be negative where char is signed and would
    // count as control characters.
    if (static_cast<unsigned char>(c) <= ' ' || c == '\x7f') return true;
  }
  return false;
}

}  // namespace

// A plain parser rather than a URL library, so the desktop and the browser build log alike.
std::string LoggableAddress(const std::string& url) {
  const std::string unparsable = "(unparsable address)";
  const size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string::npos || schemeEnd == 0 ||
      std::isalpha(static_cast<unsigned char>(url[0])) == 0) {
    return unparsable;
  }
  for (size_t i = 0; i < schemeEnd; ++i) {
    if (!IsSchemeChar(url[i])) return unparsable;
  }
  const size_t authorityStart = schemeEnd + 3;
  const size_t authorityEnd = url.find_first_of("/?#", authorityStart);
  std::string authority = url.substr(authorityStart, authorityEnd == std::string::npos
                                                         ? std::string::npos
                                                         : authorityEnd - authorityStart);
  // The last '@' ends the user info, so a password that holds one goes too: "u:p@q@host:80" leaves
  // "host:80".
  if (const size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  if (authority.empty() || authority[0] == ':' || HasSpaceOrControl(authority)) return unparsable;

  std::string path = "/";
  if (authorityEnd != std::string::npos && url[authorityEnd] == '/') {
    const size_t pathEnd = url.find_first_of("?#", authorityEnd);
    path = url.substr(authorityEnd, pathEnd == std::string::npos ? std::string::npos : pathEnd - authorityEnd);
  }
  if (HasSpaceOrControl(path)) return unparsable;
  return authority + path;
}

}  // namespace platform
