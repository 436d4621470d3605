/*
 * Opens an address only if its scheme is in a set built at construction and it holds no control
 * characters. schemeOf() serves both sides, checking the configured names and reading the scheme
 * of each address, so the two compare in the same lower-case form.
 */
#include "platform/sdl/sdl_links.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace fw::sdl {

namespace {

std::string trimmedLower(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  std::string out;
  for (std::size_t i = b; i < e; ++i) out += static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
  return out;
}

}  // namespace

SdlLinks::SdlLinks(const std::string& storeSchemes, Log log, Opener opener)
    : allowed_{"http", "https", "mailto"}, log_(std::move(log)), opener_(std::move(opener)) {
  std::size_t start = 0;
  while (start <= storeSchemes.size()) {
    // Without a further comma the piece runs to the end of the string, so the last one is read
    // too: "Market:, foo" adds "market" and "foo". Empty pieces are skipped.
    const std::size_t comma = std::min(storeSchemes.find(',', start), storeSchemes.size());
    std::string scheme = trimmedLower(storeSchemes.substr(start, comma - start));
    if (!scheme.empty() && scheme.back() == ':') scheme.pop_back();
    // The name must come through schemeOf() unchanged: "a:b" comes back as "a" and "my app" as "",
    // so neither is added.
    if (!scheme.empty() && schemeOf(scheme + ":x") == scheme) allowed_.insert(scheme);
    start = comma + 1;
  }
  if (!opener_) opener_ = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
}

// RFC 3986: ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ) followed by ":".
std::string SdlLinks::schemeOf(const std::string& url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return "";
  if (!std::isalpha(static_cast<unsigned char>(url[0]))) return "";
  std::string scheme;
  for (std::size_t i = 0; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return "";
    scheme += static_cast<char>(std::tolower(c));
  }
  return scheme;
}

bool SdlLinks::open(const std::string& url) {
  const std::string scheme = schemeOf(url);
  if (scheme.empty() || !allowed_.count(scheme)) {
    if (log_) log_("link refused: scheme \"" + (scheme.empty() ? std::string("none") : scheme) + "\" is not allowed");
    return false;
  }
  for (char c : url) {
    // Where char is signed, bytes from 0x80 up are negative; the cast keeps UTF-8 text from being
    // taken for control characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      if (log_) log_("link refused: control character in the address");
      return false;
    }
  }
  if (opener_(url)) return true;
  if (log_) log_("link could not be opened (scheme \"" + scheme + "\")");
  return false;
}

}  // namespace fw::sdl
