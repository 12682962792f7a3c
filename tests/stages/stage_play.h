// What every stage's scripted play checks of the frame around it: views,
// endings, the state an ended attempt leaves and the state a new one starts in.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "frame/board.h"
#include "frame/drag_item.h"
#include "frame/hint.h"
#include "frame/old_man.h"
#include "frame/room.h"
#include "runtime/clip.h"
#include "testing/game_driver.h"

namespace stageplay {

// Every part on the board, as it stands now, lies whole inside one view,
// above the tray (items resting in it reach up to 980 - half an item) and
// clear of the arrows, the menu button and `extra`; one line per fault.
inline std::vector<std::string> placementFaults(frame::Board& b, const rt::Rect& extra = {}) {
  const double trayTop = std::min(frame::kBarTop, frame::kTrayY - frame::kItemSize / 2);
  std::vector<std::string> faults;
  for (rt::Node* n : b.children()) {
    const std::string what = drive::Driver::pathOf(n);
    const rt::Rect r = n->screenBounds().moved(-b.screenX(), -b.screenY());
    if (r.empty()) {
      faults.push_back(what + ": draws nothing");
      continue;
    }
    int view = 0;
    for (int v = 1; v <= 3 && view == 0; ++v) {
      const rt::Rect sr = r.moved(frame::kViewX[v - 1], 0);
      if (sr.l < 0 || sr.r > 640 || sr.t < 0) continue;
      view = v;
      const std::string in = what + " in view " + std::to_string(v);
      if (sr.b > trayTop) faults.push_back(in + ": reaches the tray");
      for (const rt::Rect& c : {frame::kLeftArrowArea, frame::kRightArrowArea,
                                frame::kMenuButtonArea, extra})
        if (sr.overlaps(c)) faults.push_back(in + ": under a control");
    }
    if (view == 0) faults.push_back(what + ": in no view whole");
  }
  return faults;
}

// A table's test names and indices: the row (or case) at each index is named
// by its own `name`.
template <class Table>
auto everyRow() {
  return ::testing::Range(0, static_cast<int>(Table::rows().size()));
}
template <class Table>
std::string rowName(const ::testing::TestParamInfo<int>& info) {
  return Table::rows()[static_cast<std::size_t>(info.param)].name;
}
template <class Table>
std::string caseName(const ::testing::TestParamInfo<int>& info) {
  return Table::cases()[static_cast<std::size_t>(info.param)].name;
}

class StagePlay : public ::testing::Test {
 public:
  drive::GameDriver d;

  // From the home screen into stage k, until its play frame stands and the
  // board has run its initialisation.
  void enterStage(int k) {
    d.toHome();
    d.enterStage(k);
  }
  frame::Room& room() { return d.room(); }
  frame::Board& board() { return d.board(); }
  void toView(int n) { d.toView(n); }
  bool inTray(const std::string& kind) {
    auto t = d.trayNames();
    return std::find(t.begin(), t.end(), kind) != t.end();
  }
  // Closes the item window if it is open.
  void closeWindow() {
    if (d.frame("game.itWin") == 2) d.tap("game.itWin.closeBtn");
  }
  // A part of the board found by its class, and the frame a part shows (0
  // while there is none).
  rt::Node* part(const char* cls) { return d.findClass(&board(), cls); }
  static int frameOf(rt::Node* n) {
    auto* c = dynamic_cast<rt::Clip*>(n);
    return c ? c->frame() : 0;
  }
  int frameOf(const char* cls) { return frameOf(part(cls)); }
  int door() { return d.frame("game.bg.dBox"); }
  int oji() { return d.frame("game.bg.ojiMc"); }
  bool ojiArmed() { return dynamic_cast<frame::OldMan&>(d.get("game.bg.ojiMc")).armed(); }
  int count(std::string_view sound) {
    auto s = d.sounds();
    return static_cast<int>(std::count(s.begin(), s.end(), sound));
  }
  bool overlayShown() { return d.frame("game.gover") == 2; }
  // The failure overlay, or the clear panel, shows on the `ticks`th tick from
  // now and not one tick sooner.
  void expectFailureAfter(int ticks) {
    d.tick(ticks - 1);
    EXPECT_FALSE(overlayShown()) << "the overlay waits for the failure animation";
    d.tick();
    ASSERT_TRUE(overlayShown());
  }
  void expectClearAfter(int ticks) {
    d.tick(ticks - 1);
    EXPECT_EQ(d.frame("game.sc"), 1);
    d.tick();
    ASSERT_EQ(d.frame("game.sc"), 2);
  }
  void awaitFailure() { d.tickUntil([&] { return overlayShown(); }, 200); }
  // The failure overlay's buttons answer from its frame 60.
  void awaitOverlayButtons() { d.tickUntil([&] { return d.frame("game.gover.gmc") == 60; }, 100); }
  // Retry by the clear panel or the failure overlay, once its buttons answer,
  // until the next attempt's play frame stands.
  void retryFromPanel() {
    d.tickUntil([&] { return d.visible("game.sc.reBtn"); }, 100);
    d.tap("game.sc.reBtn");
    d.awaitPlay();
  }
  void retryFromOverlay() {
    awaitOverlayButtons();
    d.tap("game.gover.gmc.reBtn");
    d.awaitPlay();
  }
  // Retry by whatever stands on top: the clear panel when the attempt was
  // `cleared`, the failure overlay otherwise.
  void retryFromTop(bool cleared) {
    EXPECT_EQ(d.topPanel(), cleared ? "clear panel" : "failure overlay");
    if (cleared) {
      retryFromPanel();
    } else {
      retryFromOverlay();
    }
  }
  // Retry from the in-stage menu, `ticksOpen` ticks after it opens, until
  // the next attempt's play frame stands.
  void retryFromMenu(int ticksOpen = 0) {
    d.tap("game.meBtn");
    if (ticksOpen > 0) d.tick(ticksOpen);
    EXPECT_EQ(d.frame("me"), 2);
    d.tap("me.reBtn");
    d.awaitPlay();
  }
  // The clear panel's next, once it answers: on to the stage select.
  void nextFromTheClearPanel() {
    d.tickUntil([&] { return d.visible("game.sc.nextBtn"); }, 100);
    d.tap("game.sc.nextBtn");
    EXPECT_EQ(d.rootLabel(), "select");
  }
  // Both endings of one attempt shown: the clear panel stands on top, the
  // failure overlay's retry under it does not answer, the panel's next does.
  void nextFromThePanelOverTheOverlay() {
    EXPECT_EQ(d.topPanel(), "clear panel");
    d.tickUntil([&] { return d.visible("game.sc.nextBtn"); }, 100);
    EXPECT_THROW(d.tap("game.gover.gmc.reBtn"), drive::DriveError)
        << "the overlay lies under the panel";
    nextFromTheClearPanel();
  }
  void awaitClear() { d.tickUntil([&] { return d.frame("game.sc") == 2; }, 200); }
  // Ticks until the failure overlay shows when `failed` and the clear panel
  // when `cleared`, then 40 more in which nothing else may come.
  void awaitEnding(bool failed, bool cleared) {
    d.tickUntil([&] {
      return (!failed || overlayShown()) && (!cleared || d.frame("game.sc") == 2);
    }, 200);
    d.tick(40);
  }

  // A hint bought from the in-stage menu: the video watched to the end, the
  // hint panel open.
  void buyHint() {
    d.tap("game.meBtn");
    d.tick();
    d.tap("me.hintBtn");
    ASSERT_TRUE(d.videoCompleted());
    ASSERT_EQ(d.frame("hint"), 2);
  }

  // The hints of stage k bought one after another, one more than it has
  // steps: each shows the next step (the last one again at the end), naming
  // `words[i]` in step i + 1, and the counter stops one short of the count.
  void expectHintSteps(int k, const std::vector<std::string>& words) {
    const int n = static_cast<int>(words.size());
    EXPECT_EQ(frame::hintSteps(k), n);
    for (int bought = 1; bought <= n + 1; ++bought) {
      SCOPED_TRACE("hint bought " + std::to_string(bought));
      ASSERT_NO_FATAL_FAILURE(buyHint());
      const int shown = std::min(bought, n);
      EXPECT_EQ(d.frame("hint.bun"), shown);
      EXPECT_EQ(d.text("hint.bun.txt"), frame::hintText(k, shown));
      EXPECT_NE(d.text("hint.bun.txt").find(words[static_cast<std::size_t>(shown - 1)]),
                std::string::npos);
      d.tap("hint.closeBtn");
      EXPECT_EQ(d.frame("hint"), 1);
    }
    EXPECT_EQ(d.integer("st" + std::to_string(k) + "hint"), n - 1);
  }

  // What an ended attempt shows: the failure overlay with `failure` (0:
  // none), the clear panel with `clearPicture` when `cleared`, and stage k's
  // clear key written exactly then.
  void expectEndingPictures(int k, int failure, bool cleared, int clearPicture) {
    EXPECT_EQ(d.frame("game.gover"), failure ? 2 : 1);
    if (failure) {
      EXPECT_EQ(d.frame("game.gover.gmc.gimg"), failure);
    }
    EXPECT_EQ(d.frame("game.sc"), cleared ? 2 : 1);
    if (cleared) {
      EXPECT_EQ(d.frame("game.sc.gmc.gimg"), clearPicture);
    }
    EXPECT_EQ(d.flag("stc" + std::to_string(k + 1)), cleared);
  }

  // Stage k's clear panel shows with clear picture `picture`, and the
  // stage's clear key is written.
  void expectClearShown(int k, int picture) {
    EXPECT_EQ(d.frame("game.sc"), 2);
    EXPECT_EQ(d.frame("game.sc.gmc.gimg"), picture);
    EXPECT_TRUE(d.flag("stc" + std::to_string(k + 1)));
  }

  // An ending row's attempt `settle` ticks after its play: stage k's ending
  // pictures (as expectEndingPictures) with exactly the album keys `album`
  // marked.
  void expectRowEnding(int k, int failure, bool cleared, int clearPicture,
                       const std::set<int>& album, int settle) {
    d.tick(settle);
    expectEndingPictures(k, failure, cleared, clearPicture);
    expectAlbum(album);
  }

  // Stage k failed on failure picture 1 (the door's or the old man's): its
  // album key marked, no clear, no clear key.
  void expectFailedOnPictureOne(int k) {
    EXPECT_EQ(d.frame("game.gover.gmc.gimg"), 1);
    EXPECT_EQ(d.integer("fcat2"), 1);
    EXPECT_EQ(d.integer("fcat1"), 0);
    EXPECT_FALSE(d.flag("stc" + std::to_string(k + 1)));
    EXPECT_EQ(d.frame("game.sc"), 1);
  }

  // Stage k cleared on clear picture 1 with no failure in the attempt.
  void expectClearedOnPictureOne(int k) {
    EXPECT_EQ(d.frame("game.sc.gmc.gimg"), 1);
    EXPECT_TRUE(d.flag("stc" + std::to_string(k + 1)));
    EXPECT_EQ(d.integer("fcat1"), 1);
    EXPECT_EQ(d.integer("fcat2"), 0);
    EXPECT_EQ(d.frame("game.gover"), 1);
  }

  // Album keys: exactly these marked seen, every other one untouched.
  void expectAlbum(const std::set<int>& seen) {
    for (int k = 1; k <= 22; ++k)
      EXPECT_EQ(d.integer("fcat" + std::to_string(k)), seen.count(k) ? 1 : 0) << "fcat" << k;
  }

  // The attempt has ended with `tray` left in the tray: arrows and bar
  // ended, menu button hidden.
  void expectEndedWith(const std::vector<std::string>& tray) {
    EXPECT_EQ(d.trayNames(), tray);
    EXPECT_EQ(d.frame("game.leftBtn"), 2);
    EXPECT_EQ(d.frame("game.rightBtn"), 2);
    EXPECT_EQ(d.frame("game.botmb"), 2);
    EXPECT_FALSE(d.visible("game.meBtn"));
    EXPECT_THROW(d.tap("game.meBtn"), drive::DriveError);
  }
  // The attempt has ended with the tray empty.
  void expectEnded() { expectEndedWith({}); }
  // The arrows of an ended attempt draw nothing and step nothing.
  void expectArrowsDead() {
    EXPECT_THROW(d.tap("game.leftBtn"), drive::DriveError);
    EXPECT_THROW(d.tap("game.rightBtn"), drive::DriveError);
  }
  // A fresh attempt of the frame: view 1, empty tray, controls on their first
  // frames, nothing open, the door on its start frame. The stage checks its
  // own parts besides.
  void expectFreshFrame(int doorStart = 1) {
    EXPECT_EQ(room().frame(), 2);
    EXPECT_EQ(room().stflag, 1);
    EXPECT_EQ(board().x, 0);
    EXPECT_TRUE(d.trayNames().empty());
    EXPECT_TRUE(d.visible("game.rightBtn"));
    EXPECT_FALSE(d.visible("game.leftBtn"));
    EXPECT_TRUE(d.visible("game.meBtn"));
    EXPECT_EQ(d.frame("game.itWin"), 1);
    EXPECT_EQ(d.frame("game.gover"), 1);
    EXPECT_EQ(d.frame("game.sc"), 1);
    EXPECT_EQ(board().dflag, doorStart);
  }
};

}  // namespace stageplay
