/*
 * Maps each error kind to a fixed lower-case name for log lines.
 */
#include "platform/http/HttpError.h"

namespace platform {

std::string_view HttpErrorName(HttpError error) {
  switch (error) {
    case HttpError::None: return "none";
    case HttpError::Timeout: return "timeout";
    case HttpError::Connect: return "connect";
    case HttpError::Tls: return "tls";
    case HttpError::TooLarge: return "too_large";
    case HttpError::Cancelled: return "cancelled";
    case HttpError::Offline: return "offline";
    case HttpError::Other: return "other";
  }
  // Reached only by a value outside the enumeration; without a default case, compilers can warn
  // about an unnamed kind.
  return "other";
}

}  // namespace platform
