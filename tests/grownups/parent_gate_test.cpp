// The parent gate: the question in words, typing on the keypad, the one-second check, the action of
// each gate after a right answer, the shake after a wrong one, and closing at any time.
#include <gtest/gtest.h>

#include <set>

#include "grownups/grownups_fixture.h"

namespace {

using fwtest::GrownupsFixture;

// Takes a character from '0' to '9': subtracting '0' gives the index, so '7' becomes 7 and picks
// "Seven". Anything else, such as a delete key, would index outside the table.
std::string word(char digit) {
  static const char* const words[] = {"Zero", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"};
  return words[digit - '0'];
}

// The words are compared exactly, spaces included. A whole thousand such as 1000 ends in a space,
// while 1200 ends without one. "and" comes in when the last two digits are not both zero, and a
// leading 0 is read out as "Zero thousand".
TEST(ParentGateQuestion, NumbersInWords) {
  const struct {
    const char* digits;
    const char* words;
  } cases[] = {
      {"1234", "One thousand two hundred and thirty four"},
      {"1000", "One thousand "},
      {"1016", "One thousand and sixteen"},
      {"1217", "One thousand two hundred and seventeen"},
      {"1210", "One thousand two hundred and ten"},
      {"1011", "One thousand and eleven"},
      {"1200", "One thousand two hundred"},
      {"1005", "One thousand and five"},
      {"7040", "Seven thousand and forty"},
      {"7045", "Seven thousand and forty five"},
      {"3905", "Three thousand nine hundred and five"},
      {"3090", "Three thousand and ninety"},
      {"0860", "Zero thousand eight hundred and sixty"},
  };
  for (const auto& c : cases) {
    const std::string d = c.digits;
    EXPECT_EQ(UI::numberInWords(word(d[0]), word(d[1]), word(d[2]), word(d[3])), c.words) << d;
  }
}

// Draws 2000 questions from one fixture and gathers, per place, the set of digits seen. Were the
// digits drawn evenly, the chance of missing one in 2000 draws would be negligible, so the final
// check is steady in spite of the randomness.
TEST(ParentGateQuestion, NeverAsksForTheDeleteKeyAndEveryDigitOccursInEveryPlace) {
  GrownupsFixture f;
  std::set<char> seen[4];
  for (int i = 0; i < 2000; ++i) {
    f.ui.parentgate_quest();
    const std::string a = f.answer();
    // Has to stop the test here: the lines below index a[0] to a[3] and pass them to word(), which
    // needs four real digits.
    ASSERT_EQ(a.size(), 4u) << "a key row was the delete key";
    for (int p = 0; p < 4; ++p) seen[p].insert(a[static_cast<std::size_t>(p)]);
    // Spells the answer read off the keys and compares it with the label, so the question shown
    // and the keys that answer it must agree.
    const std::string expected = UI::numberInWords(word(a[0]), word(a[1]), word(a[2]), word(a[3]));
    ASSERT_EQ(f.ui.parentgate_questionlabel, expected);
  }
  // Repeats collapse in a set, so ten members means that all ten digits turned up in that place.
  for (const auto& s : seen) EXPECT_EQ(s.size(), 10u);
}

// Names of the events logged from index `from` on, in order. The caller notes the log's size once
// the gate is open, which leaves out anything logged while opening it. If nothing was added, the
// result is empty.
std::vector<std::string> eventsSince(const GrownupsFixture& f, std::size_t from) {
  std::vector<std::string> names;
  for (std::size_t i = from; i < f.fake.analytics.events.size(); ++i) names.push_back(f.fake.analytics.events[i].name);
  return names;
}

// Runs the five gates through one path, with a new fixture for each so that no link, event or
// screen carries over. The table holds what differs: the link opened and the events in their exact
// order.
TEST(ParentGate, ARightAnswerActsAfterOneSecondForEachGate) {
  const struct {
    int gate;
    std::string link;  // "" = none
    std::vector<std::string> events;
  } cases[] = {
      {1, "https://example.org/book3", {"FindBooks_Screen", "Parentgate"}},
      {2, "", {"About_Screen", "Parentgate"}},
      {3, "https://example.org/app2", {"Play_More_Screen", "Parentgate", "Cross_Sell_Link"}},
      {4, "https://example.org/banner1", {"Parentgate", "Cross_Sell_Banner_Link"}},
      {5, "https://example.org/privacyUrl", {"Privacy_Policy"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gate);
    GrownupsFixture f;
    f.ui.findbookNo = c.gate == 1 ? 3 : 1;
    f.ui.bookNo = 2;
    // A non-zero scroll position, so that finding 0 after gate 2 shows the About page was put back
    // to its top.
    f.ui.AboutscrollPosition.y = 400;
    f.openGate(c.gate);
    EXPECT_TRUE(f.fake.scene.clickMask->shown);
    const std::size_t before = f.fake.analytics.events.size();
    f.type(f.answer());
    // Four digits with a space between neighbours, as in "1 2 3 4": 4 + 3 = 7 characters.
    EXPECT_EQ(f.ui.parentgate_answerlabel.size(), 7u);
    EXPECT_EQ(f.skin.style("parentgate_answer").normal.textColor, fw::Color::rgba8(140, 198, 63, 255)) << "green";
    // 0.9 s and then 0.2 s more put the two sets of checks on either side of the one-second mark,
    // at 0.9 s and 1.1 s.
    f.fake.runFor(f.ui, 0.9);
    EXPECT_EQ(f.ui.parentgate_no, c.gate) << "still checking";
    EXPECT_TRUE(f.fake.links.opened.empty());
    f.fake.runFor(f.ui, 0.2);
    EXPECT_EQ(f.ui.parentgate_no, 0);
    EXPECT_EQ(f.ui.parentgate_answerlabel, "");
    EXPECT_FALSE(f.ui.waitSate_enabled);
    EXPECT_FALSE(f.fake.scene.clickMask->shown);
    EXPECT_EQ(eventsSince(f, before), c.events);
    if (c.link.empty())
      EXPECT_TRUE(f.fake.links.opened.empty());
    else
      EXPECT_EQ(f.fake.links.opened, std::vector<std::string>{c.link});
    // Gate 2 leads to a screen inside the app; the other four leave the player on the home screen.
    if (c.gate == 2) {
      EXPECT_EQ(f.ui.currentScreenName, screen::kAbout);
      EXPECT_EQ(f.ui.AboutscrollPosition.y, 0);
    } else {
      EXPECT_EQ(f.ui.currentScreenName, screen::kHome);
    }
  }
}

TEST(ParentGate, AWrongAnswerShakesClearsAndAsksAgainWithKeysLocked) {
  GrownupsFixture f;
  f.openGate(5);
  // The box's place at rest, taken before the answer is typed. The shake is measured as the
  // distance from here.
  const float boxX = f.fake.findPicture("UI/parentgate/box")->rect.x;
  f.type(f.wrongAnswer());
  f.type("x");  // delete while the check runs: ignored
  EXPECT_EQ(f.ui.parentgate_answerlabel.size(), 7u);
  EXPECT_FALSE(f.fake.findText("Try again")) << "not while the answer is checked";
  // Ends the one-second check but stays within the shake, which the ASSERT on bShake confirms
  // before its frames are sampled.
  f.fake.runFor(f.ui, 1.0);
  ASSERT_TRUE(f.ui.bShake);
  EXPECT_TRUE(f.fake.findText("Try again")) << "the shake says why";
  EXPECT_EQ(f.ui.parentgate_no, 5);
  EXPECT_TRUE(f.fake.links.opened.empty());
  std::set<float> offsets;
  for (int i = 0; i < 10; ++i) {
    f.step();
    offsets.insert(f.fake.findPicture("UI/parentgate/box")->rect.x - boxX);
  }
  // More than one distinct offset over ten frames proves movement. The range check below allows a
  // little for float rounding around 0 to 50, so the box moves to the right of its resting place
  // and not to the left.
  EXPECT_GT(offsets.size(), 1u) << "the gate moves sideways";
  for (float o : offsets) EXPECT_TRUE(o >= -1e-3f && o <= 50.001f) << o;
  const std::string label = f.ui.parentgate_answerlabel;
  ASSERT_EQ(label.size(), 7u) << "kept until 0.45 s into the shake";
  f.type("x");  // delete during the shake: ignored
  EXPECT_EQ(f.ui.parentgate_answerlabel, label);
  // Together with the ten frames above, this outlasts the shake. Label, offset and key lock must
  // all be reset by then, while the gate stays open under the same number.
  f.fake.runFor(f.ui, 0.5);
  EXPECT_FALSE(f.ui.bShake);
  EXPECT_FALSE(f.ui.waitSate_enabled);
  EXPECT_EQ(f.ui.parentgate_answerlabel, "");
  EXPECT_EQ(f.ui.shareOffset, 0);
  EXPECT_FALSE(f.fake.findText("Try again")) << "gone with the shake";
  EXPECT_TRUE(f.fake.findPicture("UI/parentgate/box"));
  EXPECT_EQ(f.ui.parentgate_no, 5) << "asks again";
}

// The space arrives with the second digit, so "1 2" loses just the 2 and leaves "1 ". The next
// delete removes the 1 and its space together, and one more on an empty label changes nothing.
// Typing 73 then gives "7 3", with no stray space left in front.
TEST(ParentGate, DeleteTakesTheSpaceWithTheFirstDigit) {
  GrownupsFixture f;
  f.openGate(2);
  f.type("12");
  EXPECT_EQ(f.ui.parentgate_answerlabel, "1 2");
  f.type("x");
  EXPECT_EQ(f.ui.parentgate_answerlabel, "1 ");
  f.type("x");
  EXPECT_EQ(f.ui.parentgate_answerlabel, "");
  f.type("x");
  EXPECT_EQ(f.ui.parentgate_answerlabel, "");
  f.type("73");
  EXPECT_EQ(f.ui.parentgate_answerlabel, "7 3");
}

// The answer is right, so without the closing gate 2 would open the About page. Both ways out must
// cancel that pending action.
TEST(ParentGate, ClosedDuringTheCheckDoesNothing) {
  for (const bool byBackKey : {false, true}) {
    SCOPED_TRACE(byBackKey ? "back key" : "close button");
    GrownupsFixture f;
    f.openGate(2);
    f.type(f.answer());
    if (byBackKey) {
      f.fake.back();
      f.step();
    } else {
      f.tapOn("test/close");
    }
    EXPECT_EQ(f.ui.parentgate_no, 0);
    EXPECT_FALSE(f.fake.findPicture("UI/parentgate/box"));
    // Runs past the one-second mark, where the action would have come.
    f.fake.runFor(f.ui, 1.5);
    EXPECT_EQ(f.ui.currentScreenName, screen::kHome);
    for (const auto& e : f.fake.analytics.events) EXPECT_NE(e.name, "About_Screen");
  }
}

TEST(ParentGate, TheCloseButtonKeepsTheCrossPromotionPageAndRestartsItsBanner) {
  GrownupsFixture f;
  f.tapOn("test/playmore");
  ASSERT_TRUE(f.ui.playmore);
  // The strip moves every ten seconds, so 10.5 s lands inside its first move.
  f.fake.runFor(f.ui, 10.5);  // the first move has started
  ASSERT_TRUE(f.ui.bannerSlide);
  // Opens a gate from the page by sending the widget action directly. The move under way must stop
  // while the gate is up and resume once it is closed.
  f.fake.widgets.onAction("openBookslink", 4);
  f.step();
  EXPECT_FALSE(f.ui.bannerSlide) << "the gate holds the strip";
  EXPECT_TRUE(f.fake.scene.clickMask->shown);
  f.tapOn("test/close");
  EXPECT_EQ(f.ui.parentgate_no, 0);
  EXPECT_TRUE(f.ui.playmore);
  EXPECT_TRUE(f.ui.bannerSlide);
  EXPECT_FALSE(f.fake.scene.clickMask->shown);
}

}  // namespace
