// Who writes a subsystem's fields. Each state struct (app/<folder>/*_state.h) belongs to its folder,
// and its fields are written by that folder's files; a write from another folder is either in the
// list below, with its reason, or a new one, which fails here: give the owner an operation to call,
// or add the write to the list with a reason a reviewer accepts. A listed write that is gone fails
// too, so the list stays what the code does.
//
// The scan is textual: an assignment, a compound assignment or an increment of a field's name (also
// through `ui.`), not a declaration of a local of the same name. FW_OWNERSHIP_PRINT=1 prints the
// writes found, as rows for the list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Reads the sources under app as text, finds the writes to state fields made from outside the
// owner's folder, and compares them with a hand-kept list. stateFields turns the state headers
// into a map from field name to owner, crossWrites walks the .cpp files with that map and returns
// (field, file) pairs, and the test checks that found and listed pairs match in both directions.
// Both steps go line by line and know a field by its bare name, without resolving types or scopes.
// The constants that follow are the reasons, shared by the rows they explain.
const char* const kStartUp = "start-up gives every subsystem's fields their first values";
const char* const kResetAll = "the settings' reset puts every subsystem back to its start";
const char* const kGameReset = "the games' reset ends the scene's read-back and zoom state that the games share";
const char* const kGameTables = "the tile and box tables are sized by the content and filled by the games";
const char* const kOverlay = "a screen name or overlay flag of the shell: each subsystem opens and closes its own page or popup";
// The reason belongs to the pair, not to the field: startTimer is listed with this one for the
// read-back, with kShake for the parent gate, with kWayOut for the screen flow and with kStartUp
// for the shell's start.
const char* const kTween = "the scene's tween markers and timers are shared by the zoom, the fades, the tile flight and the pulse";
const char* const kCount = "the games count the letters placed for the scene's activity";
const char* const kColumns = "the columns' state is set up by the scene's activity start and reset with its session";
const char* const kProgress = "the scene session writes progress at the moments a subscene or a level ends";
const char* const kScroll = "kinetic scroll positions: the shell scrolls them, each page sets its own";
const char* const kMedia = "the scene and the cross-promotion page set the clip and transition they start";
const char* const kReadBack = "the scene's return ends the games' read-back pulse";
const char* const kSentence = "the sentence row lays out the activity word the columns spell";
const char* const kWayOut = "the back key and the way home end the scene's activity, its timers and its menu";
const char* const kBanner = "the back key stops the banner of the page it closes";
const char* const kDrag = "the shell's drag flag, cleared when a scene is entered or left";
const char* const kShake = "the gate's shake times itself with the scene's timers and moves by the games' pulse offset";
const char* const kGateWait = "the shell's flag for the gate's wait after an answer, set and cleared by the gate";
const char* const kWiggle = "the idle hint's flag lives beside the settings' hint switch; the activity runs the wiggle";

// One row covers every write of that field in that file, however many there are. Field and file
// together form the key of the comparison; the reason is only checked for not being empty.
struct Write {
  // The bare name, as crossWrites reports it: a write such as `ui.DICE[0] = 1` is listed as
  // "DICE".
  const char* field;
  // Relative to the source root and with forward slashes, exactly as generic_string() gives it;
  // any other spelling counts as a different file.
  const char* file;
  const char* reason;
};

// The writes across folders that are allowed.
const Write kAllowed[] = {
    {"AboutscrollPosition", "app/grownups/about_screen.cpp", kScroll},
    {"AboutscrollPosition", "app/grownups/keyboard.cpp", kScroll},
    {"AboutscrollPosition", "app/grownups/parent_gate.cpp", kScroll},
    {"AllThreeFound", "app/progress/reset.cpp", kResetAll},
    {"AllThreeFound", "app/shell/screen_flow.cpp", kWayOut},
    {"CanvasHolder", "app/shell/ui.cpp", kStartUp},
    {"DICE", "app/scene/activity.cpp", kColumns},
    {"DICE", "app/scene/scene_session.cpp", kColumns},
    {"DICEword", "app/scene/activity.cpp", kColumns},
    {"DICEword", "app/scene/sentence.cpp", kSentence},
    {"DiceColumn", "app/scene/activity.cpp", kColumns},
    {"DiceColumn", "app/shell/ui.cpp", kStartUp},
    {"DiceRow", "app/progress/reset.cpp", kResetAll},
    {"DiceRow", "app/shell/ui.cpp", kStartUp},
    {"GUIclickMask", "app/shell/ui.cpp", kStartUp},
    {"LetterDistance", "app/games/read_back.cpp", kTween},
    {"Letter_elapsedTimer", "app/scene/scene_session.cpp", kReadBack},
    {"LetterendMarker", "app/games/read_back.cpp", kTween},
    {"LetterstartMarker", "app/games/read_back.cpp", kTween},
    {"LetterstartTime", "app/games/read_back.cpp", kTween},
    {"LevelsubsceneCompletedStatus", "app/scene/scene_session.cpp", kProgress},
    {"MenuscrollPosition", "app/scene/scene_menu.cpp", kScroll},
    {"MoviePath", "app/grownups/cross_promotion.cpp", kMedia},
    {"Phrase_source", "app/shell/ui.cpp", kStartUp},
    {"TILES", "app/games/tile_home.cpp", kGameTables},
    {"alphaValue", "app/games/read_back.cpp", kTween},
    {"answerbox_array", "app/games/letter_tiles.cpp", kGameTables},
    {"answerbox_array", "app/games/tile_home.cpp", kGameTables},
    {"answerbox_array", "app/games/tracing/tracing_game.cpp", kGameTables},
    {"answerbox_array", "app/games/word_choice.cpp", kGameTables},
    {"answerbox_letter", "app/games/letter_tiles.cpp", kGameTables},
    {"answerbox_letter", "app/games/word_choice.cpp", kGameTables},
    {"background", "app/shell/ui.cpp", kStartUp},
    {"bannerScroll", "app/shell/ui.cpp", kStartUp},
    {"bannerSlide", "app/shell/screen_flow.cpp", kBanner},
    {"bluebox_array", "app/games/letter_tiles.cpp", kGameTables},
    {"bluebox_array", "app/games/tile_home.cpp", kGameTables},
    {"bluebox_array", "app/games/word_choice.cpp", kGameTables},
    {"booksScroll", "app/shell/ui.cpp", kStartUp},
    {"currentScreenName", "app/grownups/parent_gate.cpp", kOverlay},
    {"currentScreenName", "app/parents/child_page.cpp", kOverlay},
    {"currentScreenName", "app/profiles/corner_list.cpp", kOverlay},
    {"currentScreenName", "app/profiles/profile_picker.cpp", kOverlay},
    {"currentScreenName", "app/profiles/profiles.cpp", kOverlay},
    {"currentScreenName", "app/scene/level_choice.cpp", kOverlay},
    {"currentScreenName", "app/scene/scene_chooser.cpp", kOverlay},
    {"currentScreenName", "app/scene/scene_session.cpp", kOverlay},
    {"dictionary", "app/games/letter_tiles.cpp", kCount},
    {"dictionary", "app/games/tracing/tracing_game.cpp", kCount},
    {"dictionary", "app/progress/reset.cpp", kResetAll},
    {"dictionary", "app/shell/ui.cpp", kStartUp},
    {"dragging", "app/scene/level_choice.cpp", kDrag},
    {"dragging", "app/scene/scene_session.cpp", kDrag},
    {"drawLayout", "app/scene/scene_session.cpp", kReadBack},
    {"dummybox_array", "app/games/letter_tiles.cpp", kGameTables},
    {"dummybox_array", "app/games/read_back.cpp", kGameTables},
    {"dummybox_array", "app/games/tile_home.cpp", kGameTables},
    {"dummybox_array", "app/games/tile_tap.cpp", kGameTables},
    {"dummybox_array", "app/games/tracing/tracing_game.cpp", kGameTables},
    {"dummybox_array", "app/games/word_choice.cpp", kGameTables},
    {"dummybox_array", "app/games/word_columns.cpp", kGameTables},
    {"elapsedTimer", "app/games/read_back.cpp", kTween},
    {"elapsedTimer", "app/grownups/parent_gate.cpp", kShake},
    {"elapsedTimer", "app/shell/screen_flow.cpp", kWayOut},
    {"endMarker", "app/games/letter_tiles.cpp", kTween},
    {"endMarker", "app/games/read_back.cpp", kTween},
    {"endMarker", "app/games/tracing/tracing_game.cpp", kTween},
    {"ends", "app/scene/scene_menu.cpp", kMedia},
    {"ends", "app/scene/scene_popups.cpp", kMedia},
    {"ends", "app/shell/screen_flow.cpp", kMedia},
    {"fadeIn", "app/games/read_back.cpp", kTween},
    {"field", "app/shell/ui.cpp", kStartUp},
    {"gamescene_activity", "app/games/game_reset.cpp", kGameReset},
    {"general", "app/shell/ui.cpp", kStartUp},
    {"grow", "app/scene/scene_session.cpp", kReadBack},
    {"hand", "app/shell/ui.cpp", kStartUp},
    {"journeyLength", "app/games/letter_tiles.cpp", kTween},
    {"journeyLength", "app/games/read_back.cpp", kTween},
    {"journeyLength", "app/games/tracing/tracing_game.cpp", kTween},
    {"jumpIn", "app/games/game_reset.cpp", kGameReset},
    {"jumpInMid", "app/games/game_reset.cpp", kGameReset},
    {"keyboard_enable", "app/grownups/about_screen.cpp", kOverlay},
    {"keyboard_enable", "app/grownups/keyboard.cpp", kOverlay},
    {"keyboard_enable", "app/profiles/corner_list.cpp", kOverlay},
    {"keyboard_enable", "app/grownups/subscription.cpp", kOverlay},
    {"letterReadingtmp", "app/games/game_reset.cpp", kGameReset},
    {"letterReadingtmp", "app/games/read_back.cpp", kTween},
    {"letter_timer", "app/scene/scene_session.cpp", kReadBack},
    {"letters", "app/shell/ui.cpp", kStartUp},
    {"levelCompletion", "app/scene/level_choice.cpp", kProgress},
    {"levelCompletion", "app/scene/scene_session.cpp", kProgress},
    {"levelCompletion", "app/shell/ui.cpp", kStartUp},
    {"levelFourWordsPick", "app/games/word_choice.cpp", kGameTables},
    {"levelManager", "app/media/video.cpp", kMedia},
    {"level_selection_popup", "app/scene/scene_menu.cpp", kOverlay},
    {"lockDice", "app/scene/activity.cpp", kColumns},
    {"lockDice", "app/scene/level_choice.cpp", kColumns},
    {"lockDice", "app/scene/scene_session.cpp", kColumns},
    {"lockDice", "app/shell/ui.cpp", kStartUp},
    {"parentgate_no", "app/grownups/about_screen.cpp", kOverlay},
    {"parentgate_no", "app/grownups/cross_promotion.cpp", kOverlay},
    {"parentgate_no", "app/grownups/parent_gate.cpp", kOverlay},
    {"playmore", "app/grownups/cross_promotion.cpp", kOverlay},
    {"popupEnable", "app/grownups/subscription.cpp", kOverlay},
    {"resetPopup", "app/progress/options_screen.cpp", kOverlay},
    {"roadBlockscreen", "app/progress/reset.cpp", kResetAll},
    {"roadBlockscreen", "app/scene/scene_popups.cpp", kOverlay},
    {"sceneCompleted", "app/progress/reset.cpp", kResetAll},
    {"scene_menu", "app/scene/scene_menu.cpp", kOverlay},
    {"scene_menu_slideup", "app/shell/screen_flow.cpp", kWayOut},
    {"scrMedia", "app/shell/ui.cpp", kStartUp},
    {"screengrabBoolean", "app/media/transitions.cpp", kOverlay},
    {"shareOffset", "app/grownups/parent_gate.cpp", kShake},
    {"shareOffset", "app/scene/scene_session.cpp", kReadBack},
    {"slideLeft", "app/progress/reset.cpp", kResetAll},
    {"slideLeft_X", "app/scene/level_choice.cpp", kMedia},
    {"spellingTextcoord", "app/scene/sentence.cpp", kSentence},
    {"startMarker", "app/games/letter_tiles.cpp", kTween},
    {"startMarker", "app/games/read_back.cpp", kTween},
    {"startMarker", "app/games/tracing/tracing_game.cpp", kTween},
    {"startPhraseReading", "app/media/video.cpp", kMedia},
    {"startTime", "app/games/letter_tiles.cpp", kTween},
    {"startTime", "app/games/read_back.cpp", kTween},
    {"startTime", "app/games/tracing/tracing_game.cpp", kTween},
    {"startTimer", "app/games/read_back.cpp", kTween},
    {"startTimer", "app/grownups/parent_gate.cpp", kShake},
    {"startTimer", "app/shell/screen_flow.cpp", kWayOut},
    {"startTimer", "app/shell/ui.cpp", kStartUp},
    {"startwordReading", "app/games/game_reset.cpp", kGameReset},
    {"startwordReading", "app/games/read_back.cpp", kTween},
    {"subSceneName", "app/shell/ui.cpp", kStartUp},
    {"subscene_phrase_audios", "app/shell/ui.cpp", kStartUp},
    {"subscene_text", "app/scene/sentence.cpp", kSentence},
    {"tracingLetterCount", "app/scene/activity.cpp", kColumns},
    {"tweenSpeed", "app/games/read_back.cpp", kTween},
    {"waitSate_enabled", "app/grownups/parent_gate.cpp", kGateWait},
    {"wiggle", "app/scene/activity.cpp", kWiggle},
};

// What stateFields knows about one field name. The name itself is the map's key, so it should be
// unique across the state structs: a second declaration replaces the entry of the first.
struct Field {
  // Relative to the source root, for example "app/games"; crossWrites compares it with the folder
  // of the writing file.
  std::string owner;  // the folder of its state struct
  // Serves the failure message only; who may write is decided by the folder.
  std::string type;   // the state struct
};

// Gives an empty string when the file cannot be opened. Binary mode keeps a '\r' at the end of
// each line of a CRLF file, which does no harm below: declarations are cut at their semicolon and
// the struct pattern is not tied to the line's end.
std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string withoutComment(const std::string& line) {
  const std::size_t c = line.find("//");
  return c == std::string::npos ? line : line.substr(0, c);
}

// The code of a line: no comment, string literals emptied (a log text may read "x = ...").
std::string codeOf(const std::string& line) {
  // Static, so the pattern is compiled once and not for every source line. An escaped character is
  // taken as a pair, so `\"` does not end the literal: `log("x = \"1\"")` becomes `log("")`.
  static const std::regex literal(R"("(\\.|[^"\\])*")");
  // An empty literal is left in place of the text, so the code around it keeps its shape and `name
  // = "a"` is still seen as an assignment.
  return std::regex_replace(withoutComment(line), literal, "\"\"");
}

// The fields of every state struct: the names each declaration line declares (several after commas).
std::map<std::string, Field> stateFields(const fs::path& root) {
  std::map<std::string, Field> out;
  // Tied to the start of the line, with the brace on the same line: a state struct has to be
  // written as `struct NameState {` in column 0 for its fields to be read.
  const std::regex structHead(R"(^struct (\w+State) \{)");
  // The last word of a declarator, with array bounds allowed after it: `int grid[4][2]` gives
  // "grid", and `std::vector<int> row` gives "row".
  const std::regex lastName(R"((\w+)\s*(\[[^\]]*\]\s*)*$)");
  // Throws when root has no app folder, so a wrong root ends the test here and not with an empty
  // map.
  for (const auto& e : fs::recursive_directory_iterator(root / "app")) {
    const std::string name = e.path().filename().string();
    if (!name.ends_with("_state.h")) continue;
    // generic_string() writes forward slashes on every platform, which the prefix test in
    // crossWrites and the rows of the list rely on.
    const std::string folder = fs::relative(e.path().parent_path(), root).generic_string();
    std::istringstream in(readText(e.path()));
    std::string line, current;
    std::smatch m;
    while (std::getline(in, line)) {
      if (std::regex_search(line, m, structHead)) {
        current = m[1];
        continue;
      }
      // Just a `};` in column 0 ends the struct. The indented end of a nested type leaves
      // `current` set, so the fields after it are still read.
      if (line.rfind("};", 0) == 0) current.clear();
      std::string decl = withoutComment(line);
      // A field is read from the line that holds its semicolon, so a declaration, with all its
      // names, has to fit on one line.
      if (current.empty() || decl.find(';') == std::string::npos) continue;
      // Cuts at the first semicolon, so one declaration per line is counted.
      decl = decl.substr(0, decl.find(';'));
      // A parenthesis ahead of any `=` or `{` marks a member function: `void reset();` is skipped,
      // while `float f = g(1);` stays a field because its `=` comes first. With neither sign in
      // the line, find_first_of gives npos and any parenthesis marks a function.
      if (decl.find('(') != std::string::npos && decl.find('(') < decl.find_first_of("={")) continue;  // a function
      // Declarators split at top-level commas; each name is what stands before its initialiser.
      int depth = 0;
      std::string part;
      std::vector<std::string> parts;
      for (char ch : decl) {
        // Depth counts open brackets of all four kinds, so commas inside template arguments or
        // initialisers do not split. `std::map<std::string, int> a, b{1, 2}` gives two parts, one
        // ending in `a` and one holding `b{1, 2}`; the type stays with the first part, which is
        // why only the last word of a part is used.
        if (ch == '<' || ch == '(' || ch == '{' || ch == '[') ++depth;
        if (ch == '>' || ch == ')' || ch == '}' || ch == ']') --depth;
        if (ch == ',' && depth == 0) {
          parts.push_back(part);
          part.clear();
        } else {
          part += ch;
        }
      }
      // The last declarator has no comma after it, so the loop leaves it in `part`; without this
      // line a declaration of one name would yield nothing.
      parts.push_back(part);
      for (std::string p : parts) {
        // npos is the largest size, so min picks whichever sign exists and keeps the whole text
        // when there is neither. `int n[3] = {1}` is cut to `int n[3]`, from which the pattern
        // takes "n".
        p = p.substr(0, std::min(p.find('='), p.find('{')));
        while (!p.empty() && std::isspace(static_cast<unsigned char>(p.back()))) p.pop_back();
        if (std::regex_search(p, m, lastName)) out[m[1]] = {folder, current};
      }
    }
  }
  return out;
}

// Every (field, file) where a file outside the field's folder writes it.
std::set<std::pair<std::string, std::string>> crossWrites(const fs::path& root, const std::map<std::string, Field>& fields) {
  // A write by assignment or postfix step. The character before the name may not be part of a
  // word, `.`, `>` or `:`, so in `other.startTime = 1` the name startTime is not taken, while the
  // optional `ui.` lets `ui.startTime = 1` through. Subscripts and one member may follow, so
  // `DICE[i].x = 0` is a write of DICE. The lookahead keeps `==` out. Calls that change a field,
  // such as clear(), are not counted as writes.
  const std::regex assigned(R"((?:^|[^\w.>:])(?:ui\.)?([A-Za-z_]\w*)\s*(?:\[[^\]]*\]\s*)*(?:\.\w+\s*)?(?:=(?!=)|\+=|-=|\*=|/=|\+\+|--))");
  // The prefix form, where the operator stands before the name: `++ui.level` gives "level".
  const std::regex incremented(R"((?:\+\+|--)\s*(?:ui\.)?([A-Za-z_]\w*))");
  // A type word, then a name, then `=` or `{`: `float startTime = now;` declares a local startTime
  // and must not count as a write of the field with that name.
  const std::regex declared(R"(\b(?:int|float|double|bool|auto|char|const|std::[\w:<>]+|fw::\w+)\b[\w\s<>:&*,]*\b(\w+)\s*[={])");
  std::set<std::pair<std::string, std::string>> out;
  for (const auto& e : fs::recursive_directory_iterator(root / "app")) {
    // Writes in headers are not looked at, so inline functions of a state struct need no rows.
    if (e.path().extension() != ".cpp") continue;
    const std::string file = fs::relative(e.path(), root).generic_string();
    const std::string folder = fs::relative(e.path().parent_path(), root).generic_string();
    std::istringstream in(readText(e.path()));
    std::string line;
    while (std::getline(in, line)) {
      const std::string code = codeOf(line);
      // Built anew for each line: a declaration shields its name on its own line and not on those
      // after it.
      std::set<std::string> locals;
      for (std::sregex_iterator it(code.begin(), code.end(), declared), end; it != end; ++it) locals.insert((*it)[1]);
      // Both patterns keep the field's name in their first group, which the loop depends on; a
      // pattern added here has to do the same.
      for (const std::regex* r : {&assigned, &incremented})
        for (std::sregex_iterator it(code.begin(), code.end(), *r), end; it != end; ++it) {
          const std::string name = (*it)[1];
          const auto f = fields.find(name);
          // Most words before an `=` are no state fields at all and drop out here.
          if (f == fields.end() || locals.count(name)) continue;
          // The owner's subfolders count as the owner, so app/games/tracing may write the fields
          // of app/games, but not the other way round. The added slash makes the prefix end at a
          // folder's name: without it a folder called app/games2 would pass as part of app/games.
          if (folder == f->second.owner || folder.rfind(f->second.owner + "/", 0) == 0) continue;
          // A set, so repeated writes of a field in one file make a single pair, and the pairs
          // come out sorted by field and then file, the order the list above largely follows.
          out.insert({name, file});
        }
    }
  }
  return out;
}

// Fails for a write that has no row and for a row that has no write. The checks after the size
// guard are EXPECTs, so one run reports every difference.
TEST(StateOwnership, WritesAcrossFoldersAreOnlyTheListedOnes) {
  const fs::path root = FW_SOURCE_DIR;
  const auto fields = stateFields(root);
  // Stops the test when too few fields were recognised, for example after a change in how the
  // headers are written. Going on with an empty map would find no writes and report each row of
  // the list as gone, which hides the real cause.
  ASSERT_GT(fields.size(), 150u) << "the state structs were not read";
  const auto found = crossWrites(root, fields);
  // Any value turns the printing on, even "0", since only the variable's presence is tested. Rows
  // already listed are printed too, and the place of the reason is left blank to be filled in by
  // hand; the checks run as usual afterwards.
  if (std::getenv("FW_OWNERSHIP_PRINT"))
    for (const auto& [field, file] : found) std::cout << "    {\"" << field << "\", \"" << file << "\", },\n";
  std::set<std::pair<std::string, std::string>> allowed;
  for (const Write& w : kAllowed) {
    // A row needs a reason that is not null, because it is turned into a std::string here.
    EXPECT_FALSE(std::string(w.reason).empty()) << w.field;
    allowed.insert({w.field, w.file});
  }
  // The lookups in the message cannot miss, since crossWrites returns only names it found in
  // `fields`.
  for (const auto& [field, file] : found)
    EXPECT_TRUE(allowed.count({field, file}))
        << file << " writes " << field << " of " << fields.at(field).type << " (" << fields.at(field).owner
        << "): call an operation of the owner, or list the write with its reason";
  // Besides a removed write, this fires when the field or file is renamed, or when the field moves
  // to a state struct in the writer's own folder, as the write then no longer crosses folders.
  for (const auto& [field, file] : allowed)
    EXPECT_TRUE(found.count({field, file})) << file << " no longer writes " << field << ": take it off the list";
}

}  // namespace
