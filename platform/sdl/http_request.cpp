#include "platform/sdl/http_request.h"

#include <curl/curl.h>

#include <climits>
#include <mutex>

namespace fw::sdl {

namespace {

struct Collected {
  std::string& body;
  std::size_t limit;
  bool over = false;
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* out) {
  auto* c = static_cast<Collected*>(out);
  if (c->body.size() + size * count > c->limit) {
    c->over = true;
    return 0;  // aborts the transfer
  }
  c->body.append(data, size * count);
  return size * count;
}

int progress(void* cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* flag = static_cast<const std::atomic<bool>*>(cancel);
  return flag && flag->load() ? 1 : 0;
}

void globalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

WebReply httpRequest(const std::string& url, const HttpBody* body, const HttpLimits& limits,
                     const std::atomic<bool>* cancel) {
  globalInit();
  WebReply reply;
  CURL* curl = curl_easy_init();
  if (!curl) {
    reply.error = "the HTTP client could not be started";
    return reply;
  }
  curl_slist* headers = nullptr;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Fernwhistle");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  Collected collected{reply.body, limits.maxReplyBytes};
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &collected);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(cancel));
  if (body) {
    headers = curl_slist_append(headers, ("Content-Type: " + body->contentType).c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->data.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->data.size()));
  }
  const CURLcode code = curl_easy_perform(curl);
  if (code == CURLE_OK) {
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    if (reply.status >= 400) reply.error = "HTTP " + std::to_string(reply.status);
  } else if (collected.over) {
    reply.error = "the reply is larger than " + std::to_string(limits.maxReplyBytes) + " bytes";
    reply.body.clear();
  } else if (code == CURLE_ABORTED_BY_CALLBACK) {
    reply.error = "cancelled";
    reply.body.clear();
  } else {
    reply.error = curl_easy_strerror(code);
    reply.body.clear();
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return reply;
}

std::string urlEscape(const std::string& value) {
  if (value.size() > INT_MAX) return "";
  // libcurl ignores the handle argument of curl_easy_escape since 7.82.
  char* escaped = curl_easy_escape(nullptr, value.data(), static_cast<int>(value.size()));
  if (!escaped) return "";
  std::string out = escaped;
  curl_free(escaped);
  return out;
}

}  // namespace fw::sdl
