// The small vocabulary the stages speak: steps a part takes when it arrives at
// a frame, when it is touched or when an item is dropped on it, and the tests
// those steps may depend on. Steps are data: each looks its target up when it
// runs and does nothing when the target is gone, and a content check can
// walk them to see that every path resolves.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/engine.h"

namespace frame {

class Board;
class DragItem;
class Room;

// Where a step runs: the part it belongs to, and the board and room found
// above it by structure.
struct Ctx {
  rt::Clip* self = nullptr;
  Board* board = nullptr;
  Room* room = nullptr;
  // The item being released, while its release rule runs (null elsewhere).
  DragItem* item = nullptr;
  // A step list for a part: its board (itself, when the part is a board; the
  // room's board for a part of the room) and its room.
  static Ctx of(rt::Clip& part);
};

// A test read when it runs.
struct Cond {
  enum class Kind {
    Always,
    Member,  // board member `name` compared with `value`
    Frame,   // the frame of the board part `path` compared with `value`
    Hook,
    All,     // every test of `parts` holds (none: true)
    Any,     // at least one test of `parts` holds (none: false)
    Not,     // the one test of `parts` does not hold
    ListSize,  // the length of the board list `name` compared with `value`
    ItemHit,   // the releasing item's overlap flag `value` (0: hit, 1: hit2 ...) is set
  };
  enum class Op { Eq, Ne, Ge, Le };
  Kind kind = Kind::Always;
  std::string name;  // member name, or path under the board
  Op op = Op::Eq;
  int value = 1;
  std::function<bool(const Ctx&)> hook;
  std::vector<Cond> parts;  // All, Any, Not

  bool always() const { return kind == Kind::Always; }
  bool holds(const Ctx& c) const;
};

// A member is set (true or non-zero): is("aflag"). Not set: isNot("aflag").
Cond is(std::string member);
Cond isNot(std::string member);
// A member compared with a value: eq("dflag", 3), ge("count", 2).
Cond eq(std::string member, int v);
Cond ne(std::string member, int v);
Cond ge(std::string member, int v);
Cond le(std::string member, int v);
// The frame of a board part: frameIs("mirvMc", 2).
Cond frameIs(std::string path, int f);
Cond frameNot(std::string path, int f);
Cond frameGe(std::string path, int f);
Cond frameLe(std::string path, int f);
// Combined tests: allOf({is("aflag"), eq("dflag", 2)}), anyOf(...), not_(...).
Cond allOf(std::vector<Cond> parts);
Cond anyOf(std::vector<Cond> parts);
Cond not_(Cond c);
// The length of a board list: sizeGe("kinokoList", 3).
Cond sizeIs(std::string list, int n);
Cond sizeGe(std::string list, int n);
// The releasing item's overlap with its target i (0 for `hit`), as the last
// test left it; false outside a release.
Cond itemHit(int target = 0);
Cond test(std::function<bool(const Ctx&)> fn);

struct Act;
using Acts = std::vector<Act>;

struct Act {
  enum class Kind {
    Stop,        // this part stops on its frame
    Play,        // this part plays on
    Go,          // this part to `frame` (stop, or play with `play`)
    Step,        // this part one frame on (stop)
    Send,        // the board part `path` to `frame`; frame 0: one frame on
    Holder,      // this part's holder to `frame` (stop)
    RoomSend,    // the room's part `path` to `frame` (stop, or play with `play`)
    EmptyTray,   // every item still in the tray is used up (the room's itReset)
    BoardView,   // the board to view `value`'s position; the view number stays
    ViewNumber,  // the room's view number `stflag` = `value`; the board stays
    Set,         // board member `name` = `value`
    Add,         // board member `name` += `value`
    Push,        // `value` appended to the board list `name`
    ArrowsOn,
    ArrowsOff,
    Reset,       // the board's Reset: the attempt ends
    Sound,       // the short sound `name`
    Give,        // the item kind `name` into the room and tray; window picture `value`
    ShowFailure, // the failure overlay with picture `value`
    ShowClear,   // the clear panel with picture `value`
    TouchMode,   // input to touch points
    Listen,      // `then` on a touch end of this part (or its child `path`)
    Unlisten,    // that listener off
    When,        // `then` if `cond` holds, else `otherwise`
    Hook,
    RootTo,      // the application root to the label `name`
    RootNext,    // the application root one frame on
    MusicOff,    // the root's music player `name` ("bgmc", "bgmc2") switched off
    Consume,     // the releasing item is consumed here (at most once a release)
  };
  Kind kind = Kind::Stop;
  std::string path;
  std::string name;
  int frame = 0;
  int value = 0;
  bool play = false;
  bool once = true;  // Listen: the handler comes off before its steps run
  bool over = false;  // Go, Send: in place of an ending the part runs
  Cond cond;
  Acts then;
  Acts otherwise;
  std::function<void(const Ctx&)> hook;
};

// This part.
Act stopHere();
Act playOn();
Act go(int f);
Act goPlay(int f);
Act stepOn();
// A part by path from the board.
Act send(std::string path, int f);
Act sendPlay(std::string path, int f);
Act sendStep(std::string path);
// The same in place of an ending the part is running: the ending's hold on
// its part is let go, so the part moves and the ending it held goes with its
// frame. Only for steps that lead to an ending of their own (a failure
// replaced by another, or by the way on).
Act goOver(int f);
Act sendOver(std::string path, int f);
// This part's holder (a part without an instance name of its own).
Act holderTo(int f);
// A part of the room by path ("tenkanMc"); the board itself is "bg".
Act roomSend(std::string path, int f);
Act roomPlay(std::string path, int f);
// The board one frame on (a board of scenes).
Act stepBoard();
Act emptyTray();
// The board moved to the position of view 1..3 without changing the view
// number: the arrows shown afterwards still follow the view number.
Act boardToView(int v);
// The room's view number alone (the arrows shown next follow it).
Act viewNumber(int v);
// Board members.
Act set(std::string member, int v = 1);
Act unset(std::string member);
Act add(std::string member, int v = 1);
Act push(std::string list, int v);
Act arrowsOn();
Act arrowsOff();
Act reset();
Act sound(std::string name);
Act give(std::string itemKind, int picture);
Act showFailure(int picture);
Act showClear(int picture);
Act touchMode();
// Touch ends on this part (or its child `child`): input to touch points and
// the handler `name` registered. A once-listener comes off when it fires,
// before its steps.
Act listen(Acts then, std::string child = {}, std::string name = "onTouchEnd");
Act listenKeep(Acts then, std::string child = {}, std::string name = "onTouchEnd");
Act unlisten(std::string child = {}, std::string name = "onTouchEnd");
Act when(Cond c, Acts then, Acts otherwise = {});
Act hook(std::function<void(const Ctx&)> fn);
// The application root: to a label, or one frame on (the final scenes' chain).
Act rootTo(std::string label);
Act rootNext();
// One of the root's music players switched off for good ("bgmc", "bgmc2").
Act musicOff(std::string player);
// In an item's release rule: the item leaves the tray and the room here
// (once; a later consume of the same release does nothing).
Act consume();

// Runs the steps in order. A step whose part has left the display stops the
// list (what it would have done belongs to an attempt that is gone).
void run(const Acts& acts, const Ctx& c);

// Every board path the steps name (Send targets and Frame tests), for the
// content check; `listens` receives every child path a Listen names.
void collectPaths(const Acts& acts, std::vector<std::string>& boardPaths,
                  std::vector<std::string>* selfPaths = nullptr);
void collectPaths(const Cond& c, std::vector<std::string>& boardPaths);

}  // namespace frame
