// The link opener on SDL. Implements: handing an address to the system with SDL_OpenURL (or an
// injected opener, for tests), only for the schemes http, https and mailto and the store schemes
// named in the setting "storeSchemes" (comma-separated); any other address is refused and logged by
// its scheme only. Not implemented: knowing whether the system could show the address.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "platform/links.h"

namespace fw::sdl {

class SdlLinks : public LinkOpener {
 public:
  using Opener = std::function<bool(const std::string& url)>;
  using Log = std::function<void(const std::string& line)>;

  // storeSchemes: the "storeSchemes" setting. opener: defaults to SDL_OpenURL.
  SdlLinks(const std::string& storeSchemes, Log log, Opener opener = {});
  bool open(const std::string& url) override;

  // The address's scheme in lower case, or "" when it has none.
  static std::string schemeOf(const std::string& url);

 private:
  std::set<std::string> allowed_;
  Log log_;
  Opener opener_;
};

}  // namespace fw::sdl
