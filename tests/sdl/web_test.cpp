// The web client against a local server on 127.0.0.1: replies, errors, stalls, a reply without
// end and a redirect (not followed), each completed on the thread that pumps (the main thread), with the address never in the
// error text; an HTTP library that cannot be loaded; the escaping of query values.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "platform/sdl/sdl_web.h"
#include "sdl_test_support.h"

namespace fwtest {
namespace {

LocalHttpServer::Response answer(const LocalHttpServer::Request& r) {
  const std::string path = r.path.substr(0, r.path.find('?'));
  if (path == "/ok") return {200, "hello", false};
  if (path == "/fail") return {500, "oops", false};
  if (path == "/endless") return {200, "", false, true};
  if (path == "/moved") return {302, "", false, false, "/ok"};
  return {200, "", true};  // "/stall": never answers
}

TEST(WebClientTest, RepliesErrorsAndStalls) {
  LocalHttpServer server(answer);
  fw::sdl::SdlWebClient web({1000, 300});  // short limits keep the stall quick
  struct Case {
    std::string url;
    long status;
    std::string body;
    std::string error;  // "" = success; else a part of the error text
  };
  const Case cases[] = {
      {server.url("/ok?apikey=SECRET"), 200, "hello", ""},
      {server.url("/fail?apikey=SECRET"), 500, "oops", "HTTP 500"},
      {server.url("/stall?apikey=SECRET"), 0, "", "Timeout"},
      {server.url("/endless?apikey=SECRET"), 0, "", "the reply is larger than 1048576 bytes"},
      {server.url("/moved?apikey=SECRET"), 302, "", "HTTP 302: a redirect, not followed"},  // the key stays here
      {"http://127.0.0.1:1/?apikey=SECRET", 0, "", "connect"},
      {"file:///etc/passwd", 0, "", "protocol"},
  };
  for (const Case& c : cases) {
    bool done = false;
    fw::WebReply reply;
    std::thread::id calledOn;
    const auto start = std::chrono::steady_clock::now();
    web.get(c.url, [&](const fw::WebReply& r) {
      done = true;
      reply = r;
      calledOn = std::this_thread::get_id();
    });
    EXPECT_FALSE(done) << "completions wait for the main thread";
    ASSERT_TRUE(waitFor([&] { return web.pump() > 0 || done; }, 5)) << c.url;
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(calledOn, std::this_thread::get_id()) << c.url;
    EXPECT_EQ(reply.status, c.status) << c.url;
    EXPECT_EQ(reply.body, c.body) << c.url;
    if (c.error.empty())
      EXPECT_EQ(reply.error, "") << c.url;
    else
      EXPECT_NE(reply.error.find(c.error), std::string::npos) << c.url << ": " << reply.error;
    EXPECT_EQ(reply.error.find("SECRET"), std::string::npos);
    EXPECT_LT(took, 2.0) << c.url;
  }
  EXPECT_EQ(web.pending(), 0);
}

TEST(WebClientTest, ACompletionNeverRunsAfterTheClientIsGone) {
  LocalHttpServer server(answer);
  bool called = false;
  {
    fw::sdl::SdlWebClient web({1000, 30000});
    web.get(server.url("/stall"), [&](const fw::WebReply&) { called = true; });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }  // cancels the stalled request at once instead of waiting 30 s
  EXPECT_FALSE(called);
}

// A missing library, or a library that is not libcurl, fails each request as a network failure does,
// naming the library and the loader's reason; the second request fails the same way from what the
// first learnt. Nothing reaches the server.
TEST(WebClientTest, AnHttpLibraryThatCannotBeLoadedFailsEachRequest) {
  LocalHttpServer server(answer);
  const std::string missing = "libfernwhistle-absent-curl.so.4";
  EXPECT_EQ(dlopen(missing.c_str(), RTLD_NOW), nullptr);
  const std::string reason = dlerror();
  const struct {
    std::string library;
    std::string errorParts[2];
  } cases[] = {
      {missing, {"\"" + missing + "\" could not be loaded", reason}},
      // zlib, which these tests link
      {"libz.so.1", {"\"libz.so.1\" lacks curl_global_init", "undefined symbol"}},
  };
  for (const auto& c : cases) {
    fw::sdl::SdlWebClient web({.connectTimeoutMs = 1000, .totalTimeoutMs = 1000, .library = c.library});
    for (int request = 0; request < 2; ++request) {
      fw::WebReply reply;
      bool done = false;
      web.get(server.url("/ok"), [&](const fw::WebReply& r) {
        reply = r;
        done = true;
      });
      ASSERT_TRUE(waitFor([&] { return web.pump() > 0 || done; }, 5)) << c.library;
      EXPECT_EQ(reply.status, 0) << c.library;
      EXPECT_EQ(reply.body, "") << c.library;
      for (const std::string& part : c.errorParts)
        EXPECT_NE(reply.error.find(part), std::string::npos) << c.library << ": " << reply.error;
    }
  }
  EXPECT_TRUE(server.requests().empty());
}

// A request that allows redirects to its own origin (the analytics upload) follows them there, posting
// its body again, and to nowhere else: another host name of this machine, https, another port; nor
// more than five times.
TEST(HttpRequestTest, FollowsRedirectsOnlyToTheSameSchemeHostAndPort) {
  std::string port;
  LocalHttpServer server([&port](const LocalHttpServer::Request& r) -> LocalHttpServer::Response {
    if (r.path == "/ok") return {200, "hello", false};
    if (r.path == "/moved") return {307, "", false, false, "/ok"};
    if (r.path == "/loop") return {302, "", false, false, "/loop"};
    const std::map<std::string, std::string> elsewhere = {{"/to-host", "http://localhost:" + port + "/ok"},
                                                          {"/to-scheme", "https://127.0.0.1:" + port + "/ok"},
                                                          {"/to-port", "http://127.0.0.1:1/ok"}};
    return {302, "", false, false, elsewhere.at(r.path)};
  });
  port = server.url("").substr(server.url("").rfind(':') + 1);
  const struct {
    const char* path;
    long status;
    std::string body, error;  // a part of the error; "" = none
    std::vector<std::string> asked;
  } cases[] = {
      {"/moved", 200, "hello", "", {"/moved", "/ok"}},
      {"/to-host", 302, "", "HTTP 302: a redirect to another scheme or host, not followed", {"/to-host"}},
      {"/to-scheme", 302, "", "a redirect to another scheme or host", {"/to-scheme"}},
      {"/to-port", 302, "", "a redirect to another scheme or host", {"/to-port"}},
      {"/loop", 302, "", "HTTP 302: more than 5 redirects", std::vector<std::string>(6, "/loop")},
  };
  fw::sdl::HttpLimits limits{.connectTimeoutMs = 1000, .totalTimeoutMs = 2000};
  limits.redirects = fw::sdl::Redirects::SameOrigin;
  const fw::sdl::HttpBody body{"application/json", "{\"requests\": []}"};
  std::size_t seen = 0;
  for (const auto& c : cases) {
    const fw::WebReply reply = fw::sdl::httpRequest(server.url(c.path), &body, limits, nullptr);
    EXPECT_EQ(reply.status, c.status) << c.path;
    EXPECT_EQ(reply.body, c.body) << c.path;
    if (c.error.empty())
      EXPECT_EQ(reply.error, "") << c.path;
    else
      EXPECT_NE(reply.error.find(c.error), std::string::npos) << c.path << ": " << reply.error;
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), seen + c.asked.size()) << c.path;
    for (std::size_t i = 0; i < c.asked.size(); ++i) {
      EXPECT_EQ(requests[seen + i].path, c.asked[i]) << c.path;
      EXPECT_EQ(requests[seen + i].method, "POST") << c.path;
      EXPECT_EQ(requests[seen + i].body, body.data) << c.path;
    }
    seen = requests.size();
  }
}

TEST(UrlEscapeTest, KeepsOnlyTheUnreservedCharacters) {
  const struct {
    std::string value, escaped;
  } cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"kim+co & x@y.org/?#=%", "kim%2Bco%20%26%20x%40y.org%2F%3F%23%3D%25"},
      {"\xc3\xa9t\xc3\xa9", "%C3%A9t%C3%A9"},  // UTF-8 bytes, each above 0x7F
      {std::string("a\0b\x7f", 4), "a%00b%7F"},
  };
  for (const auto& c : cases) EXPECT_EQ(fw::sdl::urlEscape(c.value), c.escaped) << c.escaped;
}

}  // namespace
}  // namespace fwtest
