// The desktop window: where it opens (the size asked for, else where it was last left, never below
// the minimum nor off every screen), the size and position kept in the user settings file without
// disturbing what the user wrote there, and full screen at the desktop's own mode.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/window_memory.h"
#include "sdl_test_support.h"

namespace fwtest {
namespace {

using fw::sdl::WindowPlacement;
// SDL's marker for centring an axis, not a coordinate; it is an int because a placement's x and y
// are ints.
constexpr int kCentred = static_cast<int>(SDL_WINDOWPOS_CENTERED);

TEST(WindowPlacementTest, AskedRememberedOrDefaultWithinTheMinimumAndTheScreen) {
  // The two screens stand side by side: the second begins at x = 1920 and is 1024 high, 16 less
  // than the first.
  const std::vector<SDL_Rect> laptop = {{0, 0, 1366, 740}}, twoScreens = {{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}};
  struct Case {
    const char* name;
    // 0 by 0 means that no size was asked for, so the remembered placement or the default decides.
    int width, height;
    std::optional<WindowPlacement> remembered;
    std::vector<SDL_Rect> screens;
    WindowPlacement expected;
    // Scales the default size only: 1280x960 becomes 2560x1920 at 2.
    float density;
  };
  // The screen's limit beats the minimum: 640x480 is raised to 800x600, yet a 720x560 screen gives
  // 720x560. A position that cannot be used is dropped while its size is kept. The window at
  // 1800,700 of 1100x900 has 980 of its 1100 columns on the second screen, so it goes there: x
  // rises to that screen's left edge, 1920, and y falls to 1024 - 900 = 124. The last row also
  // shows that the minimum is not scaled for a remembered size, since 900x650 stays as it is at
  // density 2.
  const Case cases[] = {
      {"nothing remembered: the default size, centred", 0, 0, std::nullopt, twoScreens, {kCentred, kCentred, 1280, 960}, 1},
      {"the default is kept within the screen", 0, 0, std::nullopt, laptop, {kCentred, kCentred, 1280, 740}, 1},
      {"asked for: centred, whatever was remembered", 1000, 700, WindowPlacement{10, 20, 900, 650}, twoScreens,
       {kCentred, kCentred, 1000, 700}, 1},
      {"asked for below the minimum", 640, 480, std::nullopt, twoScreens, {kCentred, kCentred, 800, 600}, 1},
      {"remembered, on the second screen", 0, 0, WindowPlacement{2000, 30, 1100, 900}, twoScreens, {2000, 30, 1100, 900}, 1},
      {"remembered on a screen that is gone: centred", 0, 0, WindowPlacement{4000, 30, 1100, 900}, twoScreens,
       {kCentred, kCentred, 1100, 900}, 1},
      {"remembered with the title bar above the screen: centred", 0, 0, WindowPlacement{100, -40, 900, 700}, twoScreens,
       {kCentred, kCentred, 900, 700}, 1},
      {"a screen smaller than the minimum caps it", 0, 0, std::nullopt, {{0, 0, 720, 560}}, {kCentred, kCentred, 720, 560}, 1},
      {"remembered partly off its screen: moved wholly onto it", 0, 0, WindowPlacement{1800, 700, 1100, 900}, twoScreens,
       {1920, 124, 1100, 900}, 1},
      {"the default at twice the density", 0, 0, std::nullopt, {{0, 0, 3840, 2100}}, {kCentred, kCentred, 2560, 1920}, 2},
      {"a remembered size keeps its size at any density", 0, 0, WindowPlacement{10, 20, 900, 650}, {{0, 0, 3840, 2100}},
       {10, 20, 900, 650}, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fw::sdl::chooseWindowPlacement(c.width, c.height, c.remembered, c.screens, c.density), c.expected) << c.name;
}

TEST(RendererChoiceTest, OpenGLDrawnInSoftwareIsToldFromAGpu) {
  // The AMD name holds "LLVM 15.0.6" just as llvmpipe's does, so finding LLVM in the name must not
  // be enough to call it software. An empty name counts as a GPU.
  const std::pair<const char*, bool> cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true}, {"softpipe", true}, {"Software Rasterizer (swrast)", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false}, {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
      {"NVIDIA GeForce GTX 1650/PCIe/SSE2", false}, {"", false}};
  for (const auto& [name, software] : cases) EXPECT_EQ(fw::sdl::softwareRasteriser(name), software) << name;
  EXPECT_EQ(fw::sdl::parseRendererChoice("auto"), fw::sdl::RendererChoice::Auto);
  EXPECT_EQ(fw::sdl::parseRendererChoice("software"), fw::sdl::RendererChoice::Software);
  EXPECT_EQ(fw::sdl::parseRendererChoice("accelerated"), fw::sdl::RendererChoice::Accelerated);
  // The match is case-sensitive, and an unknown word gives no choice rather than falling back to
  // Auto.
  EXPECT_EQ(fw::sdl::parseRendererChoice("Auto"), std::nullopt);
}

// GoogleTest builds a new fixture for each test, so each starts with an empty directory. The
// members are initialised in the order declared, and file and files both use dir, so dir has to
// stay first.
struct WindowMemoryTest : ::testing::Test {
  TempDir dir;
  std::string file = dir / "settings.json";
  fw::DiskFiles files{dir.path()};
  // Parses the file afresh at each call; broken JSON throws, which fails the test.
  nlohmann::json read() { return nlohmann::json::parse(readFile(file)); }
};

TEST_F(WindowMemoryTest, KeepsTheUsersKeysAndAddsOnlyTheWindows) {
  // The file starts readable by everyone (0644), so the mode check further down shows that saving
  // narrows it.
  writeFile(file, R"({"websiteUrl": "https://example.org", "mailingListApiKey": "the-users-own", "zoo": "z"})");
  ::chmod(file.c_str(), 0644);
  ::setenv("FERNWHISTLE_MAILING_LIST_API_KEY", "from-the-environment", 1);
  // The environment holds another key during the save. Had the save written out settings merged
  // with the environment, that value would replace the user's own in the file, and the comparison
  // of the whole document below would fail.
  EXPECT_EQ(fw::sdl::rememberWindowPlacement(files, "settings.json", {12, 34, 900, 700}), "");
  ::unsetenv("FERNWHISTLE_MAILING_LIST_API_KEY");
  const nlohmann::json doc = read();
  EXPECT_EQ(doc, nlohmann::json::parse(R"({"websiteUrl": "https://example.org", "mailingListApiKey": "the-users-own",
                                           "zoo": "z", "windowSize": "900x700", "windowPosition": "12,34"})"));
  EXPECT_LT(readFile(file).find("websiteUrl"), readFile(file).find("zoo")) << "the user's order stays";
  struct stat st{};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  // st_mode also carries the file type, so the mask leaves just the permission bits: the owner
  // reads and writes, others get nothing.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The braces give x, y, width, height, while the file keeps them as two texts, "900x700" and
  // "12,34".
  EXPECT_EQ(fw::sdl::readWindowPlacement(files, "settings.json"), (WindowPlacement{12, 34, 900, 700}));
  // No temporary file is left beside it.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST_F(WindowMemoryTest, AFileThatIsNotAnObjectIsLeftAlone) {
  // The first text is cut off and does not parse; the second is valid JSON but an array. Both get
  // the same refusal, and the file must stay as it was, character for character.
  for (const char* text : {"{ \"websiteUrl\": ", "[1, 2]"}) {
    writeFile(file, text);
    const std::string why = fw::sdl::rememberWindowPlacement(files, "settings.json", {1, 2, 900, 700});
    EXPECT_NE(why.find(file + ": not a JSON object"), std::string::npos) << why;
    EXPECT_EQ(readFile(file), text);
    EXPECT_EQ(fw::sdl::readWindowPlacement(files, "settings.json"), std::nullopt);
  }
}

TEST_F(WindowMemoryTest, MissingOrBadValuesAreNotAPlacement) {
  EXPECT_EQ(fw::sdl::readWindowPlacement(files, "settings.json"), std::nullopt) << "no file";
  // In turn: no position, no height, a width of zero, a wrong separator, and a space after the
  // height. One bad half spoils the whole placement; the good half is not used alone.
  for (const char* text : {R"({"windowSize": "900x700"})", R"({"windowSize": "900x", "windowPosition": "1,2"})",
                           R"({"windowSize": "0x700", "windowPosition": "1,2"})",
                           R"({"windowSize": "900x700", "windowPosition": "1;2"})",
                           R"({"windowSize": "900x700 ", "windowPosition": "1,2"})"}) {
    writeFile(file, text);
    EXPECT_EQ(fw::sdl::readWindowPlacement(files, "settings.json"), std::nullopt) << text;
  }
  // A minus sign is valid in a position, though a size must be above zero.
  writeFile(file, R"({"windowSize": "900x700", "windowPosition": "-1200,2"})");
  EXPECT_EQ(fw::sdl::readWindowPlacement(files, "settings.json"), (WindowPlacement{-1200, 2, 900, 700})) << "a screen left of the primary";
}

// The desktop backend outside scripted mode, on SDL's offscreen driver (its one screen is 1024 x 768).
struct DesktopWindowTest : ::testing::Test {
  TempDir dir;
  // Can be called again within a test: the directory lives as long as the fixture, so a second
  // platform finds the settings the first one left. The default 0 by 0 asks for no size.
  std::unique_ptr<fw::sdl::SdlPlatform> start(int width = 0, int height = 0) {
    TestPack().write(dir / "pack");
    fw::sdl::BackendOptions o;
    o.packDir = dir / "pack";
    o.dataDir = dir / "data";
    o.width = width;
    o.height = height;
    // The hints have to be set before the platform is made, since SDL reads them when it starts
    // its drivers.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");  // not scripted, so the drivers are not forced
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    return std::make_unique<fw::sdl::SdlPlatform>(o);
  }
  // The platform keeps its window to itself; the test finds the one window the process has.
  static SDL_Window* theWindow() {
    SDL_Window* w = SDL_GetKeyboardFocus();
    // The window may not have the keyboard focus, so the ids are tried from 1 up; 0 is not a valid
    // id. The result is null if no window is found.
    for (Uint32 id = 1; !w && id < 64; ++id) w = SDL_GetWindowFromID(id);
    return w;
  }
  // Asks SDL itself, so the tests compare the real window and not what the platform believes. The
  // argument is not read, but a platform must be alive for there to be a window.
  WindowPlacement placed(const fw::sdl::SdlPlatform&) {
    WindowPlacement w;
    SDL_GetWindowPosition(theWindow(), &w.x, &w.y);
    SDL_GetWindowSize(theWindow(), &w.width, &w.height);
    return w;
  }
  // F11 as the keyboard sends it.
  static void pressF11() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F11;
    // SDL copies the event into its queue; nothing happens until the next pollEvents().
    SDL_PushEvent(&e);
  }
};

TEST_F(DesktopWindowTest, OpensWhereItWasLeftAndNeverBelowTheMinimum) {
  writeFile(dir / "data/settings.json", R"({"websiteUrl": "https://example.org"})");
  {
    auto p = start(640, 480);
    // 640x480 is raised to 800x600, and centring gives (1024 - 800) / 2 = 112 and (768 - 600) / 2
    // = 84.
    EXPECT_EQ(placed(*p), (WindowPlacement{112, 84, 800, 600})) << "the minimum, centred on the screen";
    SDL_SetWindowSize(theWindow(), 300, 200);
    SDL_SetWindowPosition(theWindow(), 50, 60);
    p->pollEvents();
    EXPECT_EQ(placed(*p), (WindowPlacement{50, 60, 800, 600})) << "the minimum holds when resized";
    SDL_SetWindowSize(theWindow(), 900, 640);
    p->pollEvents();
  }
  // Read after the block has destroyed the platform, so that anything saved on closing is already
  // in the file.
  const nlohmann::json doc = nlohmann::json::parse(readFile(dir / "data/settings.json"));
  EXPECT_EQ(doc.value("windowSize", ""), "900x640");
  EXPECT_EQ(doc.value("windowPosition", ""), "50,60");
  EXPECT_EQ(doc.value("websiteUrl", ""), "https://example.org");
  auto again = start();
  // At 50,60 the window ends at 950,700, inside the 1024 x 768 screen, so nothing has to move it.
  EXPECT_EQ(placed(*again), (WindowPlacement{50, 60, 900, 640}));
}

TEST_F(DesktopWindowTest, FullScreenByF11UsesTheDesktopsModeAndRemembersThePlainWindow) {
  {
    auto p = start(900, 700);
    SDL_DisplayMode desktop{}, now{};
    SDL_GetDesktopDisplayMode(0, &desktop);
    pressF11();
    p->pollEvents();
    // The current mode is read after the switch: equal to the desktop's, it shows that full screen
    // did not change the resolution.
    SDL_GetCurrentDisplayMode(0, &now);
    EXPECT_EQ(p->displaySize(), (fw::Vec2{static_cast<float>(desktop.w), static_cast<float>(desktop.h)}));
    EXPECT_EQ(now.w, desktop.w);
    EXPECT_EQ(now.h, desktop.h);
    EXPECT_NE(SDL_GetWindowFlags(theWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  }
  // The platform closed while in full screen, yet the plain window is what was kept: 900x700,
  // centred at (1024 - 900) / 2 = 62 and (768 - 700) / 2 = 34. Saving the full-screen size would
  // make the next start open at 1024x768.
  EXPECT_EQ(fw::sdl::readWindowPlacement(fw::DiskFiles(dir / "data"), "settings.json"), (WindowPlacement{62, 34, 900, 700}));
}

}  // namespace
}  // namespace fwtest
