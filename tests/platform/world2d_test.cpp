// The tracing world: hit shapes from scene polygons and picture outlines, the priority of the hit
// test, shapes of hidden objects, pixels per unit handed down to children.
#include <gtest/gtest.h>

#include "platform/scene_description.h"
#include "platform/world2d.h"

namespace {

using fw::Vec2;

// A w x h picture, opaque inside the ring of radii r0..r1 around its centre (a letter "o").
fw::PictureData ring(int w, int h, float r0, float r1) {
  fw::PictureData p;
  p.width = w;
  p.height = h;
  p.alpha.resize(static_cast<std::size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float d = std::hypot(static_cast<float>(x) + 0.5f - static_cast<float>(w) / 2, static_cast<float>(y) + 0.5f - static_cast<float>(h) / 2);
      p.alpha[static_cast<std::size_t>(y * w + x)] = d >= r0 && d <= r1 ? 255 : 0;
    }
  return p;
}

TEST(World2D, APictureOutlineKeepsItsHoleAndIsSizedLikeTheDrawnPicture) {
  fw::SceneGraph scene;
  fw::World2D world;
  world.pixelsPerUnit = 50;
  fw::SceneObject& o = scene.add("o_letter");
  o.tag = "Letter";
  o.localPosition = {3, 1, 0};
  o.pixelsPerUnit = 100;  // its own: 200 pixels are 2 world units
  world.setPictureShape(o, std::make_shared<fw::PictureData>(ring(200, 200, 40, 90)));
  ASSERT_EQ(world.shapes().size(), 1u);
  EXPECT_EQ(world.shapes().front().rings.size(), 2u) << "the outside and the hole";
  EXPECT_LT(world.shapes().front().rings[0].size(), 200u) << "simplified";
  // Radii in world units around (3, 1): the ring spans 0.4 to 0.9.
  struct Case {
    Vec2 at;
    bool hit;
  };
  for (const Case& c : {Case{{3.65f, 1}, true}, Case{{3, 1.65f}, true}, Case{{3, 1}, false}, Case{{3.2f, 1}, false},
                        Case{{3.95f, 1}, false}, Case{{3.45f, 1.45f}, true}, Case{{2.35f, 1}, true}}) {
    SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
    EXPECT_EQ(world.hitTest(c.at) != nullptr, c.hit);
  }
  // A new picture replaces the old shape; an opaque one gives its rectangle.
  world.setPictureShape(o, std::make_shared<fw::PictureData>(fw::PictureData{"", 100, 50, {}, {}, {}}));
  ASSERT_EQ(world.shapes().size(), 1u);
  EXPECT_NE(world.hitTest({3, 1}), nullptr);
  EXPECT_NE(world.hitTest({3.45f, 1.2f}), nullptr);
  EXPECT_EQ(world.hitTest({3, 1.3f}), nullptr);
  world.setPictureShape(o, nullptr);
  EXPECT_TRUE(world.shapes().empty());
}

TEST(World2D, TheHitTestPrefersCheckpointThenLetterThenDummyThenBackgroundAndSkipsHiddenShapes) {
  fw::SceneGraph scene;
  fw::WidgetLayer widgets;
  fw::World2D world;
  // Listed from lowest to highest priority, so the order of the shapes does not decide.
  fw::parseSceneDescription(R"({"objects": [
    {"name": "bg", "tag": "Background", "data": {"polygon": [[-9, -9], [9, -9], [9, 9], [-9, 9]]}},
    {"name": "other", "tag": "Untagged", "data": {"polygon": [[-5, -5], [5, -5], [5, 5], [-5, 5]]}},
    {"name": "band", "tag": "dummy", "data": {"polygon": [[-4, -4], [4, -4], [4, 4], [-4, 4]]}},
    {"name": "body", "tag": "Letter", "data": {"polygon": [[-3, -3], [3, -3], [3, 3], [-3, 3]]}},
    {"name": "group", "localPosition": [1, 1, 0], "children": [
      {"name": "point", "tag": "TracingPoint", "localPosition": [1, 0, 0], "localScale": [9, 9, 1],
       "data": {"polygon": [[-0.5, -0.5], [0.5, -0.5], [0.5, 0.5], [-0.5, 0.5]]}}]}]})",
                            "world.json", scene, widgets);
  world.addSceneShapes(scene);
  ASSERT_EQ(world.shapes().size(), 5u);
  auto at = [&](Vec2 p) {
    const fw::HitShape* s = world.hitTest(p);
    return s ? s->object->name : std::string("none");
  };
  EXPECT_EQ(at({2, 1}), "point") << "at its world position, not scaled by the object";
  EXPECT_EQ(at({2.7f, 1}), "body");
  EXPECT_EQ(at({3.5f, 0}), "band");
  EXPECT_EQ(at({4.5f, 0}), "bg") << "a shape with another tag is ignored";
  EXPECT_EQ(at({10, 0}), "none");
  scene.find("group")->shown = false;
  EXPECT_EQ(at({2, 1}), "body") << "a hidden parent hides the checkpoint";
  scene.find("body")->shown = false;
  EXPECT_EQ(at({2, 1}), "band");
}

TEST(World2D, APolygonThatOverlapsItselfIsInsideWhereItOverlaps) {
  fw::SceneGraph scene;
  fw::World2D world;
  fw::SceneObject& band = scene.add("band");
  band.tag = "dummy";
  // Once round the square and on round it again, as a band round a closed loop whose end cap lies
  // over its start.
  world.addShape(&band, {{{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}, {2, 0}, {2, 2}, {0, 2}}});
  EXPECT_NE(world.hitTest({1, 1}), nullptr);
  EXPECT_EQ(world.hitTest({3, 1}), nullptr);
}

TEST(World2D, PixelsPerUnitComeFromTheObjectOrItsAncestors) {
  fw::SceneGraph scene;
  fw::WidgetLayer widgets;
  fw::parseSceneDescription(R"({"pixelsPerUnit": 62.5, "objects": [
    {"name": "letter", "pixelsPerUnit": 100, "children": [{"name": "outline"}, {"name": "guide", "pixelsPerUnit": 50}]},
    {"name": "hand"}]})",
                            "ppu.json", scene, widgets);
  EXPECT_EQ(fw::objectPixelsPerUnit(scene.find("outline"), 62.5f), 100);
  EXPECT_EQ(fw::objectPixelsPerUnit(scene.find("guide"), 62.5f), 50);
  EXPECT_EQ(fw::objectPixelsPerUnit(scene.find("hand"), 62.5f), 62.5f);
  fw::SceneGraph other;
  EXPECT_THROW(fw::parseSceneDescription(R"({"objects": [{"name": "x", "pixelsPerUnit": 0}]})", "bad.json", other, widgets),
               fw::SceneError);
}

}  // namespace
