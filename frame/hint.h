// The hint panels of the numbered stages: one class driven by the texts each
// stage registers; registered as "Stage1HintPanel" ... "Stage29HintPanel".
#pragma once

#include <string>
#include <vector>

#include "runtime/engine.h"

namespace shell {
class AppRoot;
class Catalog;
}

namespace frame {

// Steps of a stage's hints: as many as its texts (one: a fixed hint with no
// counter); 3 for a stage that has registered none; 0 outside 1..29.
int hintSteps(int stage);

// Registers the hint texts of a stage, one per step in order, and whether its
// panel closes on a touch end (else on a click). std::invalid_argument for a
// stage outside 1..29 or a count outside 1..4. A later call replaces the texts.
void addHintTexts(int stage, std::vector<std::string> steps, bool closeOnTouchEnd = false);
// The text of step s (1-based) of a stage; a stand-in line when none was
// registered.
std::string hintText(int stage, int step);

// Two frames: 1 closed (shows nothing), 2 shows a hint over the screen.
// Children on frame 2: `closeBtn`, and `bun` (the steps, frame s showing step
// s, its text field `txt`); a panel of one fixed hint has the text field
// `txt` in place of `bun`.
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
