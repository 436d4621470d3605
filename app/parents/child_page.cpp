// One child's page in the parents' corner: the scenes of the four levels as a grid coloured by
// finished, started and untouched, the words practised at each level with their tries, the minutes
// played on each of the last 14 days as a bar chart, the last time played; "Clear this child's
// progress" behind a confirm, "Save a report" into the documents folder, and the family's switch on
// sharing usage events. Everything it shows is worked out when it opens: a frame only draws.
#include <algorithm>
#include <string>

#include "app/parents/child_report.h"
#include "app/parents/parents_art.h"
#include "app/profiles/profile_paths.h"
#include "app/progress/progress_keys.h"
#include "app/shell/screen_names.h"
#include "app/shell/ui.h"
#include "platform/files.h"

namespace {

// The steps are measured from one cell's edge to the next one's, so cells 62 wide at a step of 70
// leave gaps of 8.
constexpr float kGridX = 330, kGridY = 315, kCell = 62, kCellStep = 70, kRowStep = 90;
// Fourteen slots of 56 take 784 units, from 1152 to 1936. Bars stand on the base at 700 and grow
// upwards, the tallest reaching 400.
constexpr float kChartX = 1152, kChartBase = 700, kChartHeight = 300, kSlot = 56, kBarW = 40;
constexpr float kWordsX = 110, kWordsY = 940, kWordsColumn = 470, kWordLine = 40;
constexpr std::size_t kShownWords = 5;  // a level's words on the page; the report has them all
constexpr fw::Rect kClearRect{80, 1225, parentsart::kClearButtonW, parentsart::kButtonH};
constexpr fw::Rect kReportRect{720, 1225, parentsart::kReportButtonW, parentsart::kButtonH};
constexpr fw::Rect kSharingRect{1250, 1230, 216, 80};
constexpr const char* kSharingText =
    "Sharing sends only the names of events, such as a level finished, and the device model: no name, "
    "no address, no history. The history of play never leaves this device.";

fw::Rect rectOf(const parentsart::Panel& p) { return {p.x, p.y, p.w, p.h}; }

const char* cellPicture(parents::SceneMark m) {
  switch (m) {
    case parents::SceneMark::Finished: return parentsart::kCellFinished;
    case parents::SceneMark::Started: return parentsart::kCellStarted;
    case parents::SceneMark::Untouched: break;
  }
  // Reached for an untouched scene, and for a value outside the enumeration too.
  return parentsart::kCellUntouched;
}

std::string plural(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

}  // namespace

// A profile without a name is called by its place in the list, so the second one is "Child 2" and
// its number changes if the list's order does. An id not in the list gives plain "Child".
std::string UI::childName(const std::string& id) const {
  for (std::size_t i = 0; i < profiles.size(); ++i)
    if (profiles[i].id == id) return profiles[i].name.empty() ? "Child " + std::to_string(i + 1) : profiles[i].name;
  return "Child";
}

// The child must be set before the page is worked out, since everything there is looked up by it.
// The question and note of an earlier visit are dropped so they can't appear on this child's page.
void UI::openChildPage(const std::string& id) {
  cornerChild = id;
  clearConfirm = false;
  pageNote.clear();
  workOutChildPage();
  currentScreenName = screen::kChildPage;
}

// The figures stay in memory; the next opening works them out anew before they are drawn.
void UI::closeChildPage() {
  cornerChild.clear();
  clearConfirm = false;
  pageNote.clear();
  currentScreenName = screen::kParentsCorner;
}

// Goes back one step at a time: an open question is only dismissed, and the page closes on the
// next call.
void UI::childPageBack() {
  if (clearConfirm)
    clearConfirm = false;
  else
    closeChildPage();
}

// Fills the strings, bars and word lines that the drawing code reads. Runs on opening and again
// after a clear, so whatever it fills must be replaced, not added to.
void UI::workOutChildPage() {
  // The child playing now has its progress in memory, newer than its file may be.
  parents::SceneMarks marks{};
  if (cornerChild == currentProfile) {
    for (int l = 0; l < parents::kLevels; ++l)
      for (int s = 0; s < parents::kScenes; ++s)
        marks[l][s] = parents::markOf(scene_completion[progress::statusKey(l + 1)][s],
                                      LevelsubsceneCompletedStatus[progress::resumeKey(l + 1)][s]);
  } else {
    // A file that can't be read becomes an empty list, which gives a grid of untouched scenes
    // instead of an error.
    marks = parents::marksOfLines(platform.files.readAllLines(profilepath::progressFile(cornerChild)).value_or(std::vector<std::string>{}));
  }
  // The offset is asked for at each moment being converted, not once for the present, so a day on
  // the other side of a clock change gets its own.
  childFigures = parents::figuresOf(platform.history.load(cornerChild), marks, platform.device.wallSeconds(),
                                    [this](std::int64_t at) { return platform.device.utcOffsetSeconds(at); });

  const std::string name = childName(cornerChild);
  childTitle = name;
  lastPlayedLine = "Last played: " + childFigures.lastPlayedText;
  clearQuestion = "Clear " + name + "'s progress? Every scene of the four levels starts again.";

  // The chart's full height stands for the longest day, but for at least 10 minutes. That avoids
  // dividing by zero when nothing was played, and keeps a short day from looking like a long one:
  // a longest day of 5 minutes gives a bar of 150, half the height.
  int most = 10;
  for (const parents::DayMinutes& d : childFigures.days) most = std::max(most, d.minutes);
  for (int i = 0; i < parents::kDays; ++i) {
    const int minutes = childFigures.days[i].minutes;
    const float h = kChartHeight * static_cast<float>(minutes) / static_cast<float>(most);
    // The bar is centred in its slot, 8 units in from each side, and its top is the base less its
    // height because y grows downwards.
    dayBars[i] = {kChartX + kSlot * static_cast<float>(i) + (kSlot - kBarW) / 2, kChartBase - h, kBarW, h};
    // An empty text tells the drawing code to leave out the number above the bar.
    dayMinutes[i] = minutes > 0 ? std::to_string(minutes) : "";
  }
  for (int l = 0; l < parents::kLevels; ++l) {
    const auto& words = childFigures.words[l];
    auto& lines = wordLines[l];
    lines.clear();
    for (std::size_t i = 0; i < words.size() && i < kShownWords; ++i)
      lines.push_back(words[i].word + ": " + plural(words[i].times, "time", "times") + ", " +
                      plural(words[i].tries, "try", "tries"));
    // Eight words give five lines and "and 3 more", so a column has at most six lines.
    if (words.size() > kShownWords) lines.push_back("and " + std::to_string(words.size() - kShownWords) + " more");
    if (words.empty()) lines.push_back("none yet");
  }
}

// Draws from back to front and handles presses in the same pass. The order of the calls matters:
// the buttons come after the panels, and the confirm comes last so that it covers them.
void UI::childPage() {
  fw::Gui& gui = platform.gui;
  const float B = BGStretchRatio;
  fw::Style& heading = skin->style(parentsart::kHeadingStyle);
  fw::Style& text = skin->style(parentsart::kTextStyle);
  fw::Style& small = skin->style(parentsart::kSmallStyle);
  // While the question or the parent gate is up, the page is still drawn but its buttons do
  // nothing.
  const bool active = !clearConfirm && parentgate_no == 0;

  gui.drawPicture({-B, 0, 2 * B + 2048, 1536}, parentsart::kBackground);
  gui.drawPicture({-B, 42, 224, 131}, "UI/options/back");
  // The button is called before the flag is tested, so it takes part in every pass even when its
  // press is to be ignored.
  if (gui.button({-B, 42, 224, 231}) && active) {
    nextPage_sound();
    closeChildPage();
    // The child has just been cleared, so the rest of this pass is skipped.
    return;
  }
  gui.label({300, 40, 1448, 100}, childTitle, skin->style(parentsart::kTitleStyle));
  gui.label({300, 140, 1448, 60}, lastPlayedLine, skin->style(parentsart::kSubtitleStyle));

  // The scenes of each level, a cell a scene.
  for (const parentsart::Panel& p : parentsart::kPanels) gui.drawPicture(rectOf(p), p.path);
  gui.label({110, 240, 940, 60}, "Scenes", heading);
  for (int l = 0; l < parents::kLevels; ++l) {
    const float y = kGridY + kRowStep * static_cast<float>(l);
    gui.label({110, y, 210, kCell}, "Level " + std::to_string(l + 1), text);
    for (int s = 0; s < parents::kScenes; ++s)
      gui.drawPicture({kGridX + kCellStep * static_cast<float>(s), y, kCell, kCell}, cellPicture(childFigures.scenes[l][s]));
  }
  // Paired by index with the texts below. The pictures come from the same function as the grid's,
  // so the legend can't differ from it.
  constexpr parents::SceneMark kLegend[] = {parents::SceneMark::Finished, parents::SceneMark::Started, parents::SceneMark::Untouched};
  constexpr const char* kLegendText[] = {"finished", "started", "not yet"};
  for (int i = 0; i < 3; ++i) {
    const float x = 140 + 300 * static_cast<float>(i);
    gui.drawPicture({x, 700, 44, 44}, cellPicture(kLegend[i]));
    gui.label({x + 56, 692, 230, 60}, kLegendText[i], small);
  }

  // Minutes played on each of the last 14 days, today last.
  gui.label({1150, 240, 788, 60}, "Minutes played, last 14 days", heading);
  for (int i = 0; i < parents::kDays; ++i) {
    const float x = kChartX + kSlot * static_cast<float>(i);
    gui.drawPicture(dayBars[i], parentsart::kBar);
    // The number sits just above the top of its own bar, so it rises and falls with it.
    if (!dayMinutes[i].empty()) gui.label({x, dayBars[i].y - 42, kSlot, 40}, dayMinutes[i], small);
    gui.label({x, kChartBase + 8, kSlot, 40}, childFigures.days[i].label, small);
  }

  // The words of each level with their tries.
  gui.label({110, 830, 1828, 60}, "Words practised", heading);
  for (int l = 0; l < parents::kLevels; ++l) {
    const float x = kWordsX + kWordsColumn * static_cast<float>(l);
    gui.label({x, 884, kWordsColumn - 20, 52}, "Level " + std::to_string(l + 1), text);
    for (std::size_t i = 0; i < wordLines[l].size(); ++i)
      gui.label({x, kWordsY + kWordLine * static_cast<float>(i), kWordsColumn - 20, kWordLine}, wordLines[l][i], small);
  }

  childPageButtons();
  // Tested after the buttons have run, so a press on the clear button brings up the question in
  // the same pass.
  if (clearConfirm) childClearConfirm();
}

// Works out the active flag again by the same rule as the page, since either condition may hold
// these buttons back.
void UI::childPageButtons() {
  fw::Gui& gui = platform.gui;
  const bool active = !clearConfirm && parentgate_no == 0;
  if (gui.button(kClearRect, "", skin->style(parentsart::kClearStyle)) && active) clearConfirm = true;
  if (gui.button(kReportRect, "", skin->style(parentsart::kReportStyle)) && active) saveChildReport();
  if (!pageNote.empty())
    gui.label({80, 1350, 1120, 160}, pageNote, skin->style(parentsart::kNoteStyle));

  fw::Style& sharing = skin->style(parentsart::kSharingStyle);
  const bool on = platform.analytics.sharing();
  // The picture is set on the skin's own style object, so it must be set before the button is
  // drawn, in each pass.
  sharing.normal.background = on ? "UI/options/on" : "UI/options/off";
  if (gui.button(kSharingRect, "", sharing) && active) {
    platform.analytics.setSharing(!on);
    // The value read before the switch is still in hand, so the words are reversed to log the new
    // state. The label below also uses the old value and catches up on the next pass.
    log(std::string("usage sharing turned ") + (on ? "off" : "on"));
  }
  gui.label({1490, 1230, 478, 80}, on ? "Sharing usage events" : "Not sharing usage events", skin->style(parentsart::kTextStyle));
  gui.label({1250, 1325, 718, 200}, kSharingText, skin->style(parentsart::kNoteStyle));
}

// The mask is only a picture; what keeps the page beneath from answering is the question flag
// tested there. Both answers lower that flag, and only "ok" goes on to clear.
void UI::childClearConfirm() {
  fw::Gui& gui = platform.gui;
  const float B = BGStretchRatio;
  gui.drawPicture({-B, 0, 2 * B + 2048, 1536}, "UI/common/mask");
  gui.drawPicture({474, 428, 1100, 600}, parentsart::kConfirmPanel);
  gui.label({554, 500, 940, 300}, clearQuestion, skin->style(parentsart::kQuestionStyle));
  if (gui.button({560, 860, 440, 110}, "", skin->style("cancel"))) clearConfirm = false;
  if (gui.button({1048, 860, 440, 110}, "", skin->style("ok"))) {
    clearConfirm = false;
    clearChildProgress();
  }
}

// The child playing now must be reset in memory, because that is where the page reads that child's
// marks from. For another child only the progress file is rewritten, so the words, minutes and
// last time played come back from the history unchanged.
void UI::clearChildProgress() {
  if (cornerChild == currentProfile) {
    ResetAll();  // the progress in memory too, saved by the progress file's own rules
  } else {
    // A new file's values: no scene finished, each resuming at its first subscene.
    std::vector<std::string> lines(2 * parents::kLevels * parents::kScenes, "0");
    // Eighty lines in all: the first 40 stay "0" for the statuses, the last 40 become "1" for the
    // resume subscenes. Read back, each scene is untouched.
    std::fill(lines.begin() + parents::kLevels * parents::kScenes, lines.end(), "1");
    const std::string file = profilepath::progressFile(cornerChild);
    std::string error;
    if (!platform.files.writeAllLines(file, lines, &error)) {
      log(file + ": could not be cleared: " + error);
      pageNote = "The progress could not be cleared: " + error;
      // Leaves the figures as they were, so the page doesn't show a clear that failed.
      return;
    }
  }
  log("progress of profile " + cornerChild + " cleared from the parents' corner");
  // The marks on the page are a copy, so they are worked out again for the grid to show the clear.
  workOutChildPage();
  pageNote = childName(cornerChild) + "'s progress is cleared.";
}

// Writes the figures already on the page, not freshly loaded ones, so the report agrees with what
// the parent sees. Each way out leaves a note saying what happened.
void UI::saveChildReport() {
  const std::string folder = platform.device.documentsDir();
  if (folder.empty()) {
    pageNote = "There is no documents folder or home folder to save the report in.";
    log("report: " + pageNote);
    return;
  }
  const std::string name = childName(cornerChild);
  const std::string file = parents::reportFileName(name, cornerChild, childFigures.today);
  std::vector<std::string> lines;
  const std::string html = parents::reportHtml(childFigures, name);
  // Splits the text at line breaks, since the file is written from a list of lines. When no break
  // is left, the search result is cut to the text's size and the loop ends. Empty lines inside are
  // kept, and a break at the very end adds no extra line.
  for (std::size_t begin = 0; begin < html.size();) {
    const std::size_t end = std::min(html.find('\n', begin), html.size());
    lines.push_back(html.substr(begin, end - begin));
    begin = end + 1;
  }
  std::string error;
  // A separate file store rooted at the documents folder, so the report's name is given relative
  // to it and the app's own store isn't involved.
  fw::DiskFiles documents(folder);
  if (!documents.writeAllLines(file, lines, &error)) {
    pageNote = "The report could not be saved in " + folder + ": " + error;
    log("report: " + pageNote);
    return;
  }
  pageNote = "Report saved: " + folder + "/" + file;
  log("report saved: " + folder + "/" + file);
}
