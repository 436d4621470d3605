// libcurl, loaded with dlopen when the first web request is made instead of linked: the program
// starts without mapping libcurl and its tree of TLS, Kerberos, LDAP and SSH libraries, which only
// the mailing-list sign-up and the analytics upload use. The few functions those use are resolved
// into one table; curl_global_init runs once, right after the load. Compiled against curl's headers.
#pragma once

#include <curl/curl.h>

#include <string>

namespace fw::sdl {

// The library the program loads (Debian's libcurl4).
inline constexpr const char* kCurlLibrary = "libcurl.so.4";

struct CurlFunctions {
  decltype(&curl_easy_init) easyInit;
  CURLcode (*easySetopt)(CURL*, CURLoption, ...);
  decltype(&curl_easy_perform) easyPerform;
  CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...);
  decltype(&curl_easy_strerror) easyStrerror;
  decltype(&curl_easy_cleanup) easyCleanup;
  decltype(&curl_slist_append) slistAppend;
  decltype(&curl_slist_free_all) slistFreeAll;
  decltype(&curl_easy_escape) easyEscape;
  decltype(&curl_free) free;
  decltype(&curl_url) url;  // the URL parser, which tells a redirect's scheme and host
  decltype(&curl_url_set) urlSet;
  decltype(&curl_url_get) urlGet;
  decltype(&curl_url_cleanup) urlCleanup;
};

// The functions of the library `name`, which is loaded on the calling thread the first time the
// name is asked for and stays loaded; later calls return the same table (or the same failure) at
// once. Safe from any thread. Null when the library cannot be loaded, lacks a function or fails to
// initialise, with `error` saying which library and why (the loader's own reason).
const CurlFunctions* loadCurl(const std::string& name, std::string& error);

}  // namespace fw::sdl
