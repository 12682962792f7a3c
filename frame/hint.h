// The hint panels of the numbered stages: one class driven by a table of
// stage, step count and close event; registered as "Stage1HintPanel" ...
// "Stage29HintPanel".
#pragma once

#include <string>
#include <vector>

#include "runtime/engine.h"

namespace shell {
class AppRoot;
class Catalog;
}

namespace frame {

// Steps of a stage's hints: 1 for stage 1 (one fixed hint, no counter), 2 for
// stages 2, 3, 5, 6 and 12, 4 for stage 29, 3 for the others; 0 outside 1..29.
int hintSteps(int stage);

// Registers the hint texts of a stage, one per step in order (stage 1: its one
// fixed hint). std::invalid_argument for a stage outside 1..29 or a count
// other than hintSteps(stage). A later call replaces the texts.
void addHintTexts(int stage, std::vector<std::string> steps);
// The text of step s (1-based) of a stage; a stand-in line when none was
// registered.
std::string hintText(int stage, int step);

// Two frames: 1 closed (shows nothing), 2 shows a hint over the screen.
// Children on frame 2: `closeBtn`, and `bun` (the steps, frame s showing step
// s, its text field `txt`); stage 1's panel has the text field `txt` in
// place of `bun`.
class HintPanel : public rt::Clip {
 public:
  explicit HintPanel(int stage);

  int stage() const { return stage_; }
  int steps() const { return steps_; }

  int hint = 0;                          // the counter as read and written
  rt::Ref<shell::AppRoot> parentObject;  // the root; set on frame 2

 protected:
  void onFrame(int f) override;

 private:
  void show();
  void closeBtnClick();

  int stage_;
  int steps_;
  rt::Ev closeEv_;
};

// The definition of stage k's panel (class name "Stage<k>HintPanel").
const rt::ClipDef& hintPanelDef(int stage);

// Registers the 29 panels.
void registerHintPanels(shell::Catalog& c);

}  // namespace frame
