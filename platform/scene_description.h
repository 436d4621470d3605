// The scene description ("scene.json" in the asset pack): the scene objects the app finds by name,
// the main camera, the host object's sound channels, where the video poster and surface are drawn,
// and the retained widgets of the cross-promotion page. Read once at start-up into a SceneGraph and a
// WidgetLayer. Backend-independent.
//
// Format (JSON; every key not marked required may be left out; unknown keys are errors):
//
//   {
//     "host":   { "soundChannels": 6 },           // sound channels on the host object (default 6)
//     "camera": { "orthographic": false,          // the main camera as the scene starts
//                 "orthographicSize": 5,          //   half the view height, world units
//                 "fieldOfView": 60,              //   degrees, vertical
//                 "localPosition": [0, 0, 0] },
//     "surfaceRect": [0, 0, 2048, 1536],          // design units where the poster ("homeTemp") and
//                                                 //   the video frame ("VideoManager") are drawn,
//                                                 //   whatever their scale (default: the canvas)
//     "pixelsPerUnit": 100,                       // tracing world: picture pixels per world unit
//     "objects": [ OBJECT, ... ],                 // the root objects, in scene order
//     "canvasHolder": ["CrossSellCanvas"],        // names of the cross-promotion canvases, in order
//     "clickMask": "GUIclickMask",                // name of the click-mask object
//     "bannerScroll": "bannerScrollView",         // names of the two scroll-view objects
//     "booksScroll": "booksScrollView"
//   }
//
//   OBJECT:
//   { "name": "homeTemp",                  // required; a name may repeat (lookup finds the first)
//     "tag": "Letter",                     // default ""
//     "shown": true,                       // default true
//     "localPosition": [0, 0, 0],          // default [0, 0, 0]
//     "localScale": [1, 1, 1],             // default [1, 1, 1]
//     "picture": "UI/home/homeReverse",    // picture resource path drawn on the object; a picture of
//                                          //   a sheet is named "<sheet>/<name>"
//     "pixelsPerUnit": 100,                // tracing world: picture pixels per world unit for this
//                                          //   object and its children (default: the parent's, at the
//                                          //   root the scene's), so a sharper picture keeps its size
//     "clip": "Sounds/effects/click",      // preset sound (the click sound of "buttonClick")
//     "widget": WIDGET,                    // the object is a widget of the cross-promotion layer
//     "data": { ... },                     // any JSON object, kept as text for the code that owns
//                                          //   the object (tracing strokes, checkpoints, templates);
//                                          //   a "polygon" [[x, y], ...] in it is the object's hit
//                                          //   shape in the tracing world (world units, around the
//                                          //   object's world position, not scaled by it)
//     "children": [ OBJECT, ... ] }
//
//   WIDGET:
//   { "kind": "image" | "scrollView" | "button",   // required
//     "rect": [x, y, w, h],                // required; design units on the canvas, or, inside a
//                                          //   scroll view, relative to the start of its content
//     "horizontal": true,                  // scroll views: the scroll axis (default true)
//     "contentLength": 4000,               // scroll views: content size along the axis
//     "value": 0,                          // scroll views: start value, 0..1
//     "action": "openBannerlink",          // buttons, required: "openBannerlink", "openBookslink"
//                                          //   or "openApplink"
//     "argument": 0 }                      // buttons: the index handed to the action
//
// A widget sits in the nearest scroll view among its ancestors. It is drawn (its object's picture)
// and hit at its rect moved by its object's local position (x, y) and stretched by its local scale
// (x, y), so the app can move and scale it; it shows while its object and every ancestor are shown.
#pragma once

#include <stdexcept>
#include <string>
#include <unordered_map>

#include "platform/geometry.h"
#include "platform/scene.h"
#include "platform/widgets.h"

namespace fw {

class SceneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the scene graph has no field for.
struct SceneDescription {
  int soundChannels = 6;
  Rect surfaceRect{0, 0, kDesignSize.x, kDesignSize.y};
  float pixelsPerUnit = 100;
  std::unordered_map<std::string, std::string> clips;       // object name -> preset sound path
  std::unordered_map<const SceneObject*, std::string> data;  // object -> its "data" as JSON text
};

// Both add the objects to `scene` and the widgets to `widgets`, and wire the scene's canvas list,
// click mask and scroll views. They throw SceneError naming the file, the place (object "X") and the
// fault; after an error the graph may hold part of the file.
SceneDescription parseSceneDescription(const std::string& text, const std::string& file, SceneGraph& scene,
                                       WidgetLayer& widgets);
SceneDescription loadSceneDescription(const std::string& file, SceneGraph& scene, WidgetLayer& widgets);

}  // namespace fw
