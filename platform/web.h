// The web client: an HTTP GET that completes later, on the main thread, with an error text or a reply.
// Request addresses may carry secrets: implementations never log them.
#pragma once

#include <functional>
#include <string>

namespace fw {

struct WebReply {
  std::string error;  // empty on success
  long status = 0;    // HTTP status, 0 when no reply arrived
  std::string body;
};

class WebClient {
 public:
  virtual ~WebClient() = default;
  virtual void get(const std::string& url, std::function<void(const WebReply&)> done) = 0;
  // `value` percent-encoded for a query value: every byte but A-Z a-z 0-9 - . _ ~ as %XX.
  virtual std::string escape(const std::string& value) const = 0;
};

}  // namespace fw
