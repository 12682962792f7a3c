// The stage select: 30 stage buttons (select, then enter), the home control
// and the album control.
#pragma once

#include <string>

#include "platform/services.h"
#include "runtime/engine.h"

namespace shell {
class AppRoot;
class Catalog;
}  // namespace shell

namespace screens {

// The screen at root "select". Frame 1 plays on; frame 2 stops and makes
// `home` and `album` live. The buttons `st1` ... `st30` stand on both frames.
class StageSelectScreen : public rt::Clip {
 public:
  StageSelectScreen();
  static const rt::ClipDef& def();

  rt::Ref<shell::AppRoot> parentObject;  // the root, kept on frame 2

  // Sends every stage button, st1 to st30 in that order, to its frame 1,
  // where it settles again from the save store.
  void btReset();

 protected:
  void onFrame(int f) override;

 private:
  void homeClick();
  void albumClick();
};

// Stage button k (1..30), registered as "Stage<k>SelectButton". Buttons 2..30
// read `stc<k>`: frame 1 locked, 2 open, 3 selected. Button 1 is always open:
// frame 1 open, 2 selected. Button 30 enters "end1", the others "st<k>".
class StageSelectButton : public rt::Clip {
 public:
  static constexpr int kButtons = 30;
  // Throws std::out_of_range for a number outside 1..30 (a fault in the content).
  explicit StageSelectButton(int k);
  static const rt::ClipDef& def(int k);
  static std::string className(int k);  // "Stage<k>SelectButton"
  static std::string key(int k);        // "stc<k>"; empty for button 1
  static std::string target(int k);     // the root label it enters

  int number() const { return k_; }
  // Frame of the open and the selected state.
  int openFrame() const { return k_ == 1 ? 1 : 2; }
  int selectedFrame() const { return openFrame() + 1; }

  rt::Ref<StageSelectScreen> parentObject;  // the screen, kept on frame 1
  std::string appid;
  platform::Store* so = nullptr;
  bool stc = false;  // the key as last read on frame 1

  void ClickSound();
  // A stage already cleared (the next stage's key, or the ending seen for
  // the final stage) carries a tick in its corner.
  const rt::Look* look() const override;
  bool cleared() const { return cleared_; }

 protected:
  void onFrame(int f) override;

 private:
  bool cleared_ = false;
  mutable rt::Look shown_;
  void btClick();
  void stClick();
  void rest();  // frame 1: take the holder, drop the enter handler

  int k_;
};

}  // namespace screens
