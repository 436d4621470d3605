// The pictures and styles of the parents' corner, named once for the app, its tests and the asset
// builder.
#pragma once

namespace parentsart {

inline constexpr const char* kBackground = "UI/parents/bg";
inline constexpr const char* kCellFinished = "UI/parents/cell_finished";
inline constexpr const char* kCellStarted = "UI/parents/cell_started";
inline constexpr const char* kCellUntouched = "UI/parents/cell_untouched";
inline constexpr const char* kBar = "UI/parents/bar";
inline constexpr const char* kConfirmPanel = "UI/parents/confirm_bg";
inline constexpr const char* kClearButton = "UI/parents/clear";
inline constexpr const char* kReportButton = "UI/parents/report";
inline constexpr int kClearButtonW = 600, kReportButtonW = 460, kButtonH = 110;

// The page's three panels, each drawn at its own size (a stretched one shows seams when scaled).
struct Panel {
  const char* path;
  float x, y, w, h;  // design units
};
inline constexpr Panel kScenesPanel{"UI/parents/panel_scenes", 80, 230, 1000, 560};
inline constexpr Panel kChartPanel{"UI/parents/panel_chart", 1120, 230, 848, 560};
inline constexpr Panel kWordsPanel{"UI/parents/panel_words", 80, 820, 1888, 380};
inline constexpr Panel kPanels[] = {kScenesPanel, kChartPanel, kWordsPanel};

// Styles of assets/skin.json.
inline constexpr const char* kTitleStyle = "parents_title";
inline constexpr const char* kSubtitleStyle = "parents_subtitle";  // centred under the title
inline constexpr const char* kHeadingStyle = "parents_heading";
inline constexpr const char* kTextStyle = "parents_text";
inline constexpr const char* kSmallStyle = "parents_small";
inline constexpr const char* kNoteStyle = "parents_note";  // word-wrapped, from the upper left
inline constexpr const char* kQuestionStyle = "parents_question";  // the confirm's, word-wrapped
inline constexpr const char* kClearStyle = "parents_clear";
inline constexpr const char* kReportStyle = "parents_report";
inline constexpr const char* kSharingStyle = "parents_sharing";

}  // namespace parentsart
