// Every resource path the app builds from the story content, and the fixed sound and clip paths.
//
// One copy of each formula: the app, the pack tests and the asset builder all include this header,
// so a path the app asks for is the path the builder writes and the tests check. Paths are
// case-sensitive and carry no extension (the pack adds ".png", ".ogg"); clips are addresses under
// the streaming-assets folder and keep their ".mp4".
// Standard library only.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace respath {

// --- Per scene (T = scene title, N = subscene 1..3, W = activity word) --------------------------

// Black-and-white picture of subscene N.
inline std::string subscenePicture(const std::string& T, int N) { return "scenes/" + T + "/bw0" + std::to_string(N); }
// Optional picture of the activity object; absent means the object is a word of the sentence.
inline std::string activityPicture(const std::string& T, const std::string& W) { return "scenes/" + T + "/" + W; }
// Outline of subscene N's activity object in its picture, where a tap finds it (a ".json" file).
inline std::string activityOutline(const std::string& T, int N) { return "scenes/" + T + "/bw0" + std::to_string(N) + "_outline"; }
inline const std::string kOutlineExtension = ".json";
// First frame of subscene N's clip, shown on the poster before the clip starts.
inline std::string firstFramePicture(const std::string& T, int N) {
  return "Qov_1st Frames/" + T + "/bw0" + std::to_string(N) + "_video";
}
// Subscene N's clip.
inline std::string subsceneClip(const std::string& T, int N) { return T + "/bw0" + std::to_string(N) + "_video.mp4"; }
// Name of the recorded sentence of subscene N (played as phraseSound(name)).
inline std::string phraseName(const std::string& T, int N) { return T + "_0" + std::to_string(N); }
// The activity word's spelling picture, before (black and white) and after (colour) it is spelled.
inline std::string spellingPicture(const std::string& T, const std::string& W, bool colour) {
  return "UI/scenes/" + T + "/" + W + (colour ? "-color-spelling" : "-bw-spelling");
}
// Scene menu thumbnail of scene S (0..9).
inline std::string menuThumbnail(int S) { return "UI/menu/scene" + std::to_string(S + 1); }
// Scene picture of the level-complete popup.
inline std::string levelCompletePicture(int S) { return "UI/sceneendlevelcomplete/scene" + std::to_string(S + 1) + "_e"; }
// Scene picture of the end-of-scene popup after subscene N ("ae", "be", "ce"; empty suffix otherwise).
inline std::string sceneEndPicture(int S, int N) {
  const char* suffix = N == 1 ? "ae" : N == 2 ? "be" : N == 3 ? "ce" : "";
  return "UI/subsceneend/S&E/scene" + std::to_string(S + 1) + "_" + suffix;
}

// --- Tracing letters -------------------------------------------------------------------------------

// File stem of a letter's tracing picture: the letter, with "U" after a capital.
inline std::string tracingLetterStem(char c) {
  return std::string(1, c) + (std::isupper(static_cast<unsigned char>(c)) ? "U" : "");
}
// The letter's picture in the big ("Expanded") or the small ("Shrinked") set.
inline std::string tracingLetterPicture(char c, bool big) {
  return std::string(big ? "UI/gameplay/Letters/Expanded/" : "UI/gameplay/Letters/Shrinked/") + tracingLetterStem(c);
}

// --- Sounds -----------------------------------------------------------------------------------------

inline const std::string kMusic = "Sounds/background_music";
inline const std::string kPageAdvance = "Sounds/Effects/advanceGame";
inline std::string effectSound(const std::string& name) { return "Sounds/effects/" + name; }
inline std::string wordSound(const std::string& word) { return "Sounds/words/" + word; }
// A letter says its "-other" sound during the read-back pulse and its "-final" sound otherwise.
inline std::string letterSound(const std::string& letter, bool pulse) {
  return "Sounds/Letters/" + letter + (pulse ? "-other" : "-final");
}
inline std::string phraseSound(const std::string& name) { return "Sounds/phrases/" + name; }

// The popups' buttons say what they do when pressed, in the voice of the words; the builder reads
// every name of kButtonNames.
enum class ButtonName { PlayAgain, WatchAgain, NextStory, NextLevel, AnotherLevel };
inline constexpr ButtonName kButtonNames[] = {ButtonName::PlayAgain, ButtonName::WatchAgain, ButtonName::NextStory,
                                              ButtonName::NextLevel, ButtonName::AnotherLevel};
inline std::string buttonNameText(ButtonName name) {
  switch (name) {
    case ButtonName::PlayAgain: return "Play it again";
    case ButtonName::WatchAgain: return "Watch again";
    case ButtonName::NextStory: return "Next story";
    case ButtonName::NextLevel: return "Next level";
    case ButtonName::AnotherLevel: return "Another level";
  }
  return "";
}
inline std::string buttonNameSound(ButtonName name) { return "Sounds/buttons/" + buttonNameText(name); }

// --- Home clips and their posters -------------------------------------------------------------------

inline const std::string kHomeClipIntro = "Anim_01.mp4";
inline const std::string kHomeClipReturn = "Anim_02.mp4";  // plays at start-up and on every return home
inline std::string homeClip(const std::string& name) { return "Home/" + name; }
// Anim_02 ends on the home still (homePlay); Anim_01 ends on homeReverse.
inline const std::string kHomePosterPlay = "UI/home/homePlay";
inline const std::string kHomePosterReverse = "UI/home/homeReverse";

// --- Spelling games -----------------------------------------------------------------------------

inline const std::string kBlankBox = "UI/gameplay/blank";        // an empty answer box
inline const std::string kWhiteBox = "UI/whiteBox";              // level 3's backdrop
inline const std::string kWhiteBoxAlpha = "UI/whiteBoxAlpha";    // level 2's backdrop
inline const std::string kLetterTile = "UI/gameplay/tile";       // a cell of a letter column
inline const std::string kLetterTileGreen = "UI/gameplay/tile-green";  // the right letter of a locked column
// The frame of the letter columns for a word of n letters (1..4).
inline std::string columnsFrame(int n) { return "UI/gameplay/level3-scroll-" + std::to_string(n) + "letter"; }
inline const std::string kColumnsShade = "UI/gameplay/level3-shade";
inline const std::string kColumnsPlayFrame = "UI/gameplay/level3-scroll-play";
inline const std::string kUpArrow = "UI/gameplay/upArrow";
inline const std::string kDownArrow = "UI/gameplay/downArrow";

// --- Grown-ups area ----------------------------------------------------------------------------------

// A parent-gate key's picture ("UI/parentgate/7", "UI/parentgate/delete"); the pressed look.
inline std::string gateKeyPicture(std::string_view name) { return "UI/parentgate/" + std::string(name); }
inline const std::string kKeyHover = "UI/parentgate/hover";
// An on-screen keyboard key's picture: caps is "lwr_" or empty (grownups::keyCaps).
inline std::string keyboardKeyPicture(std::string_view caps, std::string_view name) {
  return "UI/keyboard/key_" + std::string(caps) + std::string(name);
}
// The space key's hover picture.
inline std::string keyboardSpaceHover(std::string_view caps) { return keyboardKeyPicture(caps, "space_roll"); }

}  // namespace respath
