// The capsule machine: opening, the paid draw, the free draw by video, the
// draw animation with the music, the odds at their edges, close and the
// collection link.
#include "home_fixture.h"

namespace {

using namespace homefx;
using screens::CapsuleDrawAnim;

// Opening does four things at once: it shows frame 2, copies the balance into the text, switches
// to touch points and prepares the video without showing it. Showing waits for a tap on the video
// control.
TEST(CapsuleMachine, OpeningShowsTheBalanceAndPreparesTheVideo) {
  GameDriver d;
  put(d, "opflag", true);
  put(d, "coin", std::int32_t{42});
  atHome(d);
  ASSERT_EQ(d.frame("homeScreen.pgMc"), 1);
  EXPECT_FALSE(d.visible("homeScreen.pgMc.g1btn"));  // nothing of the shut machine shows
  // Set by hand so that the switch to touch points at the opening is a real change.
  d.engine().setMode(rt::InputMode::Gesture);         // as the album leaves it
  const std::size_t from = d.sim().calls().all().size();

  d.tap("homeScreen.pgBtn");
  EXPECT_EQ(d.frame("homeScreen.pgMc"), 2);
  EXPECT_EQ(d.text("homeScreen.pgMc.bar1.scoreTextField"), "42");
  EXPECT_EQ(d.engine().mode(), rt::InputMode::TouchPoint);
  // Handles are numbered from 1 upwards, so the count of handles is also the number of the newest
  // one, which the opening has just prepared.
  const int h = d.sim().ads().handles();
  EXPECT_NE(findCall(d, "ads.prepare(" + std::to_string(h) + ", shipin)", from), std::string::npos);
  EXPECT_EQ(d.sim().calls().count("ads", "loadAndShow"), 0);

  // The video control goes live on the next tick, at full opacity.
  d.get("homeScreen.pgMc.moveBtn").alpha = 0.3;
  d.tick();
  EXPECT_DOUBLE_EQ(d.get("homeScreen.pgMc.moveBtn").alpha, 1.0);
  d.tap("homeScreen.pgMc.moveBtn");
  EXPECT_NE(findCall(d, "ads.loadAndShow(" + std::to_string(h) + ", shipin)", from),
            std::string::npos);
  // The reward listener is in place once the video has been asked for. Later tests check that it
  // is withdrawn after a completed view.
  EXPECT_TRUE(d.sim().ads().hasReward("shipin"));
}

// The driver refuses a tap on a covered control with DriveError, so this shows that the open
// machine keeps touches from the home screen's buttons.
TEST(CapsuleMachine, OpenMachineCoversTheHomeScreen) {
  GameDriver d;
  openMachine(d, 0);
  EXPECT_THROW(d.tap("homeScreen.stBtn"), drive::DriveError);
  EXPECT_THROW(d.tap("homeScreen.pBtn"), drive::DriveError);
}

TEST(CapsuleMachine, TenCoinsBuyOneDrawAndLeaveNone) {
  GameDriver d;
  openMachine(d, 10);
  EXPECT_FALSE(d.visible("homeScreen.pgMc.shortMc")) << "enough for a draw: nothing to explain";
  // The first number picks the group, the second the prize in it: 0.1 lies below 0.7 and gives the
  // normal group, 0.0 its first prize, gt1, shown on frame 2 of pgNMc.
  d.sim().device().pushRandom({0.1, 0.0});
  d.tap("homeScreen.pgMc.g1btn");
  // The price is taken at the tap, before the animation has run.
  EXPECT_EQ(d.integer("coin"), 0);
  EXPECT_EQ(d.frame("homeScreen.pgMc"), 3);
  EXPECT_EQ(d.sounds(), (std::vector<std::string>{"ClickSE", "tyaSE"}));
  // The machine's copy of the balance is read again only when it reopens.
  EXPECT_EQ(machine(d).coin, 10);
  finishDraw(d);
  EXPECT_EQ(d.text("homeScreen.pgMc.bar1.scoreTextField"), "0");
  EXPECT_EQ(d.frame("homeScreen.pgMc.pgNMc"), 2);
}

TEST(CapsuleMachine, NineCoinsOnlyBuzz) {
  GameDriver d;
  openMachine(d, 9);
  const std::size_t from = d.sim().calls().all().size();
  d.tap("homeScreen.pgMc.g1btn");
  EXPECT_EQ(d.integer("coin"), 9);
  EXPECT_EQ(d.frame("homeScreen.pgMc"), 2);
  EXPECT_EQ(d.sounds(), (std::vector<std::string>{"ClickSE", "buSE"}));
  // A refused purchase neither writes to the store nor uses up a random number.
  EXPECT_EQ(findCall(d, "store.set", from), std::string::npos);
  EXPECT_EQ(d.sim().calls().count("device", "uniform"), 0);
  // The buy control keeps its pressed look after the release.
  EXPECT_EQ(d.frame("homeScreen.pgMc.g1btn"), 2);
  // Why nothing happens stands on the machine from its opening on.
  EXPECT_TRUE(d.visible("homeScreen.pgMc.shortMc"));
  EXPECT_NE(d.text("homeScreen.pgMc.shortMc").find("10 coins and you have 9"), std::string::npos);
}

// The draw has 127 frames and frame 1 runs inside the tap, so after n ticks it stands on frame n +
// 1. The music stops on frame 1, the jingle sounds on frame 40, and the last frame restarts the
// music, gives the prize and returns the machine to frame 2.
TEST(CapsuleMachine, DrawStopsTheMusicAndStartsItAgainFromTheTop) {
  GameDriver d;
  openMachine(d, 10);
  ASSERT_EQ(d.musicPlaying(), std::vector<std::string>{"bgm.mp3"});
  const std::size_t plays = d.sim().audio().music().size();
  d.sim().device().pushRandom({0.1, 0.0});
  d.tap("homeScreen.pgMc.g1btn");
  // Frame 1 of the draw has run inside the tap.
  EXPECT_TRUE(d.musicPlaying().empty());

  d.tick(38);  // frame 39
  EXPECT_EQ(d.sim().audio().effectCount("jingSE"), 0);
  d.tick();  // frame 40
  EXPECT_EQ(d.sim().audio().effectCount("jingSE"), 1);
  d.tick(CapsuleDrawAnim::kFrames - 41);  // frame 126
  EXPECT_TRUE(d.musicPlaying().empty());
  EXPECT_EQ(d.frame("homeScreen.pgMc"), 3);
  EXPECT_EQ(d.frame("homeScreen.pgMc.pgNMc"), 1);

  // Taken just before the last tick, so the calls searched for below all belong to the end of the
  // draw.
  const std::size_t from = d.sim().calls().all().size();
  d.tick();  // frame 127
  EXPECT_EQ(d.musicPlaying(), std::vector<std::string>{"bgm.mp3"});
  ASSERT_EQ(d.sim().audio().music().size(), plays + 1);
  // A new start at 0 ms, not the old track resumed; the music list has grown by exactly one entry
  // for it.
  EXPECT_EQ(d.sim().audio().music().back().startMs, 0.0);
  EXPECT_EQ(d.frame("homeScreen.pgMc"), 2);
  EXPECT_FALSE(d.exists("homeScreen.pgMc.drawMc"));

  // Music, then the result, then the open frame reading the balance.
  const std::size_t music = findCall(d, "audio.playMusic(bgm.mp3", from);
  const std::size_t prize = findCall(d, "store.set(tapdoor, gt1, 1)", from);
  const std::size_t balance = findCall(d, "store.get(tapdoor, coin", from);
  // findCall returns npos when nothing matches, and npos is the largest value of its type. Without
  // these checks a missing prize or balance call would pass the order comparisons below.
  ASSERT_NE(music, std::string::npos);
  ASSERT_NE(prize, std::string::npos);
  ASSERT_NE(balance, std::string::npos);
  EXPECT_LT(music, prize);
  EXPECT_LT(prize, balance);
}

// Muting works through the volume alone. The draw stops and restarts the track as usual, so a
// muted game still has its music playing, at volume 0.
TEST(CapsuleMachine, MutedDrawMakesTheSameMusicCalls) {
  GameDriver d;
  put(d, "soundd", true);
  openMachine(d, 10);
  const std::size_t stops = d.sim().calls().count("audio", "stopMusic");
  d.sim().device().pushRandom({0.1, 0.0});
  d.tap("homeScreen.pgMc.g1btn");
  EXPECT_EQ(d.sim().calls().count("audio", "stopMusic"), static_cast<int>(stops) + 1);
  finishDraw(d);
  EXPECT_EQ(d.musicPlaying(), std::vector<std::string>{"bgm.mp3"});
  EXPECT_EQ(d.sim().audio().currentVolume(), 0.0);
}

// One row: the two random numbers fed in, then the display, its frame and the store key that must
// come out.
struct Odds {
  double group, prize;
  const char* display;
  int frame;
  const char* key;
};
void PrintTo(const Odds& c, std::ostream* os) { *os << "group " << c.group << ", prize " << c.prize << ": " << c.key; }

// Below 0.7 the group is normal with 16 prizes, each 1/16 = 0.0625 wide; from 0.7 on it is the
// other group with 4 prizes, each 0.25 wide. A prize of 0.0625 is thus the second normal one:
// frame 3, gt2. In the other group 0.25 gives frame 3 and gt18, since its keys start at gt17.
class CapsuleOdds : public ::testing::TestWithParam<Odds> {};

TEST_P(CapsuleOdds, RandomNumbersPickTheGroupAndThePrize) {
  const Odds& o = GetParam();
  GameDriver d;
  openMachine(d, 10);
  const std::size_t from = d.sim().calls().all().size();
  d.sim().device().pushRandom({o.group, o.prize});
  d.tap("homeScreen.pgMc.g1btn");
  finishDraw(d);
  const std::string shown = std::string("homeScreen.pgMc.") + o.display;
  // The third letter tells the displays apart, N in pgNMc and R in pgRMc; the one not drawn from
  // must stay on its empty frame 1.
  const std::string other = std::string("homeScreen.pgMc.") + (o.display[2] == 'N' ? "pgRMc" : "pgNMc");
  EXPECT_EQ(d.frame(shown), o.frame);
  EXPECT_EQ(d.frame(other), 1);
  EXPECT_EQ(prizeWrites(d, from), std::vector<std::string>{std::string(o.key) + "=1"});
  // Exactly two numbers per draw. A third would shift the pushed values of any test that draws
  // more than once.
  EXPECT_EQ(d.sim().calls().count("device", "uniform"), 2);
}

// The rows sit on both sides of each edge, 1e-9 below it and exactly on it, which shows that the
// lower bound of a range belongs to it. gt1 occurs in two rows, so the row index keeps the test
// names unique.
INSTANTIATE_TEST_SUITE_P(
    Edges, CapsuleOdds,
    ::testing::Values(Odds{0.0, 0.0, "pgNMc", 2, "gt1"},
                      Odds{0.5, 0.0625 - 1e-9, "pgNMc", 2, "gt1"},
                      Odds{0.5, 0.0625, "pgNMc", 3, "gt2"},
                      Odds{0.7 - 1e-9, 1.0 - 1e-9, "pgNMc", 17, "gt16"},
                      Odds{0.7, 0.0, "pgRMc", 2, "gt17"},
                      Odds{0.8, 0.25, "pgRMc", 3, "gt18"},
                      Odds{0.9, 0.75 - 1e-9, "pgRMc", 4, "gt19"},
                      Odds{1.0 - 1e-9, 1.0 - 1e-9, "pgRMc", 5, "gt20"}),
    [](const auto& info) { return std::string(info.param.key) + "_row" + std::to_string(info.index); });

TEST(CapsuleMachine, ManyDrawsStayWithinTheTwentyPrizes) {
  GameDriver d;
  openMachine(d, 10 * 60);
  const std::size_t from = d.sim().calls().all().size();
  int normal = 0;
  for (int i = 0; i < 60; ++i) {
    d.tap("homeScreen.pgMc.g1btn");
    finishDraw(d);
    // A prize on display covers the buy control, so whichever display is open has to be closed
    // before the next round can tap it.
    if (d.frame("homeScreen.pgMc.pgNMc") > 1) {
      ++normal;
      d.tap("homeScreen.pgMc.pgNMc.closeBtn");
    }
    if (d.frame("homeScreen.pgMc.pgRMc") > 1) d.tap("homeScreen.pgMc.pgRMc.closeBtn");
  }
  EXPECT_EQ(d.integer("coin"), 0);
  for (const std::string& w : prizeWrites(d, from)) {
    // Entries look like "gt17=1": substr(2) leaves "17=1" and stoi stops at the equals sign. A
    // prize won again is not written, so the list holds first wins only.
    const int k = std::stoi(w.substr(2));
    EXPECT_GE(k, 1) << w;
    EXPECT_LE(k, 20) << w;
  }
  // 40 of 60 from the driver's fixed start value; 70 % expected.
  EXPECT_GT(normal, 30);
  EXPECT_LT(normal, 54);
}

// --- Free draw by video ---------------------------------------------------------------

enum class Outcome { Completed, Failed, ClosedEarly };
void PrintTo(Outcome o, std::ostream* os) {
  *os << (o == Outcome::Completed ? "completed" : o == Outcome::Failed ? "failed" : "closed early");
}

class FreeDraw : public ::testing::TestWithParam<Outcome> {};

TEST_P(FreeDraw, OnlyACompletedViewDraws) {
  GameDriver d;
  openMachine(d, 5);
  // Pushed for every outcome, though only a completed view uses the numbers up.
  d.sim().device().pushRandom({0.1, 0.0});
  d.tap("homeScreen.pgMc.moveBtn");
  EXPECT_EQ(d.frame("homeScreen.pgMc.moveBtn"), 2);  // stays pressed
  switch (GetParam()) {
    case Outcome::Completed:
      EXPECT_TRUE(d.videoCompleted());
      EXPECT_EQ(d.frame("homeScreen.pgMc"), 3);
      EXPECT_FALSE(d.sim().ads().hasReward("shipin"));  // withdrawn
      finishDraw(d);
      EXPECT_EQ(d.frame("homeScreen.pgMc.pgNMc"), 2);
      EXPECT_EQ(d.integer("gt1"), 1);
      break;
    case Outcome::Failed:
    case Outcome::ClosedEarly:
      if (GetParam() == Outcome::Failed)
        d.videoFailed();
      else
        d.videoClosedEarly();
      // Longer than a whole draw, so one started by mistake would have finished and left its prize
      // and jingle behind.
      d.tick(CapsuleDrawAnim::kFrames + 2);
      EXPECT_EQ(d.frame("homeScreen.pgMc"), 2);
      EXPECT_EQ(d.integer("gt1"), 0);
      EXPECT_EQ(d.sim().audio().effectCount("jingSE"), 0);
      // The next touch asks again.
      d.tap("homeScreen.pgMc.moveBtn");
      // One call from the first tap and one from this one: a view that came to nothing does not
      // lock the control.
      EXPECT_EQ(d.sim().calls().count("ads", "loadAndShow"), 2);
      break;
  }
  // Holds for all three outcomes: the free draw costs nothing, and 5 coins could not have paid for
  // one.
  EXPECT_EQ(d.integer("coin"), 5);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, FreeDraw,
                         ::testing::Values(Outcome::Completed, Outcome::Failed,
                                           Outcome::ClosedEarly),
                         [](const ::testing::TestParamInfo<Outcome>& i) {
                           // Names each test after its outcome; the return after the switch covers
                           // a value outside the three.
                           switch (i.param) {
                             case Outcome::Completed: return std::string("Completed");
                             case Outcome::Failed: return std::string("Failed");
                             case Outcome::ClosedEarly: return std::string("ClosedEarly");
                           }
                           return std::string("Unknown");
                         });

TEST(CapsuleMachine, ReportAfterClosingStillDrawsAndOpensTheMachine) {
  GameDriver d;
  openMachine(d, 0);
  d.tap("homeScreen.pgMc.moveBtn");
  d.tap("homeScreen.pgMc.closeBtn");
  ASSERT_EQ(d.frame("homeScreen.pgMc"), 1);
  // Closing removes the per-tick handler but leaves the pending video report in force.
  EXPECT_FALSE(d.engine().hasTick(&machine(d), "moveStage"));
  // 0.9 lies in the second group and 0.0 picks its first prize, hence frame 2 of pgRMc and gt17
  // below.
  d.sim().device().pushRandom({0.9, 0.0});
  EXPECT_TRUE(d.videoCompleted());
  EXPECT_EQ(d.frame("homeScreen.pgMc"), 3);
  finishDraw(d);
  EXPECT_EQ(d.frame("homeScreen.pgMc.pgRMc"), 2);
  EXPECT_EQ(d.integer("gt17"), 1);
  // The draw ends on the open frame, which registers the handler again just as a normal opening
  // does.
  EXPECT_TRUE(d.engine().hasTick(&machine(d), "moveStage"));
}

// Unlike closing, the collection link takes the whole home screen away. A report that comes
// afterwards finds no machine to draw on: no random number, no jingle, no prize, and the player
// stays in the collection.
TEST(CapsuleMachine, ReportAfterTheMachineIsGoneGivesNothing) {
  GameDriver d;
  openMachine(d, 0);
  d.tap("homeScreen.pgMc.moveBtn");
  d.tap("homeScreen.pgMc.colBtn");
  ASSERT_EQ(d.rootLabel(), "core");
  const std::size_t from = d.sim().calls().all().size();
  d.videoCompleted();
  d.tick(CapsuleDrawAnim::kFrames + 2);
  EXPECT_EQ(d.rootLabel(), "core");
  EXPECT_TRUE(prizeWrites(d, from).empty());
  EXPECT_EQ(d.sim().audio().effectCount("jingSE"), 0);
  EXPECT_EQ(d.sim().calls().count("device", "uniform"), 0);
  d.tap("coreScreen.backBtn");
  d.tick();
  // Coming back finds the machine shut; the late report has not opened it.
  EXPECT_EQ(d.frame("homeScreen.pgMc"), 1);
}

// The video is asked for first, then a paid draw starts, and the report arrives ten ticks into it.
// The paid draw runs on unchanged and the report is used up: one jingle, two random numbers, and
// the reward listener is gone.
TEST(CapsuleMachine, ReportDuringADrawGivesNoSecondDraw) {
  GameDriver d;
  openMachine(d, 10);
  d.tap("homeScreen.pgMc.moveBtn");
  d.sim().device().pushRandom({0.1, 0.0});
  d.tap("homeScreen.pgMc.g1btn");
  ASSERT_EQ(d.frame("homeScreen.pgMc"), 3);
  d.tick(10);
  d.videoCompleted();
  finishDraw(d);
  EXPECT_EQ(d.sim().audio().effectCount("jingSE"), 1);
  EXPECT_EQ(d.sim().calls().count("device", "uniform"), 2);
  EXPECT_FALSE(d.sim().ads().hasReward("shipin"));
}

TEST(CapsuleMachine, PrizeShownCoversTheMachineUntilClosed) {
  GameDriver d;
  // Enough for two draws, so the second can win the same prize as the first.
  openMachine(d, 20);
  d.sim().device().pushRandom({0.1, 0.0});
  d.tap("homeScreen.pgMc.g1btn");
  finishDraw(d);
  EXPECT_EQ(d.frame("homeScreen.pgMc.pgNMc.newMc"), 1);
  EXPECT_THROW(d.tap("homeScreen.pgMc.g1btn"), drive::DriveError);
  d.tap("homeScreen.pgMc.pgNMc.closeBtn");
  EXPECT_EQ(d.frame("homeScreen.pgMc.pgNMc"), 1);

  // The same prize again: no mark, no write.
  const std::size_t from = d.sim().calls().all().size();
  d.sim().device().pushRandom({0.1, 0.0});
  d.tap("homeScreen.pgMc.g1btn");
  finishDraw(d);
  EXPECT_EQ(d.frame("homeScreen.pgMc.pgNMc"), 2);
  EXPECT_EQ(d.frame("homeScreen.pgMc.pgNMc.newMc"), 2);
  EXPECT_TRUE(prizeWrites(d, from).empty());
  // The repeated prize has cost its 10 coins like any other, even though it wrote nothing.
  EXPECT_EQ(d.integer("coin"), 0);
}

TEST(CapsuleMachine, CloseStopsListeningAndShutsTheMachine) {
  GameDriver d;
  openMachine(d, 0);
  rt::Node* video = d.find("homeScreen.pgMc.moveBtn");
  // Checked while the machine is open, to show that the video control was listening before the
  // close.
  ASSERT_TRUE(d.engine().has(video, rt::Ev::TouchEnd, "moveBtnClick"));
  d.tap("homeScreen.pgMc.closeBtn");
  EXPECT_EQ(d.frame("homeScreen.pgMc"), 1);
  EXPECT_FALSE(d.engine().hasTick(&machine(d), "moveStage"));
  EXPECT_EQ(d.sounds(), (std::vector<std::string>{"ClickSE"}));
  // The home screen is back in reach, and the machine opens again.
  d.tap("homeScreen.pgBtn");
  EXPECT_EQ(d.frame("homeScreen.pgMc"), 2);
}

TEST(CapsuleMachine, CollectionLinkShutsTheMachineAndLeavesForTheCollection) {
  GameDriver d;
  openMachine(d, 0);
  d.tap("homeScreen.pgMc.colBtn");
  EXPECT_EQ(d.rootLabel(), "core");
  // The machine is part of the home screen, so leaving removes it as well instead of keeping it
  // open behind the collection.
  EXPECT_FALSE(d.exists("homeScreen"));
  EXPECT_EQ(d.sounds(), (std::vector<std::string>{"ClickSE"}));
}

}  // namespace
