// Usage events: the name normalisation, the one parameter, the log line, and the return home.
#include <string>

#include <gtest/gtest.h>

#include "support/app_fixture.h"

namespace {

struct NameCase {
  const char* passed;
  const char* sent;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NameCase. A failing case is then shown by its name instead of its raw bytes.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.passed; }

class EventName : public ::testing::TestWithParam<NameCase> {};

// Each hyphen and each space becomes an underscore, so "Cross-Sell Banner_Link" is sent as
// "Cross_Sell_Banner_Link".
TEST_P(EventName, IsNormalisedSentOnceWithEventOneAndLogged) {
  fwtest::AppFixture f;
  f.start();
  f.ui.pushAnalytics(GetParam().passed);
  // A count of exactly one also proves that starting the app sent nothing.
  ASSERT_EQ(f.fake.analytics.events.size(), 1u);
  const auto& e = f.fake.analytics.events[0];
  EXPECT_EQ(e.name, GetParam().sent);
  EXPECT_EQ(e.parameter, "Event");
  EXPECT_EQ(e.value, 1);
  EXPECT_EQ(f.fake.device.lines.back(), GetParam().sent);
}

const NameCase kNames[] = {
    {"Home_Screen", "Home_Screen"},
    {"Cross-Sell_Link", "Cross_Sell_Link"},
    {"Cross-Sell Banner_Link", "Cross_Sell_Banner_Link"},
    {"Write_a_Review_link_Clicked", "Write_a_Review_link_Clicked"},  // letter case kept
    {"PRIVO_clicked", "PRIVO_clicked"},
    {"Level_3_Played", "Level_3_Played"},
    {"Level_2_Lost Red Mitten_Completed", "Level_2_Lost_Red_Mitten_Completed"},  // every space
    {"All_4_levels_Completed", "All_4_levels_Completed"},
    {"a--b  c", "a__b__c"},  // each character replaced, nothing collapsed or shortened
};

INSTANTIATE_TEST_SUITE_P(Names, EventName, ::testing::ValuesIn(kNames));

// The two forms differ in the character after the level number, a hyphen or an underscore. Both
// must end as the same name, or one title would be counted as two events.
TEST(EventName, TwoWordTitleArrivesAsOneNameThroughBothPlayedForms) {
  fwtest::AppFixture f;
  f.start();
  const std::string title = "Lost Mitten";
  f.ui.pushAnalytics("Level_1-" + title + "_Played");
  f.ui.pushAnalytics("Level_1_" + title + "_Played");
  ASSERT_EQ(f.fake.analytics.events.size(), 2u);
  EXPECT_EQ(f.fake.analytics.events[0].name, "Level_1_Lost_Mitten_Played");
  EXPECT_EQ(f.fake.analytics.events[1].name, f.fake.analytics.events[0].name);
}

// Copies the names in sending order, so one comparison checks count, order and spelling together.
std::vector<std::string> sentNames(const fwtest::AppFixture& f) {
  std::vector<std::string> names;
  for (const auto& e : f.fake.analytics.events) names.push_back(e.name);
  return names;
}

TEST(HomeScreenEvent, ReturnHomeSendsItOnceAndTheBackKeyToHomeTwice) {
  fwtest::AppFixture f;
  f.start();
  f.ui.currentScreenName = screen::kAbout;
  f.ui.hitHome();
  EXPECT_EQ(sentNames(f), std::vector<std::string>{"Home_Screen"});

  // Empties the list so that the second half counts the back key's events alone.
  f.fake.analytics.events.clear();
  f.ui.currentScreenName = screen::kLevelSelect;
  // The key press is handled in the frame that follows, so the step is needed before the events
  // are read.
  f.fake.back();
  f.step();
  EXPECT_EQ(sentNames(f), (std::vector<std::string>{"Home_Screen", "Home_Screen"}));
}

TEST(HomeScreenEvent, StartUpAndOtherBackKeyCasesSendNothing) {
  fwtest::AppFixture f;
  f.start();
  f.step();
  // From this screen the back key must send no event, unlike from the level selection.
  f.ui.currentScreenName = screen::kLevelScrollChooser;
  f.fake.back();
  f.step();
  EXPECT_TRUE(f.fake.analytics.events.empty());
}

}  // namespace
