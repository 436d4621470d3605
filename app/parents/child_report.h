// The report a grown-up saves of a child's page: one HTML page with the page's figures, the scenes
// and words as tables and the minutes of the last 14 days as an inline SVG bar chart.
#pragma once

#include <string>

#include "app/parents/child_figures.h"

namespace parents {

// Text made safe inside HTML text and quoted attribute values.
std::string htmlEscaped(const std::string& text);
std::string reportHtml(const ChildFigures& figures, const std::string& childName);
// "fernwhistle-report-<name>-<id>-<date>.html", the name's characters other than ASCII letters,
// digits, '-' and '_' as '_', an empty name left out.
std::string reportFileName(const std::string& childName, const std::string& id, const std::string& date);

}  // namespace parents
