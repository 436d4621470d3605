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
inline constexpr const char* kPanel = "UI/parents/panel";  // nine-sliced by its style's border
inline constexpr int kClearButtonW = 600, kReportButtonW = 460, kButtonH = 110;

// Styles of assets/skin.json.
inline constexpr const char* kPanelStyle = "parents_panel";
inline constexpr const char* kTitleStyle = "parents_title";
inline constexpr const char* kHeadingStyle = "parents_heading";
inline constexpr const char* kTextStyle = "parents_text";
inline constexpr const char* kSmallStyle = "parents_small";
inline constexpr const char* kNoteStyle = "parents_note";  // word-wrapped, from the upper left
inline constexpr const char* kClearStyle = "parents_clear";
inline constexpr const char* kReportStyle = "parents_report";
inline constexpr const char* kSharingStyle = "parents_sharing";

}  // namespace parentsart
