/*
 * Keeps the hint texts each stage registers and builds from them a two-frame panel that reveals
 * one more step at each opening. addHintTexts fills a table by stage; hintPanelDef turns a stage's
 * entry into a definition at first use and keeps it. When a panel reaches frame 2, show() reads
 * the stage's counter from the save store, sends the child `bun` to the matching step and writes
 * the counter back. Texts must be registered before the stage's panel is first built, because the
 * number of steps is fixed then.
 */
#include "frame/hint.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>

#include "frame/failure.h"
#include "shell/app.h"
#include "shell/looks.h"

namespace frame {

namespace {

// The text and the close button stand above the failure overlay's row of
// buttons: a hint bought from the overlay leaves back, retry and hint where
// they were, with nothing over them.
constexpr double kTextX = 60, kTextY = 220, kTextW = 520, kTextH = 420;
constexpr double kCloseW = 200, kCloseH = 90, kCloseY = kTextY + kTextH + 30;
// The close button spans 670 to 760, and with a margin of 20 the limit is 780, below the 820 where
// the overlay's buttons begin. Making the text taller by more than 40 stops the build here.
static_assert(kCloseY + kCloseH + 20 <= kFailureButtonTop);
constexpr std::uint32_t kPaper = 0xfffaf0ff, kInk = 0x222222ff;

struct StageHints {
  std::vector<std::string> steps;
  bool closeOnTouchEnd = false;
};

// The table is created at the first call, so a stage can register its texts however early its code
// runs.
std::map<int, StageHints>& texts() {
  static std::map<int, StageHints> t;
  return t;
}

// A stage whose hints nobody has written yet has the common three steps.
constexpr int kDefaultSteps = 3;

// The counter's key in the save store, "st5hint" for stage 5. Changing the format would lose the
// progress players have saved.
std::string counterKey(int stage) { return "st" + std::to_string(stage) + "hint"; }

// `bun`: one frame per step, each showing that step's text in its field `txt`.
class HintStepText : public rt::Clip {
 public:
  HintStepText(int stage, int steps) : rt::Clip(defFor(steps)), stage_(stage) {
    auto t = std::make_shared<rt::Text>(kTextW, kTextH, kPaper);
    t->name = "txt";
    t->textRgba = kInk;
    addChild(std::move(t));
  }

  // Definitions are shared by step count, not by stage: the frames carry no text, and each clip
  // looks up its own stage's text in onFrame.
  static const rt::ClipDef& defFor(int steps) {
    static std::map<int, std::unique_ptr<rt::ClipDef>> defs;
    auto& d = defs[steps];
    if (!d) {
      d = std::make_unique<rt::ClipDef>();
      d->className = "HintStepText";
      d->frames = steps;
    }
    return *d;
  }

 protected:
  void onFrame(int f) override {
    // Without the stop the clip would play on through the remaining steps and give them all away.
    stop();
    if (auto* t = dynamic_cast<rt::Text*>(child("txt"))) t->text = hintText(stage_, f);
  }

 private:
  int stage_;
};

class HintCloseButton : public rt::Clip {
 public:
  HintCloseButton() : rt::Clip(def()) {}
  static const rt::ClipDef& def() {
    static const rt::ClipDef d = [] {
      rt::ClipDef x = shell::withPicture(
          shell::boxDef("HintCloseButton", 1, kCloseW, kCloseH, 0x457b9dff, "close"), "❌");
      x.staysPut = true;
      return x;
    }();
    return d;
  }
};

rt::ClipDef makePanelDef(int stage) {
  rt::ClipDef d;
  d.className = "Stage" + std::to_string(stage) + "HintPanel";
  d.frames = 2;
  // Shown, the panel lies over the whole screen until it is closed.
  d.looks.push_back(shell::withPicture(
      shell::look(2, 2, shell::kScreenW, shell::kScreenH, 0x000000b0, "hint"), "💡"));
  rt::Placement close;
  close.name = "closeBtn";
  close.from = close.to = 2;
  close.x = (shell::kScreenW - kCloseW) / 2;
  close.y = kCloseY;
  close.layer = 1;
  close.make = rt::maker<HintCloseButton>();
  rt::Placement body;
  body.from = body.to = 2;
  body.x = kTextX;
  body.y = kTextY;
  // A single hint needs no step clip, so the text field itself is the child. In both cases the
  // text is looked up when the child is made or changes frame, while the choice between them and
  // the count n stay as they are at this moment.
  if (hintSteps(stage) == 1) {
    body.name = "txt";
    body.make = [stage] {
      auto t = std::make_shared<rt::Text>(kTextW, kTextH, kPaper);
      t->textRgba = kInk;
      t->text = hintText(stage, 1);
      return t;
    };
  } else {
    body.name = "bun";
    const int n = hintSteps(stage);
    body.make = [stage, n] { return std::make_shared<HintStepText>(stage, n); };
  }
  d.children.push_back(std::move(body));
  d.children.push_back(std::move(close));
  return d;
}

}  // namespace

// Registered entries hold 1 to 4 steps, so 0 can only mean a stage outside 1 to 29.
int hintSteps(int stage) {
  if (stage < 1 || stage > 29) return 0;
  auto it = texts().find(stage);
  return it == texts().end() ? kDefaultSteps : static_cast<int>(it->second.steps.size());
}

// Both checks come before the table is touched, so a rejected call leaves the stage's earlier
// texts in place.
void addHintTexts(int stage, std::vector<std::string> steps, bool closeOnTouchEnd) {
  if (stage < 1 || stage > 29)
    throw std::invalid_argument("hint texts for stage " + std::to_string(stage) +
                                ": there are stages 1 to 29 only");
  if (steps.empty() || steps.size() > 4)
    throw std::invalid_argument("hint texts for stage " + std::to_string(stage) +
                                ": 1 to 4 steps, not " + std::to_string(steps.size()));
  texts()[stage] = StageHints{std::move(steps), closeOnTouchEnd};
}

std::string hintText(int stage, int step) {
  auto it = texts().find(stage);
  if (it != texts().end() && step >= 1 && step <= static_cast<int>(it->second.steps.size()))
    return it->second.steps[static_cast<std::size_t>(step - 1)];
  return "Stage " + std::to_string(stage) + ", hint " + std::to_string(step) + ": not written yet.";
}

const rt::ClipDef& hintPanelDef(int stage) {
  // Built at first use, when every stage has registered its texts.
  static std::map<int, std::unique_ptr<rt::ClipDef>> defs;
  // Checked before defs[stage], which would otherwise add an empty entry for the bad number.
  if (stage < 1 || stage > 29)
    throw std::invalid_argument("no hint panel for stage " + std::to_string(stage));
  auto& d = defs[stage];
  if (!d) d = std::make_unique<rt::ClipDef>(makePanelDef(stage));
  return *d;
}

namespace {

rt::Ev closeEventOf(int stage) {
  auto it = texts().find(stage);
  return it != texts().end() && it->second.closeOnTouchEnd ? rt::Ev::TouchEnd : rt::Ev::Click;
}

}  // namespace

// A stage outside 1 to 29 throws from hintPanelDef before any member is set. The close event is
// read once and kept, so that closeBtnClick removes the handler under the same event that show()
// used.
HintPanel::HintPanel(int stage)
    : rt::Clip(hintPanelDef(stage)),
      stage_(stage),
      steps_(hintSteps(stage)),
      closeEv_(closeEventOf(stage)) {}

void HintPanel::onFrame(int f) {
  if (f == 2)
    show();
  else
    stop();
}

void HintPanel::show() {
  stop();
  // A panel with one fixed hint neither reads nor writes the store, and `hint` stays 0.
  if (steps_ > 1) {
    platform::Store& store = shell::store(*this);
    hint = store.integer(counterKey(stage_));
    // Step shown min(h + 1, n); the counter moves up to n - 1 and never down.
    const int step = hint < 1 ? 1 : std::min(hint + 1, steps_);
    if (auto* bun = childAs<rt::Clip>("bun")) bun->jumpStop(step);
    // With 3 steps, a counter of 0 shows step 1 and becomes 1, 1 shows step 2 and becomes 2, and 2
    // shows step 3 and stays 2, so later openings repeat the last step.
    if (hint < steps_ - 1) ++hint;
    store.put(counterKey(stage_), std::int32_t{hint});
  }
  parentObject = nearest<shell::AppRoot>();
  engine()->on(child("closeBtn"), closeEv_, "closeBtnClick", [this](const rt::Touch&) { closeBtnClick(); });
}

void HintPanel::closeBtnClick() {
  // `closeBtn` stands on frame 2 only, so its handler is removed before the jump to frame 1 takes
  // the button away.
  engine()->off(child("closeBtn"), closeEv_, "closeBtnClick");
  jumpStop(1);
}

// Only factories are handed over, each with its own copy of k. A panel and its definition are
// built when its factory runs, which leaves the stages time to register their texts.
void registerHintPanels(shell::Catalog& c) {
  for (int k = 1; k <= 29; ++k)
    c.add("Stage" + std::to_string(k) + "HintPanel", [k] { return std::make_shared<HintPanel>(k); });
}

}  // namespace frame
