// The skins the fake-backend tests run with, built in one place: text styles with a font size,
// plain styles, and buttons whose normal look is a picture of their own, "test/<style>", so a test
// finds a button by the picture it shows. The fixtures add those pictures to the fake loader.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace fwtest {

// The picture a test skin's button style shows.
inline std::string buttonPicture(const std::string& style) { return "test/" + style; }

class TestSkin {
 public:
  TestSkin& text(int fontSize, std::initializer_list<const char*> styles) {
    for (const char* s : styles) styles_[s] = {{"fontSize", fontSize}};
    return *this;
  }
  TestSkin& plain(std::initializer_list<const char*> styles) {
    for (const char* s : styles) styles_[s] = nlohmann::json::object();
    return *this;
  }
  TestSkin& buttons(std::initializer_list<const char*> styles) {
    for (const char* s : styles) {
      styles_[s] = {{"normal", {{"background", buttonPicture(s)}}}};
      buttons_.emplace_back(s);
    }
    return *this;
  }
  TestSkin& style(const char* name, nlohmann::json style) {
    styles_[name] = std::move(style);
    return *this;
  }

  std::string json() const { return nlohmann::json{{"default", nlohmann::json::object()}, {"styles", styles_}}.dump(); }
  // The pictures its buttons show.
  std::vector<std::string> buttonPictures() const {
    std::vector<std::string> out;
    for (const std::string& b : buttons_) out.push_back(buttonPicture(b));
    return out;
  }

 private:
  nlohmann::json styles_ = nlohmann::json::object();
  std::vector<std::string> buttons_;
};

}  // namespace fwtest
