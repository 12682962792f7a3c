// The home screen at root "home": start, random play, the capsule machine,
// the note and the privacy-policy link.
#pragma once

#include "runtime/engine.h"

namespace screens {

// The note `messMc`: frame 1 nothing, frame 2 the first-run note, frame 3
// the note that random play opens after the ending. Each note has a close
// control that sends the note back to frame 1.
class HomeMessagePanel : public rt::Clip {
 public:
  HomeMessagePanel();
  static const rt::ClipDef& def();

 protected:
  void onFrame(int f) override;
};

// Two frames; stops on frame 2, where it reads `opflag` and `endflag` once
// for the visit and makes its controls live.
class HomeScreen : public rt::Clip {
 public:
  HomeScreen();
  static const rt::ClipDef& def();

  static constexpr int kStages = 29;
  static constexpr int kFirstRunCoins = 100;

  bool opflag = false;
  bool endflag = false;

  // Draws a stage and enters it in random play.
  void rang();
  // Detaches the click handlers of ranBtn, stBtn and pgBtn.
  void reSet();
  void stBtnClick();
  void ranBtnClick();
  void pgBtnClick();

 protected:
  void onFrame(int f) override;
};

}  // namespace screens
