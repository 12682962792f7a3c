// The rooms the stages and final scenes run in: start animation, board, tray,
// views, arrows, item window, menu button, failure holder and clear panel.
#pragma once

#include <string>
#include <vector>

#include "frame/tray.h"
#include "runtime/engine.h"

namespace frame {

class Board;
class DragItem;

// Board positions of the three views, and the tray layout.
inline constexpr double kViewX[3] = {0, -624, -1250};

// Where the room's own controls stand on the screen (room coordinates), so
// that a board keeps the parts its road needs clear of them. The board area
// is y 0..940; the bar covers y 940..1136.
inline constexpr rt::Rect kLeftArrowArea{0, 410, 80, 530};
inline constexpr rt::Rect kRightArrowArea{560, 410, 640, 530};
inline constexpr rt::Rect kMenuButtonArea{530, 10, 630, 90};
inline constexpr rt::Rect kItemWindowArea{110, 300, 530, 720};  // while open
inline constexpr double kBarTop = 940;

// How the room classes differ.
enum class MenuEvent { TouchEnd, Click };
struct RoomSpec {
  int stage = 0;                // 1..29; 0 for final scenes
  std::string className = "StageRoom";
  MenuEvent menu = MenuEvent::TouchEnd;
  int startView = 1;            // stflag set by the play frame; 0: none (one view)
  bool tutorial = false;        // holds `tyu` and reads opflag
  bool transition = false;      // holds `tenkanMc`
  bool clearPanel = true;       // holds `sc`
  bool arrows = true;           // holds leftBtn and rightBtn
  // Final scenes (stage 0): the board's class, the start clip's class
  // ("RoomStartAnim" or "Stage30RoomStartAnim") with the caption of its card,
  // the failure overlay and the transition clip.
  std::string boardClass;
  std::string startClass;
  std::string startCaption;
  std::string failurePanel = "FailurePanel";
  std::string transitionClass;
};

class Room : public rt::Clip {
 public:
  Room(const rt::ClipDef& def, RoomSpec spec);

  int stflag = 0;
  Tray itemMcList;  // the tray, index 0 leftmost

  // Lays the tray out: item i at x = 80 + 120 i, y = 980.
  void setup();
  // Consumes the first tray item as many times as the tray held items.
  void itReset();
  // The menu-button handler: opens the root's in-stage menu.
  void onClick();

  Board* bg() const;
  const RoomSpec& spec() const { return spec_; }

 protected:
  void onFrame(int f) override;
  // The play frame's action.
  virtual void startPlay();

 private:
  // Consumes every item still standing in the room: the tray of an attempt
  // that ended without emptying it, and items a still-armed pickup handed out
  // after the end. Runs when the room goes back to its start frame.
  void dropItems();

  RoomSpec spec_;
};

// The main room of a numbered stage; stages with a room of their own declare
// it (a RoomSpec under their class name).
class StageRoom : public Room {
 public:
  explicit StageRoom(int stage);
};

// The content of a stage room: start animation on frame 1; on frame 2 the
// board "Stage<k>Board", the bar, the arrows, the menu button, the item
// window, the failure holder (its overlay "FailurePanel"), the clear panel
// "Stage<k>ClearPanel" and, where the room has them, `tyu` (holding
// "TutorialMovieAnim") and `tenkanMc` ("Stage<k>TransitionAnim"). Stage rooms
// only (1..29): the final scenes' rooms bring their own content.
const rt::ClipDef& stageRoomDef(const RoomSpec& spec);

// A final scene's room: `spec.boardClass` on the play frame, the start clip
// `spec.startClass`, the failure holder with `spec.failurePanel` and the
// transition `spec.transitionClass`; no clear panel. One definition per
// room class and board.
const rt::ClipDef& sceneRoomDef(const RoomSpec& spec);

// The 60-frame start animation: at its last frame sends the room to frame 2.
class RoomStartAnim : public rt::Clip {
 public:
  RoomStartAnim();
  static const rt::ClipDef& def();

 protected:
  explicit RoomStartAnim(const rt::ClipDef& def) : Clip(def) {}
  void onFrame(int f) override;
};

// The 30-frame start animation of the later final scenes.
class Stage30RoomStartAnim : public RoomStartAnim {
 public:
  Stage30RoomStartAnim();
  static const rt::ClipDef& def();
};

}  // namespace frame
