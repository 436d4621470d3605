// Fields of the grown-ups area: parent gate, keyboard and subscription, About and cross-promotion.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "app/grownups/grownups_tables.h"
#include "platform/geometry.h"
#include "platform/scene.h"

// The grown-up actions behind the parent gate, as `parentgate_no` names them (0 = gate closed):
// 1 book link, 2 About page, 3 app link, 4 banner link, 5 privacy policy, 6 the settings page's
// "Start over" confirmation, 7 the parents' corner, 8 the confirm of a profile's removal.
namespace gate {
inline constexpr int kStartOver = 6;
inline constexpr int kParentsCorner = 7;
inline constexpr int kRemoveProfile = 8;
inline constexpr int kLast = 8;  // gates 1 to kLast are drawn and closed by the back key
}  // namespace gate

struct GrownupsState {
  // --- Parent gate ---
  std::array<std::array<std::string, 2>, 11> parentgate_key_array;  // key name, number word
  std::string parentgate_questionlabel = "", parentgate_answerlabel = "";
  int random_badge1 = 0, random_badge2 = 0, random_badge3 = 0, random_badge4 = 0;  // the question's key rows
  int pgate_ans_1 = 0, pgate_ans_2 = 0, pgate_ans_3 = 0, pgate_ans_4 = 0;          // the rows typed
  bool bShake = false;
  int shakeAmount = 50;
  fw::SceneObject* GUIclickMask = nullptr;  // shown while the parent gate is open

  // --- Keyboard and subscription ---
  std::array<std::array<std::string, 2>, 34> keybd_row1;  // digits-and-symbols key, letter key
  std::map<std::string, std::string> keybd_conv;          // key name -> text it types
  std::string keybdtype = "lwr";
  std::string caps = "lwr_";
  int key_index = 1;
  std::string go_email = "email address";
  int emailsubState = 0;  // 0 waiting, 1 subscribed, 2 failed, 3 no mailing list set up (nothing sent)

  // --- About and cross-promotion ---
  std::vector<fw::SceneObject*> CanvasHolder;  // the cross-promotion canvases
  fw::SceneObject* bannerScroll = nullptr;
  fw::SceneObject* booksScroll = nullptr;
  bool bannerSlide = false;
  fw::Vec2 bannerSlidePos, bannerstartMarker, bannerendMarker;
  float bannerstartTime = 0, bannerjourneyLength = 0;
  float otherbooksStart = 1915;
  int findbookNo = 0, bookNo = 0;
  std::vector<grownups::Product> catalogue;                   // the maker's products, from the settings
  int productPage = 0;                                        // the page of products shown
  std::array<std::string, 12> buybooks;                       // product pages, in catalogue order
  std::array<std::array<std::string, 2>, 5> crossSellBanner;  // banner picture, its link
};
