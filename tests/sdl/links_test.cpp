// The link opener hands on only web, mail and the configured store addresses.
#include <gtest/gtest.h>

#include "platform/sdl/sdl_links.h"

namespace fwtest {
namespace {

TEST(LinksTest, OnlyAllowedSchemesReachTheSystem) {
  std::vector<std::string> opened, logged;
  // The list is read leniently: blanks around a name, capitals and a closing colon do not matter.
  // The empty entry after the last comma must not let through an address that has no scheme.
  fw::sdl::SdlLinks links(" itms-apps , Market:,", [&](const std::string& l) { logged.push_back(l); },
                          [&](const std::string& url) {
                            // Records the call and reports success, so the result of open()
                            // depends on the scheme check alone.
                            opened.push_back(url);
                            return true;
                          });
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://example.org/books", true},
      {"http://example.org", true},
      {"HTTPS://EXAMPLE.ORG", true},
      {"mailto:hello@example.org?subject=feedback", true},
      {"itms-apps://apps.apple.com/app/id1", true},
      {"market://details?id=org.example", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://x#Intent;end", false},
      {"example.org/no-scheme", false},
      {"", false},
      {"https://example.org/\nSet-Cookie", false},
  };
  for (const Case& c : cases) {
    // Both lists start empty for each row, as the counts below are per address: either one open
    // and no log line, or the reverse. The last row has an allowed scheme and is refused for its
    // line break.
    opened.clear();
    logged.clear();
    EXPECT_EQ(links.open(c.url), c.allowed) << c.url;
    EXPECT_EQ(opened.size(), c.allowed ? 1u : 0u) << c.url;
    EXPECT_EQ(logged.size(), c.allowed ? 0u : 1u) << c.url;
  }
  logged.clear();
  // The log names the scheme only; the rest of a refused address may be private and stays out.
  links.open("javascript:secret-token");
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0], "link refused: scheme \"javascript\" is not allowed");
}

TEST(LinksTest, AFailedOpenIsReported) {
  std::vector<std::string> logged;
  // With an empty list https still reaches the opener, whose false becomes the result and one log
  // line.
  fw::sdl::SdlLinks links("", [&](const std::string& l) { logged.push_back(l); },
                          [](const std::string&) { return false; });
  EXPECT_FALSE(links.open("https://example.org"));
  EXPECT_EQ(logged.size(), 1u);
}

}  // namespace
}  // namespace fwtest
