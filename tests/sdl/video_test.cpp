// The video player on clips the test makes with the ffmpeg program (testsrc, 1 s at 10 frames per
// second): the three events, on the main thread, in order; a missing or broken clip is never
// prepared and raises one end, so nothing waits for it for ever.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sdl/sdl_text.h"
#include "platform/sdl/sdl_video.h"
#include "platform/sdl/sdl_window.h"
#include "sdl_test_support.h"

namespace fwtest {
namespace {

struct Events {
  int prepared = 0, frames = 0, ends = 0;
  bool offThread = false;
  std::thread::id main = std::this_thread::get_id();
  std::vector<std::string> order;

  void attach(fw::sdl::SdlVideo& v) {
    v.onPrepared = [this] { note("prepared"), ++prepared; };
    v.onFrameReady = [this] { note("frame"), ++frames; };
    v.onEndReached = [this] { note("end"), ++ends; };
  }
  void note(const char* what) {
    offThread = offThread || std::this_thread::get_id() != main;
    if (order.empty() || order.back() != what) order.emplace_back(what);
  }
};

class VideoTest : public ::testing::Test {
 protected:
  static TempDir* clips;
  static void SetUpTestSuite() {
    clips = new TempDir;
    const std::string base = "ffmpeg -loglevel error -y -f lavfi -i testsrc=duration=1:size=160x120:rate=10 ";
    ASSERT_EQ(std::system((base + "-c:v libx264 -pix_fmt yuv420p '" + (*clips / "ten.mp4") + "'").c_str()), 0);
    ASSERT_EQ(std::system((base + "-f lavfi -i sine=frequency=440:duration=1 -c:v libx264 -pix_fmt yuv420p -c:a aac '" +
                           (*clips / "ten_audio.mp4") + "'")
                              .c_str()),
              0);
    ASSERT_EQ(std::system(("ffmpeg -loglevel error -y -f lavfi -i smptehdbars=duration=1:size=160x120:rate=10 -c:v libx264 "
                           "-pix_fmt yuv420p -qp 0 '" + (*clips / "bars.mp4") + "'")
                              .c_str()),
              0);
    writeFile(*clips / "broken.mp4", std::string(4096, 'x'));
  }
  static void TearDownTestSuite() { delete clips; }

  fw::sdl::SdlVideo make(bool wait, fw::sdl::AudioStream* audio = nullptr, SDL_Renderer* renderer = nullptr) {
    fw::sdl::SdlVideo::Options o;
    o.renderer = renderer;
    o.streamingDir = clips->path();
    o.waitForDecoder = wait;
    o.audio = audio;
    return fw::sdl::SdlVideo(o, [this](const std::string& l) { logged.push_back(l); });
  }
  std::vector<std::string> logged;
};
TempDir* VideoTest::clips = nullptr;

TEST_F(VideoTest, AClipOfTenFramesRaisesPreparedTenFramesAndOneEnd) {
  fw::sdl::SdlVideo::Options o;
  o.streamingDir = clips->path();
  o.waitForDecoder = true;  // scripted mode: repeatable, every frame shown
  fw::sdl::SdlVideo video(o, nullptr);
  Events ev;
  ev.attach(video);
  video.setFrameReadyEvents(true);
  video.setUrl("ten.mp4");
  video.play();
  EXPECT_FALSE(video.isPlaying()) << "playing starts once the clip is prepared";
  double now = 0;
  for (; now < 3 && ev.ends == 0; now += 1.0 / 60) {
    video.update(now);
    if (ev.prepared && !ev.ends) {
      EXPECT_TRUE(video.isPlaying());
    }
  }
  EXPECT_EQ(ev.prepared, 1);
  EXPECT_EQ(ev.frames, 10);
  EXPECT_EQ(ev.ends, 1);
  EXPECT_FALSE(ev.offThread);
  EXPECT_EQ(ev.order, (std::vector<std::string>{"prepared", "frame", "end"}));
  EXPECT_NEAR(now, 1.0, 0.05) << "the end comes after the last frame's time";
  EXPECT_FALSE(video.isPlaying());
  EXPECT_FALSE(video.active());
  for (int i = 0; i < 30; ++i) video.update(now += 1.0 / 60);
  EXPECT_EQ(ev.ends, 1);
}

TEST_F(VideoTest, ScriptedModeShowsEveryPictureOfALongClipAndALateUpdateCountsWhatItSkips) {
  const std::string clip = *clips / "thirty.mp4";
  ASSERT_EQ(std::system(("ffmpeg -loglevel error -y -f lavfi -i testsrc=duration=30:size=160x120:rate=10 -c:v libx264 "
                         "-pix_fmt yuv420p '" + clip + "'").c_str()),
            0);
  fw::sdl::SdlVideo video = make(true);
  Events ev;
  ev.attach(video);
  video.setFrameReadyEvents(true);
  video.setUrl("thirty.mp4");
  video.play();
  for (double now = 0; now < 40 && ev.ends == 0; now += 1.0 / 60) video.update(now);
  EXPECT_EQ(ev.frames, 300);
  EXPECT_EQ(video.droppedFrames(), 0);

  // Again, with one update half a second late: of the two queued pictures, all due, the last is
  // shown and the one before it is counted.
  video.play();
  double now = 100;
  while (ev.prepared < 2 && now < 110) video.update(now += 1.0 / 60);
  video.update(now += 0.5);
  EXPECT_EQ(video.droppedFrames(), 1);
  video.stop();
}

TEST_F(VideoTest, InRealTimeWithItsSoundtrackFedToTheMixer) {
  fw::sdl::AudioStream audio(1 << 20);
  fw::sdl::SdlVideo::Options o;
  o.streamingDir = clips->path();
  o.audio = &audio;
  fw::sdl::SdlVideo video(o, nullptr);
  Events ev;
  ev.attach(video);
  video.setFrameReadyEvents(true);
  video.setUrl("ten_audio.mp4");
  video.play();
  const auto start = std::chrono::steady_clock::now();
  auto now = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  double preparedAt = -1, endAt = -1;
  std::size_t soundFed = 0;
  while (now() < 3 && ev.ends == 0) {
    video.update(now());
    if (ev.prepared && preparedAt < 0) preparedAt = now();
    soundFed = std::max(soundFed, audio.buffered());
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  endAt = now();
  EXPECT_EQ(ev.prepared, 1);
  EXPECT_GE(ev.frames, 8);
  EXPECT_LE(ev.frames, 10);
  EXPECT_EQ(ev.ends, 1);
  EXPECT_FALSE(ev.offThread);
  EXPECT_NEAR(endAt - preparedAt, 1.0, 0.15);
  EXPECT_GT(soundFed, 0u) << "the soundtrack reached the mixer";
}

TEST_F(VideoTest, MissingOrBrokenClipsEndWithoutBeingPreparedAndNeverBlock) {
  for (const char* url : {"missing.mp4", "broken.mp4", ""}) {
    for (bool wait : {false, true}) {
      fw::sdl::SdlVideo video = make(wait);
      Events ev;
      ev.attach(video);
      video.setFrameReadyEvents(true);
      video.setUrl(url);
      const auto start = std::chrono::steady_clock::now();
      video.play();
      for (double t = 0; t < 0.5; t += 0.01) {
        video.update(t);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      EXPECT_EQ(ev.prepared + ev.frames, 0) << url;
      EXPECT_EQ(ev.ends, *url ? 1 : 0) << url;
      EXPECT_FALSE(video.isPlaying()) << url;
      EXPECT_FALSE(video.active()) << url;
      EXPECT_LT(took, 1.5) << url;
    }
  }
  EXPECT_FALSE(logged.empty());
}

TEST_F(VideoTest, StopEndsTheEventsAndFrameEventsCanBeOff) {
  fw::sdl::SdlVideo video = make(true);
  Events ev;
  ev.attach(video);
  video.setUrl("ten.mp4");
  video.play();
  double now = 0;
  for (; now < 0.3; now += 1.0 / 60) video.update(now);
  EXPECT_EQ(ev.prepared, 1);
  EXPECT_EQ(ev.frames, 0) << "frame-ready events are off";
  video.stop();
  EXPECT_FALSE(video.isPlaying());
  for (; now < 2; now += 1.0 / 60) video.update(now);
  EXPECT_EQ(ev.ends, 0);

  video.setFrameReadyEvents(true);
  video.play();  // again from the start
  for (now = 0; now < 3 && ev.ends == 0; now += 1.0 / 60) video.update(now);
  EXPECT_EQ(ev.prepared, 2);
  EXPECT_EQ(ev.frames, 10);
  EXPECT_EQ(ev.ends, 1);
}

// With the software renderer the pictures are scaled to the size they are drawn at as they are
// uploaded; drawn wider than the window, only the columns in view are scaled after the first
// picture. Those must come out as they do when the whole picture is scaled, whichever edge of the
// window cuts it (a still clip of sharp bars and a ramp: any shift shows).
TEST_F(VideoTest, APictureWiderThanTheWindowShowsItsColumnsInViewAsWhenAllAreScaled) {
  fw::sdl::SdlContext context(true);  // the offscreen display, started and shut down with the test
  fw::sdl::SdlWindow window(fw::sdl::WindowOptions{"video", 120, 150, false, true, true, std::nullopt});
  SDL_Renderer* renderer = window.renderer();
  {
    TempDir fonts;
    fw::sdl::SdlText text{renderer, fonts.path(), "/usr/share/fonts/truetype/andika/Andika-Regular.ttf", nullptr};
    fw::sdl::FrameRenderer draw{renderer, text};
    for (const float x : {0.0f, -40.0f, -80.0f, -37.3f}) {  // cut on the right, both sides, the left, off the pixel grid
      SCOPED_TRACE(x);
      fw::sdl::SdlVideo v = make(true, nullptr, renderer);
      v.setUrl("bars.mp4");
      v.play();
      auto show = [&](double t) {
        v.update(t);
        fw::sdl::Frame f;
        fw::DrawCmd c;
        c.kind = fw::DrawKind::Image;
        c.picture = v.picture();
        c.rect = {x, 0, 200, 150};
        f.behind.push_back(c);
        draw.draw(f);
        for (const auto& u : draw.undersized())
          if (u.picture == v.picture()) v.setDrawnSize(u.width, u.height);
        std::vector<Uint32> shot(120 * 150);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot.data(), 120 * 4);
        return shot;
      };
      show(0);                        // the clip's own size; the renderer reports the size drawn
      const auto whole = show(0.1);   // a new texture at that size: all of it scaled
      int tw = 0;
      SDL_QueryTexture(static_cast<SDL_Texture*>(v.picture()->texture.get()), nullptr, nullptr, &tw, nullptr);
      ASSERT_EQ(tw, 200) << "the picture is scaled as it is uploaded";
      const auto cut = show(0.2);     // only the columns the last frame showed
      int worst = 0;
      for (std::size_t i = 0; i < whole.size(); ++i)
        for (int shift : {0, 8, 16})
          worst = std::max(worst, std::abs(static_cast<int>((whole[i] >> shift) & 0xff) - static_cast<int>((cut[i] >> shift) & 0xff)));
      EXPECT_LE(worst, 2);
    }
  }
}

TEST_F(VideoTest, AClipsFirstPictureIsMadeAtTheSizeItIsDrawnAt) {
  // One texture for the clip: none at the clip's own size that the next picture replaces.
  fw::sdl::SdlContext context(true);
  fw::sdl::SdlWindow window(fw::sdl::WindowOptions{"video", 120, 150, false, true, true, std::nullopt});
  fw::sdl::SdlVideo v = make(true, nullptr, window.renderer());
  v.setDrawnSize(200, 150);
  v.setUrl("bars.mp4");
  v.play();
  v.update(0);
  ASSERT_TRUE(v.picture());
  const void* first = v.picture()->texture.get();
  int w = 0, h = 0;
  SDL_QueryTexture(static_cast<SDL_Texture*>(v.picture()->texture.get()), nullptr, nullptr, &w, &h);
  EXPECT_EQ(w, 200);
  EXPECT_EQ(h, 150);
  v.update(0.1);
  EXPECT_EQ(v.picture()->texture.get(), first) << "the next picture fills the same texture";
}

}  // namespace
}  // namespace fwtest
