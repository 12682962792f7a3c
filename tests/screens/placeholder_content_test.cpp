// What the placeholders say while the game has no art: the stage's number
// on its start clip, the opening's and the tutorial's cards, the item
// window's picture of the item just taken, the clear panel's reward only
// where coins are given, what each scene picture shows, and the ending's
// title and last card.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "frame/board.h"
#include "frame/clear.h"
#include "frame/failure.h"
#include "frame/room.h"
#include "screens/movies.h"
#include "shell/app.h"
#include "testing/game_driver.h"

namespace {

using drive::GameDriver;

// The caption of a movie's card, "" when the card does not stand.
std::string caption(GameDriver& d, const std::string& card) {
  rt::Node* c = d.find(card);
  if (!c) return {};
  auto* t = dynamic_cast<rt::Text*>(GameDriver::findClass(c, "Text"));
  return t ? t->text : std::string{};
}

class StartClip : public ::testing::TestWithParam<int> {};

TEST_P(StartClip, NamesItsStage) {
  const int k = GetParam();
  GameDriver d;
  d.toHome();
  d.root().jumpStop("st" + std::to_string(k));
  auto* name = dynamic_cast<rt::Text*>(GameDriver::findClass(&d.get("game.startMc"), "Text"));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->text, "stage " + std::to_string(k));
  // Its length stays: its last frame, which starts the play, comes as many
  // ticks after its first as it has frames after the first.
  EXPECT_EQ(d.tickUntil([&] { return !d.exists("game.startMc"); }, 100),
            frame::RoomStartAnim::def().frames - 1);
}

INSTANTIATE_TEST_SUITE_P(Stages, StartClip, ::testing::Values(1, 2, 17, 29),
                         [](const auto& info) { return "Stage" + std::to_string(info.param); });

TEST(OpeningCards, FollowOneAnotherOverItsFrames) {
  GameDriver d;
  d.toHome();
  d.root().jumpStop("op");
  const auto& cards = screens::openingCards();
  ASSERT_GE(cards.size(), 3u);
  std::vector<std::string> seen;
  for (int f = 1; f < screens::OpeningMovieAnim::kFrames; ++f) {
    for (std::size_t i = 1; i <= cards.size(); ++i) {
      const std::string c = caption(d, "opMovie.card" + std::to_string(i));
      if (!c.empty() && (seen.empty() || seen.back() != c)) seen.push_back(c);
    }
    d.tick();
  }
  std::vector<std::string> expected;
  for (const auto& c : cards) expected.emplace_back(c.caption);
  EXPECT_EQ(seen, expected);
}

TEST(TutorialCards, ShowTheThreeThingsAPlayerDoesThenTheButtons) {
  GameDriver d;
  d.toHome();
  d.root().jumpStop("st1");
  d.tickUntil([&] { return d.exists("game.tyu.tutoMc"); }, 100);
  const std::string tuto = "game.tyu.tutoMc.";
  EXPECT_NE(caption(d, tuto + "card1").find("arrows"), std::string::npos);
  d.tick(100);
  EXPECT_NE(caption(d, tuto + "card2").find("tray"), std::string::npos);
  d.tick(80);
  EXPECT_NE(caption(d, tuto + "card3").find("Drag"), std::string::npos);
  EXPECT_FALSE(d.exists(tuto + "closeBtn"));
  d.tickUntil([&] { return d.frame("game.tyu.tutoMc") == screens::TutorialMovieAnim::kFrames; },
              100);
  EXPECT_FALSE(d.exists(tuto + "card3"));
  EXPECT_NE(caption(d, tuto + "endCard1").find("close"), std::string::npos);
  EXPECT_TRUE(d.visible(tuto + "closeBtn"));
  EXPECT_TRUE(d.visible(tuto + "repBtn"));
}

TEST(ItemWindow, ShowsTheItemJustTaken) {
  GameDriver d;
  d.enterStage(2);
  d.toView(1);
  d.tap(GameDriver::findClass(&d.board(), "Stage2PickupItem2"), "the candy");
  ASSERT_EQ(d.frame("game.itWin"), 2);
  const rt::Look* shown = d.get("game.itWin.itMc").look();
  const rt::Look* item = d.get("game.item2mc").look();
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(shown->label, item->label);
  EXPECT_EQ(shown->picture, item->picture);
  EXPECT_NE(shown->label, "item 2");
}

// The clear panel shown by its own frame change, without a road to it.
class Reward : public ::testing::TestWithParam<bool> {};

TEST_P(Reward, ShowsOnlyWhereCoinsAreAdded) {
  const bool random = GetParam();
  GameDriver d;
  d.enterStage(2);
  shell::app(d.root()).ranflag = random;
  const int coins = d.integer("coin");
  dynamic_cast<rt::Clip&>(d.get("game.sc")).jumpStop(2);
  for (int t = 0; t < 60; ++t) {
    EXPECT_EQ(d.visible("game.sc.gmc.pointMc"), random) << "tick " << t;
    d.tick();
  }
  EXPECT_EQ(d.integer("coin") - coins, random ? 5 : 0);
}

INSTANTIATE_TEST_SUITE_P(Play, Reward, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Random" : "Chosen"; });

// Each clear and failure picture says in words of its own what it shows,
// where the ending that shows it tells nothing of its own (a step that shows
// the panel or the overlay with a picture number alone).
TEST(ScenePictures, EachSaysWhatItShows) {
  std::set<std::string> captions;
  for (int n = 1; n <= static_cast<int>(frame::kClearKeys.size()); ++n)
    EXPECT_TRUE(captions.insert(frame::clearPicture(n).caption).second) << "clear picture " << n;
  for (int n = 1; n <= static_cast<int>(frame::kFailureKeys.size()); ++n)
    EXPECT_TRUE(captions.insert(frame::failurePicture(n).caption).second)
        << "failure picture " << n;
  for (const std::string& c : captions) EXPECT_EQ(c.find("picture"), std::string::npos) << c;
  EXPECT_THROW(frame::clearPicture(9), std::out_of_range);
  EXPECT_THROW(frame::failurePicture(0), std::out_of_range);

  GameDriver d;
  d.enterStage(2);
  dynamic_cast<rt::Clip&>(d.get("game.gover")).jumpStop(2);
  dynamic_cast<rt::Clip&>(d.get("game.gover.gmc.gimg")).jumpStop(13);
  EXPECT_EQ(d.get("game.gover.gmc.gimg").look()->label, frame::failurePicture(13).caption);
  EXPECT_EQ(d.get("game.gover.gmc.gimg").look()->picture, frame::failurePicture(13).emoji);
  dynamic_cast<rt::Clip&>(d.get("game.sc")).jumpStop(2);
  dynamic_cast<rt::Clip&>(d.get("game.sc.gmc.gimg")).jumpStop(5);
  EXPECT_EQ(d.get("game.sc.gmc.gimg").look()->label, frame::clearPicture(5).caption);
}

// The ending's title is its name alone (its progress bar shows it run); its
// last frame says what a touch does.
TEST(EndingMovie, TitleWithoutACounterAndALastCardThatSaysWhatATouchDoes) {
  GameDriver d;
  d.toHome();
  d.root().jumpStop("end7");
  d.tick(230);
  EXPECT_EQ(d.get("endMovie").look()->label, "ending");
  d.tickUntil([&] { return d.exists("endMovie.lastCard1"); }, 600);
  EXPECT_NE(caption(d, "endMovie.lastCard1").find("Touch the screen to go on"), std::string::npos);
}

}  // namespace
