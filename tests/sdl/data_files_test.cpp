// Reading the scene description and the content file: what lands in the scene graph and widget
// layer, and one clear message naming the file, the place and the fault for bad input.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/content_file.h"
#include "platform/scene_description.h"
#include "sdl_test_support.h"

namespace fwtest {
namespace {

// Feeds JSON text to the readers of the scene description and the content file, and checks both
// what they build and how they refuse bad input. parseSceneDescription fills a scene graph and a
// widget layer handed to it and returns the remaining settings, while parseContent returns
// everything it read. Good input is compared value by value; bad input comes from tables pairing a
// text with the message it must raise. This sample nests objects and refers to some of them by
// name at its end, so that both kinds of link can be checked.
const char* kScene = R"({
  "host": {"soundChannels": 7},
  "camera": {"orthographic": true, "orthographicSize": 4, "localPosition": [0, 0, -10]},
  "surfaceRect": [-680, 0, 3408, 1536],
  "objects": [
    {"name": "homeTemp", "picture": "UI/home/homeReverse", "localScale": [25.7, 11.6, 0.96]},
    {"name": "buttonClick", "clip": "Sounds/effects/click"},
    {"name": "Letters", "shown": false, "children": [
      {"name": "a_letter", "tag": "Letter", "localPosition": [1, 2, 0], "data": {"strokes": [[1, 2, 3]]}}
    ]},
    {"name": "GUIclickMask", "shown": false},
    {"name": "CrossSellCanvas", "shown": false, "children": [
      {"name": "bannerScrollView", "widget": {"kind": "scrollView", "rect": [0, 100, 2048, 952], "contentLength": 8192},
       "children": [
        {"name": "banner0", "picture": "UI/CrossSell/banner0",
         "widget": {"kind": "button", "rect": [0, 0, 2048, 952], "action": "openBannerlink", "argument": 0}}
      ]}
    ]}
  ],
  "canvasHolder": ["CrossSellCanvas"],
  "clickMask": "GUIclickMask",
  "bannerScroll": "bannerScrollView"
})";

TEST(SceneDescriptionTest, FillsTheGraphTheWidgetsAndTheWiring) {
  fw::SceneGraph scene;
  fw::WidgetLayer widgets;
  // The second argument is only the name used in messages; no such file is read. The graph must
  // outlive the result, whose data map is keyed by pointers to its objects.
  const fw::SceneDescription d = fw::parseSceneDescription(kScene, "scene.json", scene, widgets);
  EXPECT_EQ(d.soundChannels, 7);
  EXPECT_EQ(d.surfaceRect, (fw::Rect{-680, 0, 3408, 1536}));
  // An object's clip is filed under the object's name.
  EXPECT_EQ(d.clips.at("buttonClick"), "Sounds/effects/click");
  EXPECT_TRUE(scene.mainCamera().orthographic);
  EXPECT_EQ(scene.mainCamera().orthographicSize, 4);

  fw::SceneObject* letter = scene.find("a_letter");
  ASSERT_TRUE(letter);
  EXPECT_EQ(letter->tag, "Letter");
  // The link must hold both ways: the child points to its parent, and the parent lists the child.
  EXPECT_EQ(letter->parent, scene.find("Letters"));
  EXPECT_EQ(scene.find("Letters")->children, std::vector<fw::SceneObject*>{letter});
  EXPECT_FALSE(scene.find("Letters")->shown);
  EXPECT_EQ(letter->localPosition, (fw::Vec3{1, 2, 0}));
  // The data block is handed on as compact JSON text, without the spaces of the source, and is not
  // interpreted here.
  EXPECT_EQ(d.data.at(letter), R"({"strokes":[[1,2,3]]})");
  // The f suffixes matter: the scale is held in floats, and 25.7 as a double would not be equal to
  // it.
  EXPECT_EQ(scene.find("homeTemp")->localScale, (fw::Vec3{25.7f, 11.6f, 0.96f}));

  ASSERT_EQ(scene.canvasHolder.size(), 1u);
  EXPECT_EQ(scene.canvasHolder[0], scene.find("CrossSellCanvas"));
  EXPECT_EQ(scene.clickMask, scene.find("GUIclickMask"));
  EXPECT_EQ(scene.bannerScroll, scene.find("bannerScrollView"));
  // The sample has no booksScroll key; leaving it out is allowed and gives null.
  EXPECT_EQ(scene.booksScroll, nullptr);

  fw::Widget* view = widgets.find("bannerScrollView");
  fw::Widget* banner = widgets.find("banner0");
  ASSERT_TRUE(view && banner);
  EXPECT_EQ(view->kind, fw::Widget::ScrollView);
  EXPECT_EQ(view->contentLength, 8192);
  // The file has no key for this link; it follows from the banner being a child of the scroll
  // view.
  EXPECT_EQ(banner->scroll, view);
  EXPECT_EQ(banner->action, "openBannerlink");
}

TEST(SceneDescriptionTest, BadFilesNameThePlaceAndTheFault) {
  // Each pair is a text and a part of the message it must raise. An object without a name is
  // located by its index, as in objects[0]; one with a name is located by that name alone, even
  // when it is nested, as b is inside a.
  const std::pair<const char*, const char*> cases[] = {
      {"{", "scene.json: line 1, column 1: not valid JSON"},
      {R"({"objects": [{"tag": "x"}]})", "scene.json: objects[0]: missing \"name\""},
      {R"({"objects": [{"name": "a", "localPosition": [1, 2]}]})", "scene.json: object \"a\".localPosition: expected [x, y, z]"},
      {R"({"objects": [{"name": "a", "children": [{"name": "b", "shown": "yes"}]}]})",
       "scene.json: object \"b\".shown: expected true or false"},
      {R"({"objects": [{"name": "a", "widget": {"kind": "button", "rect": [0, 0, 1, 1]}}]})",
       "scene.json: object \"a\".widget: a button needs an \"action\""},
      {R"({"objects": [{"name": "a", "widget": {"kind": "button", "rect": [0, 0, 1, 1], "action": "rm"}}]})",
       "object \"a\".widget.action: expected \"openBannerlink\""},
      {R"({"canvasHolder": ["nowhere"]})", "scene.json: canvasHolder: no object named \"nowhere\""},
      {R"({"clickMask": "nowhere"})", "scene.json: clickMask: no object named \"nowhere\""},
      {R"({"host": {"soundChannels": -1}})", "scene.json: host.soundChannels: expected a whole number"},
      {R"({"objets": []})", "scene.json: top level: unknown key \"objets\""},
  };
  for (const auto& [text, message] : cases) {
    // Fresh for each case, because a failed parse may already have added objects that would
    // disturb the next one.
    fw::SceneGraph scene;
    fw::WidgetLayer widgets;
    try {
      fw::parseSceneDescription(text, "scene.json", scene, widgets);
      // Reached only when nothing was thrown. The failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << "accepted: " << text;
    } catch (const fw::SceneError& e) {
      // A search rather than a comparison, so a table entry may leave out the start of the
      // message, as the one for the action "rm" does.
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
  fw::SceneGraph scene;
  fw::WidgetLayer widgets;
  // A file that cannot be opened raises the same exception type as bad content, so a caller needs
  // one handler for both.
  EXPECT_THROW(fw::loadSceneDescription("/nonexistent/scene.json", scene, widgets), fw::SceneError);
}

TEST(ContentFileTest, ReadsTenScenesOfThreeSubscenes) {
  const fw::StoryContent c = fw::parseContent(TestPack::contentJson(), "content.json");
  // Scenes are indexed from 0 here, so 9 is the tenth and last.
  EXPECT_EQ(c.scenes[9].title, "Top Hop");
  EXPECT_FLOAT_EQ(c.scenes[0].threshold, 1.5f);
  EXPECT_EQ(c.scenes[4].subscenes[2].sentence, "Bud and Kim hug.");
  EXPECT_EQ(c.scenes[4].subscenes[2].activity, "Kim");
  // The sentence has four words but nine values come back: 0.1 to 1.6 in steps of 0.5, then 2.1
  // five times. The repeated values must be kept.
  EXPECT_EQ(c.scenes[4].subscenes[2].timing,
            (std::vector<float>{0.1f, 0.6f, 1.1f, 1.6f, 2.1f, 2.1f, 2.1f, 2.1f, 2.1f}));
}

TEST(ContentFileTest, BadShapesNameTheSceneAndSubscene) {
  // Starting from a valid document makes the replaced subscene the only fault, so the message
  // cannot come from anything else.
  auto withSubscene = [](const std::string& sub) {  // replaces the second subscene of scene 1
    nlohmann::json doc = nlohmann::json::parse(TestPack::contentJson());
    // Indices 0 and 1 here are scene 1 and subscene 2 in the messages, which count from 1.
    doc["scenes"][0]["subscenes"][1] = nlohmann::json::parse(sub);
    return doc.dump();
  };
  // The texts are std::string because withSubscene builds them at run time; a plain pointer into
  // its result would dangle.
  const std::pair<std::string, const char*> cases[] = {
      {"[]", "content.json: top level: expected an object"},
      {R"({"scenes": {}})", "content.json: top level: missing \"scenes\" list"},
      {withSubscene(R"({"activity": "ran"})"), "content.json: scene 1 subscene 2: missing \"sentence\""},
      {withSubscene(R"({"sentence": 5, "activity": "ran"})"), "content.json: scene 1 subscene 2: \"sentence\" must be a string"},
      {withSubscene(R"({"sentence": "a", "activity": "a", "timing": [1, "x"]})"),
       "content.json: scene 1 subscene 2: \"timing\" must be a list of numbers"},
      {withSubscene(R"({"sentence": "a", "activity": "a", "voice": 1})"),
       "content.json: scene 1 subscene 2: unknown key \"voice\""},
  };
  for (const auto& [text, message] : cases) {
    try {
      fw::parseContent(text, "content.json");
      ADD_FAILURE() << "accepted: " << text;
    } catch (const fw::ContentError& e) {
      // On failure the actual message is printed, which shows at once how it differs from the one
      // wanted.
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
  // As with the scene description, a missing file is reported by the reader's own exception and
  // not by empty content.
  EXPECT_THROW(fw::loadContent("/nonexistent/content.json"), fw::ContentError);
}

}  // namespace
}  // namespace fwtest
