// The random player finds faults planted in the game: a board that leaves the
// player locked in, boards that take a saved key back or lower an album key,
// and a board that sets a key without flushing it. It names them,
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

TEST_F(Planted, AlbumKeyLoweredIsFound) {
  // The album keys the failures and clears of stages 1 and 2 marked, one lower.
  plant([](frame::Board& b) {
    platform::Store& s = shell::store(b);
    for (int k = 1; k <= 22; ++k) {
      const std::string key = "fcat" + std::to_string(k);
      if (const int v = s.integer(key); v > 0) s.put(key, std::int32_t{v - 1});
    }
  });
  const drive::PlayReport r = drive::playRandomly(plan());
  ASSERT_TRUE(r.failed) << "no fault found in " << r.played << " steps";
  EXPECT_EQ(r.failure.rfind("key went backwards: fcat", 0), 0u) << r.text();
  EXPECT_NE(r.failure.find(" was 1 and is 0 after a flush"), std::string::npos) << r.text();
}

TEST_F(Planted, KeySetWithoutFlushIsFound) {
  // A clear of this stage noted in memory only: a player who quits loses it.
  plant([](frame::Board& b) { shell::store(b).set("stc30", true); });
  const drive::PlayReport r = drive::playRandomly(plan());
  ASSERT_TRUE(r.failed) << "no fault found in " << r.played << " steps";
  EXPECT_EQ(r.failure.rfind("key not flushed: stc30 set and not flushed", 0), 0u) << r.text();
  // Shrunk to the steps that reach a planted board, and replayed alike.
  const drive::PlayReport again = drive::replaySteps(plan(), r.steps);
  EXPECT_EQ(again.failure, r.failure);
}

}  // namespace
