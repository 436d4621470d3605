// fw_assetgen: builds the asset pack from the sources under assets/.
//
//   fw_assetgen --assets DIR --icons DIR --out DIR --work DIR [--jobs N] [--only STAGE,...]
//   fw_assetgen --icons DIR --app-icon DIR      (the desktop icon only: app_icon.h)
//   fw_assetgen --contact-sheet PACK --out DIR   (review pages of a built pack, contact_sheet.h)
//
// Stages, in order: speech (sentences, words, letters; fills the content timings), content, sounds,
// pictures, videos, tracing, skin, scene, settings, licences. The output is the same for the same input.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

#include "app_icon.h"
#include "common.h"
#include "contact_sheet.h"
#include "draw.h"
#include "icons.h"
#include "pack.h"
#include "speech.h"
#include "sounds.h"
#include "story.h"

namespace {

// Goes to stderr, apart from the timing lines on stdout; the callers set the exit code.
void usage() {
  std::cerr << "usage: fw_assetgen --assets DIR --icons DIR --out DIR --work DIR [--jobs N] [--only STAGE,...]\n"
               "       fw_assetgen --icons DIR --app-icon DIR\n"
               "       fw_assetgen --contact-sheet PACK --out DIR\n";
}

}  // namespace

// Picks one of three jobs from the options: the app icon, contact sheets, or the full pack, tested
// in that order. Returns 0 on success, 1 when a build step throws and 2 for bad usage.
int main(int argc, char** argv) {
  using namespace ag;
  Paths paths;
  std::filesystem::path appIcon;
  unsigned jobs = jobCount();
  std::set<std::string> only;
  fs::path contactSheetOf;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the next argument and moves `i` past it, so the loop does not read the value as an
    // option. An option at the very end of the line has no value and exits with 2.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        usage();
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--assets") paths.assets = value();
    else if (a == "--icons") paths.icons = value();
    else if (a == "--out") paths.out = value();
    else if (a == "--work") paths.work = value();
    else if (a == "--app-icon") appIcon = value();
    else if (a == "--contact-sheet") contactSheetOf = value();
    else if (a == "--jobs") jobs = static_cast<unsigned>(std::stoul(value()));
    else if (a == "--only") {
      // Names are split at commas, so "speech,content" gives two entries; a repeated --only adds
      // to the set.
      std::stringstream ss(value());
      for (std::string s; std::getline(ss, s, ',');) only.insert(s);
    } else {
      std::cerr << "fw_assetgen: unknown argument \"" << a << "\"\n";
      usage();
      return 2;
    }
  }
  // Needs both options. With --app-icon alone, control falls through to the checks below.
  if (!appIcon.empty() && !paths.icons.empty()) {
    try {
      buildAppIcon(Icons(paths.icons), appIcon);
    } catch (const std::exception& e) {
      std::cerr << "fw_assetgen: " << e.what() << "\n";
      return 1;
    }
    return 0;
  }
  // Set after the app icon branch, which returns without them; both remaining jobs hand them to
  // setFonts() before they draw.
  paths.font = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
  paths.fontBold = "/usr/share/fonts/truetype/andika/Andika-Bold.ttf";
  if (!contactSheetOf.empty() && !paths.out.empty()) {
    try {
      setFonts(paths.font, paths.fontBold);
      buildContactSheets(contactSheetOf, paths.out, jobs);
    } catch (const std::exception& e) {
      std::cerr << "fw_assetgen: " << e.what() << "\n";
      return 1;
    }
    std::printf("fw_assetgen: contact sheets in %s\n", paths.out.c_str());
    return 0;
  }
  // The full build needs all four folders, even when --only names a single stage.
  if (paths.assets.empty() || paths.icons.empty() || paths.out.empty() || paths.work.empty()) {
    usage();
    return 2;
  }

  const auto t0 = std::chrono::steady_clock::now();
  // Runs a stage when --only was not given or names it, and prints its time. The flush shows
  // progress at once when stdout is a pipe or a file, where it would otherwise be buffered.
  auto stage = [&](const std::string& name, auto&& fn) {
    if (!only.empty() && !only.count(name)) return;
    const auto s0 = std::chrono::steady_clock::now();
    fn();
    const double sec = std::chrono::duration<double>(std::chrono::steady_clock::now() - s0).count();
    std::printf("fw_assetgen: %-9s %6.1f s\n", name.c_str(), sec);
    std::fflush(stdout);
  };
  try {
    // A full build starts from an empty output folder, so nothing stale stays in the pack. With
    // --only the folder is kept, because the skipped stages' files are still needed. The work
    // folder is not cleared in either case.
    if (only.empty()) fs::remove_all(paths.out);
    fs::create_directories(paths.out);
    fs::create_directories(paths.work);
    setFonts(paths.font, paths.fontBold);
    Story story = readStory(paths.assets / "content.json");
    Icons icons(paths.icons);
    // Pack holds references to paths, story and icons, so these must outlive it, and later stages
    // see changes made to `story` by earlier ones.
    Pack pack{paths, story, icons, jobs};

    stage("speech", [&] { buildSpeech(story, paths, jobs); });
    // Must follow speech, which fills in the timings saved here; with --only content the story is
    // written as it was read.
    stage("content", [&] { writeStory(paths.out / "content.json", story); });
    stage("sounds", [&] { buildSounds(paths, jobs); });
    stage("pictures", [&] { buildPictures(pack); });
    stage("videos", [&] { buildVideos(pack); });
    stage("tracing", [&] { buildTracing(pack); });
    stage("skin", [&] { buildSkin(pack); });
    // Must follow the stages that make pictures and clips, since it looks for the files named in
    // the scene on disk.
    stage("scene", [&] { buildScene(pack); });
    stage("settings", [&] { buildSettings(pack); });
    stage("licences", [&] { buildLicences(pack); });
  } catch (const std::exception& e) {
    // The first failure ends the build: later stages do not run, and what was already written
    // stays in the output folder.
    std::cerr << "fw_assetgen: " << e.what() << "\n";
    return 1;
  }
  const double sec = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("fw_assetgen: pack built in %.1f s with %u jobs\n", sec, jobs);
  return 0;
}
