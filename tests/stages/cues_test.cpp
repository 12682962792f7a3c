// The room's signs of changes out of sight, played on real stages: the badge
// on the arrow toward a view where a part changed while another view was
// shown (stage 22's fruit, stage 27's kite), gone once that view is shown;
// never a badge on a road that changes nothing out of view (stage 19), nor at
// the start of any attempt; and the note at the tray when a step, not the
// player's own drop, takes an item (stage 19's sock, stage 14's pebble), for
// its time once nothing covers it, and never when the attempt ends. Then the
// watch itself on a small board of its own.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/cues.h"
#include "frame/drag_item.h"
#include "runtime/engine.h"
#include "shell/looks.h"
#include "stage14_road.h"
#include "stage19_road.h"
#include "stage_play.h"

namespace {

using frame::kViewCueBadge;

class Cues : public stageplay::StagePlay {
 public:
  frame::RoomCues& cues() {
    frame::RoomCues* c = frame::cuesOf(room());
    if (!c) throw drive::DriveError("the room has no signs");
    return *c;
  }
  // The badge an arrow draws ("" for none, or while it draws nothing).
  std::string badge(const char* arrow) {
    const rt::Look* l = d.get(arrow).look();
    return l ? l->badge : std::string("(draws nothing)");
  }
  void expectNoBadge() {
    EXPECT_EQ(badge("game.leftBtn"), "");
    EXPECT_EQ(badge("game.rightBtn"), "");
  }
  rt::Node* part(const char* cls) { return d.findClass(&board(), cls); }
  void take(const char* cls, const char* what) {
    d.tap(part(cls), what);
    closeWindow();
  }
  // Watches every tick from now on: whether either arrow drew a badge.
  std::shared_ptr<bool> watchForBadges() {
    auto seen = std::make_shared<bool>(false);
    d.engine().onTick(&d.root(), "badgeWatch", [this, seen] {
      for (const char* a : {"game.leftBtn", "game.rightBtn"})
        if (rt::Node* n = d.find(a); n && n->look() && !n->look()->badge.empty()) *seen = true;
    });
    return seen;
  }
};

// --- The badge ----------------------------------------------------------------

// Stage 22: the mallet given to the red figure in the first room grows the
// big fruit on the bare branch in the middle room (the figure's note about it
// comes where the player stands). The right arrow says so until the middle
// room has been shown.
TEST_F(Cues, TheMalletGrowsTheFruitInTheNextRoom) {
  enterStage(22);
  auto seen = watchForBadges();
  toView(1);
  take("Stage22PickupItem29", "the basket");
  take("Stage22PickupItem29", "the rice wine");
  d.drag("game.item29mc", "game.bg.redMc.hMc");
  d.tickUntil([&] { return board().aflag; }, 100);
  take("Stage22PickupItem27", "the mallet");
  EXPECT_FALSE(*seen) << "nothing has changed out of sight yet";

  d.drag("game.item27mc", "game.bg.redMc.hMc");
  ASSERT_EQ(d.frame("game.bg.miMc"), 2);
  d.tick();
  EXPECT_EQ(badge("game.rightBtn"), kViewCueBadge);
  EXPECT_EQ(badge("game.leftBtn"), "");
  EXPECT_TRUE(cues().views().marked(2));
  EXPECT_FALSE(cues().views().marked(1)) << "the red figure's note came in sight";
  // Only the badge is added: the arrow reads and steps as before, and a
  // touch on the badge's corner is the arrow's.
  const rt::Look* arrow = d.get("game.rightBtn").look();
  EXPECT_EQ(arrow->label, "right");
  EXPECT_EQ(arrow->picture, "\u27A1\uFE0F");
  EXPECT_EQ(d.engine().hitTest(frame::kRightArrowArea.r - 4, frame::kRightArrowArea.t + 4),
            &d.get("game.rightBtn"));
  d.tick(60);
  EXPECT_EQ(badge("game.rightBtn"), kViewCueBadge) << "the badge waits for the player";

  // Stepping through the middle room to the last one, as quickly as the
  // arrows allow, is going there.
  toView(3);
  expectNoBadge();
  d.tick();
  expectNoBadge();
  EXPECT_FALSE(cues().views().marked(2));
  toView(1);
  d.tick(5);
  expectNoBadge();
}

// Stage 27: the wind of the red figure's swish in the first room lifts the
// kite in the middle room while the player is at the sewing basket in the last
// room; at its end the swish's caption in the first room turns to say so.
// Both views are marked, and the left arrow keeps its badge until the
// player has seen the one and the other.
TEST_F(Cues, TheKiteIsLiftedInTheNextRoom) {
  enterStage(27);
  toView(1);
  take("Stage27PickupItem38", "the straw hat");
  take("Stage27PickupItem39", "the scarf");
  d.drag("game.item38mc", "game.bg.redMc");
  d.drag("game.item39mc", "game.bg.redMc");
  toView(3);
  rt::Node* basket = part("Stage27PickupItem40");
  d.tap(basket, "the sewing basket");
  d.tap(basket, "the open sewing basket");
  closeWindow();
  expectNoBadge();
  d.tickUntil([&] { return d.frame("game.bg.komaMc") == 2; }, 100);
  d.tick();
  EXPECT_EQ(badge("game.leftBtn"), kViewCueBadge);
  EXPECT_EQ(badge("game.rightBtn"), "");
  EXPECT_TRUE(cues().views().marked(2)) << "the kite";
  EXPECT_TRUE(cues().views().marked(1)) << "the swish's caption";

  d.tap("game.leftBtn");
  EXPECT_FALSE(cues().views().marked(2));
  EXPECT_EQ(badge("game.leftBtn"), kViewCueBadge) << "the first room is still to be seen";
  EXPECT_EQ(badge("game.rightBtn"), "");
  d.tap("game.leftBtn");
  d.tick();
  expectNoBadge();
  EXPECT_FALSE(cues().views().marked(1));

  toView(2);
  d.drag("game.item40mc", "game.bg.komaMc");
  EXPECT_EQ(d.frame("game.bg.komaMc"), 3);
  d.tick();
  expectNoBadge();
}

// Stage 19 changes nothing out of its one view: no arrow shows a badge on its
// whole road, the second present's swap of the sock included.
TEST_F(Cues, NoBadgeOnARoadThatChangesNothingOutOfView) {
  enterStage(19);
  auto seen = watchForBadges();
  road19(d);
  EXPECT_EQ(d.frame("game.sc"), 2);
  EXPECT_FALSE(*seen);
}

// A fresh attempt of every stage and final scene, left alone for its first
// second and a half, shows no badge: not for the board's initialisation, nor
// for a scene's opening clip that has run out in a view left behind.
TEST_F(Cues, NoBadgeAtTheStartOfAnyAttempt) {
  auto quiet = [&](const std::string& what) {
    SCOPED_TRACE(what);
    auto seen = watchForBadges();
    d.tick(45);
    EXPECT_FALSE(*seen);
    d.engine().offTick(&d.root(), "badgeWatch");
  };
  for (int k = 1; k <= 29; ++k) {
    d.enterStage(k);
    quiet("stage " + std::to_string(k));
  }
  for (int n = 1; n <= 6; ++n) {
    d.enterScene(n);
    quiet("final scene " + std::to_string(n));
  }
}

// --- The tray note -----------------------------------------------------------------

// Stage 19: the second present takes the sock out of the tray; the note says
// so at once and stays while the item window is open, then for its time.
TEST_F(Cues, TheSecondPresentTakesTheSock) {
  enterStage(19);
  std::vector<rt::Node*> presents;
  for (rt::Node* n : board().children())
    if (n->className() == "Stage19Pickup") presents.push_back(n);
  ASSERT_EQ(presents.size(), 2u);
  d.tap(presents[0], "a present");
  closeWindow();
  ASSERT_EQ(d.trayNames(), std::vector<std::string>{"item22mc"});
  // The player's own drop of the sock on the baby does nothing, and no note.
  d.drag("game.item22mc", "game.bg.mirvMc");
  EXPECT_EQ(cues().note(), "");
  EXPECT_FALSE(d.visible("game.cueMc"));

  d.tap(presents[1], "the other present");
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item23mc"});
  // The sock's label is "sock (no use)": the note names it by the thing alone.
  EXPECT_EQ(cues().note(), "the sock left the tray");
  EXPECT_TRUE(d.visible("game.cueMc"));
  EXPECT_EQ(d.get("game.cueMc").look()->label, "the sock left the tray");
  EXPECT_FALSE(d.visible("game.botmb.label")) << "the note stands in for the bar's caption";
  // It lies under the tray's items and takes no touch.
  const rt::Rect at = d.get("game.cueMc").screenBounds();
  EXPECT_GE(at.t, frame::kTrayY + frame::kItemSize / 2);
  EXPECT_NE(d.engine().hitTest((at.l + at.r) / 2, (at.t + at.b) / 2), &d.get("game.cueMc"));
  d.tick(200);
  EXPECT_EQ(cues().note(), "the sock left the tray") << "its time waits for the item window";

  d.tap("game.itWin.closeBtn");
  d.tick(frame::kTrayNoteTicks - 1);
  EXPECT_TRUE(d.visible("game.cueMc"));
  d.tick();
  EXPECT_EQ(cues().note(), "");
  EXPECT_FALSE(d.visible("game.cueMc"));
  EXPECT_EQ(d.get("game.cueMc").look(), nullptr);
  EXPECT_TRUE(d.visible("game.botmb.label"));
  // The bear given to the baby is the player's drop, and it ends the attempt.
  d.drag("game.item23mc", "game.bg.mirvMc");
  d.tick(5);
  EXPECT_EQ(cues().note(), "");
}

// Stage 14: the glasses and the rice ball leave the tray by the player's own
// drops, with no note; the boy's present, when it ends, takes the pebble the
// old man gave, and the note comes on that very tick.
TEST_F(Cues, TheBoysPresentTakesThePebble) {
  enterStage(14);
  toView(1);
  take("Stage14PickupItem11", "the glasses");
  toView(3);
  rt::Node* box = part("Stage14PickupItem15");
  d.tap(box, "the lunch box");
  d.tap(box, "the open lunch box");
  closeWindow();
  toView(2);
  d.drag("game.item11mc", "game.bg.ojiMc");
  d.drag("game.item15mc", "game.bg.mirvMc");
  EXPECT_TRUE(d.trayNames().empty());
  EXPECT_EQ(cues().note(), "");
  d.tickUntil([&] { return inTray("item13mc"); }, 100);
  closeWindow();
  EXPECT_EQ(cues().note(), "") << "an item given is no item taken";
  d.tickUntil([&] { return inTray("item14mc"); }, 100);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"item14mc"});
  EXPECT_EQ(cues().note(), "the pebble left the tray");
  closeWindow();
  toView(3);
  d.drag("game.item14mc", "game.bg.mirv2Mc");
  EXPECT_EQ(cues().note(), "") << "the clear's Reset ends the attempt, and the note with it";
}

// The tray emptied by the board's Reset (stage 22's red figure touched with
// the mallet and the rice wine held) ends the attempt: no note, not even for
// the touch's own dispatch.
TEST_F(Cues, NoNoteWhenTheAttemptEnds) {
  enterStage(22);
  toView(1);
  take("Stage22PickupItem27", "the mallet");
  take("Stage22PickupItem29", "the basket");
  take("Stage22PickupItem29", "the rice wine");
  ASSERT_EQ(d.trayNames().size(), 2u);
  d.tap("game.bg.redMc");
  EXPECT_TRUE(d.trayNames().empty());
  EXPECT_EQ(cues().note(), "");
  EXPECT_FALSE(d.visible("game.cueMc"));
  d.tick(30);
  EXPECT_EQ(cues().note(), "");
}

// The note names an item by the thing its label names, without the words in
// brackets that tell the player about it.
TEST(TrayNote, NamesTheItemByTheThingAlone) {
  struct Case {
    const char* label;
    const char* named;
  };
  for (const Case& c : {Case{"sock (no use)", "the sock"},
                        Case{"pebble (a keepsake)", "the pebble"},
                        Case{"rice wine", "the rice wine"},
                        Case{"bag (old) of coins", "the bag of coins"},
                        Case{"(no use)", "the (no use)"},
                        Case{"", "an item"}}) {
    frame::ItemKind k;
    k.name = "item99mc";
    k.label = c.label;
    EXPECT_EQ(frame::noteName(k), c.named) << c.label;
  }
}

// --- The watch on a board of its own ------------------------------------------

// Three parts of two frames, one in each view, each drawing a different
// label on each frame; the board stands at `x` and the watch looks when told.
class Watch : public ::testing::Test {
 public:
  Watch() {
    static const rt::ClipDef boardDef = [] {
      rt::ClipDef c;
      c.className = "WatchBoard";
      c.staysPut = true;
      return c;
    }();
    static const rt::ClipDef partDef = [] {
      rt::ClipDef c;
      c.className = "WatchPart";
      c.frames = 2;
      c.staysPut = true;
      c.looks.push_back(shell::look(1, 1, 100, 100, 0x808080ff, "before"));
      c.looks.push_back(shell::look(2, 2, 100, 100, 0x808080ff, "after"));
      return c;
    }();
    board = rt::make<rt::Clip>(boardDef);
    engine.setRoot(board);
    for (int v = 1; v <= 3; ++v) {
      auto p = rt::make<rt::Clip>(partDef);
      p->x = -frame::kViewX[v - 1] + 200;
      p->y = 300;
      part[v - 1] = p.get();
      board->addChild(p);
    }
    look();  // the first look learns the board
  }
  void look(bool on = true) { watch.look(*board, on); }
  void show(int v) { board->x = frame::kViewX[v - 1]; }
  std::vector<int> marked() const {
    std::vector<int> m;
    for (int v = 1; v <= 3; ++v)
      if (watch.marked(v)) m.push_back(v);
    return m;
  }

  rt::Engine engine;
  std::shared_ptr<rt::Clip> board;
  rt::Clip* part[3] = {};
  frame::ViewWatch watch;
};

struct WatchCase {
  const char* name;
  std::function<void(Watch&)> play;  // from view 1, after the first look
  std::vector<int> marked;
};

class WatchCases : public Watch, public ::testing::WithParamInterface<int> {
 public:
  static std::vector<WatchCase> cases() {
    return {
        {"ChangeInAnotherView", [](Watch& w) { w.part[1]->jumpStop(2); }, {2}},
        {"TwoViewsChanged",
         [](Watch& w) {
           w.part[1]->jumpStop(2);
           w.part[2]->jumpStop(2);
         },
         {2, 3}},
        {"ChangeInTheViewShown", [](Watch& w) { w.part[0]->jumpStop(2); }, {}},
        {"AMoveCounts", [](Watch& w) { w.part[2]->x += 20; }, {3}},
        {"APartLeavingTheViewShownMarksWhereItWent",
         [](Watch& w) { w.part[0]->x = -frame::kViewX[1] + 300; },
         {2}},
        {"ANewPartCounts",
         [](Watch& w) {
           auto p = rt::make<rt::Clip>(w.part[0]->def());
           p->x = -frame::kViewX[2] + 20;
           w.board->addChild(p);
         },
         {3}},
        {"AChildsChangeCounts",
         [](Watch& w) {
           auto caption = rt::make<rt::Clip>(w.part[0]->def());
           rt::Clip* c = caption.get();
           caption->y = 110;
           w.part[2]->addChild(caption);
           w.show(3);  // seen as it appeared
           w.look();
           w.show(1);
           w.look();
           c->jumpStop(2);
         },
         {3}},
        {"APartThatStopsDrawingLeavesNothingToSee",
         [](Watch& w) { w.part[1]->visible = false; },
         {}},
        {"AHiddenPartChangingDrawsNothing",
         [](Watch& w) {
           w.part[1]->visible = false;
           w.look();
           w.part[1]->jumpStop(2);
         },
         {}},
        {"SeenWhereTheBoardStoodAtTheLastLook",
         [](Watch& w) {
           w.show(3);
           w.look();
           w.part[2]->jumpStop(2);
           w.show(1);
         },
         {}},
        {"AStepThatMovesTheBoardThereCountsAsGoing",
         [](Watch& w) {
           w.part[1]->jumpStop(2);
           w.look();
           w.show(2);  // a step sets the board's x, the view number aside
         },
         {}},
        {"PassingThroughCountsAsGoing",
         [](Watch& w) {
           w.part[1]->jumpStop(2);
           w.part[2]->jumpStop(2);
           w.look();
           w.show(2);
           w.look();
           w.show(3);
         },
         {}},
        // A part across views 2 and 3 (100 wide) belongs to the one that
        // shows more of it: from 1200, view 2 shows 64; from 1220, view 3 shows 70.
        {"AcrossTwoViewsTheOneShowingMoreOfIt", [](Watch& w) { w.part[1]->x = 1200; }, {2}},
        {"AcrossTwoViewsTheOtherShowingMoreOfIt", [](Watch& w) { w.part[1]->x = 1220; }, {3}},
        {"TheAttemptEndedClearsTheMarks",
         [](Watch& w) {
           w.part[1]->jumpStop(2);
           w.look();
           w.look(false);
         },
         {}},
        {"AChangeWhileOffIsNotSeenAfter",
         [](Watch& w) {
           w.look(false);
           w.part[1]->jumpStop(2);
           w.look(true);  // the first look of the attempt learns the board
         },
         {}},
    };
  }
};

TEST_P(WatchCases, MarkTheViewsTheirCaseSays) {
  const WatchCase c = cases()[static_cast<std::size_t>(GetParam())];
  c.play(*this);
  look();
  EXPECT_EQ(marked(), c.marked);
}

INSTANTIATE_TEST_SUITE_P(Table, WatchCases,
                         ::testing::Range(0, static_cast<int>(WatchCases::cases().size())),
                         stageplay::caseName<WatchCases>);

// The arrows follow the board's x: a change to the right shows on the right
// arrow from view 1 and from view 2, on neither once the board stands there.
TEST_F(Watch, TowardTheMarkedView) {
  part[2]->jumpStop(2);
  look();
  EXPECT_TRUE(watch.toward(+1, frame::kViewX[0]));
  EXPECT_FALSE(watch.toward(-1, frame::kViewX[0]));
  EXPECT_TRUE(watch.toward(+1, frame::kViewX[1]));
  EXPECT_FALSE(watch.toward(-1, frame::kViewX[1]));
  EXPECT_FALSE(watch.toward(+1, frame::kViewX[2]));
  EXPECT_FALSE(watch.toward(-1, frame::kViewX[2]));
}

}  // namespace
