// The analytics queue: nothing kept or sent until a grown-up chooses to share; then kept in private
// storage across restarts, bounded, and drained in batches against a Matomo-compatible endpoint on
// 127.0.0.1 only once the endpoint accepts them.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <nlohmann/json.hpp>

#include "platform/files.h"
#include "platform/sdl/sdl_analytics.h"
#include "sdl_test_support.h"

namespace fwtest {
namespace {

// A family that chose to share.
struct AnalyticsTest : ::testing::Test {
  // The choice goes to disk before a test builds its queue, so each SdlAnalytics made on `files`
  // starts out sharing; without it logEvent would keep nothing.
  void SetUp() override { ASSERT_TRUE(files.writeAllLines(fw::sdl::SdlAnalytics::kSharingFile, {"on"})); }
  // Declared before `files`, which is built from its path: members are initialised in this order
  // and destroyed in reverse.
  TempDir dir;
  fw::DiskFiles files{dir.path()};
  fw::sdl::SdlAnalytics::Log log = nullptr;  // the worker thread logs; nothing to check there

  // A missing file reads as an empty list here, so a test that must tell the two apart reads the
  // file itself.
  std::vector<std::string> queueFile() const {
    return files.readAllLines(fw::sdl::SdlAnalytics::kQueueFile).value_or(std::vector<std::string>{});
  }
};

TEST_F(AnalyticsTest, TheQueueSurvivesARestartAndDrainsOnceAccepted) {
  {
    fw::sdl::SdlAnalytics local(files, {}, log);  // no endpoint: nothing is sent
    local.logEvent("Home_Screen", "Event", 1);
    local.logEvent("Level_1_Played", "Event", 1);
    local.logEvent("Parentgate", "Event", 1);
  }
  // No flush was called: the file must be complete once the object is gone. A line is name, tab,
  // value; the "Event" argument is not kept.
  EXPECT_EQ(queueFile(), (std::vector<std::string>{"Home_Screen\t1", "Level_1_Played\t1", "Parentgate\t1"}));

  std::atomic<bool> accept{false};
  LocalHttpServer server([&](const LocalHttpServer::Request&) {
    return LocalHttpServer::Response{accept ? 204 : 500, "", false};
  });
  fw::sdl::AnalyticsConfig config;
  config.endpoint = server.url("/matomo.php");
  config.siteId = "7";
  // With the first and the longest delay equal, the wait cannot grow, so two attempts fit easily
  // into the five seconds below.
  config.firstRetrySeconds = 0.05;
  config.maxRetrySeconds = 0.05;
  {
    fw::sdl::SdlAnalytics refused(files, config, log);
    EXPECT_EQ(refused.queued(), 3u);
    // Waits for two requests, not one: the second is a retry, which shows that the first refusal
    // has been dealt with before the count is checked.
    ASSERT_TRUE(waitFor([&] { return server.requests().size() >= 2; }, 5));
    EXPECT_EQ(refused.queued(), 3u) << "a refused batch stays queued";
  }
  EXPECT_EQ(queueFile().size(), 3u);

  accept = true;
  fw::sdl::SdlAnalytics sender(files, config, log);
  ASSERT_TRUE(waitFor([&] { return sender.queued() == 0; }, 5));
  sender.flush();
  EXPECT_TRUE(queueFile().empty());

  // The earlier requests were answered 500, and nothing is left to send after the accepted one, so
  // the last request holds the whole batch.
  const LocalHttpServer::Request last = server.requests().back();
  EXPECT_EQ(last.method, "POST");
  EXPECT_EQ(last.path, "/matomo.php");
  const auto body = nlohmann::json::parse(last.body);
  ASSERT_EQ(body["requests"].size(), 3u);
  EXPECT_EQ(body["requests"][0], "?idsite=7&rec=1&apiv=1&send_image=0&e_c=app&e_a=Home_Screen&e_v=1");
  EXPECT_EQ(body["requests"][2], "?idsite=7&rec=1&apiv=1&send_image=0&e_c=app&e_a=Parentgate&e_v=1");
}

// A plain TEST, because the fixture's SetUp would already have turned sharing on.
TEST(AnalyticsSharing, UploadIsOffByDefaultAndOnOnlyAfterTheSwitch) {
  TempDir dir;
  fw::DiskFiles files{dir.path()};
  // A queue an earlier version kept before anyone was asked.
  ASSERT_TRUE(files.writeAllLines(fw::sdl::SdlAnalytics::kQueueFile, {"Home_Screen\t1"}));
  // This endpoint accepts whatever comes, so an empty request list can only mean that nothing was
  // sent.
  LocalHttpServer server([](const LocalHttpServer::Request&) { return LocalHttpServer::Response{204, "", false}; });
  fw::sdl::AnalyticsConfig config;
  config.endpoint = server.url("/matomo.php");
  {
    fw::sdl::SdlAnalytics off(files, config, nullptr);
    EXPECT_FALSE(off.sharing());
    off.logEvent("Parentgate", "Event", 1);
    EXPECT_EQ(off.queued(), 0u);
    off.flush();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // time a worker would have to send
  }
  EXPECT_TRUE(server.requests().empty()) << "nothing is sent before the switch";
  EXPECT_FALSE(files.exists(fw::sdl::SdlAnalytics::kQueueFile)) << "the old queue is dropped unsent";

  {
    fw::sdl::SdlAnalytics on(files, config, nullptr);
    EXPECT_FALSE(on.sharing()) << "still off on the next run";
    on.setSharing(true);
    // Logged after the switch; being alone in the batch shows that neither the old queue nor the
    // event logged while off came back.
    on.logEvent("Level_1_Played", "Event", 1);
    ASSERT_TRUE(waitFor([&] { return server.requests().size() == 1; }, 5));
    const auto body = nlohmann::json::parse(server.requests().back().body);
    ASSERT_EQ(body["requests"].size(), 1u);
    EXPECT_NE(body["requests"][0].get<std::string>().find("e_a=Level_1_Played"), std::string::npos);
    // The server records a request before the sender has handled the reply, so the emptied queue
    // needs a wait of its own.
    ASSERT_TRUE(waitFor([&] { return on.queued() == 0; }, 5)) << "the accepted batch leaves the queue";
  }
  std::vector<std::string> logged;
  {
    fw::sdl::SdlAnalytics kept(files, {}, [&](const std::string& l) { logged.push_back(l); });  // no endpoint
    EXPECT_TRUE(kept.sharing()) << "the choice is kept between runs";
    kept.logEvent("Home_Screen", "Event", 1);
    EXPECT_EQ(kept.queued(), 1u);
    kept.setSharing(false);
    EXPECT_EQ(kept.queued(), 0u) << "what was not sent is dropped with the choice";
    kept.logEvent("Home_Screen", "Event", 1);
    EXPECT_EQ(kept.queued(), 0u);
  }
  EXPECT_TRUE(logged.empty());
  // The "?" stands in for a missing file, so this passes only if the queue file exists and is
  // empty.
  EXPECT_EQ(files.readAllLines(fw::sdl::SdlAnalytics::kQueueFile).value_or(std::vector<std::string>{"?"}),
            std::vector<std::string>{});
  fw::sdl::SdlAnalytics later(files, {}, nullptr);
  EXPECT_FALSE(later.sharing());
}

TEST_F(AnalyticsTest, TheQueueIsBoundedOldestDroppedFirst) {
  fw::sdl::AnalyticsConfig config;
  config.maxEvents = 5;
  // No endpoint is set, so events can leave only through the bound: of e0 to e7 the limit of 5
  // drops e0, e1 and e2.
  fw::sdl::SdlAnalytics a(files, config, log);
  for (int i = 0; i < 8; ++i) {
    // Appended rather than "e" + std::to_string(i): GCC 12 at -O2 and above misreads that inlined
    // prepend as overlapping copies (-Wrestrict, GCC bug 105651).
    std::string name = "e";
    name += std::to_string(i);
    a.logEvent(name, "Event", i);
  }
  a.flush();
  EXPECT_EQ(queueFile(), (std::vector<std::string>{"e3\t3", "e4\t4", "e5\t5", "e6\t6", "e7\t7"}));
}

TEST_F(AnalyticsTest, EventsAndTheQueueAreBoundedInBytes) {
  fw::sdl::AnalyticsConfig config;
  config.maxEventBytes = 16;
  config.maxQueueBytes = 40;  // four lines of "event_N\t1\n" (10 bytes)
  std::vector<std::string> logged;
  {
    fw::sdl::SdlAnalytics a(files, config, [&](const std::string& l) { logged.push_back(l); });
    a.logEvent(std::string(1 << 20, 'x'), "Event", 1);
    // Each name has 7 bytes, under the limit of 16, but six lines make 60 bytes against 40, so
    // event_0 and event_1 go.
    for (int i = 0; i < 6; ++i) a.logEvent("event_" + std::to_string(i), "Event", 1);
    a.flush();
    EXPECT_EQ(queueFile(), (std::vector<std::string>{"event_2\t1", "event_3\t1", "event_4\t1", "event_5\t1"}));
    // Only the oversized name is reported; events pushed out by the queue's limit leave no log
    // line.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], "analytics: an event name of 1048576 bytes dropped (the limit is 16)");
  }
  // A queue file written by someone else: an event past the limit is left out on load.
  files.writeAllLines(fw::sdl::SdlAnalytics::kQueueFile, {"a\t1", std::string(20, 'y') + "\t1", "b\t1"});
  fw::sdl::SdlAnalytics reloaded(files, config, nullptr);
  EXPECT_EQ(reloaded.queued(), 2u);
}

TEST_F(AnalyticsTest, AQueueFileThatIsNotARegularFileIsLeftAlone) {
  // Opening a pipe for reading blocks until a writer comes, so a load that simply opened the file
  // would hang here.
  ASSERT_EQ(::mkfifo((dir / fw::sdl::SdlAnalytics::kQueueFile).c_str(), 0600), 0);
  std::vector<std::string> logged;
  fw::sdl::SdlAnalytics a(files, {}, [&](const std::string& l) { logged.push_back(l); });  // returns: no hang
  EXPECT_EQ(a.queued(), 0u);
  ASSERT_FALSE(logged.empty());
  EXPECT_EQ(logged[0], "analytics: analytics-queue.txt cannot be read (not a regular file); the queue starts empty");
}

TEST_F(AnalyticsTest, AnEndpointThatAnswersWithoutEndIsCutOff) {
  LocalHttpServer server([](const LocalHttpServer::Request&) { return LocalHttpServer::Response{200, "", false, true}; });
  fw::sdl::AnalyticsConfig config;
  config.endpoint = server.url("/matomo.php");
  // 256 << 10 is 262144, the number in the expected message.
  config.limits.maxReplyBytes = 256 << 10;
  std::vector<std::string> logged;
  std::mutex m;
  // The callback runs on the worker thread, hence the mutex; `logged` and `m` are declared before
  // `a` so that they outlive it.
  fw::sdl::SdlAnalytics a(files, config, [&](const std::string& l) {
    std::lock_guard<std::mutex> lock(m);
    logged.push_back(l);
  });
  a.logEvent("Home_Screen", "Event", 1);
  ASSERT_TRUE(waitFor([&] {
    std::lock_guard<std::mutex> lock(m);
    return !logged.empty();
  }, 10));
  // Declared after `a`, so the lock is released before `a` is destroyed and a late log call cannot
  // be left waiting on it.
  std::lock_guard<std::mutex> lock(m);
  EXPECT_EQ(logged[0], "analytics: sending failed (the reply is larger than 262144 bytes); retrying later");
  EXPECT_EQ(a.queued(), 1u) << "the batch stays queued";
  // 64 MiB is 256 times the reply limit, which leaves ample room for data already in socket
  // buffers when the transfer stops.
  EXPECT_LT(server.streamedBytes(), 64u << 20) << "the transfer was aborted";
}

TEST_F(AnalyticsTest, TornOrForeignLinesAreSkippedOnLoad) {
  // "garbage" has no tab, "\t3" no name, and "1x" is not wholly a number; Home_Screen and Ok
  // remain.
  files.writeAllLines(fw::sdl::SdlAnalytics::kQueueFile, {"Home_Screen\t1", "garbage", "\t3", "Half\t1x", "Ok\t1"});
  fw::sdl::SdlAnalytics a(files, {}, log);
  EXPECT_EQ(a.queued(), 2u);
}

}  // namespace
}  // namespace fwtest
