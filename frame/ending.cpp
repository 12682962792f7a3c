#include "frame/ending.h"

#include <string>

#include "frame/clear.h"
#include "frame/door.h"
#include "frame/failure.h"
#include "frame/old_man.h"
#include "frame/register.h"
#include "frame/room.h"
#include "shell/app.h"
#include "shell/looks.h"

namespace frame {

namespace {

void sendOn(rt::Clip* holder, int frame, const char* picturePath, int picture) {
  if (!holder) return;
  holder->jumpStop(frame);
  if (auto* img = dynamic_cast<rt::Clip*>(holder->path(picturePath))) img->jumpStop(picture);
}

}  // namespace

void showClear(Room& room, int picture) {
  sendOn(room.childAs<rt::Clip>("sc"), 2, "gmc.gimg", picture);
}

void showFailure(Room& room, int picture) {
  sendOn(room.childAs<rt::Clip>("gover"), 2, "gmc.gimg", picture);
}

// --- EndingAnim ------------------------------------------------------------------

EndingAnim::EndingAnim(const rt::ClipDef& def, Shows shows, int picture, int roomUp)
    : Clip(def), shows_(shows), picture_(picture), roomUp_(roomUp) {}

void EndingAnim::onFrame(int f) {
  if (f == 1) hold();
  if (f != totalFrames()) return;
  stop();
  beforeShow();
  if (auto* room = dynamic_cast<Room*>(holder(roomUp_))) {
    if (shows_ == Shows::Clear)
      showClear(*room, picture_);
    else
      showFailure(*room, picture_);
  }
  release();
}

// The part that holds a running ending stays on its frame: a jump that would
// take the animation away (and with it the promised panel or overlay) is
// ignored until the animation has shown its result.
// The room itself is never held: restart and retry must always reach it.
void EndingAnim::hold() {
  auto* h = dynamic_cast<rt::Clip*>(holder(1));
  if (!h || dynamic_cast<Room*>(h) || h == root()) return;
  h->pin();
  held_ = h;
  pending_ = true;
}

void EndingAnim::release() {
  pending_ = false;
  rt::Clip* h = held_.get();
  held_.reset();
  if (!h || !h->pinned()) return;
  // Another ending still running in the same part keeps it pinned.
  bool other = false;
  h->forEach([&](rt::Node& n) {
    auto* e = dynamic_cast<EndingAnim*>(&n);
    if (e && e != this && e->pending_ && e->held_.get() == h) other = true;
  });
  if (!other) h->unpin();
}

rt::ClipDef animDef(const char* className, int frames, double w, double h, std::uint32_t rgba) {
  return shell::boxDef(className, frames, w, h, rgba);
}

rt::ClipDef animDef(const char* className, int frames, double w, double h, std::uint32_t rgba,
                    const char* label) {
  return shell::boxDef(className, frames, w, h, rgba, label);
}

// --- Registration -------------------------------------------------------------------

namespace {

template <class T>
void add(shell::Catalog& c, const char* name) {
  c.add(name, [] { return rt::make<T>(); });
}

}  // namespace

void registerEndings(shell::Catalog& c) {
  add<DoorProp>(c, "DoorProp");
  add<Stage8DoorProp>(c, "Stage8DoorProp");
  add<Stage16DoorProp>(c, "Stage16DoorProp");
  add<Stage8EndMcProp>(c, "Stage8EndMcProp");
  add<DoorClearAnim>(c, "DoorClearAnim");
  add<DoorFailAnim>(c, "DoorFailAnim");
  add<Stage8DoorClearAnim>(c, "Stage8DoorClearAnim");
  add<Stage8DoorFailAnim>(c, "Stage8DoorFailAnim");
  add<OjiProp>(c, "OjiProp");
  add<OjiFailAnim>(c, "OjiFailAnim");
  add<FailurePanel>(c, "FailurePanel");
  add<FinalFailurePanel>(c, "FinalFailurePanel");
  add<FailureSceneImage>(c, "FailureSceneImage");
  for (int k = 1; k <= ClearPanel::kStages; ++k)
    c.add(ClearPanel::className(k), [k] { return rt::make<ClearPanel>(k); });
  add<ClearRewardAnim>(c, "ClearRewardAnim");
  add<ClearSceneImage>(c, "ClearSceneImage");
  add<ShareButton>(c, "ShareButton");
}

}  // namespace frame
