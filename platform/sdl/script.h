// The scripted mode's script: input and screenshots, one command a line, in design units (the
// design canvas, 2048 x 1536, fitted to the app's view like the app's own GUI; in a window narrower
// than 4:3, a y below 0 or from 1536 up is on a bar). Pointer commands reach the app as the mouse's SDL
// events at the window position they map to; keys as SDL's key events. Blank lines and lines starting with "#" are ignored.
//
//   down X Y       press the pointer at (X, Y)                       one frame
//   move X Y       move the pointer (a drag while pressed)           one frame
//   up             release the pointer where it is                   one frame
//   tap X Y        press at (X, Y), release in the next frame        two frames
//   back           release the back key                              one frame
//   key NAME       press a key: tab, shift-tab, left, right, up, down,  one frame
//                  enter, space, escape (escape is the back key)
//   wait SECONDS   let frames run for that long at the fixed step    SECONDS x step rate frames
//   shot NAME      save the last frame as NAME.png in --screenshots  no frame
//   dump NAME      write what the last frame drew as NAME.json       no frame
//   quit           end the program with status 0                     no frame
//
// A dump lists the GUI draw list in drawing order, each command's kind ("image" or "text"), path
// (picture path or text style), text and rectangle in design units, then the tracing checkpoints
// shown in the world: letter object, checkpoint number, dot or not, and where the camera puts
// them in design units. It is written beside the screenshots, complete once it has its name.
// With FILE "-" the script is read from the standard input a line at a time as it is needed, so
// a driver can look at a dump before it sends the next command.
//
// The first frame runs before the first command, so a script may start with "shot". NAME is
// letters, digits, "-", "_" and "." and does not start with "."; the program also ends (status 0)
// when the app quits, e.g. on "back" at the home screen. A script that runs out while the app
// still runs ends the program with status 3.
#pragma once

#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/gui.h"
#include "platform/scene.h"
#include "platform/scene_description.h"
#include "platform/sdl/sdl_input.h"

namespace fw::sdl {

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ScriptCommand {
  enum Kind { Down, Move, Up, Tap, Back, Key, Wait, Sleep, Shot, Dump, Quit } kind = Quit;
  Vec2 at;            // design units
  double seconds = 0;
  std::string name;   // shot, dump: the file; key: the key's name
  int line = 0;
};

// Throw ScriptError "FILE:LINE: fault".
std::vector<ScriptCommand> parseScript(const std::string& text, const std::string& file);
std::vector<ScriptCommand> loadScript(const std::string& file);
// One line; nothing for a blank line or a comment.
std::optional<ScriptCommand> parseScriptLine(const std::string& line, int number, const std::string& file);
// The SDL key event a "key NAME" command sends; nothing for a name the command does not know.
std::optional<SDL_Event> scriptKeyEvent(const std::string& name);

// What a frame drew, as the JSON of a "dump": the draw list and the controls' press areas mapped
// back to design units through the frame's geometry, and the tracing checkpoints shown in `scene`'s
// world.
// `focused` is the focused control's index into `controls`, if any.
std::string frameDump(const DrawList& drawn, const std::vector<ControlArea>& controls, std::optional<std::size_t> focused,
                      const FrameGeometry& frame, SceneGraph& scene, const SceneDescription& description);

// Plays a script frame by frame.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}
  // Reads commands from `source` as they are needed (the stream outlives the player); throws
  // ScriptError naming `file` and the line.
  ScriptPlayer(std::istream& source, std::string file) : source_(&source), file_(std::move(file)) {}

  // Before a frame's input is closed: feeds this frame's input, mapped from design units to the
  // window through the frame's geometry; `step` is the fixed time step in seconds.
  void beginFrame(InputCollector& input, const FrameGeometry& frame, double step);

  // After the frame is drawn: the screenshots to take now and whether to quit, in script order.
  struct After {
    std::vector<std::string> shots;
    std::vector<std::string> dumps;
    bool quit = false;
  };
  After endFrame();
  bool finished() { return !more() && waitFrames_ == 0 && !tapUp_; }

 private:
  bool more();  // a command is at next_, read from the source if need be
  std::vector<ScriptCommand> commands_;
  std::size_t next_ = 0;
  long waitFrames_ = 0;
  bool tapUp_ = false;
  Vec2 tapAt_;  // window coordinates
  std::istream* source_ = nullptr;
  std::string file_;
  int lines_ = 0;
};

}  // namespace fw::sdl
