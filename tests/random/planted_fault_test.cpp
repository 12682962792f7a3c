// The random player finds faults planted in the game: a board that leaves the
// player locked in, and a board that takes a saved key back. It names them,
// shrinks the steps that lead there, and the shrunk steps replay the fault.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/board.h"
#include "shell/app.h"
#include "testing/random_player.h"

namespace {

// A board of the stages not built yet, with a planted fault in its
// initialisation.
class PlantedBoard : public frame::Board {
 public:
  explicit PlantedBoard(std::function<void(frame::Board&)> fault)
      : Board(def(), spec()), fault_(std::move(fault)) {}
  static const rt::ClipDef& def() {
    static const rt::ClipDef d = [] {
      rt::ClipDef c;
      c.className = "PlantedBoard";
      c.frames = 2;
      return c;
    }();
    return d;
  }
  static frame::BoardSpec spec() {
    frame::BoardSpec s;
    s.door.clear();
    return s;
  }

 protected:
  void listenOwn() override { fault_(*this); }

 private:
  std::function<void(frame::Board&)> fault_;
};

class Planted : public ::testing::Test {
 protected:
  void plant(std::function<void(frame::Board&)> fault) {
    for (int k = 3; k <= 29; ++k)
      boards_.push_back(std::make_unique<shell::Catalog::Override>(
          shell::catalog(), "Stage" + std::to_string(k) + "Board",
          [fault] { return rt::make<PlantedBoard>(fault); }));
  }
  drive::PlayPlan plan() {
    drive::PlayPlan p;
    p.start = 1;
    p.steps = 30000;
    p.everyStageOpen = true;
    p.shrinkSeconds = 3;
    return p;
  }

  std::vector<std::unique_ptr<shell::Catalog::Override>> boards_;
};

TEST_F(Planted, LockIsFoundShrunkAndReplayed) {
  plant([](frame::Board& b) { b.engine()->setMode(rt::InputMode::Gesture); });
  const drive::PlayReport r = drive::playRandomly(plan());
  ASSERT_TRUE(r.failed) << "no lock found in " << r.played << " steps";
  EXPECT_EQ(r.failure.rfind("soft lock", 0), 0u) << r.text();
  EXPECT_NE(r.failure.find("gesture mode"), std::string::npos) << r.text();
  EXPECT_LT(static_cast<int>(r.steps.size()), r.played) << r.text();
  ASSERT_FALSE(r.steps.empty());
  EXPECT_EQ(r.steps.back().kind, drive::Step::Kind::Probe);

  const drive::PlayReport again = drive::replaySteps(plan(), r.steps);
  EXPECT_TRUE(again.failed);
  EXPECT_EQ(again.failure, r.failure);
  EXPECT_EQ(again.done, r.done);
}

TEST_F(Planted, KeyTakenBackIsFound) {
  plant([](frame::Board& b) { shell::store(b).put("stc2", false); });
  const drive::PlayReport r = drive::playRandomly(plan());
  ASSERT_TRUE(r.failed) << "no fault found in " << r.played << " steps";
  EXPECT_NE(r.failure.find("stc2 was true"), std::string::npos) << r.text();
}

}  // namespace
