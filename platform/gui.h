// The immediate-mode GUI core, shared by every backend.
//
// The app runs one GUI pass per GUI event (layout, repaint, pointer down, pointer up, pointer drag).
// In each pass it calls the widgets below in drawing order; in the repaint pass they append draw
// commands to the draw list, which the backend renders (or the fake backend records). Widgets report
// clicks in the pass of the release, to the control that took the press.
//
// Coordinates: rectangles are in the space of the current GUI matrix (design units once the app has
// fitted its canvas), relative to the innermost group. The pointer is reported in the same space.
//
// Button behaviour, frame by frame (the table the tests follow):
//   press inside            -> the button becomes the hot control; the event is used
//   drag out, drag back in  -> still hot; drawn active only while the pointer is inside
//   release inside          -> returns true in that pass; hot control cleared
//   release outside         -> returns false; hot control cleared
//   press elsewhere, release inside -> false (the press was never its own)
// A passive control (controlId + eventFor) does not take presses; it sees a release only if no
// other control holds the press.
//
// Implemented: pictures (whole or sub-rectangle), styled boxes and text, buttons, labels, passive
// controls, groups with clipping, scroll views with drag scrolling, layout areas with horizontal rows,
// fixed and flexible spaces and last-rectangle read-back, the global matrix and colour.
// Keyboard focus: the controls of the latest repaint pass, less scroll views, full-screen areas and
// whatever lies under the last full-screen picture (an overlay's mask), in reading order (rows top to
// bottom, each row left to right). Tab and Right step forwards, Shift+Tab and Left backwards, Down
// and Up to the nearest control of the next or previous row, all wrapping; Enter and Space press the
// focused control as a pointer press and release at its centre would, so every control works unchanged.
// The ring (the skin's "focus_ring" style) is drawn over the focused control at the end of the pass;
// none is shown until a key has moved the focus. A control may ask for no focus, turn with Up and
// Down (a letter column), or draw the ring onto itself (the box a lifted tile goes to next).
// Not implemented: text fields (the app has its own on-screen keyboard), vertical scroll bars (the
// app's scroll views hide them outside the visible area).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/geometry.h"
#include "platform/resources.h"
#include "platform/skin.h"

namespace fw {

enum class EventType { Layout, Repaint, MouseDown, MouseUp, MouseDrag, KeyDown, Used, Ignore };

// The keys that move the focus and press what it is on.
enum class Key { Tab, ShiftTab, Left, Right, Up, Down, Enter, Space };

struct GuiEvent {
  EventType type = EventType::Repaint;
  Vec2 pointer;  // display pixels, origin top left
  Vec2 delta;    // pointer movement since the previous event, display pixels (drags)
  Key key = Key::Tab;  // KeyDown only
  bool byFocus = false;  // a press made by a key or the switch on the focused control
};

enum class DrawKind { Image, Text };

// One recorded drawing operation. `rect` and `clip` are in the space of `transform`, which maps
// them to display pixels.
struct DrawCmd {
  DrawKind kind = DrawKind::Image;
  std::string path;  // picture path, or the style name for text
  Picture picture;
  Rect rect;
  Rect uv{0, 0, 1, 1};  // sub-rectangle of the picture, 0..1, origin bottom left
  Edges border;         // nine-slice border of a style background, picture pixels
  Affine transform;
  Rect clip{0, 0, -1, -1};  // w < 0: no clip
  Color color;              // the GUI colour: tint and alpha
  std::string text;
  std::string font;
  int fontSize = 0;
  Color textColor;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wordWrap = false;
  friend bool operator==(const DrawCmd&, const DrawCmd&) = default;
};
using DrawList = std::vector<DrawCmd>;

// Where a control of the latest repaint pass takes presses: `rect` in the space of `transform`.
struct ControlArea {
  Rect rect;
  Affine transform;
  Rect clip{0, 0, -1, -1};
  std::size_t drawnBefore = 0;  // how many draw commands came before it: what it is drawn over
  int id = 0;
  bool focusable = true;  // false for scroll views and for controls that asked for none
  // Up and Down on this control press here (display pixels) instead of moving the focus.
  std::optional<Vec2> upAt, downAt;
  bool takesFocus = false;  // the ring moves onto it at the end of the pass that drew it
};

// Text size in design units for a font file and size; supplied by the backend.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual Vec2 measure(const std::string& font, int size, const std::string& text) = 0;
};

struct LayoutOptions {
  float width = 0, height = 0;  // 0 = from the style and content
};

class Gui {
 public:
  Gui(ResourceStore& resources, TextMeasurer& text) : resources_(resources), text_(text) {}

  // --- Backend side --------------------------------------------------------------------------
  void beginPass(const GuiEvent& event, Vec2 displaySize);
  void endPass();
  const DrawList& drawList() const { return draw_; }  // the commands of the latest repaint pass
  const std::vector<ControlArea>& controlAreas() const { return controls_; }  // of the latest repaint pass
  // A key of the focus (KeyDown events are handled here, not in a pass). Moves the focus, or for
  // Enter and Space returns where to press and release, in display pixels, if a control has it.
  std::optional<Vec2> keyDown(Key key);
  // The focusable controls of the latest repaint pass, indices into controlAreas() in reading order.
  const std::vector<std::size_t>& focusOrder() const { return order_; }
  // The focused control's index into controlAreas(); none before a key has moved the focus.
  std::optional<std::size_t> focused() const;
  // One switch: while on, a pointer press anywhere presses the focused control (its release too, at
  // the same place). Until the ring is shown a press is an ordinary press.
  void setSwitchPress(bool on) { switchPress_ = on; }
  // The event as the switch press turns it; other events, and every event while it is off, as given.
  std::optional<GuiEvent> throughSwitch(const GuiEvent& e);
  // How many presses the keys and the switch have made on the focused control so far.
  std::uint64_t focusPresses() const { return focusPresses_; }

  // --- The current event ----------------------------------------------------------------------
  EventType event() const { return event_.type; }
  Vec2 mouse() const;  // pointer in the current matrix and group space
  Vec2 displaySize() const { return display_; }
  void use() { event_.type = EventType::Used; }

  // --- Global state ---------------------------------------------------------------------------
  const Affine& matrix() const { return matrix_; }
  void setMatrix(const Affine& m) { matrix_ = m; }
  // Rotates everything drawn afterwards by `degrees` around `pivot`, given in display pixels.
  void rotateAroundPivot(float degrees, Vec2 pivot);
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  void setSkin(Skin* skin) { skin_ = skin; }
  Skin* skin() const { return skin_; }
  ResourceStore& resources() { return resources_; }

  // --- Controls -------------------------------------------------------------------------------
  // A passive control identity derived from `rect`; stable across passes while the same controls
  // are drawn at the same places.
  int controlId(const Rect& rect);
  // The event type as this control must see it: mouse events belonging to a press held by another
  // control come back as Ignore; a used event as Used.
  EventType eventFor(int id) const;
  int hotControl() const { return hot_; }
  // A place the focus can stop on that takes no press itself: a key press there is a press at its
  // centre, for whatever lies under it (a box a lifted tile can be put in).
  int focusStop(const Rect& rect) { return controlId(rect); }
  // For the control just made: it takes no focus (a tap-anywhere area, cells chosen through their
  // window); Up and Down press the centres of `up` and `down` instead of moving the focus; the ring
  // moves onto it at the end of this pass, if the ring is shown.
  void skipFocus();
  void turnsWith(const Rect& up, const Rect& down);
  void takeFocus();
  // Whether the current press was made by a key or the switch on the focused control.
  bool pressByFocus() const { return event_.byFocus; }
  // The id of the control the ring is on; 0 when no ring is shown.
  int focusedId() const { return focus_ >= 0 ? focusId_ : 0; }

  // --- Widgets --------------------------------------------------------------------------------
  void drawPicture(const Rect& rect, const Picture& picture);
  void drawPicture(const Rect& rect, const std::string& path) { drawPicture(rect, resources_.picture(path)); }
  void drawPictureUV(const Rect& rect, const Picture& picture, const Rect& uv);
  // Draws a style's background and caption in the given state (repaint passes only).
  void drawStyle(const Rect& rect, const std::string& caption, const Style& style, bool hover, bool active);
  bool button(const Rect& rect, const std::string& caption, Style& style);
  bool button(const Rect& rect, const std::string& caption = "");  // the skin's default style
  void label(const Rect& rect, const std::string& text, Style& style);
  Vec2 calcSize(const Style& style, const std::string& text);

  // --- Groups and scroll views ----------------------------------------------------------------
  void beginGroup(const Rect& rect);
  void endGroup();
  // Returns the scroll position to use, after the view's own dragging and clamping to the content.
  Vec2 beginScrollView(const Rect& view, Vec2 position, const Rect& content);
  void endScrollView();

  // --- Automatic layout -----------------------------------------------------------------------
  // Areas are laid out in the layout pass and read back, in call order, in the passes after it.
  void beginArea(const Rect& rect);
  void endArea();
  void beginHorizontal();
  void endHorizontal();
  void space(float pixels);
  void flexibleSpace();
  // The rectangle for the next laid-out control: zero in the layout pass, measured afterwards.
  Rect layoutRect(const Style& style, const std::string& content, LayoutOptions options = {});
  bool layoutButton(const std::string& caption, Style& style, LayoutOptions options = {});
  void layoutLabel(const std::string& text, Style& style, LayoutOptions options = {});
  Rect lastRect() const { return last_; }

 private:
  struct Group {
    Vec2 offset;  // absolute origin, matrix space
    Rect clip;    // absolute, matrix space; w < 0 = none
  };
  struct ScrollFrame {
    int id;
    Rect view;  // in the parent group's space
  };
  struct LayoutItem {
    enum Kind { Fixed, Space, Flexible, RowBegin, RowEnd } kind = Fixed;
    float width = 0, height = 0;
    Edges margin = {};
  };
  struct LayoutArea {
    Rect rect;
    std::vector<LayoutItem> items;  // layout pass only
    std::vector<Rect> rects;        // one per Fixed item, computed at the end of the layout pass
  };

  void appendPicture(const Rect& rect, const Picture& picture, const Rect& uv, const Edges& border, Color tint);
  void appendText(const Rect& rect, const std::string& text, const Style& style, Color textColor);
  Rect absolute(const Rect& r) const;
  const Group& group() const { return groups_.back(); }
  // A row of an area's items, or one item outside rows, with the size the measure step gives it.
  struct LayoutBlock {
    std::size_t begin = 0, end = 0;  // its items; a row's are those between RowBegin and RowEnd
    bool row = false;
    std::size_t lastFixed = 0;       // a row's last control: fixed spaces after it are dropped
    int flexible = 0;                // a row's flexible spaces
    float width = 0, height = 0;     // a row's: of its controls and fixed spaces, margins included
  };
  // Lays an area's recorded items out in two steps: measure the rows and loose items, then place them.
  static void computeArea(LayoutArea& area);
  static std::vector<LayoutBlock> measureArea(const std::vector<LayoutItem>& items);
  static void placeArea(LayoutArea& area, const std::vector<LayoutBlock>& blocks);
  // Walks a row left to right, `flexWidth` for each flexible space, calling place(item, x) for each
  // control; returns the width used.
  template <typename Place>
  static float walkRow(const std::vector<LayoutItem>& items, const LayoutBlock& row, float flexWidth, Place&& place);

  // The end of a repaint pass: the focus order, the focus carried over, the ring drawn.
  void settleFocus();
  void drawFocusRing();

  ResourceStore& resources_;
  TextMeasurer& text_;
  Skin* skin_ = nullptr;
  Style fallbackStyle_;

  GuiEvent event_;
  EventType passType_ = EventType::Repaint;  // the event this pass was started for, even once used
  Vec2 display_;
  Affine matrix_;
  Color color_;
  std::vector<Group> groups_;
  DrawList draw_;
  std::vector<ControlArea> controls_;
  bool repaint_ = false;

  int hot_ = 0;
  std::vector<std::size_t> order_;   // focusable controls in reading order
  std::vector<Rect> focusBoxes_;     // their press areas in display pixels, clipped, one per control
  std::vector<int> rowOf_;           // the reading row of each entry of order_
  int focus_ = -1;                   // index into order_; -1: no ring
  bool switchPress_ = false;         // a press anywhere presses the focused control
  std::optional<Vec2> switchAt_;     // where the switch's press went down
  int focusId_ = 0;                  // the focused control's id, to find it again in the next pass
  std::size_t focusCount_ = 0;       // how many controls could take the focus when it was last placed
  std::uint64_t focusPresses_ = 0;   // presses made by the keys and the switch
  std::unordered_map<std::uint64_t, int> idUses_;

  std::vector<ScrollFrame> scrolls_;
  std::unordered_map<int, Vec2> scrollPending_;  // drag movement not yet applied, per view
  int scrollDragging_ = 0;                       // the view a drag started in

  std::vector<LayoutArea> areas_;      // built by the latest layout pass
  std::vector<LayoutArea> building_;   // being built by the current layout pass
  std::vector<std::size_t> areaStack_;
  std::size_t areaCursor_ = 0;         // next area to read back
  std::size_t itemCursor_ = 0;         // next rect of the current area
  Rect last_;
};

}  // namespace fw
