#include "frame/room.h"

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "frame/board.h"
#include "frame/controls.h"
#include "frame/drag_item.h"
#include "frame/register.h"
#include "shell/app.h"
#include "shell/looks.h"

namespace frame {

namespace {

using shell::place;
using shell::still;

using shell::kScreenH;
using shell::kScreenW;

// The bar along the foot of the screen, behind the tray: frame 1 during play,
// frame 2 (nothing) once the attempt has ended.
const rt::ClipDef& barDef() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c;
    c.className = "RoomBar";
    c.frames = 2;
    c.staysPut = true;
    c.looks.push_back(shell::look(1, 1, kScreenW, kScreenH - kBarTop, 0x5a4632ff, "items"));
    return c;
  }();
  return d;
}

// The failure holder: frame 1 shows nothing, frame 2 holds the overlay `gmc`.
const rt::ClipDef& failureHolderDef() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c;
    c.className = "FailureHolder";
    c.frames = 2;
    c.staysPut = true;
    c.children.push_back(place("gmc", 2, 2, 0, 0, 0, shell::catalog().maker("FailurePanel")));
    return c;
  }();
  return d;
}

// The tutorial holder of stage 1: frame 1 nothing, frame 2 the tutorial.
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

rt::ClipDef buildRoomDef(const RoomSpec& spec) {
  if (spec.stage < 1 || spec.stage > 29)
    throw std::logic_error("a stage room needs a stage number 1..29, not " +
                           std::to_string(spec.stage));
  const shell::Catalog& cat = shell::catalog();
  const std::string k = std::to_string(spec.stage);
  rt::ClipDef c;
  c.className = spec.tutorial ? "Stage1Room"
                : spec.transition ? "Stage13Room"
                : spec.stage == 23 ? "Stage23Room"
                                   : "StageRoom";
  c.frames = 2;
  c.children.push_back(place("startMc", 1, 1, 0, 0, 0, rt::maker<RoomStartAnim>()));
  c.children.push_back(place("bg", 2, 2, 0, 0, kBoard, cat.maker("Stage" + k + "Board")));
  c.children.push_back(place("botmb", 2, 2, 0, kBarTop, kBar, still(&barDef)));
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
  c.children.push_back(place("gover", 2, 2, 0, 0, kFailure, still(&failureHolderDef)));
  if (spec.clearPanel)
    c.children.push_back(
        place("sc", 2, 2, 0, 0, kClear, cat.maker("Stage" + k + "ClearPanel")));
  if (spec.tutorial)
    c.children.push_back(place("tyu", 2, 2, 0, 0, kTutorial, still(&tutorialHolderDef)));
  if (spec.transition)
    c.children.push_back(
        place("tenkanMc", 2, 2, 0, 0, kTransition, cat.maker("Stage13TransitionAnim")));
  return c;
}

RoomSpec stageSpec(int stage) {
  RoomSpec s;
  s.stage = stage;
  if (stage == 1) s.tutorial = true;
  if (stage == 13) s.transition = true;
  if (stage == 1 || stage == 13 || stage == 23) s.menu = MenuEvent::Click;
  return s;
}

}  // namespace

const rt::ClipDef& stageRoomDef(const RoomSpec& spec) {
  // One definition per stage; the stage number decides everything else.
  static std::map<int, std::unique_ptr<rt::ClipDef>> defs;
  auto& d = defs[spec.stage];
  if (!d) d = std::make_unique<rt::ClipDef>(buildRoomDef(spec));
  return *d;
}

// --- Room -------------------------------------------------------------------------

Room::Room(const rt::ClipDef& def, RoomSpec spec) : Clip(def), spec_(spec) {}

Board* Room::bg() const { return dynamic_cast<Board*>(child("bg")); }

void Room::onFrame(int f) {
  stop();
  if (f == 1)
    dropItems();
  else if (f == 2)
    startPlay();
}

void Room::startPlay() {
  engine()->setMode(rt::InputMode::TouchPoint);  // whatever the screen before left on
  if (spec_.tutorial) {
    platform::Store& s = shell::store(*this);
    if (spec_.startView) stflag = spec_.startView;
    if (!s.flag("opflag"))
      if (auto* tyu = childAs<rt::Clip>("tyu")) tyu->jumpStop(2);
  } else if (spec_.startView) {
    stflag = spec_.startView;
  }
  itemMcList.clear();
  setup();
  if (rt::Node* me = child("meBtn")) {
    rt::Ev ev = spec_.menu == MenuEvent::TouchEnd ? rt::Ev::TouchEnd : rt::Ev::Click;
    engine()->on(me, ev, "onClick", [this](const rt::Touch&) { onClick(); });
  }
}

void Room::dropItems() {
  std::vector<DragItem*> items;
  for (rt::Node* n : children())
    if (auto* item = dynamic_cast<DragItem*>(n)) items.push_back(item);
  for (DragItem* item : items) item->Endm2();
  itemMcList.clear();
}

void Room::setup() {
  std::erase_if(itemMcList, [](const rt::Ref<DragItem>& r) { return !r; });
  for (std::size_t i = 0; i < itemMcList.size(); ++i) {
    DragItem* item = itemMcList[i].get();
    item->x = kTrayX0 + kTrayStep * static_cast<double>(i);
    item->y = kTrayY;
  }
}

void Room::itReset() {
  const std::size_t m = itemMcList.size();
  for (std::size_t i = 0; i < m && !itemMcList.empty(); ++i) {
    DragItem* first = itemMcList.front().get();
    if (!first || first->consumed()) {
      itemMcList.erase(itemMcList.begin());  // gone already: only its place in the list is left
      continue;
    }
    first->Endm2();
  }
}

void Room::onClick() {
  if (rt::Clip* me = shell::app(*this).me()) me->jumpStop(2);
}

StageRoom::StageRoom(int stage) : Room(stageRoomDef(stageSpec(stage)), stageSpec(stage)) {}
Stage1Room::Stage1Room() : Room(stageRoomDef(stageSpec(1)), stageSpec(1)) {}
Stage13Room::Stage13Room() : Room(stageRoomDef(stageSpec(13)), stageSpec(13)) {}
Stage23Room::Stage23Room() : Room(stageRoomDef(stageSpec(23)), stageSpec(23)) {}

// --- Start animation ----------------------------------------------------------------

RoomStartAnim::RoomStartAnim() : Clip(def()) {}

const rt::ClipDef& RoomStartAnim::def() {
  static const rt::ClipDef d =
      shell::boxDef("RoomStartAnim", 60, kScreenW, kScreenH, 0x1d2733ff, "get ready");
  return d;
}

void RoomStartAnim::onFrame(int f) {
  if (f != def().frames) return;
  stop();
  if (auto* room = dynamic_cast<rt::Clip*>(holder())) room->jumpStop(2);
}

// --- Registration ---------------------------------------------------------------------

void registerAttempt(shell::Catalog& c) {
  for (int k = 1; k <= 29; ++k) {
    shell::Catalog::Factory f;
    if (k == 1)
      f = [] { return rt::make<Stage1Room>(); };
    else if (k == 13)
      f = [] { return rt::make<Stage13Room>(); };
    else if (k == 23)
      f = [] { return rt::make<Stage23Room>(); };
    else
      f = [k] { return rt::make<StageRoom>(k); };
    c.add("Stage" + std::to_string(k) + "Room", std::move(f));
  }
  c.add("RoomStartAnim", [] { return rt::make<RoomStartAnim>(); });
  c.add("RightArrowButton", [] { return rt::make<RightArrowButton>(); });
  c.add("LeftArrowButton", [] { return rt::make<LeftArrowButton>(); });
  c.add("ItemWindowPanel", [] { return rt::make<ItemWindowPanel>(); });
  c.add("RoomMenuButton", [] { return rt::make<RoomMenuButton>(); });
  registerKey();
}

}  // namespace frame
