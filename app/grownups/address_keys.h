// The settings that hold the grown-ups area's addresses and the mailing-list service's details.
// Every place that opens a link or builds the subscription request names its setting here.
#pragma once

#include <string>

namespace address {

inline constexpr const char* kFacebook = "facebookUrl";
inline constexpr const char* kInstagram = "instagramUrl";
inline constexpr const char* kPinterest = "pinterestUrl";
inline constexpr const char* kTwitter = "twitterUrl";
inline constexpr const char* kMail = "mailAddress";  // a new mail to the maker, subject "feedback"
inline constexpr const char* kWebsite = "websiteUrl";
inline constexpr const char* kReview = "reviewUrl";
inline constexpr const char* kCatalogue = "catalogueUrl";
inline constexpr const char* kDeveloperPage = "developerPageUrl";
inline constexpr const char* kPrivacySeal = "privacySealUrl";
inline constexpr const char* kPrivacyPolicy = "privacyUrl";
inline constexpr const char* kMailingListBase = "mailingListBaseUrl";
inline constexpr const char* kMailingListId = "mailingListId";
inline constexpr const char* kMailingListKey = "mailingListApiKey";  // a secret

inline constexpr int kBooks = 12, kBanners = 5, kApps = 3;
inline std::string book(int i) { return "bookUrl" + std::to_string(i); }      // 0..11
inline std::string banner(int i) { return "bannerUrl" + std::to_string(i); }  // 0..4
inline std::string app(int n) { return "appUrl" + std::to_string(n - 1); }    // app numbers 1..3

}  // namespace address
