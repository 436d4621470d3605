/*
 * Opens libcurl at run time, one attempt for each library name, and keeps the outcome, good or
 * bad, until the process ends. loadCurl finds or creates the name's record under a mutex; the
 * record's once_flag then lets a single caller run load, which opens the library, fills the
 * function table and initialises it. Later callers read the finished record.
 */
#include "platform/sdl/curl_library.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>

namespace fw::sdl {

namespace {

// Written only inside call_once and read-only afterwards, which is why ok, error and the table are
// read without the mutex.
struct Loaded {
  std::once_flag once;
  CurlFunctions functions{};
  bool ok = false;
  std::string error;
};

// dlerror forgets its message once it has been read, so call this once, straight after the call
// that failed.
std::string loaderError() {
  const char* why = dlerror();
  return why ? why : "no reason given";
}

template <typename F>
bool resolve(void* library, const char* symbol, F& into, std::string& error) {
  void* address = dlsym(library, symbol);
  if (!address) {
    error = "lacks " + std::string(symbol) + " (" + loaderError() + ")";
    return false;
  }
  into = reinterpret_cast<F>(address);
  return true;
}

void load(const std::string& name, Loaded& out) {
  const std::string what = "the HTTP library \"" + name + "\" ";
  dlerror();  // clears an earlier error of this thread
  // RTLD_NOW makes unresolved symbols fail here, where the reason can be reported, instead of at
  // some later call.
  void* library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    out.error = what + "could not be loaded: " + loaderError();
    return;
  }
  // Stays loaded for the rest of the process: later requests use it.
  CurlFunctions& f = out.functions;
  decltype(&curl_global_init) globalInit = nullptr;
  std::string missing;
  // The chain stops at the first absent function, so the error names that one, as in: lacks
  // curl_url (reason).
  const bool all = resolve(library, "curl_global_init", globalInit, missing) &&
                   resolve(library, "curl_easy_init", f.easyInit, missing) &&
                   resolve(library, "curl_easy_setopt", f.easySetopt, missing) &&
                   resolve(library, "curl_easy_perform", f.easyPerform, missing) &&
                   resolve(library, "curl_easy_getinfo", f.easyGetinfo, missing) &&
                   resolve(library, "curl_easy_strerror", f.easyStrerror, missing) &&
                   resolve(library, "curl_easy_cleanup", f.easyCleanup, missing) &&
                   resolve(library, "curl_slist_append", f.slistAppend, missing) &&
                   resolve(library, "curl_slist_free_all", f.slistFreeAll, missing) &&
                   resolve(library, "curl_easy_escape", f.easyEscape, missing) &&
                   resolve(library, "curl_free", f.free, missing) &&
                   resolve(library, "curl_url", f.url, missing) &&
                   resolve(library, "curl_url_set", f.urlSet, missing) &&
                   resolve(library, "curl_url_get", f.urlGet, missing) &&
                   resolve(library, "curl_url_cleanup", f.urlCleanup, missing);
  if (!all) {
    out.error = what + missing;
    return;
  }
  const CURLcode init = globalInit(CURL_GLOBAL_DEFAULT);
  if (init != CURLE_OK) {
    out.error = what + "could not be initialised: " + f.easyStrerror(init);
    return;
  }
  out.ok = true;
}

}  // namespace

const CurlFunctions* loadCurl(const std::string& name, std::string& error) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<Loaded>> libraries;
  Loaded* entry = nullptr;
  {
    // Guards the map only. Loading happens after the lock is released, so a slow load holds up
    // callers of the same name, not others.
    std::lock_guard<std::mutex> lock(mutex);
    std::unique_ptr<Loaded>& slot = libraries[name];
    if (!slot) slot = std::make_unique<Loaded>();
    entry = slot.get();
  }
  std::call_once(entry->once, [&] { load(name, *entry); });
  if (!entry->ok) {
    error = entry->error;
    return nullptr;
  }
  return &entry->functions;
}

}  // namespace fw::sdl
