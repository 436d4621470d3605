/*
 * Runs one HTTP exchange through the table from loadCurl and turns its outcome into a WebReply.
 * httpRequest sets up one handle and performs it again for each redirect it accepts. During a
 * transfer libcurl calls back into collect, which fills the reply's body up to the limit, and
 * progress, which polls the cancel flag. After the loop, the result code and the flag left by
 * collect decide the error text.
 */
#include "platform/sdl/http_request.h"

#include <cctype>
#include <climits>

namespace fw::sdl {

namespace {

// Refers to the reply's own body, so clearing that body also restarts the count against the limit.
struct Collected {
  std::string& body;
  std::size_t limit;
  bool over = false;
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* out) {
  auto* c = static_cast<Collected*>(out);
  // A body of exactly the limit passes: with limit 10 and 8 bytes held, a chunk of 2 is appended,
  // while a chunk of 3 makes 11 and stops the transfer.
  if (c->body.size() + size * count > c->limit) {
    c->over = true;
    return 0;  // aborts the transfer
  }
  c->body.append(data, size * count);
  return size * count;
}

constexpr int kMaxRedirects = 5;

// The scheme, host and port of an absolute address, lower case, the port made explicit; "" when
// libcurl cannot parse it.
std::string origin(const CurlFunctions& c, const std::string& url) {
  CURLU* u = c.url();
  if (!u) return "";
  std::string out;
  if (c.urlSet(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    for (const CURLUPart part : {CURLUPART_SCHEME, CURLUPART_HOST, CURLUPART_PORT}) {
      char* text = nullptr;
      if (c.urlGet(u, part, &text, CURLU_DEFAULT_PORT) != CURLUE_OK) {
        out.clear();
        break;
      }
      for (const char* p = text; *p; ++p) out += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
      out += '|';
      c.free(text);
    }
  }
  c.urlCleanup(u);
  return out;
}

int progress(void* cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* flag = static_cast<const std::atomic<bool>*>(cancel);
  // A null flag means the request cannot be cancelled; a nonzero return makes libcurl end with
  // CURLE_ABORTED_BY_CALLBACK.
  return flag && flag->load() ? 1 : 0;
}

}  // namespace

WebReply httpRequest(const std::string& url, const HttpBody* body, const HttpLimits& limits,
                     const std::atomic<bool>* cancel) {
  WebReply reply;
  const CurlFunctions* curlApi = loadCurl(limits.library, reply.error);
  if (!curlApi) return reply;
  const CurlFunctions& c = *curlApi;
  CURL* curl = c.easyInit();
  if (!curl) {
    reply.error = "the HTTP client could not be started";
    return reply;
  }
  // Through the table, curl_easy_setopt's compile-time type checks are gone: every value below has
  // the exact type its option takes (long, curl_off_t, char*, a callback).
  curl_slist* headers = nullptr;
  c.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  c.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);  // redirects are followed below, where allowed
  c.easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  c.easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  c.easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
  c.easySetopt(curl, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
  // Keeps libcurl from using signals, which are process-wide and unsuitable for requests made on
  // worker threads.
  c.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
  c.easySetopt(curl, CURLOPT_USERAGENT, "Fernwhistle");
  c.easySetopt(curl, CURLOPT_WRITEFUNCTION, collect);
  Collected collected{reply.body, limits.maxReplyBytes};
  c.easySetopt(curl, CURLOPT_WRITEDATA, &collected);
  // libcurl calls the progress callback only while NOPROGRESS is off; without this line cancelling
  // would have no effect.
  c.easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
  c.easySetopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
  c.easySetopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(cancel));
  if (body) {
    headers = c.slistAppend(headers, ("Content-Type: " + body->contentType).c_str());
    c.easySetopt(curl, CURLOPT_HTTPHEADER, headers);
    // libcurl keeps this pointer without copying the data, so the body must stay unchanged until
    // the last pass of the loop.
    c.easySetopt(curl, CURLOPT_POSTFIELDS, body->data.c_str());
    c.easySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->data.size()));
  }
  std::string address = url;
  CURLcode code = CURLE_OK;
  // The counter holds the redirects already followed: passes 0 to 5 make at most six requests, and
  // a redirect in the sixth reply is refused.
  for (int redirects = 0;; ++redirects) {
    c.easySetopt(curl, CURLOPT_URL, address.c_str());
    code = c.easyPerform(curl);
    if (code != CURLE_OK) break;
    c.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    char* next = nullptr;  // the redirect's absolute address, when the reply is one
    c.easyGetinfo(curl, CURLINFO_REDIRECT_URL, &next);
    if (reply.status < 300 || reply.status >= 400 || !next) break;
    const std::string status = "HTTP " + std::to_string(reply.status);
    // Two unparsable addresses would both give "" and compare equal, so the emptiness test comes
    // before the comparison.
    if (limits.redirects == Redirects::None) {
      reply.error = status + ": a redirect, not followed";
    } else if (origin(c, next).empty() || origin(c, next) != origin(c, address)) {
      reply.error = status + ": a redirect to another scheme or host, not followed";
    } else if (redirects == kMaxRedirects) {
      reply.error = status + ": more than " + std::to_string(kMaxRedirects) + " redirects";
    } else {
      // next belongs to the handle and is valid only until it is used again, so it is copied. The
      // redirect's own body is dropped, leaving only the final reply's.
      address = next;
      reply.body.clear();
      continue;
    }
    break;
  }
  if (code == CURLE_OK) {
    // A refused redirect has a status below 400, so the text set in the loop survives.
    if (reply.status >= 400) reply.error = "HTTP " + std::to_string(reply.status);
  } else if (collected.over) {
    // Tested before the general case because libcurl reports a stop by collect as a plain write
    // error, which would hide the reason.
    reply.error = "the reply is larger than " + std::to_string(limits.maxReplyBytes) + " bytes";
    reply.body.clear();
  } else if (code == CURLE_ABORTED_BY_CALLBACK) {
    reply.error = "cancelled";
    reply.body.clear();
  } else {
    reply.error = c.easyStrerror(code);
    reply.body.clear();
  }
  // The handle uses this list on every pass, so it is freed only after the loop; it is null for a
  // GET.
  c.slistFreeAll(headers);
  c.easyCleanup(curl);
  return reply;
}

std::string urlEscape(const std::string& value) {
  std::string error;
  const CurlFunctions* c = loadCurl(kCurlLibrary, error);
  // curl_easy_escape takes the length as an int, so a longer value could not be passed whole.
  if (!c || value.size() > INT_MAX) return "";  // without libcurl no request can be made either
  // libcurl ignores the handle argument of curl_easy_escape since 7.82.
  char* escaped = c->easyEscape(nullptr, value.data(), static_cast<int>(value.size()));
  if (!escaped) return "";
  std::string out = escaped;
  c->free(escaped);
  return out;
}

}  // namespace fw::sdl
