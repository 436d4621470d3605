// The parent gate: a four-digit number in words, typed on a keypad, before any grown-up action.
//
// `parentgate_no` names the action waiting (the gate:: numbers); the openers set it and call
// parentgate_quest, or call openParentGate. Four typed keys start a one-second
// check; a right answer runs the action, a wrong one shakes the gate for half a second, saying
// "Try again", and asks a new question. Key presses are ignored during the check and the shake.
#include <cctype>
#include <cmath>

#include "app/content/resource_paths.h"
#include "app/grownups/address_keys.h"
#include "app/grownups/grownups_tables.h"
#include "app/shell/ui.h"

namespace {

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

const grownups::NumberWords* wordsRow(const std::string& unit) {
  for (const auto& row : grownups::kNumberWords)
    if (row.unit == unit) return &row;
  return nullptr;
}

std::string tensOf(const std::string& unit) {
  const auto* row = wordsRow(unit);
  return row ? std::string(row->tens) : "";
}

std::string teensOf(const std::string& unit) {
  const auto* row = wordsRow(unit);
  return row ? std::string(row->teens) : "";
}

// Runs from 0 up to `length` and back down, over and over.
float pingpong(float t, float length) {
  const float m = std::fmod(t, 2 * length);
  return m <= length ? m : 2 * length - m;
}

}  // namespace

std::string UI::numberInWords(const std::string& W1, const std::string& W2, const std::string& W3,
                              const std::string& W4) {
  std::string H = W2 == "Zero" ? "and " : W2 + " hundred and ";
  std::string T, U;
  if (W4 == "Zero") {
    T = tensOf(W3);  // empty for "Zero"
  } else if (W3 == "Zero") {
    U = W4;
  } else if (W3 == "One") {
    T = teensOf(W4);
  } else {
    T = tensOf(W3);
    U = " " + W4;
  }
  if (W3 == "Zero" && W4 == "Zero") H = W2 == "Zero" ? "" : W2 + " hundred";
  return W1 + " thousand " + lower(H) + lower(T) + lower(U);
}

void UI::parentgate_quest() {
  parentgate_answerlabel = "";
  fw::Random& r = platform.random;
  random_badge1 = r.range(0, 10);
  random_badge2 = r.range(0, 11);
  random_badge3 = r.range(0, 11);
  random_badge4 = r.range(0, 11);
  // Row 5 is the delete key: draw that place again from a range without it.
  if (random_badge1 == grownups::kDeleteRow) random_badge1 = r.range(6, 11);
  if (random_badge2 == grownups::kDeleteRow) random_badge2 = r.range(0, 4);
  if (random_badge3 == grownups::kDeleteRow) random_badge3 = r.range(6, 11);
  if (random_badge4 == grownups::kDeleteRow) random_badge4 = r.range(0, 4);
  const auto word = [&](int row) { return parentgate_key_array[static_cast<std::size_t>(row)][1]; };
  parentgate_questionlabel = numberInWords(word(random_badge1), word(random_badge2), word(random_badge3), word(random_badge4));
}

void UI::openParentGate(int gate) {
  parentgate_no = gate;
  parentgate_quest();
}

void UI::gateKeyPressed(int row) {
  if (waitSate_enabled) return;
  std::string& answer = parentgate_answerlabel;
  const std::string& name = parentgate_key_array[static_cast<std::size_t>(row)][0];
  if (row == grownups::kDeleteRow) {
    if (answer.size() == 2)
      answer.clear();  // the space and the first digit go together
    else if (!answer.empty())
      answer.pop_back();
  } else {
    const std::size_t n = answer.size();
    const std::string add = (n == 1 || n == 3 || n == 5) ? " " + name : name;
    if (n <= 6) answer += add;
    switch (answer.size()) {
      case 1: pgate_ans_1 = row; break;
      case 3: pgate_ans_2 = row; break;
      case 5: pgate_ans_3 = row; break;
      case 7: pgate_ans_4 = row; break;
      default: break;
    }
  }
  if (answer.size() == 7) platform.tasks.start(parentgate_checkAnswer());
}

fw::Routine UI::parentgate_checkAnswer() {
  waitSate_enabled = true;
  co_await platform.tasks.seconds(1);
  if (pgate_ans_1 == random_badge1 && pgate_ans_2 == random_badge2 && pgate_ans_3 == random_badge3 &&
      pgate_ans_4 == random_badge4) {
    const int gate = parentgate_no;
    parentgate_no = 0;
    gateAction(gate);  // a gate closed during the check (0) does nothing
    waitSate_enabled = false;
    pgate_ans_1 = pgate_ans_2 = pgate_ans_3 = pgate_ans_4 = 0;
    parentgate_answerlabel = "";
  } else {
    startTimer = static_cast<float>(platform.clock.now());
    bShake = true;
  }
  if (GUIclickMask) GUIclickMask->shown = false;
  resumeBannerSlide();
}

// The gate closed without its answer (close button, back key): the page under it takes the
// pointer again and its banner moves on.
void UI::closeParentGate() {
  if (GUIclickMask) GUIclickMask->shown = false;
  resumeBannerSlide();
  parentgate_no = 0;
}

void UI::gateAction(int gate) {
  switch (gate) {
    case 1:
      nextPage_sound();
      pushAnalytics("FindBooks_Screen");
      pushAnalytics("Parentgate");
      if (findbookNo >= 0 && findbookNo < address::kBooks) openUrl(buybooks[static_cast<std::size_t>(findbookNo)], address::book(findbookNo));
      break;
    case 2:
      platform.tasks.start(grabTheScreen(0));
      AboutscrollPosition.y = 0;
      currentScreenName = screen::kAbout;
      releaseLoadedAssets();
      pushAnalytics("About_Screen");
      pushAnalytics("Parentgate");
      nextPage_sound();
      break;
    case 3:
      pushAnalytics("Play_More_Screen");
      pushAnalytics("Parentgate");
      if (bookNo >= 1 && bookNo <= address::kApps) openAddress(address::app(bookNo));
      pushAnalytics("Cross-Sell_Link");
      nextPage_sound();
      break;
    case 4:
      pushAnalytics("Parentgate");
      if (findbookNo >= 0 && findbookNo < address::kBanners)
        openUrl(crossSellBanner[static_cast<std::size_t>(findbookNo)][1], address::banner(findbookNo));
      pushAnalytics("Cross-Sell Banner_Link");
      nextPage_sound();
      break;
    case 5:
      openAddress(address::kPrivacyPolicy);
      pushAnalytics("Privacy_Policy");
      nextPage_sound();
      break;
    case gate::kStartOver:
      openResetConfirm();
      nextPage_sound();
      break;
    case gate::kParentsCorner:
      platform.tasks.start(grabTheScreen(0));
      cornerChild.clear();
      currentScreenName = screen::kParentsCorner;
      releaseLoadedAssets();
      nextPage_sound();
      break;
    case gate::kRemoveProfile:
      openRemoveConfirm();
      nextPage_sound();
      break;
    default:
      break;
  }
}

// The wrong-answer shake: the gate jumps sideways between 0 and 50 units (with less motion it stays
// put); the answer clears after 0.45 s and a new question comes after 0.5 s.
void UI::shakeStep() {
  if (!bShake) {
    shareOffset = 0;
    return;
  }
  elapsedTimer = static_cast<float>(platform.clock.now()) - startTimer;
  shareOffset = lessMotion() ? 0 : static_cast<float>(shakeAmount) * pingpong(elapsedTimer, 0.005f) / 0.005f;
  if (elapsedTimer > 0.45f) parentgate_answerlabel = "";
  if (elapsedTimer > 0.5f) {
    parentgate_quest();
    waitSate_enabled = false;
    bShake = false;
  }
}

void UI::parentGate() {
  fw::Gui& gui = platform.gui;
  const float B = BGStretchRatio;
  if (GUIclickMask) GUIclickMask->shown = true;
  bannerSlide = false;
  shakeStep();

  gui.drawPicture({-B, 0, 2 * B + static_cast<float>(AppWidth), static_cast<float>(AppHeight)}, "UI/common/mask");
  gui.beginGroup({shareOffset, 0, static_cast<float>(AppWidth), static_cast<float>(AppHeight)});
  gui.drawPicture({197, 126, 1641, 1278}, "UI/parentgate/box");

  fw::Style& question = skin->style("parentgate_question");
  fw::Style& answer = skin->style("parentgate_answer");
  const bool right = parentgate_answerlabel.size() == 7 && pgate_ans_1 == random_badge1 && pgate_ans_2 == random_badge2 &&
                     pgate_ans_3 == random_badge3 && pgate_ans_4 == random_badge4;
  if (right) {
    answer.normal.textColor = fw::Color::rgba8(140, 198, 63, 255);
  } else {
    question.normal.textColor = fw::Color::rgba8(255, 255, 255, 255);
    answer.normal.textColor = fw::Color::rgba8(0, 0, 0, 255);
  }
  gui.label({302, 501, 1424, 129}, parentgate_questionlabel, question);
  gui.label({311, 684, 1409, 126}, parentgate_answerlabel, answer);
  // A wrong answer says why the gate shakes, between the answer and the keys.
  if (bShake) gui.label({311, 812, 1409, 100}, "Try again", skin->style("parentgate_wrong"));

  if (gui.button({1683, 133, 145, 138}, "", skin->style("close"))) closeParentGate();

  fw::Style& keys = skin->style("parentgate_keys");
  const fw::StyleState plain = keys.active;
  keys.active.background = respath::kKeyHover;  // a pressed key shows the hover picture over it
  for (int r = 0; r < static_cast<int>(parentgate_key_array.size()); ++r) {
    const fw::Rect rect = r <= grownups::kDeleteRow ? fw::Rect{302.0f + 249.0f * static_cast<float>(r), 920, 180, 180}
                                                     : fw::Rect{425.0f + 249.0f * static_cast<float>(r - 6), 1104, 180, 180};
    gui.drawPicture(rect, respath::gateKeyPicture(parentgate_key_array[static_cast<std::size_t>(r)][0]));
    if (gui.button(rect, "", keys)) gateKeyPressed(r);
  }
  keys.active = plain;
  gui.endGroup();
}
