// The web client against a local server on 127.0.0.1: replies, errors, stalls and a reply without
// end, each completed on the thread that pumps (the main thread), with the address never in the
// error text.
#include <gtest/gtest.h>

#include <chrono>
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

}  // namespace
}  // namespace fwtest
