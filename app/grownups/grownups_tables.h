// The fixed tables of the grown-ups area: the parent gate's keypad and number words, and the
// on-screen keyboard's keys and what they type. The controller copies them into its fields at
// construction; the pack tests list the keyboard pictures from the same table. And the maker's
// catalogue of products, read from the settings' list "catalogue".
// Standard library only.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace grownups {

// --- Parent gate ----------------------------------------------------------------------------------

// Rows 0..5 are the upper keypad row, 6..10 the lower one; the name is the key's picture and the
// character it types, the word is its number word.
struct GateKey {
  std::string_view name, word;
};
inline constexpr int kDeleteRow = 5;
inline constexpr std::array<GateKey, 11> kGateKeys{{{"1", "One"},
                                                    {"2", "Two"},
                                                    {"3", "Three"},
                                                    {"4", "Four"},
                                                    {"5", "Five"},
                                                    {"delete", " "},
                                                    {"6", "Six"},
                                                    {"7", "Seven"},
                                                    {"8", "Eight"},
                                                    {"9", "Nine"},
                                                    {"0", "Zero"}}};

// Unit word, tens word, teens word; a row is found by its unit word.
struct NumberWords {
  std::string_view unit, tens, teens;
};
inline constexpr std::array<NumberWords, 10> kNumberWords{{{"One", "ten", "eleven"},
                                                           {"Two", "twenty", "twelve"},
                                                           {"Three", "thirty", "thirteen"},
                                                           {"Four", "forty", "fourteen"},
                                                           {"Five", "fifty", "fifteen"},
                                                           {"Six", "sixty", "sixteen"},
                                                           {"Seven", "seventy", "seventeen"},
                                                           {"Eight", "eighty", "eighteen"},
                                                           {"Nine", "ninety", "nineteen"},
                                                           {"Zero", "", ""}}};

// --- On-screen keyboard ---------------------------------------------------------------------------

// Column 0 is the digits-and-symbols layout ("num"), column 1 the letter layouts ("lwr", "upper").
inline constexpr int kKeyCount = 34;
inline constexpr std::array<std::array<std::string_view, 2>, kKeyCount> kKeyboardKeys{{
    {"1", "q"}, {"2", "w"}, {"3", "e"}, {"4", "r"}, {"5", "t"}, {"6", "y"}, {"7", "u"}, {"8", "i"}, {"9", "o"},
    {"0", "p"},
    {"at", "a"}, {"hash", "s"}, {"dollar", "d"}, {"percent", "f"}, {"ampersand", "g"}, {"dash", "h"},
    {"plus", "j"}, {"parentheses_open", "k"}, {"parentheses_closed", "l"},
    {"underscore", "shift"}, {"asterisk", "z"}, {"quote", "x"}, {"apostrophe", "c"}, {"colon", "v"},
    {"semicolon", "b"}, {"exclamation", "n"}, {"question", "m"}, {"comma", "comma"}, {"period", "period"},
    {"abc", "123"}, {"forwd_slash", "at"}, {"space", "space"}, {"dotcom", "dotcom"}, {"bkspace", "bkspace"},
}};

// The layouts, their table column (`key_index`) and the picture prefix (`caps`) of table row r.
inline constexpr std::array<std::string_view, 3> kLayouts{"lwr", "upper", "num"};
constexpr int keyColumn(std::string_view layout) { return layout == "num" ? 0 : 1; }
// Only the lower-case layout has "lwr_" pictures, for its letters and the shift key (rows 0..26).
constexpr std::string_view keyCaps(std::string_view layout, int row) {
  return layout == "lwr" && row <= 26 ? "lwr_" : "";
}

// Key name to the text it types; letters and digits type themselves, "quote" a double quote.
struct KeyText {
  std::string_view name, text;
};
inline constexpr std::array<KeyText, 21> kKeyTexts{{{"at", "@"},
                                                    {"hash", "#"},
                                                    {"dollar", "$"},
                                                    {"percent", "%"},
                                                    {"ampersand", "&"},
                                                    {"dash", "-"},
                                                    {"plus", "+"},
                                                    {"parentheses_open", "("},
                                                    {"parentheses_closed", ")"},
                                                    {"underscore", "_"},
                                                    {"asterisk", "*"},
                                                    {"apostrophe", "'"},
                                                    {"colon", ":"},
                                                    {"semicolon", ";"},
                                                    {"exclamation", "!"},
                                                    {"question", "?"},
                                                    {"comma", ","},
                                                    {"period", "."},
                                                    {"forwd_slash", "/"},
                                                    {"space", " "},
                                                    {"dotcom", ".com"}}};

// --- The maker's catalogue --------------------------------------------------------------------------

inline constexpr const char* kCatalogueSetting = "catalogue";
// One product of the cross-promotion page: its title, its picture in the pack ("" draws a plain
// tile with the title) and the address its button opens behind the parent gate.
struct Product {
  std::string title, picture, address;
  friend bool operator==(const Product&, const Product&) = default;
};
// The plain tile under every product, a picture of the pack.
inline constexpr const char* kProductTile = "UI/CrossSell/tile";
// The most products the page lists (a product's address waits in one of the twelve book links).
inline constexpr int kMaxProducts = 12;

// The catalogue's entries in order: an entry without a title or an address is skipped, and entries
// past kMaxProducts are left out, each with one log line naming the entry (its number from 1).
std::vector<Product> readCatalogue(const std::vector<std::map<std::string, std::string>>& entries,
                                   const std::function<void(const std::string&)>& log);

}  // namespace grownups
