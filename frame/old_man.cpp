/*
 * Builds, registers and runs a board figure that resets the board when touched. oldManDefOf
 * assembles the frames, oldManDef keeps one result per class name, and the catalogue's maker
 * creates an OldMan from it. From then on the frame number drives him: onFrame arms or disarms the
 * touch handler, and onTouchEnd moves him to the failure frame.
 */
#include "frame/old_man.h"

#include <map>
#include <memory>

#include "frame/board.h"
#include "shell/app.h"
#include "shell/looks.h"

namespace frame {

namespace {

rt::Placement place(int from, int to, int layer, rt::Placement::Maker make) {
  rt::Placement p;
  p.from = from;
  p.to = to;
  p.layer = layer;
  p.make = std::move(make);
  return p;
}

constexpr const char* kTouch = "onTouchEnd";

}  // namespace

rt::ClipDef oldManDefOf(std::string className, std::string frame3Anim, int frames) {
  rt::ClipDef c;
  c.className = std::move(className);
  c.frames = frames;
  auto add = [&](int from, int to, std::uint32_t rgba, const char* label, const char* pic) {
    c.looks.push_back(
        shell::withPicture(shell::look(from, to, kOldManW, kOldManH, rgba, label), pic));
  };
  add(1, 1, 0x7a7aa8ff, "old man", "\U0001F474");
  add(2, 2, 0xa85a5aff, "old man (angry)", "\U0001F620");
  add(3, 3, 0x7aa87aff, "old man (calm)", "\U0001F474");
  if (frames >= 4) {
    // Turned away: his back, not his face.
    add(4, frames, 0x8a8ab8ff, "old man (turned)", "\U0001F464");
    // back() is the look just added by the call above, so this must directly follow it.
    c.looks.back().look.mirror = true;
  }
  c.children.push_back(place(2, 2, 1, rt::maker<OjiFailAnim>()));
  if (!frame3Anim.empty() && frames >= 3)
    c.children.push_back(place(3, 3, 1, shell::catalog().maker(std::move(frame3Anim))));
  return c;
}

const rt::ClipDef& oldManDef(std::string_view className, std::string_view frame3Anim) {
  static std::map<std::string, std::unique_ptr<rt::ClipDef>, std::less<>> defs;
  // The transparent std::less<> lets the string_view be looked up without first building a string.
  auto it = defs.find(className);
  if (it == defs.end())
    it = defs.emplace(std::string(className),
                      std::make_unique<rt::ClipDef>(
                          oldManDefOf(std::string(className), std::string(frame3Anim))))
             .first;
  return *it->second;
}

rt::NodePtr makeOldMan(std::string_view className, std::string_view frame3Anim) {
  return rt::make<OldMan>(oldManDef(className, frame3Anim));
}

void registerOldMan(shell::Catalog& c, std::string className, std::string frame3Anim) {
  // Copied first because the capture below moves className away, and the order in which the
  // arguments are evaluated is not fixed.
  std::string name = className;
  c.add(std::move(name), [className = std::move(className), frame3Anim = std::move(frame3Anim)] {
    return makeOldMan(className, frame3Anim);
  });
}

// --- OldMan ---------------------------------------------------------------------

OldMan::OldMan(const rt::ClipDef& def) : Clip(def) {}

// The engine's handler list is the only record of being armed; without an engine the answer is
// false.
bool OldMan::armed() const { return engine() && engine()->has(this, rt::Ev::TouchEnd, kTouch); }

void OldMan::arm() {
  engine()->setMode(rt::InputMode::TouchPoint);
  engine()->on(this, rt::Ev::TouchEnd, kTouch, [this](const rt::Touch&) { onTouchEnd(); });
}

void OldMan::disarm() { engine()->off(this, rt::Ev::TouchEnd, kTouch); }

void OldMan::onTouchEnd() {
  // Off before Reset and the jump, so he is already disarmed while they run. Without a board the
  // Reset is skipped but he still goes to frame 2.
  disarm();
  if (Board* b = parentObject.get()) b->Reset();
  jumpStop(2);
}

// Frames 2 and 4 leave the handler as they find it: after a touch he stays disarmed until frame 1
// runs again.
void OldMan::onFrame(int f) {
  stop();
  if (f == 1) {
    parentObject = nearest<Board>();
    arm();
  } else if (f == 3) {
    disarm();
  }
}

OjiFailAnim::OjiFailAnim() : EndingAnim(def(), Shows::Failure, 1) {}
const rt::ClipDef& OjiFailAnim::def() {
  static const rt::ClipDef d = shell::withPicture(
      animDef("OjiFailAnim", 30, kOldManW, kOldManH, 0xc0392bff, "the old man got angry"),
      "\U0001F4A2");
  return d;
}

}  // namespace frame
