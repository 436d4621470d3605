/*
 * Turns the list of profiles into text lines and back, leaving the reading and writing of the file
 * to the caller. parse takes a list whole or not at all: the first line that breaks a rule ends it
 * with a reason. format checks nothing, so names must have passed validName before they reach it.
 */
#include "app/profiles/profile_list.h"

#include <charconv>
#include <set>

#include "app/profiles/avatars.h"

namespace profilelist {

namespace {

constexpr const char* kHeader = "fernwhistle profiles 1";

// Only the plain spelling of a positive number passes: "", "0", "007", "+5" and "12x" all give
// nothing. One number thus has one spelling, which lets parse find repeated ids by comparing text.
std::optional<int> number(const std::string& s) {
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < 1 || s[0] == '0') return std::nullopt;
  return v;
}

// Empty fields are kept, so a profile without a name, "1", tab, "fox", tab, still gives three.
std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
    out.push_back(line.substr(start, tab - start));
  out.push_back(line.substr(start));
  return out;
}

}  // namespace

bool validName(const std::string& name) {
  if (name.size() > kMaxNameBytes) return false;
  // Without the cast, a signed char would make the bytes of non-ASCII letters negative and so
  // refuse them as control characters.
  for (const char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return true;
}

// Nine digits at most keep an id, and the id after it, within a 32-bit int.
bool validId(const std::string& id) { return id.size() <= 9 && number(id).has_value(); }

std::vector<std::string> format(const List& list) {
  std::vector<std::string> lines{kHeader, "next " + std::to_string(list.nextId)};
  for (const Profile& p : list.profiles) lines.push_back(p.id + "\t" + p.avatar + "\t" + p.name);
  return lines;
}

std::optional<List> parse(const std::vector<std::string>& lines, std::string* why) {
  auto fail = [&](const std::string& reason) -> std::optional<List> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (lines.empty() || lines[0] != kHeader) return fail("its first line is not \"" + std::string(kHeader) + "\"");
  if (lines.size() < 3) return fail("it names no profile");
  const std::optional<int> next = lines[1].starts_with("next ") ? number(lines[1].substr(5)) : std::nullopt;
  if (!next) return fail("line 2 is not \"next\" and a number");
  if (lines.size() - 2 > static_cast<std::size_t>(ProfilesState::kMaxProfiles))
    return fail("it names more than " + std::to_string(ProfilesState::kMaxProfiles) + " profiles");
  List list;
  list.nextId = *next;
  std::set<std::string> ids;
  for (std::size_t n = 2; n < lines.size(); ++n) {
    const std::vector<std::string> f = fields(lines[n]);
    const std::string at = "line " + std::to_string(n + 1);
    if (f.size() != 3) return fail(at + " is not an id, an avatar and a name");
    // validId comes first so that number surely has a value. Ids must lie below nextId, or a new
    // profile could be given one in use: with "next 3", id 3 is refused.
    if (!validId(f[0]) || *number(f[0]) >= list.nextId) return fail(at + ": \"" + f[0] + "\" is not a profile id");
    if (!ids.insert(f[0]).second) return fail(at + ": profile " + f[0] + " is named twice");
    if (!avatar::known(f[1])) return fail(at + ": \"" + f[1] + "\" is not an avatar");
    if (!validName(f[2])) return fail(at + ": the name is too long or holds control characters");
    // The line holds the avatar before the name, the struct the name before the avatar.
    list.profiles.push_back({f[0], f[2], f[1]});
  }
  return list;
}

}  // namespace profilelist
