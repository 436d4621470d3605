// The story pictures: scene compositions (assets/art/stories.json) drawn in black and white or in
// colour, at any time of the subscene's clip, onto the wide picture rectangle of the scene screen.
#pragma once

#include <cairo.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "icons.h"
#include "pack.h"

namespace ag {

// The picture rectangle of the scene screen, in design units: wider than the canvas, centred on it.
inline constexpr double kPictureX = -680.172;     // -centerAllign / 2 - 23.28
inline constexpr double kPictureW = 3408.344;     // centerAllign + AppWidth + 46.56
inline constexpr double kPictureH = kCanvasH;
// The one line weight of the black-and-white pictures, in design units.
inline constexpr double kOutlineWidth = 6;

struct Actor {
  std::string icon;
  Recolour recolour;  // colours of the colour icon swapped to match the sentence ("the red hen")
  std::string label;  // words shown on it (a speech balloon's "Quack!", a name tag)
  double x = 0, y = 0, size = 100;
  bool flip = false;
  double angle = 0;   // radians (degrees in the file), a log lying down
  std::string motion = "none";
  double toX = 0, toY = 0;
  std::string word;  // the activity word that names this actor, if any
};

// A part of a picture in design units (x, y the top left corner).
struct Area {
  double x = 0, y = 0, w = 0, h = 0;
};

// The mud pool of the "mud" backdrop: an ellipse of radii rx, ry about (cx, cy).
struct MudPool {
  double cx = 1000, cy = 1170, rx = 560, ry = 560 * 0.28;
};
inline constexpr MudPool kMudPool{};

struct SubsceneArt {
  std::vector<Actor> actors;
  std::string backdrop;  // this picture's own backdrop ("night"), else the scene's
  int variant = 0;       // places the backdrop's clouds differently from picture to picture
};

struct SceneArt {
  std::string title;
  std::string backdrop;
  std::map<std::string, Actor> spelling;  // activity word -> its picture (icon and recolouring)
  std::array<SubsceneArt, 3> subscenes;
};

std::vector<SceneArt> readSceneArt(const std::filesystem::path& file, const Story& story);

// The home screen's composition: actors rise into place after their delay (seconds).
struct HomeArt {
  std::string backdrop;
  std::vector<Actor> actors;
  std::vector<double> delays;
};
HomeArt readHomeArt(const std::filesystem::path& file);
// The home picture at time t of Anim_02 (0: only the backdrop; from kHomeSettled on: everything).
inline constexpr double kHomeClipSeconds = 4.0;
void drawHome(cairo_t* cr, const Icons& icons, const HomeArt& home, double t, double pixelWidth);

enum class Look { Colour, Mono };

// Parts of a picture, drawn bottom to top: the sky (with its stars), the clouds, the ground (hills,
// water, fences, flowers, the sentence band), the actors that keep still, the actors that move.
enum class BackdropLayer { All, Sky, Clouds, Ground };
enum class ActorLayer { Still, Moving };

// Draw in design units (the caller's transformation maps them to pixels) at clip time t seconds
// (0 = the first frame). `clipEnd` is the time of the clip's last frame: motions start from rest
// after t = 0 and are back at rest at clipEnd (0 draws everything at rest).
void drawBackdrop(cairo_t* cr, const std::string& backdrop, Look look, double t, int variant = 0,
                  BackdropLayer layer = BackdropLayer::All);
void drawActors(cairo_t* cr, const Icons& icons, const SubsceneArt& art, Look look, double t, double clipEnd,
                ActorLayer layer);
bool isMoving(const Actor& a);
// The backdrop of a subscene: its own, else its scene's.
const std::string& backdropOf(const SceneArt& scene, int subscene);
// Transformation of design units onto a picture of width w whose left edge is the picture
// rectangle's left edge.
void pictureTransform(cairo_t* cr, double pixelWidth);

// The whole subscene, every layer in order, onto a canvas covering the picture rectangle.
void drawSubscene(cairo_t* cr, const Icons& icons, const SceneArt& scene, int subscene, Look look, double t,
                  double pixelWidth, double clipEnd);

void buildStoryPictures(const Pack& pack);

// Where a finger finds subscene n's activity object: the drawn bounds of every actor its activity
// word names (or the backdrop's mud pool for "mud"), grown by kFingerMargin and kept inside the
// picture rectangle.
inline constexpr double kFingerMargin = 60;
std::vector<Area> activityObjectAreas(const Icons& icons, const SceneArt& scene, int n, const std::string& word);
// Whether the backdrop draws a thing named `word` (the mud pool of "mud").
bool backdropDraws(const std::string& backdrop, const std::string& word);
// Writes the outline file of every subscene (respath::activityOutline).
void buildActivityOutlines(const Pack& pack, const std::vector<SceneArt>& art);

}  // namespace ag
