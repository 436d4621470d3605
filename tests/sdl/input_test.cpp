// Pointer and finger input into GUI events and touches; the script reader and its frame timing;
// the widget layer's scrolling, buttons and click mask.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/sdl/script.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/widget_layer_view.h"

namespace fwtest {
namespace {

using fw::EventType;
using fw::TouchPhase;

// Drives the input side of the SDL backend without a window, from raw input to what the game sees.
// Pointer, finger and key calls, or a ScriptPlayer standing in for them, fill an InputCollector,
// and ending the frame turns them into one InputState and a list of GUI events. The script tests
// wrap that step between beginFrame, which feeds the collector, and endFrame, which reports shots,
// dumps and quitting, so the order of the three matters. The widget tests skip the collector and
// call the view's pointer methods directly on a small scene.
struct Frame {
  fw::InputState state;
  std::vector<fw::GuiEvent> events;
};

// Each call ends one frame, so two calls in a row look at two successive frames. The 100 is the
// height that touches are flipped against: a pointer at y 20 becomes a touch at 100 - 20 = 80.
Frame close(fw::sdl::InputCollector& in) {
  Frame f;
  in.endFrame(100, f.state, f.events);
  return f;
}

TEST(InputTest, TheMouseMakesGuiEventsAndOneTouch) {
  fw::sdl::InputCollector in;
  in.pointerMove({5, 5});
  Frame f = close(in);
  EXPECT_TRUE(f.events.empty()) << "hovering is no event";
  EXPECT_TRUE(f.state.touches.empty());

  // Press and move fall in one frame on purpose: both events are kept in order, while the single
  // touch still reads Began but already has the last position. The drag's delta is 15 - 10 = 5
  // across.
  in.pointerDown({10, 20});
  in.pointerMove({15, 20});
  f = close(in);
  ASSERT_EQ(f.events.size(), 2u);
  EXPECT_EQ(f.events[0].type, EventType::MouseDown);
  EXPECT_EQ(f.events[1].type, EventType::MouseDrag);
  EXPECT_EQ(f.events[1].delta, (fw::Vec2{5, 0}));
  ASSERT_EQ(f.state.touches.size(), 1u);
  EXPECT_EQ(f.state.touches[0].phase, TouchPhase::Began);
  EXPECT_EQ(f.state.touches[0].position, (fw::Vec2{15, 80})) << "touches count from the bottom";

  in.pointerUp({15, 20});
  f = close(in);
  ASSERT_EQ(f.events.size(), 1u);
  EXPECT_EQ(f.events[0].type, EventType::MouseUp);
  EXPECT_EQ(f.state.touches[0].phase, TouchPhase::Ended);
}

TEST(InputTest, FingersAreTouchesAndTheirMouseEventsMakeNoSecondTouch) {
  fw::sdl::InputCollector in;
  in.fingerDown(7, {10, 10});
  // The false keeps this press from adding a second touch; its GUI event is still made, which is
  // the one event counted below.
  in.pointerDown({10, 10}, false);  // SDL's mouse event made from the finger
  in.fingerUp(7, {10, 10});         // lifted in the same frame
  Frame f = close(in);
  ASSERT_EQ(f.state.touches.size(), 1u);
  EXPECT_EQ(f.state.touches[0].phase, TouchPhase::Began);
  EXPECT_EQ(f.events.size(), 1u);
  // A touch that began and ended within one frame is spread over two, so that code polling once a
  // frame sees both phases; the third frame has no touch left.
  f = close(in);
  ASSERT_EQ(f.state.touches.size(), 1u);
  EXPECT_EQ(f.state.touches[0].phase, TouchPhase::Ended) << "the end shows in the next frame";
  EXPECT_TRUE(close(in).state.touches.empty());
}

TEST(InputTest, EscapeAndTheAndroidBackKeyAreTheBackKey) {
  for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    // A new collector for each key, so the second key can't pass on state left by the first.
    fw::sdl::InputCollector in;
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.keysym.sym = key;
    in.handle(e);
    EXPECT_TRUE(close(in).state.backReleased);
    // The release is reported for one frame only; the second close must find it cleared.
    EXPECT_FALSE(close(in).state.backReleased);
  }
}

// Every focus key, pressed on the keyboard or named by the script's "key" command, is one GUI key
// event of that key; the script's escape is the back key, as the keyboard's.
TEST(InputTest, FocusKeysFromTheKeyboardAndTheScript) {
  // The name drives the script and the sym with its modifier drives the keyboard. The two Enter
  // keys share one name and one GUI key, and shift-tab is tried with the right shift.
  const struct {
    const char* name;
    SDL_Keycode sym;
    Uint16 mod;
    fw::Key key;
  } cases[] = {
      {"tab", SDLK_TAB, KMOD_NONE, fw::Key::Tab},       {"shift-tab", SDLK_TAB, KMOD_RSHIFT, fw::Key::ShiftTab},
      {"left", SDLK_LEFT, KMOD_NONE, fw::Key::Left},    {"right", SDLK_RIGHT, KMOD_NONE, fw::Key::Right},
      {"up", SDLK_UP, KMOD_NONE, fw::Key::Up},          {"down", SDLK_DOWN, KMOD_NONE, fw::Key::Down},
      {"enter", SDLK_RETURN, KMOD_NONE, fw::Key::Enter}, {"enter", SDLK_KP_ENTER, KMOD_NONE, fw::Key::Enter},
      {"space", SDLK_SPACE, KMOD_NONE, fw::Key::Space},
  };
  for (const auto& c : cases) {
    fw::sdl::InputCollector keyboard;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = c.sym;
    e.key.keysym.mod = c.mod;
    keyboard.handle(e);
    fw::sdl::InputCollector scripted;
    fw::sdl::ScriptPlayer player(fw::sdl::parseScript(std::string("key ") + c.name + "\n", "s.txt"));
    // Key commands carry no position, so a default geometry will do here.
    player.beginFrame(scripted, {}, 1.0 / 60);
    for (Frame f : {close(keyboard), close(scripted)}) {
      ASSERT_EQ(f.events.size(), 1u) << c.name;
      EXPECT_EQ(f.events[0].type, EventType::KeyDown) << c.name;
      EXPECT_EQ(f.events[0].key, c.key) << c.name;
      EXPECT_FALSE(f.state.backReleased) << c.name;
    }
  }
  fw::sdl::InputCollector in;
  fw::sdl::ScriptPlayer player(fw::sdl::parseScript("key escape\n", "s.txt"));
  player.beginFrame(in, {}, 1.0 / 60);
  const Frame f = close(in);
  EXPECT_TRUE(f.state.backReleased);
  EXPECT_TRUE(f.events.empty());
}

TEST(ScriptTest, CommandsTakeTheirFrames) {
  auto commands = fw::sdl::parseScript("# a comment\n\nshot first\ntap 100 200\nwait 0.05\nback\nshot end\nquit\n", "s.txt");
  ASSERT_EQ(commands.size(), 6u);
  fw::sdl::ScriptPlayer player(commands);
  fw::sdl::InputCollector in;
  fw::sdl::FrameGeometry geometry;
  geometry.fit = fw::Affine::scale({0.5f, 0.5f});
  std::vector<std::string> log;
  // The limit of 20 frames stops the loop if the player never finishes; the script below needs
  // seven, 0 to 6.
  for (int frame = 0; frame < 20 && !player.finished(); ++frame) {
    player.beginFrame(in, geometry, 1.0 / 60);
    Frame f = close(in);
    // Whatever is not a MouseDown is logged as "up", so a stray drag event would show as an extra
    // entry and fail the comparison.
    for (const auto& e : f.events) log.push_back(std::to_string(frame) + (e.type == EventType::MouseDown ? " down" : " up"));
    if (f.state.backReleased) log.push_back(std::to_string(frame) + " back");
    // Asked for after the frame is closed, which is why "6 back" stands before "6 shot end" in the
    // log. The wait of 0.05 s is three frames of 1/60 s.
    const auto after = player.endFrame();
    for (const auto& s : after.shots) log.push_back(std::to_string(frame) + " shot " + s);
    if (after.quit) log.push_back(std::to_string(frame) + " quit");
  }
  // Frame 0 runs before any command; the tap takes frames 1 and 2; the wait frames 3 to 5.
  EXPECT_EQ(log, (std::vector<std::string>{"0 shot first", "1 down", "2 up", "6 back", "6 shot end", "6 quit"}));
}

// A driver feeding the standard input: each command is read only when the one before has run, so
// the driver can look at a dump before it answers; a bad line names the input and its line.
TEST(ScriptTest, AStreamIsReadACommandAtATime) {
  // The stream is still empty when the player is built, and the commands are written afterwards.
  std::stringstream source;
  fw::sdl::ScriptPlayer player(source, "standard input");
  fw::sdl::InputCollector in;
  const fw::sdl::FrameGeometry geometry;
  source << "tap 10 20\ndump after-tap\n";
  player.beginFrame(in, geometry, 1.0 / 60);
  EXPECT_EQ(close(in).events.size(), 1u);
  // "tap 10 20" and its newline are 10 characters, so the read position stands at the start of the
  // dump line.
  EXPECT_EQ(source.tellg(), std::streampos(10)) << "only the tap is read";
  EXPECT_TRUE(player.endFrame().dumps.empty());
  player.beginFrame(in, geometry, 1.0 / 60);  // the tap's release
  close(in);
  EXPECT_TRUE(player.endFrame().dumps.empty());
  player.beginFrame(in, geometry, 1.0 / 60);  // reads the dump, taken after this frame
  close(in);
  EXPECT_EQ(player.endFrame().dumps, std::vector<std::string>{"after-tap"});
  EXPECT_FALSE(source.eof()) << "nothing more is waited for before the dump is written";
  // An insertion into a stream with an error or end bit set writes nothing, so the state is reset
  // before more is fed in.
  source.clear();
  source << "# more\nfly 1 2\n";
  try {
    player.beginFrame(in, geometry, 1.0 / 60);
    ADD_FAILURE() << "the bad line was taken";
  } catch (const fw::sdl::ScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("standard input:4: unknown command \"fly\""), std::string::npos) << e.what();
  }
  // A bad line ends the script for good, so a loop on finished() stops after the error.
  EXPECT_TRUE(player.finished());
}

TEST(ScriptTest, BadLinesNameTheFileAndLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"tap 1\n", "s.txt:1: \"tap\" needs X and Y"},
      {"\nwait -1\n", "s.txt:2: \"wait\" needs a number of seconds"},
      {"sleep 61\n", "s.txt:1: \"sleep\" needs a number of seconds, 0 to 60"},
      {"shot a/b\n", "s.txt:1: \"shot\" needs a NAME"},
      {"shot .hidden\n", "s.txt:1: \"shot\" needs a NAME"},
      {"dump\n", "s.txt:1: \"dump\" needs a NAME"},
      {"back now\n", "s.txt:1: unexpected \"now\" after \"back\""},
      {"jump\n", "s.txt:1: unknown command \"jump\""},
      {"key\n", "s.txt:1: \"key\" needs a key"},
      {"key home\n", "s.txt:1: \"key\" needs a key"},
  };
  for (const auto& [text, message] : cases) {
    try {
      fw::sdl::parseScript(text, "s.txt");
      ADD_FAILURE() << text;
    } catch (const fw::sdl::ScriptError& e) {
      // A substring is looked for, so the full message may say more than the table does.
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

// The view is built from layer and scene, so it must be declared after them. The tests go on using
// strip after the buttons are added, which relies on add leaving earlier widgets where they are.
struct WidgetTest : ::testing::Test {
  fw::SceneGraph scene;
  fw::WidgetLayer layer;
  fw::sdl::WidgetLayerView view{layer, scene};
  std::vector<std::pair<std::string, int>> actions;
  fw::Widget* strip = nullptr;

  WidgetTest() {
    fw::SceneObject& canvas = scene.add("canvas");
    fw::SceneObject& s = scene.add("strip", &canvas);
    // A view 1000 wide over content 3000 wide leaves a scroll range of 2000.
    strip = &layer.add({fw::Widget::ScrollView, &s, {0, 0, 1000, 500}, true, 0, 3000, "", 0, nullptr});
    for (int i = 0; i < 3; ++i) {
      fw::SceneObject& b = scene.add("banner" + std::to_string(i), &s);
      // The banners lie side by side at x 0, 1000 and 2000 within the strip, all with the same
      // action name; the index tells them apart.
      layer.add({fw::Widget::Button, &b, {1000.0f * static_cast<float>(i), 0, 1000, 500}, true, 0, 0, "openBannerlink", i, strip});
    }
    scene.clickMask = &scene.add("mask");
    // A shown mask blocks the pointer, so it starts hidden.
    scene.clickMask->shown = false;
    layer.onAction = [this](const std::string& a, int i) { actions.emplace_back(a, i); };
  }
  void tap(fw::Vec2 p) {
    view.pointerDown(p);
    view.pointerUp(p);
  }
};

TEST_F(WidgetTest, ButtonsFireOnATapAndScrollViewsFollowADrag) {
  tap({500, 250});
  EXPECT_EQ(actions, (std::vector<std::pair<std::string, int>>{{"openBannerlink", 0}}));

  // Dragging 1000 units left over a 2000-unit scroll range moves the value by a half.
  view.pointerDown({900, 250});
  view.pointerMove({400, 250});
  // The release scrolls as well: the move covered 900 - 400 = 500 units and this adds the other
  // 500, giving 1000 / 2000 = 0.5.
  view.pointerUp({-100, 250});
  EXPECT_FLOAT_EQ(strip->value, 0.5f);
  EXPECT_EQ(actions.size(), 1u) << "a drag is no tap";
  // At 0.5 the content is shifted by 0.5 * 2000 = 1000, which brings banner 1 from x 1000 to 0.
  EXPECT_EQ(view.placed(*layer.find("banner1")).x, 0) << "banner 1 now fills the view";
  tap({500, 250});
  EXPECT_EQ(actions.back(), (std::pair<std::string, int>{"openBannerlink", 1}));
  view.pointerDown({500, 250});
  // 5500 units would add 2.75 to the 0.5 already there; the value is held at 1.
  view.pointerMove({-5000, 250});
  view.pointerUp({-5000, 250});
  EXPECT_FLOAT_EQ(strip->value, 1.0f) << "the value stays within 0..1";
}

TEST_F(WidgetTest, TheClickMaskAndHiddenCanvasesStopThePointer) {
  scene.clickMask->shown = true;
  tap({500, 250});
  view.pointerDown({900, 250});
  view.pointerMove({400, 250});
  EXPECT_TRUE(actions.empty());
  EXPECT_EQ(strip->value, 0);
  scene.clickMask->shown = false;
  // Only the canvas is hidden; the strip and its buttons keep their own shown flags, so this
  // checks that an ancestor's flag counts.
  scene.find("canvas")->shown = false;
  tap({500, 250});
  EXPECT_TRUE(actions.empty());
}

}  // namespace
}  // namespace fwtest
