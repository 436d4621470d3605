// Names of the screen pictures that the skin and the scene description refer to, and the
// cross-promotion products (pictures, titles) that the scene's widgets show.
#pragma once

#include <string>
#include <vector>

#include "draw.h"
#include "pack.h"

namespace ag {

// Style backgrounds (drawn by the skin, not named by the screens themselves).
inline constexpr const char* kPlayButton = "UI/home/play";
inline constexpr const char* kResetButton = "UI/options/reset";
inline constexpr const char* kOkButton = "UI/options/ok";
inline constexpr const char* kCancelButton = "UI/options/cancel";
inline constexpr const char* kCloseButton = "UI/common/close";
inline constexpr const char* kHomeButton = "UI/gameplay/home";
inline constexpr const char* kLevelButton = "UI/gameplay/levels";
inline constexpr const char* kBackArrowGrey = "UI/gameplay/back";
inline constexpr const char* kArrowLeft = "UI/common/arrow_left";
inline constexpr const char* kArrowRight = "UI/common/arrow_right";
inline constexpr const char* kReplayButton = "UI/common/replay";
inline constexpr const char* kWordTile = "UI/gameplay/word_tile";
inline constexpr const char* kSocialFacebook = "UI/about/social_people";
inline constexpr const char* kSocialInstagram = "UI/about/social_photos";
inline constexpr const char* kSocialPinterest = "UI/about/social_pins";
inline constexpr const char* kSocialTwitter = "UI/about/social_bird";
inline constexpr const char* kSocialMail = "UI/about/social_mail";
inline constexpr const char* kWebsiteButton = "UI/about/website";
inline constexpr const char* kFeedbackButton = "UI/about/feedback";
inline constexpr const char* kReviewButton = "UI/about/review";
inline constexpr const char* kBooksButton = "UI/about/books";
inline constexpr const char* kAppsButton = "UI/about/apps";
inline constexpr const char* kSignupButton = "UI/about/signup";
// Pictures of the scene description.
inline constexpr const char* kTracingBackdrop = "UI/gameplay/tracing_bg";
inline constexpr const char* kTracingHand = "UI/gameplay/hand";
inline constexpr const char* kTracingDot = "UI/gameplay/dot";
inline constexpr const char* kCrossSellBackground = "UI/CrossSell/bg";
inline constexpr const char* kCrossSellTitle = "UI/CrossSell/title";

struct Product {
  std::string picture;
  std::string title;
  std::string line;
  std::string icon;
  Rgba colour;
};
const std::vector<Product>& crossSellBanners();  // four promotions (the strip repeats the first)

void buildUiPictures(const Pack& pack);
// The logo's herb and bird, in the logo's units (310 x 243); the desktop icon draws it too.
void drawLogoEmblem(cairo_t* cr, const Icons& icons);

}  // namespace ag
