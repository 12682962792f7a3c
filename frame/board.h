// The board protocol every stage and final-scene board answers.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/engine.h"

namespace frame {

class Room;

// A part that keeps named members of its own, read by the board's tests as
// "<part path>.<member>" ("sk1.ebiflag"); a member never set reads 0.
class MemberHolder {
 public:
  virtual ~MemberHolder() = default;
  int member(std::string_view name) const {
    auto it = members_.find(name);
    return it == members_.end() ? 0 : it->second;
  }
  void setMember(std::string_view name, int v) {
    auto it = members_.find(name);
    if (it == members_.end())
      members_.emplace(std::string(name), v);
    else
      it->second = v;
  }

 private:
  std::map<std::string, int, std::less<>> members_;
};

// The rule a board applies to a touch of its door.
enum class DoorOutcome { Clear, Failure, Nothing };

// What a board's protocol differs in, as data.
struct BoardSpec {
  // Condition flags cleared by the initialisation ("a", "b", "c", "e", "f", "k").
  std::string flags = "abc";
  // The part the board listens on for the door touch ("dBox", "exitMc"), or
  // empty for a board without a door handler.
  std::string door = "dBox";
  int doorStart = 1;           // the door's start frame (1 or 3)
  bool touchMode = true;       // the initialisation switches to touch points
  bool endsWithBtnOn = false;  // the initialisation ends with btnOn()
  bool hasArrows = true;       // btnOn/btnOff act, Reset ends the arrows
};

class Board : public rt::Clip {
 public:
  Board(const rt::ClipDef& def, BoardSpec spec);

  bool aflag = false, bflag = false, cflag = false;
  bool eflag = false, fflag = false, kflag = false;
  int dflag = 0;
  bool itemflag = false;
  rt::Ref<Room> parentObject;

  // Ends the attempt: tray emptied if an item was handed out, arrows and bar
  // to their ended frame, menu button hidden, the board's own handlers off.
  virtual void Reset();
  void btnOn();
  void btnOff();

  // A board flag by letter ('a', 'b', 'c', 'e', 'f', 'k'); false for others.
  bool flag(char letter) const;
  void setFlag(char letter, bool v);

  // Members by name: the flags above ("aflag"), "dflag" and "itemflag", and
  // any other name a stage uses; "<part>.<name>" names a member of a board
  // part that keeps members (a missing part reads 0 and takes no write). A
  // member never set reads 0 (false); a list never added to is empty.
  int member(std::string_view name) const;
  void setMember(std::string_view name, int v);
  std::vector<int>& list(std::string_view name);

  const BoardSpec& spec() const { return spec_; }
  // The room: this board's holder.
  Room* room() const;
  // The part the board listens on for the door touch (null when none).
  rt::Clip* doorPart() const;
  // What a touch of the door would do now, and whether the door still
  // answers a touch (the attempt is on). The door's look reads both, so it
  // never promises more than a touch will do.
  DoorOutcome doorOutcome() { return doorRule(); }
  bool doorAnswers() const;
  // The door failure's caption in this stage's words (what was still
  // missing); empty: the door's own.
  virtual std::string doorStuckCaption() { return {}; }

 protected:
  // Frame 1 has no action; frame 2 runs the initialisation and stops; other
  // frames stop (stage boards with scene frames override and call this).
  void onFrame(int f) override;

  // The stage's door rule; the default fails.
  virtual DoorOutcome doorRule() { return DoorOutcome::Failure; }
  // Called on a door failure after endMc has been sent on and before Reset:
  // stages that also move the old man or the red figure do it here.
  virtual void onDoorFailure() {}
  // Called on a door failure before endMc is sent on (a part that moves first).
  virtual void beforeDoorFailure() {}
  // The stage's own handlers, registered at the end of the initialisation
  // through listen() so that Reset removes them.
  virtual void listenOwn() {}
  // Registers a touch-end handler of the board's own on one of its parts;
  // Reset removes it.
  void listen(rt::Node* part, std::string name, rt::TouchFn fn);

  // The door-touch handler.
  void dBoxTouchEnd();

 private:
  BoardSpec spec_;
  std::map<std::string, int, std::less<>> members_;
  std::map<std::string, std::vector<int>, std::less<>> lists_;
  struct Own {
    rt::Ref<rt::Node> part;
    std::string name;
  };
  std::vector<Own> own_;
};

}  // namespace frame
