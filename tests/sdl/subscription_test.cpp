// The sign-up through the real web client against a local server on 127.0.0.1: the server answers,
// answers with an error status, refuses the connection, or stalls past the client's limits, or the
// client's HTTP library cannot be loaded. The
// app runs on the fake backend otherwise; the popup shows the outcome and closes 2 s later, and
// neither the key nor the typed address reaches the log.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/shell/ui.h"
#include "platform/fake/fake_platform.h"
#include "platform/sdl/sdl_web.h"
#include "sdl_test_support.h"
#include "support/content_fixture.h"

namespace fwtest {
namespace {

constexpr const char* kKey = "0123456789abcdef0123456789abcdef-us1";

struct RealWebApp {
  // Short limits keep the stall quick.
  RealWebApp(const std::string& base, const std::string& library)
      : web({.connectTimeoutMs = 300, .totalTimeoutMs = 600, .library = library}) {
    fake.settings.set("mailingListBaseUrl", base);
    fake.settings.set("mailingListId", "0a1b2c3d4e");
    fake.settings.set("mailingListApiKey", kKey);
    ui.awake();
    ui.startUp();
    ui.currentScreenName = screen::kAbout;
    ui.AboutscrollPosition.y = 600;  // the subscribe button in view
    frame();
  }
  fw::Platform services() {
    return fw::Platform{fake.gui,   fake.resources, fake.sound, fake.video, fake.scene,     fake.world,
                        fake.widgets, fake.input,   fake.clock, tasks,      fake.random,    fake.files,
                        web,          fake.links,   fake.analytics, fake.device, fake.settings, fake.history};
  }
  void frame(const std::vector<fw::GuiEvent>& events = {}) {
    fake.clock.advance(1.0 / 60);
    web.pump();
    fw::runFrame(ui, fake.gui, tasks, events, pointer, fake.device.size);
  }
  void subscribe() {
    pointer = fake.designToDisplay({1488 + 180, 1589 + 45 - 600});
    frame({{fw::EventType::MouseDown, pointer, {}}});
    frame({{fw::EventType::MouseUp, pointer, {}}});
  }
  bool logHas(const std::string& part) const {
    for (const std::string& l : fake.device.lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  fw::sdl::SdlWebClient web;
  fw::fake::FakePlatform fake;
  fw::Tasks tasks{fake.clock, web};
  fw::Skin skin = fw::Skin::parse(R"({"default": {}, "styles": {}})", "skin.json");
  fw::StoryContent content = validContent();
  UI ui{services(), skin, content};
  fw::Vec2 pointer;
};

TEST(SubscriptionOverTheWebClient, EachOutcome) {
  LocalHttpServer server([](const LocalHttpServer::Request& r) -> LocalHttpServer::Response {
    if (r.path.find("answer") != std::string::npos) return {200, "{\"status\":\"subscribed\"}", false};
    if (r.path.find("error") != std::string::npos) return {500, "oops", false};
    if (r.path.find("moved") != std::string::npos) return {302, "", false, false, "/answer"};  // never followed
    return {200, "", true};
  });
  const std::string base = server.url("");
  const struct {
    const char* name;
    std::string base, email;
    int state;
    std::string library = fw::sdl::kCurlLibrary;
    std::string logged = "";  // a part of the outcome's log line
  } cases[] = {
      {"answers", base, "answer+kim & co@example.org", 1},
      {"error status", base, "error@example.org", 2},
      {"redirected", base, "moved@example.org", 2, fw::sdl::kCurlLibrary, "mailing list: HTTP 302: a redirect, not followed"},
      {"refuses", "http://127.0.0.1:1", "refused@example.org", 2},
      {"stalls", base, "stall@example.org", 2},
      {"no HTTP library", base, "answer@example.org", 2, "libfernwhistle-absent-curl.so.4",
       "mailing list: the HTTP library \"libfernwhistle-absent-curl.so.4\" could not be loaded: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RealWebApp app(c.base, c.library);
    app.ui.go_email = c.email;
    app.subscribe();
    ASSERT_TRUE(app.ui.popupEnable);
    EXPECT_EQ(app.ui.emailsubState, 0);
    const auto start = std::chrono::steady_clock::now();
    while (app.ui.emailsubState == 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      app.frame();
    }
    EXPECT_EQ(app.ui.emailsubState, c.state);
    for (int i = 0; i < 114; ++i) app.frame();  // 1.9 s
    EXPECT_TRUE(app.ui.popupEnable);
    for (int i = 0; i < 8; ++i) app.frame();
    EXPECT_FALSE(app.ui.popupEnable) << "closed 2 s after the outcome";
    EXPECT_EQ(app.ui.emailsubState, 0);
    EXPECT_FALSE(app.logHas("0123456789abcdef"));
    EXPECT_FALSE(app.logHas(c.email.substr(0, 5)));
    if (!c.logged.empty()) {
      EXPECT_TRUE(app.logHas(c.logged));
    }
  }
  const auto requests = server.requests();
  ASSERT_GE(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].path, std::string("/2.0/lists/subscribe.format?apikey=") + kKey +
                                  "&id=0a1b2c3d4e&email[email]=answer%2Bkim%20%26%20co%40example.org");
}

}  // namespace
}  // namespace fwtest
