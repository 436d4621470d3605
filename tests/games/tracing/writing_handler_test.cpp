// The tracing component driven by a finger on the fake backend: strokes accepted and rejected, the
// order of strokes, dots, the guide, the sounds, loading letters and the big-letters setting.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/progress/progress_keys.h"
#include "games/tracing/tracing_fixture.h"

namespace fwtest {
namespace {

using Strings = std::vector<std::string>;

// Tells whether at least one stroke of the letter has been accepted. An empty list gives false, so
// a check that nothing succeeded means something only for a letter that has parts.
bool anySucceeded(const std::vector<TracingPart>& parts) {
  for (const TracingPart& p : parts)
    if (p.succeded) return true;
  return false;
}

// Child 1 of a letter object carries the dotted guide. The tests below also rely on child 0 as the
// content of the big letter, 2 as the outline and 3 as the content of the small letter. The index
// is not checked.
const fw::SceneObject& guideOf(WritingHandler& h, int letter) {
  return *h.letters[static_cast<std::size_t>(letter)]->children[1];
}

TEST(WritingHandler, StrokeThroughTheCheckpointsInOrderIsAcceptedAndSmoothed) {
  TracingFixture f;
  f.ui.compareAndLoadLetter(0);
  WritingHandler& h = f.handler();
  ASSERT_TRUE(h.letters[0]->shown);

  // The finger stays down over both moves so that the unfinished line can be examined first; the
  // release then judges it.
  f.press(kP1);
  f.moveTo(kP2);
  f.moveTo(kP3);
  ASSERT_EQ(h.drawnLines().size(), 1u);
  const TracingLine& line = h.drawnLines().front();
  // The count is saved before the release because smoothing replaces the vertices. The reference
  // above stays on the same line, so the later checks see its smoothed state.
  const std::size_t drawn = line.attributes.points.size();
  EXPECT_GT(drawn, 10u);
  EXPECT_EQ(line.renderer->dots.size(), drawn) << "a dot on every vertex while the stroke is drawn";
  EXPECT_EQ(h.currentTracingPoints, (std::vector<int>{1, 2, 3}));
  f.release();

  EXPECT_TRUE(f.parts(0)[0].succeded);
  EXPECT_FALSE(f.parts(0)[1].succeded);
  EXPECT_EQ(f.oneShots(), (Strings{"positive 0.30"}));
  // The count of accepted strokes picks the guide picture: 0 shows a1, 1 shows a2 and 2 shows a3.
  EXPECT_EQ(h.dottedLineCount, 1);
  EXPECT_EQ(guideOf(h, 0).picture, "UI/gameplay/dotted/a2");
  EXPECT_FALSE(h.letterDone);
  // Smoothed: ten samples a vertex from the first vertex to the last, dots only at the two ends.
  EXPECT_EQ(line.attributes.points.size(), 10 * drawn);
  // The stored count has to follow the vector: 12 drawn vertices, for example, would give 120 in
  // both places.
  EXPECT_EQ(line.attributes.numberOfPoints, static_cast<int>(10 * drawn));
  EXPECT_EQ(line.renderer->points, line.attributes.points);
  EXPECT_NEAR(line.attributes.points.front().x, kP1.x, 1e-4);
  EXPECT_NEAR(line.attributes.points.back().x, kP3.x, 1e-4);
  EXPECT_EQ(line.attributes.points.front().z, -5);
  EXPECT_EQ(line.renderer->dots.size(), 2u);
  // The template's material, shared by the dots, took one of the template's colours.
  ASSERT_TRUE(line.renderer->material);
  EXPECT_EQ(line.renderer->material, h.lineTemplate.material);
  EXPECT_EQ(line.renderer->dots[0].material, line.renderer->material);
  const fw::Color c = line.renderer->material->color;
  // Either colour passes, so the test does not depend on which of the two was picked.
  EXPECT_TRUE(c == fw::Color::rgba8(0, 255, 0, 255) || c == fw::Color::rgba8(0, 0, 255, 255));

  // The refresh must empty both the handler's list and the world's. The line referred to above is
  // gone after this and must not be used again.
  f.ui.refreshTracingLines();
  EXPECT_TRUE(h.drawnLines().empty());
  EXPECT_TRUE(f.fake.world.lines().empty());
}

// One failing try: the first point of the path is pressed and the others are moved to, so the path
// must not be empty. The flag marks a path that is rejected before the release.
struct Rejected {
  const char* name;
  std::vector<fw::Vec2> path;
  bool runsOntoBackground;
};

TEST(WritingHandler, AStrokeThatDoesNotMatchIsRejectedWithItsSoundAndCostsNothingElse) {
  // The fourth path touches the right checkpoints for the stroke from 3 to 5, so its order alone
  // would pass; it fails because the stroke 1, 2, 3 comes first.
  const std::vector<Rejected> cases = {
      {"wrong order", {kP3, kP2, kP1}, false},
      {"a checkpoint missing", {kP1, {0, 1}, kP3}, false},
      {"a checkpoint too many", {kP1, kP2, kP3, kP2}, false},
      {"priority 2 before the unfinished priority-1 stroke", {kP3, kP5}, false},
      {"onto the background", {kP1, kP2, {0, -3}}, true},
  };
  for (const Rejected& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each case starts the sound log and the wrong-try count from nothing.
    TracingFixture f;
    f.ui.compareAndLoadLetter(0);
    WritingHandler& h = f.handler();
    f.press(c.path.front());
    for (std::size_t i = 1; i < c.path.size(); ++i) f.moveTo(c.path[i]);
    if (c.runsOntoBackground) {
      EXPECT_EQ(f.oneShots(), (Strings{"wrong 1.00"})) << "rejected at once, before the finger is lifted";
      EXPECT_TRUE(h.drawnLines().empty());
    }
    f.release();
    // The sound list is cumulative. For the background case, which has already sounded, the same
    // single entry shows that lifting the finger does not reject the stroke a second time.
    EXPECT_EQ(f.oneShots(), (Strings{"wrong 1.00"}));
    EXPECT_EQ(h.wipedStrokes, 1) << "a wrong try of the activity";
    EXPECT_TRUE(h.drawnLines().empty());
    EXPECT_TRUE(f.fake.world.lines().empty());
    EXPECT_FALSE(anySucceeded(f.parts(0)));
    EXPECT_EQ(h.dottedLineCount, 0);
    EXPECT_EQ(guideOf(h, 0).picture, "UI/gameplay/dotted/a1");
    // Checkpoints left over from the failed try would be mixed with those of the next one, and a
    // correct 1, 2, 3 could then no longer match.
    EXPECT_TRUE(h.currentTracingPoints.empty());
    EXPECT_EQ(h.previousTracingPointIndex, 0);

    // The child may try again at once.
    f.stroke({kP1, kP2, kP3});
    EXPECT_EQ(f.oneShots(), (Strings{"wrong 1.00", "positive 0.30"}));
    EXPECT_TRUE(f.parts(0)[0].succeded);
  }
}

// An accepted stroke is no longer open for matching, so the checkpoints 1, 2, 3 that pass the
// first time fail the second time.
TEST(WritingHandler, AcceptedStrokeDrawnAgainIsRejected) {
  TracingFixture f;
  f.ui.compareAndLoadLetter(0);
  f.stroke({kP1, kP2, kP3});
  f.stroke({kP1, kP2, kP3});
  EXPECT_EQ(f.oneShots(), (Strings{"positive 0.30", "wrong 1.00"}));
  EXPECT_EQ(f.handler().drawnLines().size(), 1u) << "the accepted line stays, the repeat is removed";
}

// Priority 2 is held back by an open stroke of priority 1, as the rejected cases above show, but
// an open dot of priority 1 does not hold it back.
TEST(WritingHandler, PriorityTwoWaitsForTheStrokeBeforeItButNotForAnUnfinishedDot) {
  TracingFixture f;
  f.ui.compareAndLoadLetter(0);
  f.stroke({kP1, kP2, kP3});
  f.stroke({kP3, kP5});  // the dot [4], priority 1, is still untouched
  EXPECT_TRUE(f.parts(0)[2].succeded);
  EXPECT_FALSE(f.parts(0)[1].succeded);
  EXPECT_EQ(f.oneShots(), (Strings{"positive 0.30", "positive 0.30"}));
}

TEST(WritingHandler, ADotIsTappedAndADragPassesOverIt) {
  TracingFixture f;
  f.ui.compareAndLoadLetter(0);
  WritingHandler& h = f.handler();
  // Over the dot on the way from 1 to 2: not recorded, no vertex on it.
  f.press(kP1);
  f.moveTo(kP4);
  f.moveTo(kP2);
  f.moveTo(kP3);
  EXPECT_EQ(h.currentTracingPoints, (std::vector<int>{1, 2, 3}));
  // A vertex counts as lying on the dot when it is less than 0.3 away in both x and y.
  for (const fw::Vec3& v : h.drawnLines().front().attributes.points)
    EXPECT_FALSE(std::abs(v.x - kP4.x) < 0.3f && std::abs(v.y - kP4.y) < 0.3f) << v.x << ", " << v.y;
  f.release();
  EXPECT_TRUE(f.parts(0)[0].succeded);
  // Dragging across the dot must not count as tapping it.
  EXPECT_FALSE(f.parts(0)[1].succeded);

  // A tap on the dot: its mark is the stroke's line, nothing is smoothed.
  f.tapAt(kP4);
  EXPECT_TRUE(f.parts(0)[1].succeded);
  ASSERT_EQ(h.drawnLines().size(), 2u);
  const TracingLine& mark = h.drawnLines().back();
  // A tap leaves no vertices, so its only visible mark is the single renderer dot at the
  // checkpoint.
  EXPECT_TRUE(mark.attributes.points.empty());
  ASSERT_EQ(mark.renderer->dots.size(), 1u);
  EXPECT_NEAR(mark.renderer->dots[0].position.y, kP4.y, 1e-4);
  EXPECT_EQ(mark.renderer->dots[0].position.z, -5);
  EXPECT_FALSE(h.smoothing());
  EXPECT_EQ(h.currentLineRender, nullptr);
}

TEST(WritingHandler, NoStrokeBeginsOffACheckpointAndAReleaseWithoutOneChangesNothing) {
  const std::vector<std::pair<const char*, std::vector<fw::Vec2>>> cases = {
      {"letter body", {{0.5f, -1}, {1.5f, -1}, kP3}},
      {"dummy band", {{3, 0}, {2.5f, 0.5f}, kP3}},
      {"background", {{0, -4}, {0, -3}}},
      {"nothing at all", {{30, 30}, kP1, kP2}},
  };
  // Three of these paths reach real checkpoints later on, which shows that the place of the press
  // decides whether a stroke begins. Such a try makes no sound either, so it is not treated as a
  // wrong one.
  for (const auto& [name, path] : cases) {
    SCOPED_TRACE(name);
    TracingFixture f;
    f.ui.compareAndLoadLetter(0);
    f.stroke(path);
    EXPECT_TRUE(f.oneShots().empty());
    EXPECT_TRUE(f.handler().drawnLines().empty());
    EXPECT_FALSE(anySucceeded(f.parts(0)));
    EXPECT_EQ(f.handler().dottedLineCount, 0);
  }
}

TEST(WritingHandler, TheLastStrokeCheersKeepsTheGuideAndTheLetterThenIgnoresThePointer) {
  TracingFixture f;
  f.ui.compareAndLoadLetter(0);
  WritingHandler& h = f.handler();
  f.stroke({kP1, kP2, kP3});
  f.tapAt(kP4);
  EXPECT_EQ(guideOf(h, 0).picture, "UI/gameplay/dotted/a3");
  f.stroke({kP3, kP5});
  EXPECT_TRUE(h.letterDone);
  // The third stroke gets its own positive sound first, and the cheer for the whole letter follows
  // it.
  EXPECT_EQ(f.oneShots(), (Strings{"positive 0.30", "positive 0.30", "positive 0.30", "cheering 0.50"}));
  // The guide has no picture to move on to after the last stroke, so a3 stays.
  EXPECT_EQ(guideOf(h, 0).picture, "UI/gameplay/dotted/a3");
  // A copy, not a reference, so that it can be compared with the hand after the next stroke.
  const fw::Vec3 hand = h.hand->localPosition;
  EXPECT_EQ(hand.z, -6);
  // On an open letter this repeat would be rejected with a sound and would move the hand. The
  // unchanged position, four sounds and three lines show that it is ignored.
  f.stroke({kP1, kP2, kP3});
  EXPECT_EQ(h.hand->localPosition, hand) << "the hand stops following";
  EXPECT_EQ(f.oneShots().size(), 4u);
  EXPECT_EQ(h.drawnLines().size(), 3u);
}

TEST(WritingHandler, LoadLetterOutOfRangeOnlyResetsTheDottedCount) {
  TracingFixture f;
  f.ui.compareAndLoadLetter(0);
  WritingHandler& h = f.handler();
  f.stroke({kP1, kP2, kP3});
  // The fixture has two letter objects, so 2 is the first index past the end.
  for (int i : {-1, 2, 99}) {
    SCOPED_TRACE(i);
    // Set again on each pass because the call before has already put it back to 0.
    h.dottedLineCount = 1;
    h.LoadLetter(i);
    EXPECT_EQ(h.dottedLineCount, 0);
    EXPECT_TRUE(f.parts(0)[0].succeded);
    EXPECT_EQ(h.drawnLines().size(), 1u);
    EXPECT_TRUE(h.letters[0]->shown);
    EXPECT_EQ(h.currentLetterIndex, 0);
  }
}

TEST(WritingHandler, TheBigLettersSettingPicksThePicturesAndTheContentChild) {
  struct Case {
    bool big;
    const char* picture;
    std::size_t shownChild, hiddenChild;
    const char* tagAt17;  // what lies at (1.7, -1.7): inside the 4-unit letter, outside the 3-unit one
  };
  for (const Case& c : {Case{true, "UI/gameplay/Letters/Expanded/a", 0, 3, "Letter"},
                        Case{false, "UI/gameplay/Letters/Shrinked/a", 3, 0, "Background"}}) {
    SCOPED_TRACE(c.big);
    TracingFixture f;
    // Stored before the letter is loaded, since the pictures and the shown child are checked right
    // after the load without a frame in between.
    f.ui.field["tracing"] = c.big;
    f.ui.compareAndLoadLetter(0);
    WritingHandler& h = f.handler();
    fw::SceneObject& a = *h.letters[0];
    EXPECT_EQ(a.picture, c.picture);
    EXPECT_EQ(a.children[2]->picture, "UI/gameplay/Letters/Expanded/a") << "the outline is always the big letter";
    EXPECT_TRUE(a.children[c.shownChild]->shown);
    EXPECT_FALSE(a.children[c.hiddenChild]->shown);
    const fw::HitShape* onPoint = f.fake.world.hitTest(kP1);
    ASSERT_NE(onPoint, nullptr);
    EXPECT_EQ(onPoint->object->parent, a.children[c.shownChild]) << "only the shown child's checkpoints are hit";
    // Half of 4 is 2 and half of 3 is 1.5, so a point at 1.7 lies between the edges of the two
    // letter sizes.
    const fw::HitShape* edge = f.fake.world.hitTest({1.7f, -1.7f});
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->object->tag, c.tagAt17);
    f.stroke({kP1, kP2, kP3});
    EXPECT_TRUE(f.parts(0)[0].succeded);
  }
}

TEST(WritingHandler, AnUpperCaseLetterTakesItsOwnObjectAndPicturesWithU) {
  TracingFixture f;
  WritingHandler& h = f.handler();
  // The rename must come before the load, which finds the letter object by its name.
  h.letters[1]->name = "A_letter";  // "b" becomes the capital's object
  f.ui.gamescene_points[0][0][0] = "A";
  f.ui.compareAndLoadLetter(0);
  EXPECT_EQ(h.currentLetterIndex, 1);
  EXPECT_EQ(h.letters[1]->picture, "UI/gameplay/Letters/Expanded/AU");
  EXPECT_FALSE(h.letters[0]->shown);
}

TEST(WritingHandler, TracedBackwardsIsARunAlongAStrokeTheWrongWayRound) {
  struct Case {
    std::vector<int> traced, order;
    bool backwards;
  };
  // A trace is backwards when it appears as an unbroken run in the reversed order. For the loop 1,
  // 2, 3, 4, 1 the reverse is 1, 4, 3, 2, 1: it begins with 1, 4, 3 but contains no 1, 2. In the
  // reverse 3, 2, 1 the pair 3, 1 is not adjacent, so it does not count.
  const Case cases[] = {
      {{3, 2, 1}, {1, 2, 3}, true},           // the whole stroke from its end
      {{2, 1}, {1, 2, 3}, true},              // part of it
      {{1, 4, 3}, {1, 2, 3, 4, 1}, true},     // round a loop the other way from its start dot
      {{1, 4, 3, 2, 1}, {1, 2, 3, 4, 1}, true},
      {{1, 2, 3}, {1, 2, 3}, false},          // the right way
      {{1, 2}, {1, 2, 3, 4, 1}, false},       // the right way, not finished
      {{3}, {1, 2, 3}, false},                // one checkpoint shows no way
      {{3, 1}, {1, 2, 3}, false},             // a checkpoint skipped: not along the stroke
      {{1, 3, 2}, {1, 2, 3}, false},
      {{3, 2, 1, 2}, {1, 2, 3}, false},       // longer than the stroke
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.traced) + " on " + ::testing::PrintToString(c.order));
    EXPECT_EQ(WritingHandler::TracedBackwards(c.traced, c.order), c.backwards);
  }
}

// The hand waits by the start of the stroke in play (at the place the stroke gives, else on its first
// checkpoint), and the direction arrow lies on that stroke; a dot has no arrow.
TEST(WritingHandler, TheHandAndTheArrowShowWhereEachStrokeStarts) {
  TracingFixture f;
  f.fake.pointerMoveTo({10, 10});  // wherever the pointer was when the game began
  // This frame lets the game take in the pointer's position before the letter loads, so the later
  // frames see no movement.
  f.step();
  f.ui.compareAndLoadLetter(0);
  WritingHandler& h = f.handler();
  const fw::SceneObject* arrow = h.directionArrow();
  ASSERT_NE(arrow, nullptr);
  auto handAt = [&](fw::Vec2 p) {
    EXPECT_NEAR(h.hand->localPosition.x, p.x, 1e-4);
    EXPECT_NEAR(h.hand->localPosition.y, p.y, 1e-4);
  };
  f.step(5);  // the pointer stays where it was: the hand is not taken back to it
  // The first stroke gives its own place for the hand. The dot and the last stroke below show the
  // other case, where the hand waits on the first checkpoint, kP4 and then kP3.
  handAt({-0.75f, -0.25f});
  EXPECT_TRUE(arrow->shown);
  EXPECT_EQ(arrow->picture, "UI/gameplay/strokeArrows/a1");
  EXPECT_EQ(arrow->localPosition, (fw::Vec3{-0.5f, 0, -10.5f}));

  f.stroke({kP1, kP2, kP3});
  handAt(kP4);
  EXPECT_FALSE(arrow->shown) << "the dot is tapped: no direction";
  f.tapAt(kP4);
  handAt(kP3);
  EXPECT_TRUE(arrow->shown);
  EXPECT_EQ(arrow->picture, "UI/gameplay/strokeArrows/a3");
  EXPECT_EQ(arrow->localPosition, (fw::Vec3{1, -0.75f, -10.5f}));
  // Once the pointer moves the hand follows it again.
  f.finger.moveTo({0.5f, 0.5f});
  handAt({0.5f, 0.5f});
  f.stroke({kP3, kP5});
  EXPECT_TRUE(h.letterDone);
  // With no stroke left to trace there is no direction to show.
  EXPECT_FALSE(arrow->shown);
}

TEST(WritingHandler, AStrokeTracedBackwardsIsWipedAndTheWayIsShown) {
  TracingFixture f;
  f.ui.compareAndLoadLetter(0);
  WritingHandler& h = f.handler();
  const fw::SceneObject* arrow = h.directionArrow();
  ASSERT_NE(arrow, nullptr);
  f.stroke({kP3, kP2, kP1});
  EXPECT_EQ(f.oneShots(), (Strings{"wrong 1.00"}));
  EXPECT_TRUE(h.drawnLines().empty());
  EXPECT_FALSE(f.parts(0)[0].succeded);
  ASSERT_TRUE(h.showingTheWay());
  // The arrow swells and shrinks while the hand runs from the stroke's start to its end.
  float largest = 1, handX = h.hand->localPosition.x, furthest = handX;
  bool handWentBack = false;
  // The limit of 200 frames makes a display that never ends fail the check below instead of
  // hanging the test.
  for (int frame = 0; frame < 200 && h.showingTheWay(); ++frame) {
    f.step();
    // In the frame that ends the display the hand is already back at the start. Measuring it there
    // would look like a run in the wrong direction.
    if (!h.showingTheWay()) break;
    largest = std::max(largest, arrow->localScale.x);
    handWentBack = handWentBack || h.hand->localPosition.x < handX - 1e-4f;
    handX = h.hand->localPosition.x;
    furthest = std::max(furthest, handX);
  }
  EXPECT_FALSE(h.showingTheWay()) << "the way is shown for a moment, not for ever";
  EXPECT_GT(largest, 1.3f);
  EXPECT_EQ(arrow->localScale.x, 1);
  EXPECT_FALSE(handWentBack) << "the hand ran the stroke the right way";
  // The hand is sampled once a frame and may not be seen exactly on the last checkpoint, so 0.2
  // short of it is enough.
  EXPECT_GT(furthest, kP3.x - 0.2f);
  EXPECT_NEAR(h.hand->localPosition.x, -0.75f, 1e-4) << "then waits by the start again";

  // A stroke wrong in another way is only wiped; the right way is accepted.
  f.stroke({kP1, {0, 1}, kP3});
  // The trace skips checkpoint 2, and 1, 3 is no run of the reversed stroke, so the way is not
  // shown.
  EXPECT_FALSE(h.showingTheWay());
  f.stroke({kP1, kP2, kP3});
  EXPECT_TRUE(f.parts(0)[0].succeded);
  EXPECT_EQ(f.oneShots(), (Strings{"wrong 1.00", "wrong 1.00", "positive 0.30"}));
}

TEST(WritingHandler, WithLessMotionTheWayIsShownWithoutTheArrowSwelling) {
  TracingFixture f;
  f.ui.field[setting::kLessMotion] = true;
  f.ui.compareAndLoadLetter(0);
  WritingHandler& h = f.handler();
  f.stroke({kP3, kP2, kP1});
  ASSERT_TRUE(h.showingTheWay());
  // Starting from 0 rather than 1 means that the final check for exactly 1 also proves that the
  // scale was read in the loop.
  float largest = 0;
  for (int frame = 0; frame < 200 && h.showingTheWay(); ++frame) {
    f.step();
    largest = std::max(largest, h.directionArrow()->localScale.x);
  }
  EXPECT_FALSE(h.showingTheWay());
  EXPECT_EQ(largest, 1);
}

TEST(WritingHandler, PressingAgainWhileTheWayIsShownStopsItAndTheStrokeCounts) {
  TracingFixture f;
  f.ui.compareAndLoadLetter(0);
  WritingHandler& h = f.handler();
  f.stroke({kP3, kP2, kP1});
  // Ten frames put the next press in the middle of the display; the assertion makes sure there is
  // still something to interrupt.
  f.step(10);
  ASSERT_TRUE(h.showingTheWay());
  f.stroke({kP1, kP2, kP3});
  EXPECT_FALSE(h.showingTheWay());
  // Stopping early must also restore the arrow's size, or it would stay at whatever scale the
  // swelling had reached.
  EXPECT_EQ(h.directionArrow()->localScale.x, 1);
  EXPECT_TRUE(f.parts(0)[0].succeded);
}

}  // namespace
}  // namespace fwtest
