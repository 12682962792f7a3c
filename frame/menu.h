// The in-stage menu: sound switch, close, home, restart and the hint bought
// with a rewarded video. The root's `me` on every stage and final-scene frame.
#pragma once

#include <string>

#include "runtime/engine.h"
#include "shell/video.h"

namespace shell {
class AppRoot;
}

namespace frame {

// Two frames: 1 closed (shows nothing), 2 open (covers the screen). Its
// children `myuBtn` (frame 1 sound on, 2 muted), `closeBtn`, `home`, `reBtn`
// and `hintBtn` stand on frame 2; `hintBtn` is hidden where the root frame
// holds no hint panel.
class StageMenuPanel : public rt::Clip {
 public:
  StageMenuPanel();
  static const rt::ClipDef& def();

  rt::Ref<shell::AppRoot> parentObject;  // the root; set on frame 2
  bool sound = false;                    // soundd as last read
  shell::RewardedVideo video;            // prepared at each opening

  // The clean-up of every way out: volume back (sound on), handlers off.
  void reSet();

 protected:
  void onFrame(int f) override;

 private:
  void open();
  void moveStage();
  void myuBtnClick();
  void closeBtnClick();
  void homeClick();
  void reBtnClick();
  void hintBtnClick();
  bool hintOffered() const;
  void VideoOnReward();
  shell::AppRoot& root() const;
};

}  // namespace frame
