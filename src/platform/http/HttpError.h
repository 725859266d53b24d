#pragma once
#include <string_view>

namespace platform {

// Why a request produced no usable answer. Callers mostly only need "None or not", but the kinds
// let logs and tests tell a dead server from a slow one or a refused certificate.
enum class HttpError {
  None,       // an answer arrived (any status code)
  Timeout,    // the request's time limit passed
  Connect,    // the host could not be resolved or reached
  Tls,        // the TLS handshake or the certificate/host check failed
  TooLarge,   // the body passed the size limit and the transfer was stopped
  Cancelled,  // the client cancelled it or was shut down first
  Offline,    // no server address is configured
  Other,      // anything else: a broken connection, a bad address, a malformed answer
};

std::string_view HttpErrorName(HttpError error);

}  // namespace platform
