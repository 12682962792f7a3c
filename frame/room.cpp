/*
 * Builds room definitions from a RoomSpec and runs an attempt through a room's two frames. Frame 1
 * ends leftover items and holds the start clip, whose last frame sends the room to frame 2; there
 * the board, bar and controls are placed and startPlay sets the view, the tray and the menu
 * handler. Definitions are cached in static storage, because clips are constructed from references
 * to them. The tray list and the room's children both refer to items, so resetting has to deal
 * with both.
 */
#include "frame/room.h"

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "frame/board.h"
#include "frame/controls.h"
#include "frame/cues.h"
#include "frame/drag_item.h"
#include "frame/start_look.h"
#include "shell/app.h"
#include "shell/looks.h"
#include "shell/music.h"

namespace frame {

namespace {

using shell::place;
using shell::still;

using shell::kScreenH;
using shell::kScreenW;

// The bar (the tray's): on its ended frame the attempt is over, and so is
// any note the room's signs still show.
class RoomBar : public rt::Clip {
 public:
  RoomBar() : Clip(trayBarDef()) {}

 protected:
  void onFrame(int f) override {
    // Frame 1 is the bar during play, so nothing is reported then; a holder that is not a Room, or
    // a room without cues, is passed over.
    if (f != 2) return;
    if (auto* room = dynamic_cast<Room*>(holder()))
      if (RoomCues* cues = cuesOf(*room)) cues->attemptEnded();
  }
};

// The failure holder: frame 1 shows nothing, frame 2 holds the overlay `gmc`
// (the stages' "FailurePanel", or the final scenes' own).
const rt::ClipDef& failureHolderDef(const std::string& panel) {
  // One definition per overlay name, although they all share a class name. Each is owned by the
  // static map and never erased, so the returned reference stays valid as other panels are added.
  static std::map<std::string, std::unique_ptr<rt::ClipDef>> defs;
  auto& d = defs[panel];
  if (!d) {
    d = std::make_unique<rt::ClipDef>();
    d->className = "FailureHolder";
    d->frames = 2;
    d->staysPut = true;
    d->children.push_back(place("gmc", 2, 2, 0, 0, 0, shell::catalog().maker(panel)));
  }
  return *d;
}

// The tutorial holder: frame 1 nothing, frame 2 the tutorial.
const rt::ClipDef& tutorialHolderDef() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c;
    c.className = "TutorialHolder";
    c.frames = 2;
    c.staysPut = true;
    c.children.push_back(
        place("tutoMc", 2, 2, 0, 0, 0, shell::catalog().maker("TutorialMovieAnim")));
    return c;
  }();
  return d;
}

// Layers of the play frame, bottom to top; items added by code lie above all.
enum Layer { kBoard, kBar, kArrows, kMenu, kWindow, kFailure, kClear, kTutorial, kTransition };

// Turns a spec into the two-frame definition. Stage 0 with a board class is a final scene; stage 0
// without one, or a number such as 30, throws before anything is built.
rt::ClipDef buildRoomDef(const RoomSpec& spec) {
  const bool scene = spec.stage == 0 && !spec.boardClass.empty();
  if (!scene && (spec.stage < 1 || spec.stage > 29))
    throw std::logic_error("a stage room needs a stage number 1..29, not " +
                           std::to_string(spec.stage));
  const shell::Catalog& cat = shell::catalog();
  const std::string k = std::to_string(spec.stage);
  rt::ClipDef c;
  c.className = spec.className;
  c.frames = 2;
  c.children.push_back(place("startMc", 1, 1, 0, 0, 0,
                             scene ? startClip(spec.startClass, spec.startCaption)
                                   : startClip(spec.stage)));
  // Catalogue names are put together from the number: stage 7 asks for "Stage7Board", while a
  // scene names its board class itself.
  c.children.push_back(place("bg", 2, 2, 0, 0, kBoard,
                             cat.maker(scene ? spec.boardClass : "Stage" + k + "Board")));
  c.children.push_back(place("botmb", 2, 2, 0, kBarTop, kBar, rt::maker<RoomBar>()));
  // The signs of changes out of sight: the note lies on the bar, under the
  // tray's items.
  c.children.push_back(place("cueMc", 2, 2, kTrayNoteArea.l, kTrayNoteArea.t, kBar,
                             rt::maker<RoomCues>()));
  if (spec.arrows) {
    c.children.push_back(place("leftBtn", 2, 2, kLeftArrowArea.l, kLeftArrowArea.t, kArrows,
                               rt::maker<LeftArrowButton>()));
    c.children.push_back(place("rightBtn", 2, 2, kRightArrowArea.l, kRightArrowArea.t, kArrows,
                               rt::maker<RightArrowButton>()));
  }
  c.children.push_back(place("meBtn", 2, 2, kMenuButtonArea.l, kMenuButtonArea.t, kMenu,
                             rt::maker<RoomMenuButton>()));
  c.children.push_back(place("itWin", 2, 2, kItemWindowArea.l, kItemWindowArea.t, kWindow,
                             rt::maker<ItemWindowPanel>()));
  // Copied so that the maker can hold it by value: the definition outlives the caller's spec, and
  // a captured reference would dangle.
  const std::string panel = spec.failurePanel;
  c.children.push_back(place("gover", 2, 2, 0, 0, kFailure,
                             [panel] { return rt::make<rt::Clip>(failureHolderDef(panel)); }));
  // clearPanel is true by default, so scenes have to be excluded here; otherwise they would ask
  // for a "Stage0ClearPanel".
  if (spec.clearPanel && !scene)
    c.children.push_back(
        place("sc", 2, 2, 0, 0, kClear, cat.maker("Stage" + k + "ClearPanel")));
  if (spec.tutorial)
    c.children.push_back(place("tyu", 2, 2, 0, 0, kTutorial, still(&tutorialHolderDef)));
  if (spec.transition)
    c.children.push_back(place(
        "tenkanMc", 2, 2, 0, 0, kTransition,
        cat.maker(spec.transitionClass.empty() ? "Stage" + k + "TransitionAnim"
                                               : spec.transitionClass)));
  return c;
}

RoomSpec stageSpec(int stage) {
  RoomSpec s;
  s.stage = stage;
  return s;
}

}  // namespace

const rt::ClipDef& stageRoomDef(const RoomSpec& spec) {
  // One definition per stage and room class.
  static std::map<std::pair<int, std::string>, std::unique_ptr<rt::ClipDef>> defs;
  // Only stage and class name form the key, so the first spec seen for a pair fixes the content. A
  // room that needs other flags, such as no arrows, must bring its own className or it gets the
  // cached definition.
  auto& d = defs[{spec.stage, spec.className}];
  if (!d) d = std::make_unique<rt::ClipDef>(buildRoomDef(spec));
  return *d;
}

const rt::ClipDef& sceneRoomDef(const RoomSpec& spec) {
  static std::map<std::pair<std::string, std::string>, std::unique_ptr<rt::ClipDef>> defs;
  // Scenes are all stage 0, so class and board tell them apart; later specs with the same pair get
  // the first one's start clip and panels.
  auto& d = defs[{spec.className, spec.boardClass}];
  if (!d) d = std::make_unique<rt::ClipDef>(buildRoomDef(spec));
  return *d;
}

// --- Room -------------------------------------------------------------------------

Room::Room(const rt::ClipDef& def, RoomSpec spec) : Clip(def), spec_(spec) {}

// Null on frame 1, since the board is placed on frame 2 only; callers must check.
Board* Room::bg() const { return dynamic_cast<Board*>(child("bg")); }

// Stopping on entry keeps the room on its frame until something jumps it: the start clip leads
// from 1 to 2. Going back to 1 clears the old attempt before the next one starts.
void Room::onFrame(int f) {
  stop();
  if (f == 1) {
    dropItems();
    if (auto* r = nearest<shell::AppRoot>()) shell::resumeMusicOfGoneParts(*r);
  } else if (f == 2) {
    startPlay();
  }
}

void Room::startPlay() {
  engine()->setMode(rt::InputMode::TouchPoint);  // whatever the screen before left on
  if (spec_.tutorial) {
    platform::Store& s = shell::store(*this);
    // A startView of 0 leaves stflag as it was. The tutorial opens only while the stored opflag is
    // unset.
    if (spec_.startView) stflag = spec_.startView;
    if (!s.flag("opflag"))
      if (auto* tyu = childAs<rt::Clip>("tyu")) tyu->jumpStop(2);
  } else if (spec_.startView) {
    stflag = spec_.startView;
  }
  // Empties the list only; items still standing in the room were ended by dropItems on frame 1.
  itemMcList.clear();
  setup();
  if (rt::Node* me = child("meBtn")) {
    rt::Ev ev = spec_.menu == MenuEvent::TouchEnd ? rt::Ev::TouchEnd : rt::Ev::Click;
    engine()->on(me, ev, "onClick", [this](const rt::Touch&) { onClick(); });
  }
}

void Room::dropItems() {
  // Gathered first, so that whatever Endm2 does to the child list cannot disturb the walk over it.
  // Going by children rather than the tray also catches items that are no longer listed.
  std::vector<DragItem*> items;
  for (rt::Node* n : children())
    if (auto* item = dynamic_cast<DragItem*>(n)) items.push_back(item);
  for (DragItem* item : items) item->Endm2();
  itemMcList.clear();
}

void Room::setup() { itemMcList.layout(); }

void Room::itReset() {
  // The count is taken once and caps the passes, so the loop ends even if an entry stays in the
  // list. With a freed entry followed by a live item, m is 2: the first pass pops the dead entry,
  // the second calls Endm2 on the item. The empty test guards front().
  const std::size_t m = itemMcList.size();
  for (std::size_t i = 0; i < m && !itemMcList.empty(); ++i) {
    DragItem* first = itemMcList.front().get();
    if (!first || first->consumed()) {
      itemMcList.popFront();  // gone already: only its place in the list is left
      continue;
    }
    first->Endm2();
  }
}

void Room::onClick() {
  if (rt::Clip* me = shell::app(*this).me()) me->jumpStop(2);
}

// The spec is made twice, once to find the definition and once for the room to keep; both must
// agree.
StageRoom::StageRoom(int stage) : Room(stageRoomDef(stageSpec(stage)), stageSpec(stage)) {}

// --- Start animation ----------------------------------------------------------------

RoomStartAnim::RoomStartAnim() : Clip(def()) {}

const rt::ClipDef& RoomStartAnim::def() {
  static const rt::ClipDef d =
      shell::boxDef("RoomStartAnim", 60, kScreenW, kScreenH, 0x1d2733ff, "get ready");
  return d;
}

// Hands its own definition to the protected constructor and inherits onFrame, which compares with
// totalFrames() and so fires at frame 30 here instead of 60.
Stage30RoomStartAnim::Stage30RoomStartAnim() : RoomStartAnim(def()) {}

const rt::ClipDef& Stage30RoomStartAnim::def() {
  static const rt::ClipDef d =
      shell::boxDef("Stage30RoomStartAnim", 30, kScreenW, kScreenH, 0x1d2733ff, "get ready");
  return d;
}

void RoomStartAnim::onFrame(int f) {
  if (f != totalFrames()) return;
  // Stopped first, so the clip cannot run round again; the jump then takes the room off the only
  // frame that places this clip.
  stop();
  if (auto* room = dynamic_cast<rt::Clip*>(holder())) room->jumpStop(2);
}

}  // namespace frame
