#include "frame/ending.h"

#include <string>

#include "frame/failure.h"
#include "frame/room.h"
#include "shell/app.h"
#include "shell/looks.h"

namespace frame {

namespace {

void sendOn(rt::Clip* holder, int frame, const char* picturePath, int picture,
            const std::string& caption, const std::string& emoji) {
  if (!holder) return;
  holder->jumpStop(frame);
  if (auto* img = dynamic_cast<rt::Clip*>(holder->path(picturePath))) {
    if (auto* scene = dynamic_cast<SceneImage*>(img)) scene->tell(caption, emoji);
    img->jumpStop(picture);
  }
}

}  // namespace

void showClear(Room& room, int picture, const std::string& caption, const std::string& emoji) {
  sendOn(room.childAs<rt::Clip>("sc"), 2, "gmc.gimg", picture, caption, emoji);
}

void showFailure(Room& room, int picture, const std::string& caption, const std::string& emoji) {
  sendOn(room.childAs<rt::Clip>("gover"), 2, "gmc.gimg", picture, caption, emoji);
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
    // What this ending shows on its last frame is what happened.
    const rt::Look* l = look();
    const std::string caption = l ? l->label : std::string(), emoji = l ? l->picture : std::string();
    if (shows_ == Shows::Clear)
      showClear(*room, picture_, caption, emoji);
    else
      showFailure(*room, picture_, caption, emoji);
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

void EndingAnim::letGo(rt::Clip& holder) {
  holder.forEach([&](rt::Node& n) {
    auto* e = dynamic_cast<EndingAnim*>(&n);
    if (e && e->pending_ && e->held_.get() == &holder) {
      e->pending_ = false;
      e->held_.reset();
    }
  });
  holder.unpin();
}

bool failing(Room& room) {
  if (auto* gover = room.childAs<rt::Clip>("gover"); gover && gover->frame() == 2) return true;
  bool running = false;
  room.forEach([&](rt::Node& n) {
    auto* e = dynamic_cast<EndingAnim*>(&n);
    if (e && e->pending() && e->shows() == EndingAnim::Shows::Failure && !e->removed())
      running = true;
  });
  return running;
}

rt::ClipDef animDef(const char* className, int frames, double w, double h, std::uint32_t rgba) {
  return shell::boxDef(className, frames, w, h, rgba);
}

rt::ClipDef animDef(const char* className, int frames, double w, double h, std::uint32_t rgba,
                    const char* label) {
  return shell::boxDef(className, frames, w, h, rgba, label);
}

}  // namespace frame
