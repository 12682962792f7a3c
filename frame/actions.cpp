/*
 * Builds steps and tests as plain data, then interprets that data against a live context. The
 * small builder functions only fill in an Act or a Cond; nothing is looked up until run walks a
 * list and hands each step to runOne. Branches and touch listeners carry step lists of their own,
 * which come back through run, so its checks on the part and the board apply at every depth. Steps
 * influence later tests through what they leave behind: board members, board lists and the frames
 * of parts.
 */
#include "frame/actions.h"

#include <memory>

#include "frame/board.h"
#include "frame/drag_item.h"
#include "frame/ending.h"
#include "frame/pickup.h"
#include "frame/room.h"
#include "shell/app.h"
#include "shell/music.h"

namespace frame {

// The part itself is tried before its ancestors, so a board or a room can own steps. The item
// stays null here; a release rule has to supply it separately.
Ctx Ctx::of(rt::Clip& part) {
  Ctx c;
  c.self = &part;
  c.board = dynamic_cast<Board*>(&part);
  if (!c.board) c.board = part.nearest<Board>();
  c.room = dynamic_cast<Room*>(&part);
  if (!c.room) c.room = part.nearest<Room>();
  // This fallback needs the room, so it comes after the room lookup. It serves parts that sit in
  // the room but not under the board.
  if (!c.board && c.room) c.board = c.room->bg();
  return c;
}

// --- Tests ----------------------------------------------------------------------

namespace {

// What the part that ends the attempt shows: its caption and picture.
std::string captionOf(const rt::Clip* self) {
  // With no part or no look the text is empty, and the overlay step still goes ahead.
  const rt::Look* l = self ? self->look() : nullptr;
  return l ? l->label : std::string();
}
std::string pictureOf(const rt::Clip* self) {
  const rt::Look* l = self ? self->look() : nullptr;
  return l ? l->picture : std::string();
}

bool compare(int a, Cond::Op op, int b) {
  switch (op) {
    case Cond::Op::Eq: return a == b;
    case Cond::Op::Ne: return a != b;
    case Cond::Op::Ge: return a >= b;
    case Cond::Op::Le: return a <= b;
  }
  return false;
}

// Base for the comparing tests. The frame and list-size builders call it and then replace the
// kind, so the same name field ends up holding a member, a path or a list name.
Cond member(std::string name, Cond::Op op, int v) {
  Cond c;
  c.kind = Cond::Kind::Member;
  c.name = std::move(name);
  c.op = op;
  c.value = v;
  return c;
}

Cond frameCond(std::string path, Cond::Op op, int f) {
  Cond c = member(std::move(path), op, f);
  c.kind = Cond::Kind::Frame;
  return c;
}

// Gives null when there is no board, when the path finds nothing, and when the node found is not a
// clip. Callers treat all three as a missing part.
rt::Clip* boardPart(const Ctx& c, const std::string& path) {
  return c.board ? dynamic_cast<rt::Clip*>(c.board->path(path)) : nullptr;
}

}  // namespace

// A comparison whose board or part is missing is false whatever its operator. So frameNot("a", 2)
// is false when the part is missing, while not_(frameIs("a", 2)) is true: the two are not
// interchangeable.
bool Cond::holds(const Ctx& c) const {
  switch (kind) {
    case Kind::Always: return true;
    case Kind::Member: return c.board && compare(c.board->member(name), op, value);
    case Kind::Frame: {
      rt::Clip* part = boardPart(c, name);
      return part && compare(part->frame(), op, value);
    }
    case Kind::Hook: return hook && hook(c);
    case Kind::All:
      // Stops at the first test that fails, so a hook placed later in the list may not be called.
      for (const Cond& p : parts)
        if (!p.holds(c)) return false;
      return true;
    case Kind::Any:
      for (const Cond& p : parts)
        if (p.holds(c)) return true;
      return false;
    // The size check comes first, so an empty list gives false instead of reading a front element
    // that does not exist.
    case Kind::Not: return parts.size() == 1 && !parts.front().holds(c);
    case Kind::ListSize:
      return c.board && compare(static_cast<int>(c.board->list(name).size()), op, value);
    case Kind::ItemHit:
      // The range is checked before the cast, because a negative value would turn into a huge
      // unsigned index.
      return c.item && value >= 0 && value < static_cast<int>(kMaxTargets) &&
             c.item->hitOf(static_cast<std::size_t>(value));
  }
  return false;
}

Cond is(std::string m) { return member(std::move(m), Cond::Op::Ne, 0); }
Cond isNot(std::string m) { return member(std::move(m), Cond::Op::Eq, 0); }
Cond eq(std::string m, int v) { return member(std::move(m), Cond::Op::Eq, v); }
Cond ne(std::string m, int v) { return member(std::move(m), Cond::Op::Ne, v); }
Cond ge(std::string m, int v) { return member(std::move(m), Cond::Op::Ge, v); }
Cond le(std::string m, int v) { return member(std::move(m), Cond::Op::Le, v); }
Cond frameGe(std::string path, int f) { return frameCond(std::move(path), Cond::Op::Ge, f); }
Cond frameLe(std::string path, int f) { return frameCond(std::move(path), Cond::Op::Le, f); }

namespace {
Cond combined(Cond::Kind k, std::vector<Cond> parts) {
  Cond c;
  c.kind = k;
  c.parts = std::move(parts);
  return c;
}
}  // namespace

Cond sizeIs(std::string list, int n) {
  Cond c = member(std::move(list), Cond::Op::Eq, n);
  c.kind = Cond::Kind::ListSize;
  return c;
}
Cond sizeGe(std::string list, int n) {
  Cond c = member(std::move(list), Cond::Op::Ge, n);
  c.kind = Cond::Kind::ListSize;
  return c;
}
Cond itemHit(int target) {
  Cond c;
  c.kind = Cond::Kind::ItemHit;
  c.value = target;
  return c;
}

Cond allOf(std::vector<Cond> parts) { return combined(Cond::Kind::All, std::move(parts)); }
Cond anyOf(std::vector<Cond> parts) { return combined(Cond::Kind::Any, std::move(parts)); }
// Wraps the test in a list of exactly one, the size that holds requires for Not.
Cond not_(Cond c) { return combined(Cond::Kind::Not, {std::move(c)}); }
Cond frameIs(std::string path, int f) { return frameCond(std::move(path), Cond::Op::Eq, f); }
Cond frameNot(std::string path, int f) { return frameCond(std::move(path), Cond::Op::Ne, f); }
Cond test(std::function<bool(const Ctx&)> fn) {
  Cond c;
  c.kind = Cond::Kind::Hook;
  c.hook = std::move(fn);
  return c;
}

// --- Steps -----------------------------------------------------------------------

namespace {

Act make(Act::Kind k) {
  Act a;
  a.kind = k;
  return a;
}

// Frame 0 is not a destination: moveClip reads it as one frame on and then ignores play. So go(0)
// steps, and sendPlay with frame 0 steps as well.
Act withFrame(Act::Kind k, std::string path, int f, bool play) {
  Act a = make(k);
  a.path = std::move(path);
  a.frame = f;
  a.play = play;
  return a;
}

Act named(Act::Kind k, std::string name, int v) {
  Act a = make(k);
  a.name = std::move(name);
  a.value = v;
  return a;
}

Act listener(Acts then, std::string child, std::string name, bool once) {
  Act a = make(Act::Kind::Listen);
  a.then = std::move(then);
  a.path = std::move(child);
  a.name = std::move(name);
  a.once = once;
  return a;
}

}  // namespace

Act stopHere() { return make(Act::Kind::Stop); }
Act playOn() { return make(Act::Kind::Play); }
Act go(int f) { return withFrame(Act::Kind::Go, {}, f, false); }
Act goPlay(int f) { return withFrame(Act::Kind::Go, {}, f, true); }
Act stepOn() { return make(Act::Kind::Step); }
Act send(std::string path, int f) { return withFrame(Act::Kind::Send, std::move(path), f, false); }
Act sendPlay(std::string path, int f) {
  return withFrame(Act::Kind::Send, std::move(path), f, true);
}
Act sendStep(std::string path) { return withFrame(Act::Kind::Send, std::move(path), 0, false); }
// The over flag is honoured for Go and Send alone; the holder and room steps do not pass it on.
Act goOver(int f) {
  Act a = go(f);
  a.over = true;
  return a;
}
Act sendOver(std::string path, int f) {
  Act a = send(std::move(path), f);
  a.over = true;
  return a;
}
Act holderTo(int f) { return withFrame(Act::Kind::Holder, {}, f, false); }
Act roomSend(std::string path, int f) {
  return withFrame(Act::Kind::RoomSend, std::move(path), f, false);
}
Act roomPlay(std::string path, int f) {
  return withFrame(Act::Kind::RoomSend, std::move(path), f, true);
}
Act stepBoard() { return roomSend("bg", 0); }
Act emptyTray() { return make(Act::Kind::EmptyTray); }
Act boardToView(int v) { return named(Act::Kind::BoardView, {}, v); }
Act viewNumber(int v) { return named(Act::Kind::ViewNumber, {}, v); }
Act set(std::string m, int v) { return named(Act::Kind::Set, std::move(m), v); }
Act unset(std::string m) { return named(Act::Kind::Set, std::move(m), 0); }
Act add(std::string m, int v) { return named(Act::Kind::Add, std::move(m), v); }
Act push(std::string list, int v) { return named(Act::Kind::Push, std::move(list), v); }
Act arrowsOn() { return make(Act::Kind::ArrowsOn); }
Act arrowsOff() { return make(Act::Kind::ArrowsOff); }
Act reset() { return make(Act::Kind::Reset); }
Act sound(std::string name) { return named(Act::Kind::Sound, std::move(name), 0); }
Act give(std::string kind, int picture) { return named(Act::Kind::Give, std::move(kind), picture); }
Act showFailure(int picture) { return named(Act::Kind::ShowFailure, {}, picture); }
Act showClear(int picture) { return named(Act::Kind::ShowClear, {}, picture); }
Act touchMode() { return make(Act::Kind::TouchMode); }
Act listen(Acts then, std::string child, std::string name) {
  return listener(std::move(then), std::move(child), std::move(name), true);
}
Act listenKeep(Acts then, std::string child, std::string name) {
  return listener(std::move(then), std::move(child), std::move(name), false);
}
// Child and name must match those given to listen. With the defaults only "onTouchEnd" comes off,
// and a handler registered as "onTouch2End" stays.
Act unlisten(std::string child, std::string name) {
  Act a = make(Act::Kind::Unlisten);
  a.path = std::move(child);
  a.name = std::move(name);
  return a;
}
Act when(Cond c, Acts then, Acts otherwise) {
  Act a = make(Act::Kind::When);
  a.cond = std::move(c);
  a.then = std::move(then);
  a.otherwise = std::move(otherwise);
  return a;
}
Act hook(std::function<void(const Ctx&)> fn) {
  Act a = make(Act::Kind::Hook);
  a.hook = std::move(fn);
  return a;
}

Act rootTo(std::string label) { return named(Act::Kind::RootTo, std::move(label), 0); }
Act rootNext() { return make(Act::Kind::RootNext); }
Act musicOff(std::string player) { return named(Act::Kind::MusicOff, std::move(player), 0); }
Act consume() { return make(Act::Kind::Consume); }

// --- Running -----------------------------------------------------------------------

namespace {

// Common end of all steps that move a clip; a null clip is ignored, which is how a step with a
// missing target does nothing.
void moveClip(rt::Clip* c, int f, bool play, bool over = false) {
  if (!c) return;
  // The hold has to go before the move. In scene 5, sendOver("inuMc", 4) frees a dog held by a
  // failure on frame 2 and then sends it to frame 4.
  if (over && c->pinned()) EndingAnim::letGo(*c);
  if (f == 0)
    c->step();
  else if (play)
    c->jumpPlay(f);
  else
    c->jumpStop(f);
}

// Returns a node, not a clip, so a touch can be listened for on a child of another type. The
// result is null whenever self is null.
rt::Node* listenTarget(const Ctx& c, const std::string& child) {
  if (!c.self) return nullptr;
  return child.empty() ? c.self : c.self->path(child);
}

void runOne(const Act& a, const Ctx& c);

void listenOn(const Act& a, const Ctx& c) {
  rt::Node* target = listenTarget(c, a.path);
  rt::Engine* e = c.self ? c.self->engine() : nullptr;
  if (!target || !e) return;
  e->setMode(rt::InputMode::TouchPoint);
  // The part is checked again when the touch comes.
  auto decl = std::make_shared<const Act>(a);
  // The handler runs long after this call, so it keeps its own copy of the step and references
  // that can be tested, not raw pointers.
  rt::Ref<rt::Clip> self(c.self);
  rt::Ref<rt::Node> on(target);
  e->on(target, rt::Ev::TouchEnd, a.name, [decl, self, on](const rt::Touch&) {
    rt::Clip* s = self.get();
    // A touch ignored here leaves even a once-listener registered, since the removal comes after
    // this return.
    if (!s || !s->onDisplay()) return;
    // Removal comes before the steps: if they register a new handler under the same name, removing
    // afterwards would take the new one off.
    if (decl->once)
      if (rt::Node* t = on.get()) s->engine()->off(t, rt::Ev::TouchEnd, decl->name);
    // The context is built afresh at the touch. It has no item, so inside a listener consume does
    // nothing and itemHit is false.
    run(decl->then, Ctx::of(*s));
  });
}

// Each case checks the part of the context it needs and skips the step when that is absent, so one
// list can serve parts with or without a board or room.
void runOne(const Act& a, const Ctx& c) {
  using K = Act::Kind;
  switch (a.kind) {
    case K::Stop: if (c.self) c.self->stop(); break;
    case K::Play: if (c.self) c.self->play(); break;
    case K::Go: moveClip(c.self, a.frame, a.play, a.over); break;
    case K::Step: if (c.self) c.self->step(); break;
    case K::Send: moveClip(boardPart(c, a.path), a.frame, a.play, a.over); break;
    case K::Holder:
      if (c.self) moveClip(dynamic_cast<rt::Clip*>(c.self->holder()), a.frame, a.play);
      break;
    case K::RoomSend:
      if (c.room) moveClip(dynamic_cast<rt::Clip*>(c.room->path(a.path)), a.frame, a.play);
      break;
    case K::EmptyTray:
      if (c.room) c.room->itReset();
      break;
    case K::ViewNumber:
      if (c.room) c.room->stflag = a.value;
      break;
    case K::BoardView:
      // Views count from 1 and the table from 0: view 2 reads kViewX[1]. A value outside 1 to 3
      // leaves the board where it is.
      if (c.board && a.value >= 1 && a.value <= 3) c.board->x = kViewX[a.value - 1];
      break;
    case K::Set: if (c.board) c.board->setMember(a.name, a.value); break;
    case K::Add:
      if (c.board) c.board->setMember(a.name, c.board->member(a.name) + a.value);
      break;
    case K::Push: if (c.board) c.board->list(a.name).push_back(a.value); break;
    case K::ArrowsOn: if (c.board) c.board->btnOn(); break;
    case K::ArrowsOff: if (c.board) c.board->btnOff(); break;
    case K::Reset: if (c.board) c.board->Reset(); break;
    case K::Sound: if (c.self) shell::sound(*c.self, a.name); break;
    case K::Give: if (c.room) handOut(*c.room, c.board, a.name, a.value); break;
    // Caption and picture are read from the part at this moment, so a step earlier in the list
    // that moves the part can change what the overlay shows.
    case K::ShowFailure: if (c.room) showFailure(*c.room, a.value, captionOf(c.self), pictureOf(c.self)); break;
    case K::ShowClear: if (c.room) showClear(*c.room, a.value, captionOf(c.self), pictureOf(c.self)); break;
    case K::TouchMode:
      if (c.self && c.self->engine()) c.self->engine()->setMode(rt::InputMode::TouchPoint);
      break;
    case K::Listen: listenOn(a, c); break;
    case K::Unlisten:
      // A target that is not null implies that self is set, which is why the engine can be reached
      // through it here without another check.
      if (rt::Node* t = listenTarget(c, a.path))
        if (rt::Engine* e = c.self->engine()) e->off(t, rt::Ev::TouchEnd, a.name);
      break;
    // The chosen branch gets the same context, item included, so a consume nested in a release
    // rule still works.
    case K::When: run(a.cond.holds(c) ? a.then : a.otherwise, c); break;
    case K::Hook: if (a.hook) a.hook(c); break;
    case K::RootTo:
      if (c.self) shell::app(*c.self).jumpStop(a.name);
      break;
    case K::RootNext:
      if (c.self) {
        shell::AppRoot& root = shell::app(*c.self);
        root.jumpStop(root.frame() + 1);
      }
      break;
    case K::MusicOff:
      if (c.self) {
        shell::AppRoot& root = shell::app(*c.self);
        // Any name other than "bgmc2" selects the first player, including a misspelled one.
        rt::Clip* p = a.name == "bgmc2" ? root.bgmc2() : root.bgmc();
        if (auto* player = dynamic_cast<shell::BgmPlayer*>(p)) player->Reset();
      }
      break;
    case K::Consume: if (c.item) c.item->Endm2(); break;
  }
}

}  // namespace

// The references watch the part and the board while the steps run, since a step such as Reset or a
// jump may remove either. A context that starts without a part or a board is not stopped for
// lacking it.
void run(const Acts& acts, const Ctx& c) {
  rt::Ref<rt::Clip> self(c.self);
  rt::Ref<Board> board(c.board);
  for (const Act& a : acts) {
    // The reference is tested first, so removed() is not called through a pointer to a part that
    // no longer exists. The check precedes each step: if the second of three removes the part, the
    // third does not run.
    if (c.self && (!self || c.self->removed())) return;
    if (c.board && !board) return;
    runOne(a, c);
  }
}

// Goes down through combined tests, so a frame test inside not_ or anyOf is found too. Member and
// list names are left out, as they are not paths; what a hook looks up cannot be seen here.
void collectPaths(const Cond& c, std::vector<std::string>& boardPaths) {
  if (c.kind == Cond::Kind::Frame) boardPaths.push_back(c.name);
  for (const Cond& p : c.parts) collectPaths(p, boardPaths);
}

// Appends without clearing or removing duplicates. Paths of room steps are not reported, because
// they are resolved from the room and not from the board.
void collectPaths(const Acts& acts, std::vector<std::string>& boardPaths,
                  std::vector<std::string>* selfPaths) {
  for (const Act& a : acts) {
    if (a.kind == Act::Kind::Send) boardPaths.push_back(a.path);
    if ((a.kind == Act::Kind::Listen || a.kind == Act::Kind::Unlisten) && selfPaths &&
        !a.path.empty())
      selfPaths->push_back(a.path);
    // Steps other than When keep the default test, which names no path, so all kinds can be walked
    // alike.
    collectPaths(a.cond, boardPaths);
    collectPaths(a.then, boardPaths, selfPaths);
    collectPaths(a.otherwise, boardPaths, selfPaths);
  }
}

}  // namespace frame
