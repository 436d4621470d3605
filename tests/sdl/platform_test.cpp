// The assembled desktop platform in scripted mode, in process: a frame equal to the last one is not
// presented again; the frame rate slows on a still screen and the music does not hold it at the
// listening rate; a still loop waits for the next event or task unless the app read the time; the
// video surface shows the clip only while it is in view and playing, the poster otherwise; the
// tracing world is drawn through the orthographic camera; sheets and alpha; libcurl is loaded by the
// first web request, not at start-up.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_scene_view.h"
#include "sdl_test_support.h"

namespace fwtest {
namespace {

// The platform in scripted mode on `pack`, written in `dir`, with no settings.
// fixedStep 0: the wall clock, and the frame loop waits between frames.
std::unique_ptr<fw::sdl::SdlPlatform> startPlatform(const TempDir& dir, const TestPack& pack = {}, double fixedStep = 1.0 / 60) {
  pack.write(dir / "pack");
  fw::sdl::BackendOptions o;
  o.packDir = dir / "pack";
  o.dataDir = dir / "data";
  o.width = 320;
  o.height = 240;
  o.scripted = true;
  o.fixedStep = fixedStep;
  auto p = std::make_unique<fw::sdl::SdlPlatform>(o);
  p->useSettings({});
  p->loadScene(dir / "pack/scene.json");
  return p;
}

struct PlatformTest : ::testing::Test {
  TempDir dir;
  std::unique_ptr<fw::sdl::SdlPlatform> p;

  void start(TestPack pack = {}, double fixedStep = 1.0 / 60) { p = startPlatform(dir, pack, fixedStep); }
  void frame() {
    std::vector<fw::GuiEvent> events;
    p->pollEvents();
    p->prepareFrame(events);
    p->render();
  }
  std::uint32_t centre() {
    std::string error;
    EXPECT_TRUE(p->saveScreenshot(dir / "shot.png", error)) << error;
    Image shot(dir / "shot.png");
    return shot.ok() ? shot.at(shot.width() / 4, shot.height() / 2) : 0;
  }
};

TEST_F(PlatformTest, AFrameLikeTheLastIsNotPresentedAgain) {
  start();
  frame();
  EXPECT_EQ(p->presentedFrames(), 1);
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(p->presentedFrames(), 1);
  EXPECT_TRUE(p->idle());
  p->services().scene.find("homeTemp")->shown = false;
  frame();
  EXPECT_EQ(p->presentedFrames(), 2);
  EXPECT_FALSE(p->idle());
  frame();
  EXPECT_TRUE(p->idle());
}

TEST(FramePeriodTest, FullRateWhileMovingSlowerOnceStillSlowestWhenUnseen) {
  struct Case {
    int stillFrames;
    bool followedSound, hidden;
    double period;
  };
  const Case cases[] = {
      {0, false, false, 1.0 / 60}, {30, true, false, 1.0 / 60}, {31, true, false, 1.0 / 30},
      {31, false, false, 0.1},     {0, true, true, 0.1},        {500, true, true, 0.1},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(fw::sdl::framePeriod(c.stillFrames, c.followedSound, c.hidden), c.period)
        << c.stillFrames << " still frames, followed sound " << c.followedSound << ", hidden " << c.hidden;
}

TEST_F(PlatformTest, TheMusicIsNotASoundTheStillScreenFollows) {
  TestPack pack;
  pack.write(dir / "pack");
  writeWav(dir / "pack/Resources/Sounds/music.wav", 21);  // longer than a clip held in memory: streamed
  writeWav(dir / "pack/Resources/Sounds/phrase.wav", 1);
  start(pack);
  fw::Platform s = p->services();
  s.sound.channel(0).setClip(s.resources.clip("Sounds/music"));
  s.sound.channel(0).play();
  frame();
  frame();
  ASSERT_TRUE(s.sound.channel(0).isPlaying());
  EXPECT_FALSE(p->soundPlaying());
  EXPECT_TRUE(p->idle());
  s.sound.channel(1).setClip(s.resources.clip("Sounds/phrase"));
  s.sound.channel(1).play();
  EXPECT_TRUE(p->soundPlaying());
  EXPECT_FALSE(p->idle());
}

// Once the screen has been still for a while, the loop waits for the next event or due task instead
// of the next frame, unless the app read the time in its last frame (a hint after some seconds
// without a touch is waiting on the clock).
TEST_F(PlatformTest, AStillLoopWaitsForTheNextEventOrTaskUnlessTheAppReadTheTime) {
  start({}, 0);
  fw::Platform s = p->services();
  using Clock = std::chrono::steady_clock;
  auto seconds = [](Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); };
  // A frame in which the due tasks run and the app does `during`, then the wait for the next one, in
  // seconds.
  auto frameAndWait = [&](const std::function<void()>& during) {
    frame();
    s.tasks.runDue();
    during();
    const auto t = Clock::now();
    p->waitForNextFrame();
    return seconds(t);
  };
  auto waitFor = [](fw::Tasks& t, double wait) -> fw::Routine { co_await t.seconds(wait); };
  const auto settling = Clock::now();  // (a short task each frame, so that no wait is long)
  while (seconds(settling) < fw::sdl::kRestAfterStill + 0.1) frameAndWait([&] { s.tasks.start(waitFor(s.tasks, 0.05)); });

  // (Ranges wide enough for a loaded machine: polling would wait 0.1 s, a loop deaf to the task or the
  // event a second or two.)
  const double untilTask = frameAndWait([&] { s.tasks.start(waitFor(s.tasks, 0.4)); });
  EXPECT_GT(untilTask, 0.38) << "until the task is due";
  EXPECT_LT(untilTask, 0.8) << "until the task is due";

  std::thread input;
  const double untilEvent = frameAndWait([&] {
    s.tasks.start(waitFor(s.tasks, 1));
    input = std::thread([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      SDL_Event e{};
      e.type = SDL_USEREVENT;
      SDL_PushEvent(&e);
    });
  });
  input.join();
  EXPECT_GT(untilEvent, 0.25) << "until the event";
  EXPECT_LT(untilEvent, 0.7) << "until the event";

  const double afterTimeRead = frameAndWait([&] { s.clock.now(); });
  EXPECT_LT(afterTimeRead, 0.2) << "the app read the time: the next frame comes at the still rate";
}

TEST_F(PlatformTest, TheSurfaceShowsTheClipOnlyInViewAndPlaying) {
  TestPack pack;
  pack.write(dir / "pack");
  std::filesystem::create_directories(dir / "pack/StreamingAssets/Home");
  ASSERT_EQ(std::system(("ffmpeg -loglevel error -y -f lavfi -i color=c=lime:s=64x48:r=10:d=1 -c:v libx264 -pix_fmt yuv420p '" +
                         dir / "pack/StreamingAssets/Home/green.mp4" + "'")
                            .c_str()),
            0);
  start(pack);
  fw::SceneObject* surface = p->services().scene.find("VideoManager");
  p->services().video.setUrl("Home/green.mp4");
  p->services().video.play();
  for (int i = 0; i < 10; ++i) frame();
  ASSERT_TRUE(p->services().video.isPlaying());
  EXPECT_EQ(centre(), 0xff0000ffu) << "hidden surface (y = -1000): the poster shows";
  surface->localPosition = {0, 0, 9.99f};
  frame();
  const std::uint32_t c = centre();
  EXPECT_GT((c >> 16) & 0xff, 200u) << std::hex << c;  // the clip's green
  EXPECT_LT(c >> 24, 60u) << std::hex << c;
  for (int i = 0; i < 90 && p->services().video.isPlaying(); ++i) frame();
  EXPECT_FALSE(p->services().video.isPlaying());
  frame();
  EXPECT_EQ(centre(), 0xff0000ffu) << "after the end the poster shows again";
}

TEST(SceneViewTest, TheTracingWorldIsDrawnThroughTheOrthographicCamera) {
  TempDir dir;
  writePng(dir / "Resources/letter.png", 100, 200, [](int, int) { return 0xffffffffu; });
  fw::sdl::SdlLoader loader(nullptr, dir.path(), nullptr);
  fw::ResourceStore store(loader);
  fw::SceneGraph scene;
  fw::World2D world;
  fw::SceneDescription description;
  fw::SceneObject& letters = scene.add("Letters");
  letters.localPosition = {1, 0, 0};
  fw::SceneObject& a = scene.add("a", &letters);
  a.picture = "letter";
  a.localPosition = {1, 1, 0};
  a.localScale = {2, 2, 1};
  world.addLine(std::make_shared<fw::Material>(fw::Material{{0, 1, 0, 1}}), 0.5f).points = {{0, 0, 0}, {1, 0, 0}};
  fw::sdl::Frame out;
  const fw::sdl::SceneView view{scene, description, world, store};
  view.compose({800, 600}, nullptr, 0, false, out);
  EXPECT_TRUE(out.behind.empty()) << "nothing of the world under the perspective camera";

  scene.mainCamera().orthographic = true;
  scene.mainCamera().orthographicSize = 5;  // 600 px for 10 units: 60 px a unit
  view.compose({800, 600}, nullptr, 0, false, out);
  ASSERT_EQ(out.behind.size(), 1u);
  // World (2, 1), 1 x 2 units picture at 100 px a unit, scaled by 2: 120 x 240 px about (520, 240).
  EXPECT_EQ(out.behind[0].rect, (fw::Rect{460, 120, 120, 240}));
  ASSERT_EQ(out.lines.size(), 1u);
  EXPECT_EQ(out.lines[0].points, (std::vector<fw::Vec2>{{400, 300}, {460, 300}}));
  EXPECT_EQ(out.lines[0].width, 30);
  letters.shown = false;
  fw::sdl::Frame hidden;
  view.compose({800, 600}, nullptr, 0, false, hidden);
  EXPECT_TRUE(hidden.behind.empty());
}

// Only a picture that should be there and is not is reported: not one whose absence is expected,
// nor a picture of a sheet that the world draws from.
TEST(SceneViewTest, OnlyAPictureThatShouldBeThereIsReportedMissing) {
  TempDir dir;
  writePng(dir / "Resources/UI/sheet.png", 4, 2, [](int, int) { return 0xffffffffu; });
  writeFile(dir / "Resources/UI/sheet.json", R"([{"name": "a", "x": 0, "y": 0, "w": 2, "h": 2}])");
  std::vector<std::string> logged;
  fw::sdl::SdlLoader loader(nullptr, dir.path(), [&](const std::string& l) { logged.push_back(l); });
  fw::ResourceStore store(loader);
  EXPECT_FALSE(store.optionalPicture("scenes/T/word"));
  fw::SceneGraph scene;
  scene.mainCamera().orthographic = true;
  scene.mainCamera().orthographicSize = 5;
  fw::World2D world;
  fw::SceneDescription description;
  scene.add("guide").picture = "UI/sheet/a";
  ASSERT_EQ(store.sheet("UI/sheet").size(), 1u);
  fw::sdl::Frame out;
  const fw::sdl::SceneView view{scene, description, world, store};
  view.compose({800, 600}, nullptr, 0, false, out);
  EXPECT_EQ(out.behind.size(), 1u) << "the sheet's picture is drawn";
  EXPECT_TRUE(logged.empty()) << logged.front();
  EXPECT_FALSE(store.picture("UI/absent"));
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("\"UI/absent\": not found"), std::string::npos) << logged[0];
}

TEST(ResourcesTest, SheetsShareATextureAndKeepTheirAlpha) {
  TempDir dir;
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  {
    writePng(dir / "Resources/UI/sheet.png", 4, 2, [](int x, int) { return x < 2 ? 0xff000080u : 0x00ff00ffu; });
    writeFile(dir / "Resources/UI/sheet.json", R"([{"name": "half", "x": 0, "y": 0, "w": 2, "h": 2},
                                                  {"name": "solid", "x": 2, "y": 0, "w": 2, "h": 2}])");
    writeFile(dir / "Resources/UI/bad.png", "x");
    writeFile(dir / "Resources/UI/bad.json", R"([{"name": "out", "x": 3, "y": 0, "w": 2, "h": 2}])");
    std::vector<std::string> logged;
    fw::sdl::SdlLoader loader(renderer, dir.path(), [&](const std::string& l) { logged.push_back(l); });
    const std::vector<fw::Picture> sheet = loader.loadSheet("UI/sheet");
    ASSERT_EQ(sheet.size(), 2u);
    EXPECT_EQ(sheet[0]->path, "UI/sheet/half");
    EXPECT_EQ(sheet[1]->region, (fw::Rect{2, 0, 2, 2}));
    EXPECT_EQ(sheet[0]->texture, sheet[1]->texture);
    EXPECT_NEAR(sheet[0]->alphaAt(0, 0), 128 / 255.0f, 1e-6);
    EXPECT_TRUE(sheet[1]->alpha.empty()) << "an opaque picture keeps no alpha bytes";
    EXPECT_TRUE(loader.loadSheet("UI/none").empty());  // a missing picture, logged
    EXPECT_TRUE(loader.loadSheet("UI/bad").empty());
    EXPECT_EQ(logged.size(), 2u);
    writePng(dir / "Resources/UI/sheet2.png", 4, 2, [](int, int) { return 0xffffffffu; });
    writeFile(dir / "Resources/UI/sheet2.json", R"([{"name": "out", "x": 3, "y": 0, "w": 2, "h": 2}])");
    EXPECT_TRUE(loader.loadSheet("UI/sheet2").empty());
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_NE(logged[2].find("entry 1: the rectangle lies outside the 4 x 2 picture"), std::string::npos) << logged[1];
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

bool curlLoaded() {
  void* library = dlopen(fw::sdl::kCurlLibrary, RTLD_NOW | RTLD_NOLOAD);
  if (library) dlclose(library);
  return library != nullptr;
}

// 0 when libcurl is mapped only once a request is made: starting the platform, drawing frames and
// logging an analytics event (no endpoint) leave it out. 1: loaded before any request; 2: the
// request did not load it.
int curlLoadedOnlyByARequest() {
  TempDir dir;
  const std::unique_ptr<fw::sdl::SdlPlatform> p = startPlatform(dir);
  const auto frame = [&] {
    std::vector<fw::GuiEvent> events;
    p->pollEvents();
    p->prepareFrame(events);
    p->render();
  };
  for (int i = 0; i < 5; ++i) frame();
  p->services().analytics.logEvent("Test_Event", "", 1);
  for (int i = 0; i < 5; ++i) frame();
  if (curlLoaded()) return 1;
  bool done = false;
  p->services().web.get("http://127.0.0.1:1/", [&](const fw::WebReply&) { done = true; });
  waitFor([&] {
    frame();
    return done;
  }, 5);
  return curlLoaded() ? 0 : 2;
}

// In a fresh process (the death-test child runs this program again), since other tests here load
// libcurl; this program does not link it.
TEST(HttpLibraryTest, IsLoadedByTheFirstRequestNotAtStartUp) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(curlLoadedOnlyByARequest()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace fwtest
