// The fernwhistle program: the command line, the desktop backend, and the main loop.
#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/content/content_check.h"
#include "app/shell/ui.h"
#include "platform/content_file.h"
#include "platform/sdl/pack_location.h"
#include "platform/sdl/script.h"
#include "platform/sdl/sdl_platform.h"

#ifndef FW_VERSION
// Used when the build defines no FW_VERSION of its own; --version then prints "fernwhistle
// unknown".
#define FW_VERSION "unknown"
#endif

namespace {

// Zero covers help, --version, a normal quit and a start that finds another copy already running;
// a caller can tell the failures below apart by number.
constexpr int kExitStartUp = 1;  // a required file or folder is missing or bad
constexpr int kExitUsage = 2;    // the command line is wrong
constexpr int kExitScript = 3;   // the script ran out while the app still ran

// Within 80 columns, as a terminal and help2man show it.
const char* kUsage = R"(Usage: fernwhistle [OPTION]...
  or:  fernwhistle --script FILE [--screenshots DIR] [OPTION]...

  --assets DIR         the asset pack (default: "pack" next to the program,
                       then the installed one)
  --data-dir DIR       private storage for progress and settings (default: the
                       user's data folder); one copy of the app runs on it
  --window WxH         window size (default: as it was last left, else
                       1280x960 at 96 dpi, larger on a denser screen)
  --fullscreen         start full screen (F11 toggles)
  --renderer KIND      auto (default: accelerated, unless OpenGL draws in
                       software), software or accelerated
  --device-model TEXT  the device model the app is told
  --log FILE           also append log lines to FILE; past 10 MB it is renamed
                       FILE.1 (replacing an older one) and a fresh FILE begun
  --verbose            also log the per-frame and per-event diagnostics
                       (FERNWHISTLE_LOG=debug in the environment does the same)
  --script FILE        scripted mode: no display needed, input and screenshots
                       from FILE ("-": the standard input, a line at a time)
  --screenshots DIR    where the script's "shot" commands write NAME.png
  --fixed-step HZ      advance the clock by 1/HZ seconds per frame (scripted
                       mode: 60 by default)
  --seed N             seed the random choices (tile places, letter orders)
                       with N, 0 to 4294967295, so a run can be repeated
                       (default: the clock; scripted mode: 1)
  -h, --help           this text
  -V, --version        the program's version
)";

// parseArguments fills the backend's fields directly; runApp later copies them and adds what
// follows from the pack and the script.
struct Options {
  fw::sdl::BackendOptions backend;
  std::string script, screenshots;
  // Zero means not given, which is unambiguous because parseArguments refuses a zero from the
  // user.
  double stepHz = 0;
  bool help = false, version = false;
  std::string logNote;  // a bad FERNWHISTLE_LOG, told once the log is open
};

// Not derived from std::exception, so the handlers for std::runtime_error pass it by and it needs
// a catch clause of its own. It comes from parseArguments, caught in main(), and from loadScript,
// caught in run().
struct UsageError {
  std::string message;
};

// Splits at the first "x" and requires stoi to use up each half: "1280x960" gives a = 4 and b = 3,
// the full lengths, while "1280x960px" leaves b = 3 of 5 characters and is refused. On false, w
// and h may already be overwritten, so the caller has to drop them.
bool parseSize(const std::string& text, int& w, int& h) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  try {
    std::size_t a = 0, b = 0;
    w = std::stoi(text.substr(0, x), &a);
    h = std::stoi(text.substr(x + 1), &b);
    return a == x && b == text.size() - x - 1 && w > 0 && h > 0 && w <= 16384 && h <= 16384;
  } catch (const std::exception&) {
    // stoi throws on an empty half, as in "x960", and on a number too large for an int.
    return false;
  }
}

// Goes through the arguments once and throws UsageError at the first bad one. A repeated option
// takes its last value. Help and version are only noted here, so a wrong option next to --help is
// still an error.
Options parseArguments(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::optional<std::string> inlineValue;
    // Only the first "=" of a "--" argument splits it: "--log=a=b" becomes "--log" with the value
    // "a=b". Short options are not split, so "-h=1" is unknown.
    if (const std::size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }
    // Call it once per option: without an inline value it moves i on to the next argument, which
    // the loop then skips. That argument is taken as it stands, which lets "--script -" work.
    auto value = [&]() -> std::string {
      std::string v;
      if (inlineValue)
        v = *inlineValue;
      else if (i + 1 < argc)
        v = argv[++i];
      // Catches "--log=" as well as an option that ends the command line. The parsers below rely
      // on v not being empty.
      if (v.empty()) throw UsageError{arg + " needs a value (see --help)"};
      return v;
    };
    // Makes a plain switch refuse "--verbose=1" instead of dropping the value silently.
    auto noValue = [&] {
      if (inlineValue) throw UsageError{arg + " takes no value (see --help)"};
    };
    if (arg == "--assets") o.backend.packDir = value();
    else if (arg == "--data-dir") o.backend.dataDir = value();
    else if (arg == "--device-model") o.backend.deviceModel = value();
    else if (arg == "--log") o.backend.logFile = value();
    else if (arg == "--verbose") {
      noValue();
      o.backend.logLevel = fw::LogLevel::Debug;
    } else if (arg == "--script") o.script = value();
    else if (arg == "--screenshots") o.screenshots = value();
    else if (arg == "-h") o.help = true;
    else if (arg == "-V") o.version = true;
    else if (arg == "--fullscreen" || arg == "--help" || arg == "--version") {
      // The conditional yields the chosen bool itself, not a copy, so the assignment sets that
      // option.
      noValue();
      (arg == "--fullscreen" ? o.backend.fullscreen : arg == "--help" ? o.help : o.version) = true;
    } else if (arg == "--renderer") {
      const std::string v = value();
      const auto choice = fw::sdl::parseRendererChoice(v);
      if (!choice) throw UsageError{"--renderer expects auto, software or accelerated; got \"" + v + "\""};
      o.backend.renderer = *choice;
    } else if (arg == "--window") {
      const std::string v = value();
      if (!parseSize(v, o.backend.width, o.backend.height))
        throw UsageError{"--window expects WIDTHxHEIGHT in pixels, like 1280x960; got \"" + v + "\""};
    } else if (arg == "--fixed-step") {
      const std::string v = value();
      std::size_t used = 0;
      try {
        o.stepHz = std::stod(v, &used);
      } catch (const std::exception&) {
        // v is never empty, so zero cannot equal its length and the test below refuses it.
        used = 0;
      }
      // "60fps" stops with used = 2 of 5 and is refused. The isfinite test is needed because stod
      // accepts "nan", for which both range comparisons are false.
      if (used != v.size() || !std::isfinite(o.stepHz) || o.stepHz <= 0 || o.stepHz > 1000)
        throw UsageError{"--fixed-step expects frames per second above 0 and up to 1000; got \"" + v + "\""};
    } else if (arg == "--seed") {
      const std::string v = value();
      std::size_t used = 0;
      unsigned long long n = 0;
      try {
        n = std::stoull(v, &used);
      } catch (const std::exception&) {
        used = 0;
      }
      // stoull accepts a leading minus and wraps the number round, so "-18446744073709551615"
      // would come out as 1; requiring a digit first prevents that. The upper limit makes the cast
      // to 32 bits lossless.
      if (used != v.size() || !std::isdigit(static_cast<unsigned char>(v[0])) || n > 0xffffffffULL)
        throw UsageError{"--seed expects a whole number from 0 to 4294967295; got \"" + v + "\""};
      o.backend.seed = static_cast<std::uint32_t>(n);
    } else {
      // Quotes argv[i] rather than arg so that the message shows an inline value too; value() has
      // not run on this path, so i still points at the option.
      throw UsageError{"unknown option \"" + std::string(argv[i]) + "\" (see --help)"};
    }
  }
  return o;
}

// FERNWHISTLE_LOG=debug lowers the log threshold as --verbose does; "info" keeps the default.
void readLogLevel(Options& o) {
  const char* v = std::getenv("FERNWHISTLE_LOG");
  // --verbose wins over the environment, and a bad FERNWHISTLE_LOG then goes unmentioned.
  if (!v || o.backend.logLevel == fw::LogLevel::Debug) return;
  if (std::string(v) == "debug")
    o.backend.logLevel = fw::LogLevel::Debug;
  else if (std::string(v) != "info")
    o.logNote = "FERNWHISTLE_LOG=\"" + std::string(v) + "\" is neither \"debug\" nor \"info\"; logging at info";
}

// Hands the code back so that a caller can report and leave in one return statement.
int fail(int code, const std::string& message) {
  std::fprintf(stderr, "fernwhistle: %s\n", message.c_str());
  return code;
}

// The script, if any, checked before anything starts.
std::unique_ptr<fw::sdl::ScriptPlayer> loadScript(const Options& o) {
  // The null pointer is how runApp knows that the run is not scripted.
  if (o.script.empty()) return nullptr;
  const bool fromInput = o.script == "-";
  std::vector<fw::sdl::ScriptCommand> commands;
  if (fromInput) {
    // Commands from the standard input cannot be looked through beforehand, so the folder is
    // demanded at once; a script file needs it only if it holds a "shot" or "dump".
    if (o.screenshots.empty()) throw UsageError{"--script - needs --screenshots DIR"};
  } else {
    commands = fw::sdl::loadScript(o.script);
    const bool files = std::any_of(commands.begin(), commands.end(), [](const auto& c) {
      return c.kind == fw::sdl::ScriptCommand::Shot || c.kind == fw::sdl::ScriptCommand::Dump;
    });
    if (files && o.screenshots.empty()) throw UsageError{o.script + ": \"shot\" or \"dump\" needs --screenshots DIR"};
  }
  if (!o.screenshots.empty()) {
    std::error_code ec;
    // The error code is not looked at here: the is_directory test decides, whether the folder was
    // just made or already there.
    std::filesystem::create_directories(o.screenshots, ec);
    if (!std::filesystem::is_directory(o.screenshots, ec))
      throw std::runtime_error("screenshot folder \"" + o.screenshots + "\" cannot be made");
  }
  if (fromInput) return std::make_unique<fw::sdl::ScriptPlayer>(std::cin, "standard input");
  return std::make_unique<fw::sdl::ScriptPlayer>(std::move(commands));
}

// What the last frame drew, written beside the screenshots under a temporary name and renamed, so
// that a driver waiting for the file reads it whole.
void writeDump(fw::sdl::SdlPlatform& platform, const std::string& file) {
  fw::Platform p = platform.services();
  const std::string text = fw::sdl::frameDump(p.gui.drawList(), p.gui.controlAreas(), p.gui.focused(), platform.geometry(), p.scene, platform.sceneDescription());
  const std::string temporary = file + ".part";
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  out << text;
  // Closed before the check, because text still in the buffer may fail to reach the disk only now.
  out.close();
  std::error_code ec;
  // The rename runs only if the writing succeeded; the comma then makes ec the result, true if the
  // rename failed.
  if (out.fail() || (std::filesystem::rename(temporary, file, ec), ec))
    throw std::runtime_error(file + ": cannot be written");
}

// Runs the app until it quits or the script ends. Every fault of a required file or folder is a
// std::runtime_error naming it, which run() reports.
int runApp(const Options& o) {
  const std::string pack = o.backend.packDir;
  std::error_code ec;
  if (!std::filesystem::is_directory(pack, ec))
    throw std::runtime_error("asset pack \"" + pack + "\" not found (give --assets DIR)");
  // Loaded before the platform is built, so a faulty script is reported without starting the
  // backend.
  std::unique_ptr<fw::sdl::ScriptPlayer> script = loadScript(o);

  fw::sdl::BackendOptions backend = o.backend;
  backend.scripted = script != nullptr;
  // --fixed-step 50 gives 0.02 s a frame. Without it a script runs at 1/60 s, and an ordinary run
  // gets 0, meaning no fixed step.
  const double step = o.stepHz > 0 ? 1.0 / o.stepHz : (backend.scripted ? 1.0 / 60 : 0);
  backend.fixedStep = step;
  backend.sceneFile = pack + "/scene.json";

  // Declared before ui, and so destroyed after it; ui is built on this object's services, and the
  // log lambda refers to it.
  fw::sdl::SdlPlatform platform(backend);
  auto log = [&](const std::string& line) { platform.log(line); };
  if (!o.logNote.empty()) log(o.logNote);
  platform.useSettings(fw::Settings::load(pack + "/" + fw::Settings::kFileName,
                                          platform.userSettingsFile(), log));
  fw::Skin skin = fw::Skin::load(pack + "/skin.json");
  if (const std::string bad = platform.checkFonts(skin, pack + "/skin.json"); !bad.empty())
    throw std::runtime_error(bad);
  const fw::StoryContent content = fw::loadContent(pack + "/content.json");
  // loadContent checked only shapes and types; the rules of the stories are checked here, before
  // the outlines and the UI are made from them.
  requireValidContent(content, pack + "/content.json");
  const ActivityOutlines outlines = requireActivityOutlines(content, pack + "/Resources");
  platform.loadScene(backend.sceneFile);

  UI ui(platform.services(), skin, content);
  ui.activityOutlines = outlines;
  ui.awake();
  ui.startUp();

  // Each turn takes events, then the script's input, then draws, then asks the script what to do
  // with the frame just drawn.
  while (true) {
    platform.pollEvents();
    if (script) script->beginFrame(platform.input(), platform.geometry(), step);
    platform.runFrame(ui);
    if (script) {
      const auto after = script->endFrame();
      // Shots and dumps are written before after.quit is looked at, so those due on the last frame
      // are kept.
      for (const std::string& name : after.shots) {
        std::string error;
        const std::string file = o.screenshots + "/" + name + ".png";
        if (!platform.saveScreenshot(file, error)) throw std::runtime_error(file + ": cannot be written (" + error + ")");
      }
      for (const std::string& name : after.dumps) writeDump(platform, o.screenshots + "/" + name + ".json");
      if (after.quit) return 0;
    }
    // Tested before the script's end: an app that quits on the script's last frame returns 0, not
    // kExitScript.
    if (platform.quitRequested()) return 0;
    if (script && script->finished())
      return fail(kExitScript, o.script + ": the script ended while the app still runs (end it with \"quit\")");
    platform.waitForNextFrame();
  }
}

// Turns exceptions into exit codes. A UsageError can still arrive here, since loadScript checks
// the script against the options after parsing is done. ContentError is a std::runtime_error and
// ends in the last clause.
int run(const Options& o) {
  try {
    return runApp(o);
  } catch (const fw::sdl::AnotherInstance& e) {  // not a failure: the app the user wants is shown
    std::fprintf(stderr, "fernwhistle: %s\n", e.what());
    return 0;
  } catch (const UsageError& e) {
    return fail(kExitUsage, e.message);
  } catch (const std::runtime_error& e) {
    return fail(kExitStartUp, e.what());
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Large buffers (decoded pictures, sounds, video frames) get pages of their own and give them back
  // when freed, instead of raising the heap for good.
  mallopt(M_MMAP_THRESHOLD, 128 << 10);
  Options o;
  try {
    o = parseArguments(argc, argv);
  } catch (const UsageError& e) {
    return fail(kExitUsage, e.message);
  }
  readLogLevel(o);
  if (o.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (o.version) {
    std::printf("fernwhistle %s\n", FW_VERSION);
    return 0;
  }
  try {
    // Searched for only when --assets is absent, and after help and version, which therefore work
    // without a pack.
    if (o.backend.packDir.empty()) o.backend.packDir = fw::sdl::locatePack();
  } catch (const fw::sdl::PackNotFound& e) {
    return fail(kExitStartUp, e.what());
  }
  return run(o);
}
