/*
 * Runs one attempt at a board. Frame 2 clears the flags, sets the door's start frame and registers
 * the touch handlers; a door touch then asks doorRule() for an outcome, plays it and, unless the
 * outcome is Nothing, ends in Reset(). listen() records each handler in own_, and Reset() uses
 * that list to remove them, so own_ also tells whether the attempt is on. Named members resolve to
 * a part, then a field, then a map.
 */
#include "frame/board.h"

#include "frame/room.h"

namespace frame {

namespace {

// Gives null for an unlisted letter. 'd' is unlisted because dflag is an int and cannot be handed
// out as a bool*.
bool* flagOf(Board& b, char letter) {
  switch (letter) {
    case 'a': return &b.aflag;
    case 'b': return &b.bflag;
    case 'c': return &b.cflag;
    case 'e': return &b.eflag;
    case 'f': return &b.fflag;
    case 'k': return &b.kflag;
    default: return nullptr;
  }
}

void sendTo(rt::Node* n, int frame) {
  if (auto* c = dynamic_cast<rt::Clip*>(n)) c->jumpStop(frame);
}

}  // namespace

Board::Board(const rt::ClipDef& def, BoardSpec spec) : Clip(def), spec_(std::move(spec)) {}

bool Board::flag(char letter) const {
  // The cast only lets flagOf() serve both accessors; nothing is written through the pointer here.
  bool* f = flagOf(const_cast<Board&>(*this), letter);
  return f && *f;
}

void Board::setFlag(char letter, bool v) {
  if (bool* f = flagOf(*this, letter)) *f = v;
}

namespace {

// The members that are fields of their own.
bool* boolField(Board& b, std::string_view name) {
  // "aflag" passes the letter 'a'. "dflag" has the same shape but gets null from flagOf(), so
  // member() and setMember() test for it separately.
  if (name.size() == 5 && name.substr(1) == "flag") return flagOf(b, name[0]);
  if (name == "itemflag") return &b.itemflag;
  return nullptr;
}

}  // namespace

namespace {

// The part and the member's own name of "<part path>.<member>".
MemberHolder* partMembers(const Board& b, std::string_view name, std::string_view& own) {
  // Splits at the last dot: "a.b.c" gives the part path "a.b" and the member "c". The result in
  // own points into name's characters and must not outlive them.
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return nullptr;
  own = name.substr(dot + 1);
  return dynamic_cast<MemberHolder*>(b.path(name.substr(0, dot)));
}

}  // namespace

int Board::member(std::string_view name) const {
  if (name.find('.') != std::string_view::npos) {
    std::string_view own;
    MemberHolder* m = partMembers(*this, name, own);
    return m ? m->member(own) : 0;
  }
  auto& self = const_cast<Board&>(*this);
  // Fields are tried before the map, in the same order as in setMember(), so a flag has one value
  // whether reached by name or directly.
  if (bool* f = boolField(self, name)) return *f ? 1 : 0;
  if (name == "dflag") return dflag;
  auto it = members_.find(name);
  return it == members_.end() ? 0 : it->second;
}

void Board::setMember(std::string_view name, int v) {
  if (name.find('.') != std::string_view::npos) {
    std::string_view own;
    if (MemberHolder* m = partMembers(*this, name, own)) m->setMember(own, v);
    return;
  }
  // A flag keeps only zero or non-zero: writing 5 to "aflag" reads back as 1, while "dflag" and
  // the map keep the 5.
  if (bool* f = boolField(*this, name)) {
    *f = v != 0;
  } else if (name == "dflag") {
    dflag = v;
  } else {
    auto it = members_.find(name);
    if (it == members_.end())
      members_.emplace(std::string(name), v);
    else
      it->second = v;
  }
}

std::vector<int>& Board::list(std::string_view name) {
  auto it = lists_.find(name);
  // Asking for an unknown name creates its empty list. The reference stays good when other lists
  // are added, since std::map does not move its elements.
  if (it == lists_.end()) it = lists_.emplace(std::string(name), std::vector<int>{}).first;
  return it->second;
}

Room* Board::room() const { return nearest<Room>(); }

rt::Clip* Board::doorPart() const {
  if (spec_.door.empty()) return nullptr;
  return childAs<rt::Clip>(spec_.door);
}

bool Board::doorAnswers() const {
  const rt::Clip* door = doorPart();
  if (!door) return false;
  // The entry exists from listen() on frame 2 until Reset() clears own_. The name must match the
  // one onFrame() registers.
  for (const Own& o : own_)
    if (o.part.get() == door && o.name == "dBoxTouchEnd") return true;
  return false;
}

void Board::onFrame(int f) {
  if (f == 1) return;  // plays on: the initialisation runs one tick after the board is built
  stop();
  if (f != 2) return;

  for (char letter : spec_.flags) setFlag(letter, false);
  if (rt::Clip* door = doorPart()) door->jumpStop(spec_.doorStart);
  itemflag = false;
  parentObject = room();
  if (spec_.touchMode) engine()->setMode(rt::InputMode::TouchPoint);
  if (rt::Clip* door = doorPart())
    listen(door, "dBoxTouchEnd", [this](const rt::Touch&) { dBoxTouchEnd(); });
  listenOwn();
  if (spec_.endsWithBtnOn) btnOn();
}

void Board::listen(rt::Node* part, std::string name, rt::TouchFn fn) {
  if (!part) return;
  // The engine is called even for a pair already recorded; the loop below only keeps own_ free of
  // duplicates.
  engine()->on(part, rt::Ev::TouchEnd, name, std::move(fn));
  for (const Own& o : own_)
    if (o.part.get() == part && o.name == name) return;
  own_.push_back({part, std::move(name)});
}

void Board::dBoxTouchEnd() {
  rt::Clip* door = doorPart();
  switch (doorRule()) {
    case DoorOutcome::Nothing:
      // Returning before Reset() leaves the attempt running, so the door can be touched again.
      return;  // the handler stays
    case DoorOutcome::Clear:
      if (door) door->jumpStop(4);
      break;
    case DoorOutcome::Failure:
      beforeDoorFailure();
      // A door without an endMc is fine: the cast in sendTo() turns null into no action.
      if (door) sendTo(door->child("endMc"), 2);
      onDoorFailure();
      break;
  }
  Reset();
}

void Board::Reset() {
  Room* r = room();
  if (r && itemflag) r->itReset();
  if (r && spec_.hasArrows) {
    sendTo(r->child("leftBtn"), 2);
    sendTo(r->child("rightBtn"), 2);
  }
  if (r) {
    sendTo(r->child("botmb"), 2);
    if (rt::Node* me = r->child("meBtn")) me->visible = false;
  }
  for (const Own& o : own_)
    if (rt::Node* p = o.part.get()) engine()->off(p, rt::Ev::TouchEnd, o.name);
  // With the list empty, doorAnswers() turns false and a second Reset() has no handlers to remove.
  own_.clear();
}

void Board::btnOn() {
  Room* r = room();
  if (!r || !spec_.hasArrows) return;
  rt::Node* left = r->child("leftBtn");
  rt::Node* right = r->child("rightBtn");
  bool showLeft, showRight;
  // The end views offer one arrow and the middle view both. stflag must be set before this call,
  // as showView() does; other values leave the arrows as they are.
  switch (r->stflag) {
    case 1: showLeft = false, showRight = true; break;
    case 2: showLeft = true, showRight = true; break;
    case 3: showLeft = true, showRight = false; break;
    default: return;
  }
  if (left) left->visible = showLeft;
  if (right) right->visible = showRight;
}

void Board::btnOff() {
  Room* r = room();
  if (!r || !spec_.hasArrows) return;
  if (rt::Node* left = r->child("leftBtn")) left->visible = false;
  if (rt::Node* right = r->child("rightBtn")) right->visible = false;
}

}  // namespace frame
