/*
 * Builds a child's report as one HTML string, and the name of the file to save it under.
 * reportHtml passes a single growing string through the scenes, words and minutes sections in
 * turn, so the order of those calls is the order on the page. The child's name and the practised
 * words are escaped on the way in, while dates, day labels and the last-played text go in as they
 * are and must already be fit for HTML.
 */
#include "app/parents/child_report.h"

#include <algorithm>

namespace parents {

namespace {

// The class a cell is styled by, and its text: the words of the page's legend.
const char* markClass(SceneMark m) {
  // Untouched leaves the switch for the return below it, so a value outside the enum also gets a
  // class and the function never ends without one.
  switch (m) {
    case SceneMark::Finished: return "finished";
    case SceneMark::Started: return "started";
    case SceneMark::Untouched: break;
  }
  return "untouched";
}
const char* markText(SceneMark m) { return m == SceneMark::Untouched ? "not yet" : markClass(m); }

// The td selectors must keep the words markClass returns, or the cells lose their colours.
constexpr const char* kStyle =
    "body{font-family:sans-serif;color:#2b3a55;margin:2em}"
    "table{border-collapse:collapse;margin-bottom:1.5em}th,td{border:1px solid #ccd;padding:.3em .6em;text-align:left}"
    "td.finished{background:#7ccb5a}td.started{background:#f5c542}td.untouched{background:#eef}"
    "svg text{font-size:14px;fill:#2b3a55}";

void scenesTable(std::string& out, const ChildFigures& f) {
  out += "<h2>Scenes</h2>\n<table class=\"scenes\">\n<tr><th>Scene</th>";
  for (int s = 1; s <= kScenes; ++s) out += "<th>" + std::to_string(s) + "</th>";
  out += "</tr>\n";
  for (int l = 0; l < kLevels; ++l) {
    out += "<tr><th>Level " + std::to_string(l + 1) + "</th>";
    // The header counts to kScenes but the cells come from the marks themselves, so each level
    // needs kScenes marks for its columns to line up.
    for (const SceneMark m : f.scenes[l]) out += std::string("<td class=\"") + markClass(m) + "\">" + markText(m) + "</td>";
    out += "</tr>\n";
  }
  out += "</table>\n";
}

void wordsTable(std::string& out, const ChildFigures& f) {
  out += "<h2>Words practised</h2>\n<table class=\"words\">\n<tr><th>Level</th><th>Word</th><th>Times</th><th>Tries</th></tr>\n";
  // A level with no words adds no row.
  for (int l = 0; l < kLevels; ++l)
    for (const WordPractice& w : f.words[l])
      out += "<tr><td>" + std::to_string(l + 1) + "</td><td>" + htmlEscaped(w.word) + "</td><td>" + std::to_string(w.times) +
             "</td><td>" + std::to_string(w.tries) + "</td></tr>\n";
  out += "</table>\n";
}

// A bar a day, scaled to the longest day (at least 10 minutes high).
void minutesChart(std::string& out, const ChildFigures& f) {
  constexpr int kSlot = 48, kBar = 34, kHeight = 220, kTop = 24, kWidth = kSlot * kDays;
  // Starting at 10 keeps the division below from dividing by zero when no day was played, and
  // keeps short days short: 5 minutes as the longest day fills 110 of the 220 units.
  int most = 10;
  for (const DayMinutes& d : f.days) most = std::max(most, d.minutes);
  out += "<h2>Minutes played, last 14 days</h2>\n<svg class=\"minutes\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         std::to_string(kWidth) + "\" height=\"" + std::to_string(kTop + kHeight + 24) + "\" role=\"img\">\n";
  for (int i = 0; i < kDays; ++i) {
    const DayMinutes& d = f.days[i];
    // SVG's y grows downwards, so y is the bar's top and y + h is the baseline, 244. Multiplying
    // before the integer division keeps the fraction: 15 minutes against a longest day of 30 gives
    // h = 15 * 220 / 30 = 110 and y = 134.
    const int h = d.minutes * kHeight / most, x = i * kSlot + (kSlot - kBar) / 2, y = kTop + kHeight - h;
    out += "<rect class=\"bar\" data-date=\"" + d.date + "\" data-minutes=\"" + std::to_string(d.minutes) + "\" x=\"" +
           std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(kBar) + "\" height=\"" +
           std::to_string(h) + "\" fill=\"#5aa9f0\"><title>" + d.date + ": " + std::to_string(d.minutes) +
           " min</title></rect>\n";
    // A day without play keeps its date label and a bar of no height, but shows no number. Over
    // the tallest bar the number sits at 20, inside the kTop margin.
    if (d.minutes > 0)
      out += "<text x=\"" + std::to_string(i * kSlot + kSlot / 2) + "\" y=\"" + std::to_string(y - 4) +
             "\" text-anchor=\"middle\">" + std::to_string(d.minutes) + "</text>\n";
    out += "<text x=\"" + std::to_string(i * kSlot + kSlot / 2) + "\" y=\"" + std::to_string(kTop + kHeight + 16) +
           "\" text-anchor=\"middle\">" + d.label + "</text>\n";
  }
  out += "</svg>\n";
}

}  // namespace

std::string htmlEscaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Each character is looked at once, so the '&' of an entity just added is not escaped again:
    // "<b>" becomes "&lt;b&gt;".
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string reportHtml(const ChildFigures& f, const std::string& childName) {
  const std::string name = htmlEscaped(childName);
  std::string out = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Fernwhistle: " + name +
                    "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n<h1 class=\"child\">" + name + "</h1>\n";
  out += "<p>Last played: <time class=\"last-played\" datetime=\"" + f.lastPlayedIso + "\">" + f.lastPlayedText +
         "</time></p>\n";
  scenesTable(out, f);
  wordsTable(out, f);
  minutesChart(out, f);
  out += "<p>Saved on <time class=\"saved\" datetime=\"" + f.today + "\">" + f.today + "</time> by Fernwhistle.</p>\n</body>\n</html>\n";
  return out;
}

std::string reportFileName(const std::string& childName, const std::string& id, const std::string& date) {
  auto safe = [](std::string s) {
    std::replace_if(s.begin(), s.end(), [](char c) {
      // Bytes are tested, not letters, so a letter that takes two bytes in UTF-8 becomes two
      // underscores. Dots and slashes are replaced too, so neither name nor id can add a folder to
      // the path.
      const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
      return !plain;
    }, '_');
    return s;
  };
  std::string file = "fernwhistle-report-";
  if (!childName.empty()) file += safe(childName) + "-";
  return file + safe(id) + "-" + date + ".html";
}

}  // namespace parents
