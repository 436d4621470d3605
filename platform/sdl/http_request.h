// One blocking HTTP request on libcurl, shared by the web client and the analytics sender (both
// call it on their own worker thread, which loads libcurl on the first request). HTTPS peers are
// verified (certificate and host name); only http and https are allowed. A redirect is followed
// only where the caller allows it (HttpLimits::redirects): never, or, at most 5 times, only to the
// scheme, host and port of the address asked, where the request is made again the same way (a POST
// with its body). The address is never logged or put in an error text: errors are libcurl's fixed texts,
// "HTTP <status>", or, when libcurl cannot be loaded, the library's name and the loader's reason.
// Not implemented: cookies, authentication, proxies other than what libcurl reads from the
// environment.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>

#include "platform/sdl/curl_library.h"
#include "platform/web.h"

namespace fw::sdl {

enum class Redirects {
  None,        // a redirect is the error "HTTP <status>: a redirect, not followed"
  SameOrigin,  // followed to the same scheme, host and port; elsewhere it is an error too
};

struct HttpLimits {
  long connectTimeoutMs = 10000;  // connecting, TLS handshake included
  long totalTimeoutMs = 30000;    // the whole request
  // The reply's body; past it the transfer is aborted. The mailing-list and analytics replies are
  // a few hundred bytes.
  std::size_t maxReplyBytes = 1 << 20;
  std::string library = kCurlLibrary;  // the libcurl loaded by the first request
  Redirects redirects = Redirects::None;
};

struct HttpBody {
  std::string contentType;
  std::string data;
};

// GET when body is null, else POST with that body. A status of 400 or more is an error ("HTTP 500")
// that still carries the status and body; a reply longer than the limit is the error "the reply is
// larger than N bytes", without a body. Returns early with the error "cancelled" once *cancel is
// set (checked several times a second).
WebReply httpRequest(const std::string& url, const HttpBody* body, const HttpLimits& limits,
                     const std::atomic<bool>* cancel);

// `value` percent-encoded for a query by libcurl (every byte but A-Z a-z 0-9 - . _ ~ as %XX); ""
// when libcurl cannot be loaded. Loads it on the calling thread if no request has yet.
std::string urlEscape(const std::string& value);

}  // namespace fw::sdl
