/*
 * Turns the scene JSON into scene objects and widgets. A Reader walks the document once, checks
 * types as it goes and writes straight into the caller's SceneGraph and WidgetLayer, collecting
 * the rest in a SceneDescription. Objects are added depth first, a parent before its children,
 * with the enclosing scroll view passed down the recursion. The canvas, click-mask and scroll-view
 * names are looked up last, since they can only match objects already added. The first fault
 * throws, and what was added before it is not taken back.
 */
#include "platform/scene_description.h"

#include "platform/data_file.h"

#include <nlohmann/json.hpp>

namespace fw {

namespace {

using nlohmann::json;

// 16 << 20 is 16 * 1,048,576 = 16,777,216 bytes. Only loadSceneDescription applies the limit; text
// handed directly to parseSceneDescription is not measured against it.
constexpr std::size_t kMaxFileBytes = 16 << 20;  // the pack's scene, tracing strokes included, is under 1 MiB

// The state of one parse. The references must outlive it, and `out` fills up during the walk, to
// be moved to the caller at the end.
struct Reader {
  const std::string& file;
  SceneGraph& scene;
  WidgetLayer& widgets;
  SceneDescription out;

  [[noreturn]] void fail(const std::string& where, const std::string& what) const {
    throw SceneError(file + ": " + where + ": " + what);
  }

  void onlyKeys(const json& j, std::initializer_list<const char*> keys, const std::string& where) const {
    // Without this check a misspelt optional key would go unnoticed and just leave the default in
    // place.
    if (std::optional<std::string> key = unknownKey(j, keys)) fail(where, "unknown key \"" + *key + "\"");
  }

  float number(const json& j, const std::string& where) const {
    if (!j.is_number()) fail(where, "expected a number");
    return j.get<float>();
  }

  std::string text(const json& j, const std::string& where) const {
    if (!j.is_string()) fail(where, "expected a string");
    return j.get<std::string>();
  }

  bool flag(const json& j, const std::string& where) const {
    if (!j.is_boolean()) fail(where, "expected true or false");
    return j.get<bool>();
  }

  Vec3 vec3(const json& j, const std::string& where) const {
    if (!j.is_array() || j.size() != 3) fail(where, "expected [x, y, z]");
    return {number(j[0], where), number(j[1], where), number(j[2], where)};
  }

  Rect rect(const json& j, const std::string& where) const {
    if (!j.is_array() || j.size() != 4) fail(where, "expected [x, y, width, height]");
    return {number(j[0], where), number(j[1], where), number(j[2], where), number(j[3], where)};
  }

  void camera(const json& j) {
    const std::string where = "camera";
    if (!j.is_object()) fail(where, "expected an object");
    onlyKeys(j, {"orthographic", "orthographicSize", "fieldOfView", "localPosition"}, where);
    // This is the graph's own camera, so keys left out keep the values it already has.
    Camera& c = scene.mainCamera();
    if (j.contains("orthographic")) c.orthographic = flag(j["orthographic"], where + ".orthographic");
    if (j.contains("orthographicSize")) c.orthographicSize = number(j["orthographicSize"], where + ".orthographicSize");
    if (j.contains("fieldOfView")) c.fieldOfView = number(j["fieldOfView"], where + ".fieldOfView");
    if (j.contains("localPosition")) c.localPosition = vec3(j["localPosition"], where + ".localPosition");
  }

  // `scroll` is the scroll view around this widget, or null. `self` is changed only when the
  // widget is itself a scroll view, so the caller must preset it to what the children should get
  // otherwise.
  void widget(const json& j, SceneObject& o, Widget* scroll, Widget*& self, const std::string& where) {
    if (!j.is_object()) fail(where, "expected an object");
    onlyKeys(j, {"kind", "rect", "horizontal", "contentLength", "value", "action", "argument"}, where);
    // Filled locally and added only after the last check, so a widget that fails a check never
    // reaches the layer.
    Widget w;
    w.object = &o;
    w.scroll = scroll;
    if (!j.contains("kind")) fail(where, "missing \"kind\"");
    const std::string kind = text(j["kind"], where + ".kind");
    if (kind == "image") w.kind = Widget::Image;
    else if (kind == "scrollView") w.kind = Widget::ScrollView;
    else if (kind == "button") w.kind = Widget::Button;
    else fail(where + ".kind", "expected \"image\", \"scrollView\" or \"button\", found \"" + kind + "\"");
    if (!j.contains("rect")) fail(where, "missing \"rect\"");
    w.rect = rect(j["rect"], where + ".rect");
    if (j.contains("horizontal")) w.horizontal = flag(j["horizontal"], where + ".horizontal");
    if (j.contains("contentLength")) w.contentLength = number(j["contentLength"], where + ".contentLength");
    if (j.contains("value")) w.value = clamp01(number(j["value"], where + ".value"));
    // Only buttons read "action" and "argument"; on the other kinds both keys pass the key check
    // and are ignored.
    if (w.kind == Widget::Button) {
      if (!j.contains("action")) fail(where, "a button needs an \"action\"");
      w.action = text(j["action"], where + ".action");
      if (w.action != "openBannerlink" && w.action != "openBookslink" && w.action != "openApplink")
        fail(where + ".action", "expected \"openBannerlink\", \"openBookslink\" or \"openApplink\"");
      if (j.contains("argument")) {
        if (!j["argument"].is_number_integer()) fail(where + ".argument", "expected a whole number");
        w.argument = j["argument"].get<int>();
      }
    }
    Widget& added = widgets.add(std::move(w));
    // Hands on the address of the stored widget, because w has been moved from and ends with this
    // call.
    if (added.kind == Widget::ScrollView) self = &added;
  }

  void object(const json& j, SceneObject* parent, Widget* scroll, const std::string& path) {
    if (!j.is_object()) fail(path, "expected an object");
    if (!j.contains("name")) fail(path, "missing \"name\"");
    const std::string name = text(j["name"], path + ".name");
    // Until the name is known, faults are placed by `path`, such as objects[2]. From here on the
    // name is used, so a nameless second child is reported at object "X".children[1].
    const std::string where = "object \"" + name + "\"";
    onlyKeys(j, {"name", "tag", "shown", "localPosition", "localScale", "picture", "pixelsPerUnit", "clip", "widget", "data",
                 "children"},
             where);
    // Adding before the recursion gives the children a parent address. It also means that a child
    // of the first root is found ahead of a second root with the same name.
    SceneObject& o = scene.add(name, parent);
    if (j.contains("tag")) o.tag = text(j["tag"], where + ".tag");
    if (j.contains("shown")) o.shown = flag(j["shown"], where + ".shown");
    if (j.contains("localPosition")) o.localPosition = vec3(j["localPosition"], where + ".localPosition");
    if (j.contains("localScale")) o.localScale = vec3(j["localScale"], where + ".localScale");
    if (j.contains("picture")) o.picture = text(j["picture"], where + ".picture");
    if (j.contains("pixelsPerUnit")) {
      o.pixelsPerUnit = number(j["pixelsPerUnit"], where + ".pixelsPerUnit");
      // Zero is refused because in a SceneObject it means that the parent's value applies.
      if (o.pixelsPerUnit <= 0) fail(where + ".pixelsPerUnit", "expected a number above 0");
    }
    // The map is keyed by name and emplace leaves an existing entry alone, so among objects
    // sharing a name the first one with a clip wins.
    if (j.contains("clip")) out.clips.emplace(name, text(j["clip"], where + ".clip"));
    if (j.contains("data")) {
      if (!j["data"].is_object()) fail(where + ".data", "expected an object");
      // Keyed by address because names may repeat. The keys stay meaningful only while the graph
      // that owns the objects lives.
      out.data[&o] = j["data"].dump();
      o.data = out.data[&o];
    }
    // Children inherit the enclosing scroll view unless this object is one. With scroll view A
    // holding image B, which holds button C, both B and C get A as their scroll view.
    Widget* inner = scroll;
    if (j.contains("widget")) widget(j["widget"], o, scroll, inner, where + ".widget");
    if (j.contains("children")) {
      const json& kids = j["children"];
      if (!kids.is_array()) fail(where + ".children", "expected a list of objects");
      for (std::size_t i = 0; i < kids.size(); ++i)
        object(kids[i], &o, inner, where + ".children[" + std::to_string(i) + "]");
    }
  }

  // `key` doubles as the place named in the error, both for a value that is not a string and for a
  // name that matches nothing.
  SceneObject* named(const json& j, const char* key) const {
    const std::string name = text(j, key);
    SceneObject* o = scene.find(name);
    if (!o) fail(key, "no object named \"" + name + "\"");
    return o;
  }
};

}  // namespace

SceneDescription parseSceneDescription(const std::string& text, const std::string& file, SceneGraph& scene,
                                       WidgetLayer& widgets) {
  Reader r{file, scene, widgets, {}};
  const json doc = parseJson<SceneError>(text, file);
  if (!doc.is_object()) r.fail("top level", "expected an object");
  r.onlyKeys(doc, {"host", "camera", "surfaceRect", "pixelsPerUnit", "objects", "canvasHolder", "clickMask",
                   "bannerScroll", "booksScroll"},
             "top level");
  if (doc.contains("host")) {
    const json& h = doc["host"];
    if (!h.is_object()) r.fail("host", "expected an object");
    r.onlyKeys(h, {"soundChannels"}, "host");
    if (h.contains("soundChannels")) {
      // The type test must come first: get<int>() would cut 6.5 down to 6, and on a string it
      // would throw the JSON library's own exception instead of a SceneError.
      if (!h["soundChannels"].is_number_integer() || h["soundChannels"].get<int>() < 0 ||
          h["soundChannels"].get<int>() > 32)
        r.fail("host.soundChannels", "expected a whole number from 0 to 32");
      r.out.soundChannels = h["soundChannels"].get<int>();
    }
  }
  if (doc.contains("camera")) r.camera(doc["camera"]);
  if (doc.contains("surfaceRect")) r.out.surfaceRect = r.rect(doc["surfaceRect"], "surfaceRect");
  if (doc.contains("pixelsPerUnit")) {
    r.out.pixelsPerUnit = r.number(doc["pixelsPerUnit"], "pixelsPerUnit");
    if (r.out.pixelsPerUnit <= 0) r.fail("pixelsPerUnit", "expected a number above 0");
  }
  if (doc.contains("objects")) {
    const json& objects = doc["objects"];
    if (!objects.is_array()) r.fail("objects", "expected a list of objects");
    for (std::size_t i = 0; i < objects.size(); ++i)
      r.object(objects[i], nullptr, nullptr, "objects[" + std::to_string(i) + "]");
  }
  if (doc.contains("canvasHolder")) {
    const json& list = doc["canvasHolder"];
    if (!list.is_array()) r.fail("canvasHolder", "expected a list of object names");
    // Appends in the listed order, behind whatever the graph's list already holds.
    for (const json& name : list) {
      const std::string n = r.text(name, "canvasHolder");
      SceneObject* o = scene.find(n);
      if (!o) r.fail("canvasHolder", "no object named \"" + n + "\"");
      scene.canvasHolder.push_back(o);
    }
  }
  if (doc.contains("clickMask")) scene.clickMask = r.named(doc["clickMask"], "clickMask");
  if (doc.contains("bannerScroll")) scene.bannerScroll = r.named(doc["bannerScroll"], "bannerScroll");
  if (doc.contains("booksScroll")) scene.booksScroll = r.named(doc["booksScroll"], "booksScroll");
  // A member of a local variable is not moved implicitly on return; without std::move both maps
  // would be copied.
  return std::move(r.out);
}

SceneDescription loadSceneDescription(const std::string& file, SceneGraph& scene, WidgetLayer& widgets) {
  // The file is read before parsing starts, so a failed read leaves the graph and the layer
  // untouched.
  return parseSceneDescription(readRequiredFile<SceneError>(file, kMaxFileBytes), file, scene, widgets);
}

}  // namespace fw
