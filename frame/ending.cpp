#include "frame/ending.h"

#include <string>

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

EndingAnim::EndingAnim(const rt::ClipDef& def, Shows shows, int picture)
    : Clip(def), shows_(shows), picture_(picture) {}

void EndingAnim::onFrame(int f) {
  if (f == 1) hold();
  if (f != totalFrames()) return;
  stop();
  beforeShow();
  if (auto* room = nearest<Room>()) {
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

}  // namespace frame
