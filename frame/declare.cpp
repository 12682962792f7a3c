/*
 * Turns plain declarations of parts, boards, stages and final scenes into clip definitions and
 * factories in the shell's catalog. Registering copies the declaration into one process-wide
 * registry, builds the definitions from it, and adds factories that hold pointers into that
 * registry. A clip made later therefore reads its declaration straight from the registry. When it
 * enters a frame, the steps declared for that frame run on top of what its base class does. The
 * declared board also answers its door questions and touch listeners from the declaration. The
 * lookups at the end hand out the stored declarations.
 */
#include "frame/declare.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <stdexcept>

#include "frame/hint.h"
#include "frame/old_man.h"
#include "shell/app.h"
#include "shell/looks.h"

namespace frame {

Pic pic(int from, int to, double w, double h, std::uint32_t rgba, std::string label,
        std::string picture) {
  return {.from = from, .to = to, .w = w, .h = h, .rgba = rgba, .label = std::move(label),
          .picture = std::move(picture)};
}

// An area without a picture. The view watch skips looks marked hitOnly, so a change to such an
// area alone never badges an arrow.
Pic hitPic(int from, int to, double w, double h, double x, double y) {
  return {.from = from, .to = to, .w = w, .h = h, .rgba = 0, .x = x, .y = y, .hitOnly = true};
}

// Adds to the offset the picture already has, so nested calls sum up: 10 and then 5 gives 15. The
// Pic is taken by value and the caller's own stays as it was.
Pic at(Pic p, double dx, double dy) {
  p.x += dx;
  p.y += dy;
  return p;
}

Pic badged(Pic p, std::string badge) {
  p.badge = std::move(badge);
  return p;
}

Pic mirrored(Pic p) {
  p.mirror = true;
  return p;
}

namespace {

// A `to` of 0 means a single frame: from 3, to 0 ends at 3.
int lastOf(int from, int to) { return to == 0 ? from : to; }

rt::LookSpan spanOf(const Pic& p) {
  rt::LookSpan s{p.from, lastOf(p.from, p.to),
                 rt::Look{p.x, p.y, p.w, p.h, p.rgba, p.label, p.picture, p.hitOnly, p.badge, p.mirror}};
  return s;
}

// On a board, x is given within the kid's view and shifted here to board coordinates: with the
// second view at board x -624, a kid at x 100 lands at 724. A view outside 1..3 leaves x as a
// board coordinate. Without `from` and `to` the kid stands on all frames; with only `to` 5 it
// stands on 1..5; with only `from` 3 it stands on frame 3 alone.
rt::Placement placementOf(const Kid& k, int frames, bool onBoard) {
  const shell::Catalog& cat = shell::catalog();
  double x = k.x;
  if (onBoard && k.view >= 1 && k.view <= 3) x += -kViewX[k.view - 1];
  const int from = k.from == 0 ? 1 : k.from;
  const int to = k.from == 0 && k.to == 0 ? frames : lastOf(k.from, k.to);
  return shell::place(k.name, from, to, x, k.y, 0, cat.maker(k.cls));
}

// Layers follow the order of the list, from 1 up, so reordering a declaration's kids changes their
// stacking.
void addKids(rt::ClipDef& d, const std::vector<Kid>& kids, bool onBoard) {
  int layer = 0;
  for (const Kid& k : kids) {
    rt::Placement p = placementOf(k, d.frames, onBoard);
    p.layer = ++layer;
    d.children.push_back(std::move(p));
  }
}

// Must agree with the frame range placementOf gives the same kid, including the case where both
// ends are 0.
bool standsOn(const Kid& k, int f, int frames) {
  if (k.from == 0 && k.to == 0) return f <= frames;
  return f >= k.from && f <= lastOf(k.from, k.to);
}

// An old man starts from the stock definition and has the declared looks and kids worked into it;
// other parts are built from the declaration alone. An old man declared with one frame or fewer
// gets 4.
rt::ClipDef partDef(const PartDecl& p) {
  if (p.oldMan) {
    const int frames = p.frames > 1 ? p.frames : 4;
    rt::ClipDef d = oldManDefOf(p.cls, {}, frames);
    std::vector<rt::LookSpan> own;
    for (const Pic& l : p.looks) own.push_back(spanOf(l));
    d.looks.insert(d.looks.begin(), own.begin(), own.end());  // the first span holding a frame wins
    // A declared kid that stands on frame 2 takes the place of the stock children placed on that
    // frame only. Stock children with a longer range stay.
    for (const Kid& k : p.kids)
      if (standsOn(k, 2, frames))
        std::erase_if(d.children, [](const rt::Placement& c) { return c.from == 2 && c.to == 2; });
    // Declared kids go above whatever stock children are left: if the highest layer there is 3,
    // the first kid gets 4.
    int layer = 1;
    for (const rt::Placement& c : d.children) layer = std::max(layer, c.layer);
    for (const Kid& k : p.kids) {
      rt::Placement pl = placementOf(k, frames, false);
      pl.layer = ++layer;
      d.children.push_back(std::move(pl));
    }
    return d;
  }
  rt::ClipDef d;
  d.className = p.cls;
  d.frames = p.frames;
  d.staysPut = p.staysPut;
  for (const Pic& l : p.looks) d.looks.push_back(spanOf(l));
  addKids(d, p.kids, false);
  return d;
}

const Acts* stepsOf(const std::map<int, Acts>& on, int f) {
  auto it = on.find(f);
  return it == on.end() ? nullptr : &it->second;
}

// A frame without declared steps is left alone. The context is made afresh on each call.
void runSteps(rt::Clip& self, const std::map<int, Acts>& on, int f) {
  if (const Acts* a = stepsOf(on, f)) run(*a, Ctx::of(self));
}

// --- The classes a declaration makes ------------------------------------------------

class DeclaredEnding : public EndingAnim {
 public:
  DeclaredEnding(const rt::ClipDef& def, const PartDecl& decl)
      : EndingAnim(def, *decl.ends, decl.picture), decl_(&decl) {}

 protected:
  void onFrame(int f) override {
    // The holder is held from the first frame; the panel shows after the
    // last frame's own steps.
    if (f == 1) EndingAnim::onFrame(f);
    runSteps(*this, decl_->on, f);
    // Frame 1 already had its base call above, so it is left out here, which also keeps a
    // one-frame ending from running it twice. The steps may have removed this clip, and then the
    // base code must not run.
    if (f != 1 && !removed()) EndingAnim::onFrame(f);
  }

 private:
  const PartDecl* decl_;
};

class DeclaredOldMan : public OldMan {
 public:
  DeclaredOldMan(const rt::ClipDef& def, const PartDecl& decl) : OldMan(def), decl_(&decl) {}

 protected:
  void onFrame(int f) override {
    // The base goes first, so the declared steps act on the state it leaves and have the last word
    // on the frame.
    OldMan::onFrame(f);
    runSteps(*this, decl_->on, f);
  }

 private:
  const PartDecl* decl_;
};

class DeclaredPickup : public ItemPickup {
 public:
  DeclaredPickup(const rt::ClipDef& def, const PartDecl& decl)
      : ItemPickup(def, *decl.pickup), decl_(&decl) {}

 protected:
  void onFrame(int f) override {
    ItemPickup::onFrame(f);
    runSteps(*this, decl_->on, f);
  }

 private:
  const PartDecl* decl_;
};

class DeclaredBoard : public Board {
 public:
  DeclaredBoard(const rt::ClipDef& def, const BoardDecl& decl)
      : Board(def, decl.spec), decl_(&decl) {}

 protected:
  void onFrame(int f) override {
    Board::onFrame(f);
    runSteps(*this, decl_->on, f);
  }

  // The order decides when both conditions hold: ignoring wins over clearing. With neither
  // declared, or neither holding, the door means failure.
  DoorOutcome doorRule() override {
    Ctx c = Ctx::of(*this);
    if (decl_->ignoreIf && decl_->ignoreIf->holds(c)) return DoorOutcome::Nothing;
    if (decl_->clearIf && decl_->clearIf->holds(c)) return DoorOutcome::Clear;
    return DoorOutcome::Failure;
  }
  std::string doorStuckCaption() override {
    Ctx c = Ctx::of(*this);
    // The first entry whose condition holds gives the caption, so narrower conditions belong
    // before broader ones. An empty result means none matched.
    for (const DoorStuck& d : decl_->doorStuck)
      if (d.when.holds(c)) return d.caption;
    return {};
  }
  void beforeDoorFailure() override { run(decl_->beforeDoorFailure, Ctx::of(*this)); }
  void onDoorFailure() override { run(decl_->onDoorFailure, Ctx::of(*this)); }
  void listenOwn() override {
    for (const BoardListen& l : decl_->listens) {
      // The handler runs long after this loop, so it keeps a pointer to the steps in the stored
      // declaration, which has to outlive the board.
      const Acts* acts = &l.acts;
      listen(path(l.path), l.name, [this, acts](const rt::Touch&) { run(*acts, Ctx::of(*this)); });
    }
  }

 private:
  const BoardDecl* decl_;
};

// --- Registry -------------------------------------------------------------------------

struct PartEntry {
  PartDecl decl;
  rt::ClipDef def;
};

// Owns what the factories and the clips they make point to. Deques are used because push_back
// leaves existing elements where they are; a vector could move them and leave those pointers
// dangling.
struct Registry {
  std::deque<PartEntry> parts;
  // The transparent comparator lets declaredPart search with a string_view without building a
  // string.
  std::map<std::string, PartEntry*, std::less<>> byClass;
  std::map<int, std::unique_ptr<StageDecl>> stages;
  std::map<int, std::unique_ptr<SceneDecl>> scenes;
  std::deque<rt::ClipDef> boardDefs;
  std::deque<BoardDecl> boards;  // boards registered on their own
};

Registry& registry() {
  static Registry r;
  return r;
}

// Needs the entry stored in the registry, not a temporary, since the factory keeps its address.
// The order of the tests doesn't matter, as addPart lets at most one of the three kinds through.
shell::Catalog::Factory factoryOf(const PartEntry& e) {
  const PartDecl* d = &e.decl;
  const rt::ClipDef* def = &e.def;
  if (d->pickup) return [d, def] { return rt::make<DeclaredPickup>(*def, *d); };
  if (d->ends) return [d, def] { return rt::make<DeclaredEnding>(*def, *d); };
  if (d->oldMan) return [d, def] { return rt::make<DeclaredOldMan>(*def, *d); };
  return [d, def] { return rt::make<DeclaredPart>(*def, *d); };
}

void addPart(shell::Catalog& c, const PartDecl& p) {
  if (p.cls.empty()) throw std::invalid_argument("a declared part needs a class name");
  // Each kind that is set counts as 1, so a pickup that is also an ending gives 2 and is refused
  // before the registry is touched.
  if (int(bool(p.pickup)) + int(bool(p.ends)) + int(p.oldMan) > 1)
    throw std::invalid_argument(p.cls + ": a part is one of a pickup, an ending or an old man");
  Registry& r = registry();
  r.parts.push_back(PartEntry{p, partDef(p)});
  PartEntry& e = r.parts.back();
  // A class declared again points to the newest entry. The earlier one stays in the deque, so
  // clips already made from it keep their declaration.
  r.byClass[p.cls] = &e;
  c.add(p.cls, factoryOf(e));
}

// One look covers all the board's frames. The kids are placed with their view offsets, unlike the
// kids of a part.
rt::ClipDef boardDef(const std::string& cls, const std::string& fallbackLabel,
                     const BoardDecl& b) {
  rt::ClipDef d;
  d.className = cls;
  d.frames = b.frames;
  rt::Look look{0, 0, b.w, 940, b.rgba, b.label.empty() ? fallbackLabel : b.label, b.picture,
                false};
  d.looks.push_back({1, b.frames, look});
  addKids(d, b.parts, true);
  return d;
}

}  // namespace

DeclaredPart::DeclaredPart(const rt::ClipDef& def, const PartDecl& decl)
    : Clip(def), decl_(&decl) {}

void DeclaredPart::onFrame(int f) {
  // A part that doesn't play halts on each frame it enters; a playing one halts on its last. The
  // halt comes before the steps, so a step that sets the clip going again is not undone.
  if (!decl_->plays || f == totalFrames()) stop();
  runSteps(*this, decl_->on, f);
}

void registerParts(shell::Catalog& c, const std::vector<PartDecl>& parts) {
  for (const PartDecl& p : parts) addPart(c, p);
}

void registerStage(shell::Catalog& c, const StageDecl& given) {
  if (given.stage < 1 || given.stage > 29)
    throw std::invalid_argument("a stage declaration needs a stage 1..29, not " +
                                std::to_string(given.stage));
  Registry& r = registry();
  auto& slot = r.stages[given.stage];
  slot = std::make_unique<StageDecl>(given);
  // From here on the stored copy is used, not `given`, because the board factory keeps a pointer
  // to its board declaration after the caller's object may be gone.
  const StageDecl& s = *slot;
  const int k = s.stage;

  for (const auto& [name, make] : s.classes) c.add(name, make);
  registerParts(c, s.parts);

  r.boardDefs.push_back(
      boardDef("Stage" + std::to_string(k) + "Board", "stage " + std::to_string(k), s.board));
  const rt::ClipDef* bdef = &r.boardDefs.back();
  const BoardDecl* bdecl = &s.board;
  c.add(bdef->className, [bdef, bdecl] { return rt::make<DeclaredBoard>(*bdef, *bdecl); });

  RoomSpec spec;
  spec.stage = k;
  spec.className = s.room.cls;
  spec.menu = s.room.menu;
  spec.tutorial = s.room.tutorial;
  spec.transition = s.room.transition;
  // The spec is captured by value, so the factory doesn't depend on this function's locals, and
  // the room definition is built anew for each room.
  c.add("Stage" + std::to_string(k) + "Room", [spec] { return rt::make<Room>(stageRoomDef(spec), spec); });

  for (const ItemKind& kind : s.items) addItemKind(kind);
  if (!s.hints.empty()) addHintTexts(k, s.hints, s.hintClosesOnTouchEnd);
}

void registerBoard(shell::Catalog& c, const std::string& cls, const BoardDecl& b) {
  Registry& r = registry();
  // No stage or scene owns this declaration, so the registry keeps its own copy for the factory to
  // point to.
  r.boards.push_back(b);
  const BoardDecl* bdecl = &r.boards.back();
  r.boardDefs.push_back(boardDef(cls, cls, *bdecl));
  const rt::ClipDef* bdef = &r.boardDefs.back();
  c.add(cls, [bdef, bdecl] { return rt::make<DeclaredBoard>(*bdef, *bdecl); });
}

void registerScene(shell::Catalog& c, const SceneDecl& given) {
  if (given.scene < 1 || given.scene > 6)
    throw std::invalid_argument("a final scene declaration needs a scene 1..6, not " +
                                std::to_string(given.scene));
  Registry& r = registry();
  auto& slot = r.scenes[given.scene];
  slot = std::make_unique<SceneDecl>(given);
  const SceneDecl& s = *slot;
  const std::string n = std::to_string(s.scene);

  for (const auto& [name, make] : s.classes) c.add(name, make);
  registerParts(c, s.parts);

  // The room finds its board by this name through spec.boardClass, so the same string has to serve
  // for both: scene 3 gives "Stage30Scene3Board".
  const std::string board = "Stage30Scene" + n + "Board";
  r.boardDefs.push_back(boardDef(board, "final scene " + n, s.board));
  const rt::ClipDef* bdef = &r.boardDefs.back();
  const BoardDecl* bdecl = &s.board;
  c.add(board, [bdef, bdecl] { return rt::make<DeclaredBoard>(*bdef, *bdecl); });

  RoomSpec spec;
  spec.className = s.roomClass;
  spec.menu = MenuEvent::Click;
  spec.startView = s.startView;
  // Naming a transition class is what turns the transition on; an empty name means the scene has
  // none.
  spec.transition = !s.transition.empty();
  spec.transitionClass = s.transition;
  spec.clearPanel = false;
  spec.arrows = s.arrows;
  spec.boardClass = board;
  spec.startClass = s.start;
  spec.startCaption = "the last stage: scene " + n + " of 6";
  spec.failurePanel = s.failurePanel;
  c.add("Stage30Scene" + n + "Room", [spec] { return rt::make<Room>(sceneRoomDef(spec), spec); });

  for (const ItemKind& kind : s.items) addItemKind(kind);
}

// Null when the scene was not registered. The pointer leads into the registry, which keeps
// ownership.
const SceneDecl* declaredScene(int scene) {
  Registry& r = registry();
  auto it = r.scenes.find(scene);
  return it == r.scenes.end() ? nullptr : it->second.get();
}

// Ordered by scene number, whatever the order of registration, because the map is sorted by its
// key.
std::vector<const SceneDecl*> declaredScenes() {
  std::vector<const SceneDecl*> out;
  for (auto& [k, s] : registry().scenes) out.push_back(s.get());
  return out;
}

const StageDecl* declaredStage(int stage) {
  Registry& r = registry();
  auto it = r.stages.find(stage);
  return it == r.stages.end() ? nullptr : it->second.get();
}

const PartDecl* declaredPart(std::string_view cls) {
  Registry& r = registry();
  auto it = r.byClass.find(cls);
  return it == r.byClass.end() ? nullptr : &it->second->decl;
}

std::vector<const StageDecl*> declaredStages() {
  std::vector<const StageDecl*> out;
  for (auto& [k, s] : registry().stages) out.push_back(s.get());
  return out;
}

// Setting `ends` makes factoryOf choose the declared ending, so this part is built as an
// EndingAnim and not as an old man, though it takes the old man's size.
PartDecl oldManFailure(std::string cls, std::string caption) {
  return {.cls = std::move(cls),
          .frames = 30,
          .plays = true,
          .looks = {pic(1, 30, kOldManW, kOldManH, 0xc0392bff, std::move(caption), "\U0001F4A2")},
          .ends = EndingAnim::Shows::Failure,
          .picture = 1};
}

}  // namespace frame
