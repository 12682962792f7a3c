// Ending an attempt: the clear panel and the failure overlay, and the
// animations that show them at their last frame.
#pragma once

#include <string>

#include "runtime/engine.h"

namespace frame {

class Room;

// Shows the clear panel: the room's `sc` to frame 2, then `sc.gmc.gimg` to
// the picture. `caption` and `emoji` say what happened in this attempt (the
// ending clip's own label and picture); the picture's placeholder shows them
// where no art is found.
void showClear(Room& room, int picture, const std::string& caption = {},
               const std::string& emoji = {});
// Shows the failure overlay: `gover` to frame 2, then `gover.gmc.gimg` to the
// picture, told as for the clear.
void showFailure(Room& room, int picture, const std::string& caption = {},
                 const std::string& emoji = {});

// An animation that ends in the clear panel or the failure overlay at its last
// frame. While it runs, the part that holds it stays on its frame (pinned), so
// no other clip can take the promised ending off the display; it is released
// once the panel or overlay shows.
//
// A subclass with frame actions of its own overrides onFrame and calls
// EndingAnim::onFrame(f) from it (frame 1 pins the holder, the last frame
// stops, runs beforeShow, shows and releases).
class EndingAnim : public rt::Clip {
 public:
  enum class Shows { Clear, Failure };
  // The panel or overlay is the one of the room the animation stands in.
  EndingAnim(const rt::ClipDef& def, Shows shows, int picture);

  Shows shows() const { return shows_; }
  int picture() const { return picture_; }
  // Started and not yet at its panel or overlay.
  bool pending() const { return pending_; }

  // Lets go of `holder`: every ending running in it gives up its pin, so
  // that a step that shows another ending in its place can move it. Only
  // for steps that lead to an ending of their own.
  static void letGo(rt::Clip& holder);

 protected:
  void onFrame(int f) override;
  // Runs at the last frame before the panel shows (stages that do more).
  virtual void beforeShow() {}

 private:
  void hold();
  void release();

  Shows shows_;
  int picture_;
  bool pending_ = false;
  rt::Ref<rt::Clip> held_;  // the holder this animation pinned
};

// The look of an animation clip of `frames` frames.
// The room's attempt is failing: its failure overlay shows, or a failure
// animation is on its way to it.
bool failing(Room& room);

rt::ClipDef animDef(const char* className, int frames, double w, double h, std::uint32_t rgba);
// The same with a label a person reads.
rt::ClipDef animDef(const char* className, int frames, double w, double h, std::uint32_t rgba,
                    const char* label);

}  // namespace frame
