// Stages as declarations: a stage is one value listing its room, its board,
// its parts (frames, looks, children), what happens on which frame, its item
// kinds and its hint texts. registerStage turns it into catalogue classes
// under the names it gives, so hit tests, the catalogue and the tests find
// them by class name.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frame/actions.h"
#include "frame/board.h"
#include "frame/drag_item.h"
#include "frame/ending.h"
#include "frame/pickup.h"
#include "frame/room.h"
#include "runtime/engine.h"

namespace shell {
class Catalog;
}

namespace frame {

// A look on the frames from..to (to 0: from only). `picture` is an emoji.
struct Pic {
  int from = 1, to = 0;
  double w = 0, h = 0;
  std::uint32_t rgba = 0x808080ff;
  std::string label;
  std::string picture;
  double x = 0, y = 0;
  bool hitOnly = false;
  // A small second picture in the top right corner, and the main picture
  // mirrored: a state change shows in the picture, not only in the label.
  std::string badge;
  bool mirror = false;
};
// Shorthands: a look on frames from..to; a transparent hit area.
Pic pic(int from, int to, double w, double h, std::uint32_t rgba, std::string label,
        std::string picture = {});
Pic hitPic(int from, int to, double w, double h, double x = 0, double y = 0);
// The same look moved by (dx, dy), with a badge, or mirrored:
// at(pic(...), 120, 0), badged(pic(...), "\U0001F512"), mirrored(pic(...)).
Pic at(Pic p, double dx, double dy);
Pic badged(Pic p, std::string badge);
Pic mirrored(Pic p);

// A child standing on its holder's frames from..to (to 0: from only; both 0:
// every frame). On a board, `view` 1..3 places x within that view (0: x is a
// board coordinate). Later children lie above earlier ones.
struct Kid {
  std::string name;  // instance name ("" for none)
  std::string cls;   // catalogue name
  double x = 0, y = 0;
  int view = 0;
  int from = 0, to = 0;
};

// A part's class: its frames, looks, children and frame steps.
struct PartDecl {
  std::string cls;
  int frames = 1;
  // Plays when shown and stops on its last frame; else it stops on every
  // frame it arrives at (a step `playOn()` plays on from there).
  bool plays = false;
  std::vector<Pic> looks;
  std::vector<Kid> kids;
  std::map<int, Acts> on;  // steps run on arriving at a frame
  // An item pickup (the frame and touch rules of the pickup template).
  std::optional<PickupSpec> pickup;
  // An ending animation: at its last frame it shows the clear panel or the
  // failure overlay with `picture`, and its holder stays on its frame while
  // it runs.
  std::optional<EndingAnim::Shows> ends;
  int picture = 0;
  // Holds nothing but children and never plays by itself.
  bool staysPut = false;
  // An old man: the frame's trap (armed on frame 1, the attempt ends on a
  // touch and frame 2 holds his failure, frame 3 disarms him) with this
  // declaration's frame steps. Looks given here win over his own frame by
  // frame; children given here are added, and one standing on frame 2 takes
  // the place of his own failure clip. Frames: 4 unless given.
  bool oldMan = false;
};

// A handler of the board's own, registered when the attempt starts and
// removed by Reset: touch end on the board part `path`.
struct BoardListen {
  std::string path;
  std::string name;  // "anaMcTouchEnd"
  Acts acts;         // run with the board; the handler stays unless a step removes it
};

// What a failing door says was still missing: the first whose test holds
// when the door is touched gives the failure's caption.
struct DoorStuck {
  Cond when;
  std::string caption;
};

struct BoardDecl {
  std::uint32_t rgba = 0xdde3eaff;
  std::string label;
  std::string picture;
  int frames = 2;  // frame 1 the start, 2 the attempt; scene boards have more
  BoardSpec spec;
  std::vector<Kid> parts;
  // The door touch: clear while `clearIf` holds, nothing (the handler stays)
  // while `ignoreIf` holds, else failure. No clearIf: the door always fails.
  std::optional<Cond> clearIf;
  std::optional<Cond> ignoreIf;
  Acts beforeDoorFailure;  // before endMc is sent on
  Acts onDoorFailure;      // after endMc, before Reset
  // The door failure's caption by the board's state ("the door is stuck:
  // the boy is still on the slide"); none that holds: "the door did not open".
  // The door itself reads "unlocked" only while a touch would open it.
  std::vector<DoorStuck> doorStuck;
  std::vector<BoardListen> listens;
  std::map<int, Acts> on;  // steps on frames past 2 (scene boards)
  double w = 1890;         // three views; a board of one view is 640 wide
};

struct RoomDecl {
  std::string cls = "StageRoom";
  MenuEvent menu = MenuEvent::TouchEnd;
  bool tutorial = false;
  bool transition = false;
};

struct StageDecl {
  int stage = 0;
  RoomDecl room;
  BoardDecl board;
  std::vector<PartDecl> parts;
  std::vector<ItemKind> items;
  std::vector<std::string> hints;
  bool hintClosesOnTouchEnd = false;
  // Classes of code of their own (code hooks), and equal copies of the frame's
  // door or old man under this stage's names.
  std::vector<std::pair<std::string, std::function<rt::NodePtr()>>> classes;
};

// A scene of the final stage: its room (class, start clip, start view,
// arrows, failure overlay, transition clip; no clear or hint panel), its
// board "Stage30Scene<n>Board", parts and item kinds. The root's slot for it
// is "Stage30Scene<n>Room".
struct SceneDecl {
  int scene = 0;  // 1..6
  std::string roomClass = "Stage30Room";  // "Stage30MidViewRoom", "Stage30OneViewRoom"
  std::string start = "Stage30RoomStartAnim";  // or "RoomStartAnim" (60 frames)
  int startView = 1;  // the view number the play frame sets; 0: a room of one view
  bool arrows = true;
  std::string failurePanel = "FinalFailurePanel";
  std::string transition = "Stage30TransitionAnim";
  BoardDecl board;
  std::vector<PartDecl> parts;
  std::vector<ItemKind> items;
  std::vector<std::pair<std::string, std::function<rt::NodePtr()>>> classes;
};

void registerScene(shell::Catalog& c, const SceneDecl& s);
// The declaration of a registered final scene (null when none), and all of them.
const SceneDecl* declaredScene(int scene);
std::vector<const SceneDecl*> declaredScenes();

// Registers every class, item kind and hint text of the stage. The stage's
// board is "Stage<k>Board" and its room "Stage<k>Room".
void registerStage(shell::Catalog& c, const StageDecl& s);
// Registers a board of its own under `cls` (a copy of `b` is kept).
void registerBoard(shell::Catalog& c, const std::string& cls, const BoardDecl& b);
// The old man's failure under a stage's own name, its caption saying why:
// 30 frames on his frame 2, failure picture 1, as the frame's own.
PartDecl oldManFailure(std::string cls, std::string caption);

// Registers part classes on their own (shared parts, screens).
void registerParts(shell::Catalog& c, const std::vector<PartDecl>& parts);

// The declaration of a registered stage (null when none).
const StageDecl* declaredStage(int stage);
// The declaration of a part class registered from a declaration.
const PartDecl* declaredPart(std::string_view cls);
// Every stage registered, in stage order.
std::vector<const StageDecl*> declaredStages();

// A class made from a declaration: runs the declared steps of each frame.
class DeclaredPart : public rt::Clip, public MemberHolder {
 public:
  DeclaredPart(const rt::ClipDef& def, const PartDecl& decl);
  const PartDecl& decl() const { return *decl_; }

 protected:
  void onFrame(int f) override;

 private:
  const PartDecl* decl_;
};

}  // namespace frame
