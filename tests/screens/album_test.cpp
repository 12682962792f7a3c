// The album: entering, the page easing tick by tick, arrows and swipes, the
// back control, the entries by their keys, the detail view and the replays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <string_view>

#include "screens/album.h"
#include "shell/app.h"
#include "testing/game_driver.h"

namespace {

using drive::DriveError;

// gtest builds a fresh fixture, and with it a new driver, for each test. SetUp stops at the home
// screen rather than in the album, so that a test can seed the store before it calls enter(): the
// entries read their keys on arrival only.
class Album : public ::testing::Test {
 public:
  drive::GameDriver d;

  void SetUp() override { d.toHome(); }

  platform::Store& store() { return d.sim().stores().open("tapdoor"); }
  // Through the stage select's album control, as a player comes.
  void enter() {
    d.root().jumpStop("select");
    d.tick();
    d.tap("selectScreen.album");
    // A failed ASSERT returns from enter() alone and the calling test carries on; album() then
    // throws instead of handing back a null.
    ASSERT_EQ(d.rootLabel(), "album");
  }
  // Looks the screen up anew at each call, so a test that leaves the album and returns does not
  // work on the screen of its earlier visit.
  screens::AlbumScreen& album() {
    auto* a = dynamic_cast<screens::AlbumScreen*>(d.find("albumScreen"));
    if (!a) throw DriveError("no album on display");
    return *a;
  }
  // At rest x1 is 0 on page 1 and about -720 on page 2; room2 stands one page width, 720, to its
  // right.
  double x1() { return d.get("albumScreen.room1").x; }
  double x2() { return d.get("albumScreen.room2").x; }
  int bar() { return d.frame("albumScreen.ss"); }
  // Frame 1 means no picture is open. Entry k opens frame k + 1, so the 22 scene pictures take
  // frames 2 to 23, the opening replay 24 and the ending replay 25.
  int detail() { return d.frame("albumScreen.plof1Mc"); }
  int count(std::string_view sound) {
    auto s = d.sounds();
    return static_cast<int>(std::count(s.begin(), s.end(), sound));
  }
  // Store writes of one key since the start.
  int writes(const std::string& key) {
    int n = 0;
    // rfind with position 0 is a starts-with test. The comma after the key matters: without it
    // "fcat1" would also count writes of "fcat11", and "endflag" those of "endflag2". Writes made
    // by the test itself through store() count too.
    for (const auto& c : d.sim().calls().all())
      if (c.str().rfind("store.set(tapdoor, " + key + ",", 0) == 0) ++n;
    return n;
  }
  // Page 1 holds entries 1 to 11 and page 2 the rest: entry(11) lies under room1, entry(12) under
  // room2. An entry on page 2 can be tapped only after the page has been turned.
  static std::string entry(int k) {
    return std::string("albumScreen.room") + (k <= 11 ? "1" : "2") + ".entry" + std::to_string(k);
  }
  // Waits for the pages to come to rest on page p.
  void settle() { d.tick(20); }
};

// --- the screen and its pages -------------------------------------------------------

TEST_F(Album, EntryShowsPageOneInPlace) {
  enter();
  EXPECT_EQ(d.engine().mode(), rt::InputMode::Gesture);
  EXPECT_EQ(x1(), 0);
  EXPECT_EQ(x2(), 720);
  EXPECT_EQ(bar(), 1);
  EXPECT_EQ(detail(), 1);
  EXPECT_TRUE(d.visible("albumScreen.ss.rightBtn"));
  EXPECT_FALSE(d.visible("albumScreen.ss.leftBtn"));
  EXPECT_THROW(d.tap("albumScreen.ss.leftBtn"), DriveError) << "a hidden arrow takes no tap";
  EXPECT_EQ(album().p, 1);
  EXPECT_EQ(album().pMax, 2);
  EXPECT_EQ(album().w, 720);
  EXPECT_DOUBLE_EQ(album().textCalm, 1.8);
  // No easing runs at entry.
  d.tick(3);
  // Three ticks without a move show that the easing starts with a page turn, not with the screen.
  EXPECT_EQ(x1(), 0);
}

// Each tick covers 1/1.8 of the distance left, so 4/9 of it remains. From 0 towards -720 the first
// tick reaches -400, the second about -577.8. The loop repeats this sum step by step and compares
// after every tick.
TEST_F(Album, RightArrowEasesPageTwoInTickByTick) {
  enter();
  d.tap("albumScreen.ss.rightBtn");
  EXPECT_EQ(album().p, 2);
  EXPECT_EQ(x1(), 0) << "the pages follow on the next tick";
  // The bar changes together with the pages on the next tick, although p has already changed at
  // the tap.
  EXPECT_EQ(bar(), 1);

  double expect = 0;
  for (int t = 1; t <= 9; ++t) {
    d.tick();
    expect += (-720 - expect) / 1.8;
    EXPECT_DOUBLE_EQ(x1(), expect) << "tick " << t;
    EXPECT_DOUBLE_EQ(x2(), x1() + 720);
    EXPECT_EQ(bar(), 2);
  }
  // The same easing in closed form: tick 1 leaves 320 of the 720, and the eight ticks after it
  // multiply that by 4/9 each, which leaves about 0.49 after tick 9. The page is then less than
  // one unit from its place.
  EXPECT_NEAR(d.get("albumScreen.room1").x, -720 + 320 * std::pow(4.0 / 9, 8), 1e-9);
  EXPECT_LT(std::abs(x1() + 720), 1);
  EXPECT_TRUE(d.visible("albumScreen.ss.leftBtn"));
  EXPECT_FALSE(d.visible("albumScreen.ss.rightBtn"));

  // Back with the left arrow; the right arrow is out of reach on page 2.
  EXPECT_THROW(d.tap("albumScreen.ss.rightBtn"), DriveError);
  d.tap("albumScreen.ss.leftBtn");
  EXPECT_EQ(album().p, 1);
  settle();
  // The easing nears its target without landing exactly on it, hence the tolerance: 20 ticks
  // shrink a distance of 720 to less than 0.0001.
  EXPECT_NEAR(x1(), 0, 1e-3);
  EXPECT_EQ(bar(), 1);
}

// swipe(-1) asks for the next page, swipe(1) for the one before. A turn sets p at once and leaves
// the movement to the "eMove" tick handler; a request beyond either end removes that handler and
// leaves p alone.
TEST_F(Album, SwipesTurnPagesAndStopThemPastTheEnds) {
  enter();
  d.swipe(0);  // not horizontal: nothing
  d.tick();
  EXPECT_EQ(album().p, 1);
  EXPECT_FALSE(d.engine().hasTick(&album(), "eMove"));

  d.swipe(-1);
  EXPECT_EQ(album().p, 2);
  d.tick(2);
  const double mid = x1();
  // Two ticks in, page 1 stands near -577.8, so it is clearly under way and a stop here can be
  // told from an arrival.
  EXPECT_LT(mid, -400);
  EXPECT_GT(mid, -720);

  // Asked past the last page: the easing stops, the pages stay part-way.
  d.swipe(-1);
  EXPECT_EQ(album().p, 2);
  d.tick(5);
  // Five more ticks would have brought the page close to -720; an unchanged x1 proves that the
  // easing has stopped.
  EXPECT_EQ(x1(), mid);
  EXPECT_EQ(bar(), 2);

  // A turn back retargets from where page 1 stands.
  d.swipe(1);
  EXPECT_EQ(album().p, 1);
  d.tick();
  // The target is 0 again and the start is mid, not -720: from about -577.8 one tick leads to
  // about -256.8. A restart from a rest position would show as a jump.
  EXPECT_DOUBLE_EQ(x1(), mid + (0 - mid) / 1.8);
  EXPECT_EQ(bar(), 1);
  // ... and forward again before it arrives.
  const double back = x1();
  d.swipe(-1);
  d.tick();
  EXPECT_DOUBLE_EQ(x1(), back + (-720 - back) / 1.8);
  settle();
  // Past the first page from page 1 stops it too.
  d.swipe(1);
  // The first of these two swipes turns to page 1 and starts the easing, the second asks for a
  // page before it. No tick runs between them, so it is a running turn that gets stopped.
  d.swipe(1);
  EXPECT_EQ(album().p, 1);
  EXPECT_FALSE(d.engine().hasTick(&album(), "eMove"));
}

TEST_F(Album, SwipesOnlyInGestureMode) {
  enter();
  d.engine().setMode(rt::InputMode::TouchPoint);
  d.swipe(-1);
  EXPECT_EQ(album().p, 1);
  d.tap("albumScreen.ss.rightBtn");  // the arrows answer in both modes
  EXPECT_EQ(album().p, 2);
}

TEST_F(Album, BackLeadsToSelectAndTheNextVisitStartsAfresh) {
  enter();
  d.tap("albumScreen.ss.rightBtn");
  settle();
  shell::app(d.root()).ranflag = true;
  // Marks the end of the call log so that the loop below looks only at what the back tap caused:
  // ranflag is cleared in memory and nothing is stored.
  const auto before = d.sim().calls().all().size();
  d.tap("albumScreen.ss.backBtn");
  EXPECT_EQ(d.rootLabel(), "select");
  EXPECT_FALSE(shell::app(d.root()).ranflag);
  for (std::size_t i = before; i < d.sim().calls().all().size(); ++i)
    EXPECT_NE(d.sim().calls().all()[i].str().rfind("store.set", 0), 0u);
  EXPECT_EQ(d.engine().mode(), rt::InputMode::Gesture) << "the album never switches back";

  d.tick();
  d.tap("selectScreen.album");
  // The album was left on page 2, so these values show that neither the page nor its position
  // outlives a visit.
  EXPECT_EQ(x1(), 0);
  EXPECT_EQ(bar(), 1);
  EXPECT_EQ(detail(), 1);
}

// --- scene entries ---------------------------------------------------------------------

struct EntryCase {
  int k;
  int stored;    // fcat<k> before the visit; -1: never written
  bool shown;
  // True for a stored value of 1 only. Such an entry carries the mark until its first tap, which
  // raises the value to 2; larger values are shown without the mark.
  bool isNew;
};

// gtest finds this by argument-dependent lookup and prints the row in words when a test fails,
// instead of the bytes of the struct.
void PrintTo(const EntryCase& c, std::ostream* os) {
  *os << "fcat" << c.k << " = " << c.stored;
}

class AlbumEntries : public Album, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(AlbumEntries, KeyDecidesLookMarkAndWrite) {
  const EntryCase c = GetParam();
  const std::string key = "fcat" + std::to_string(c.k);
  if (c.stored >= 0) store().put(key, std::int32_t{c.stored});
  // Taken after the put above, which is itself in the call log, so the checks below count only
  // what the album writes.
  const int written = writes(key);
  enter();
  if (c.k > 11) {
    d.tap("albumScreen.ss.rightBtn");
    settle();
  }
  const std::string e = entry(c.k);
  ASSERT_EQ(d.frame(e), c.shown ? 2 : 1);
  if (!c.shown) {
    d.tap(e);  // the not-seen look: nothing answers
    EXPECT_EQ(detail(), 1);
    EXPECT_FALSE(d.exists(e + ".st1Btn"));
    return;
  }
  EXPECT_EQ(d.visible(e + ".newMc"), c.isNew);

  d.tap(e + ".st1Btn");
  EXPECT_EQ(detail(), c.k + 1);
  EXPECT_FALSE(d.visible(e + ".newMc")) << "the mark goes at the tap";
  // A new entry goes from 1 to 2. Other values stay as they are: the row with 3 still reads 3, so
  // the tap does not force the key to 2.
  EXPECT_EQ(d.integer(key), c.isNew ? 2 : c.stored);
  EXPECT_EQ(writes(key), written + (c.isNew ? 1 : 0));

  // The picture covers the pages; its close shows them again, without mark.
  EXPECT_THROW(d.tap(e + ".st1Btn"), DriveError);
  d.tap("albumScreen.plof1Mc.panel.closeBtn");
  EXPECT_EQ(detail(), 1);
  EXPECT_FALSE(d.visible(e + ".newMc"));

  // Every tap opens the picture again; only the first of a new entry wrote.
  d.tap(e + ".st1Btn");
  EXPECT_EQ(detail(), c.k + 1);
  EXPECT_EQ(writes(key), written + (c.isNew ? 1 : 0));
}

// The rows take both ends of each page, 1 and 11, 12 and 22, and the values at which the behaviour
// changes: unset, 0, 1, 2 and one above.
INSTANTIATE_TEST_SUITE_P(Keys, AlbumEntries,
                         ::testing::Values(EntryCase{1, -1, false, false},
                                           EntryCase{2, 0, false, false},
                                           EntryCase{1, 1, true, true},
                                           EntryCase{11, 1, true, true},
                                           EntryCase{12, 1, true, true},
                                           EntryCase{22, 2, true, false},
                                           EntryCase{7, 3, true, false}),
                         [](const ::testing::TestParamInfo<EntryCase>& i) {
                           // Test names must be unique and made of letters, digits and
                           // underscores. A minus sign would break that, so -1 becomes "unset".
                           // Entry 1 appears twice and is told apart by its value: fcat1_unset and
                           // fcat1_is1.
                           const EntryCase& c = i.param;
                           return "fcat" + std::to_string(c.k) + "_" +
                                  (c.stored < 0 ? std::string("unset")
                                                : "is" + std::to_string(c.stored));
                         });

TEST_F(Album, EntriesReadTheStoreOnArrivalOnly) {
  enter();
  EXPECT_EQ(d.frame(entry(3)), 1);
  store().put("fcat3", std::int32_t{1});
  d.tick();
  EXPECT_EQ(d.frame(entry(3)), 1) << "nothing changes an entry while the album is shown";
  d.tap("albumScreen.ss.backBtn");
  d.tick();
  d.tap("selectScreen.album");
  EXPECT_EQ(d.frame(entry(3)), 2);
  EXPECT_TRUE(d.visible(entry(3) + ".newMc"));
}

// A swipe is not aimed at a control, so the open picture, which keeps taps from the arrows, does
// not hold it back. The picture stays open while the pages move under it.
TEST_F(Album, SwipeBehindAPictureTurnsThePages) {
  store().put("fcat1", std::int32_t{2});
  enter();
  d.tap(entry(1) + ".st1Btn");
  ASSERT_EQ(detail(), 2);
  EXPECT_THROW(d.tap("albumScreen.ss.rightBtn"), DriveError) << "the picture covers the bar";
  d.swipe(-1);
  settle();
  EXPECT_EQ(album().p, 2);
  EXPECT_NEAR(x1(), -720, 1e-3);
  EXPECT_EQ(detail(), 2);
}

// --- opening and ending entries and their replays ----------------------------------

TEST_F(Album, OpeningEntryFollowsOpflagNotTheMovie) {
  store().put("opflag2", std::int32_t{0});
  enter();
  EXPECT_EQ(d.frame("albumScreen.room1.opEntry"), 1);
  d.tap("albumScreen.room1.opEntry");
  EXPECT_EQ(detail(), 1);

  store().put("opflag", true);
  store().put("opflag2", std::int32_t{7});
  d.tap("albumScreen.ss.backBtn");
  d.tick();
  d.tap("selectScreen.album");
  EXPECT_EQ(d.frame("albumScreen.room1.opEntry"), 2);
  EXPECT_FALSE(d.visible("albumScreen.room1.opEntry.newMc")) << "any value above 0 is opened";
  // Counts the test's own two puts. opflag2 is above 0 already, so opening the replay must add no
  // write.
  const int w = writes("opflag2");
  d.tap("albumScreen.room1.opEntry.st1Btn");
  EXPECT_EQ(detail(), 24);
  EXPECT_EQ(writes("opflag2"), w);
}

TEST_F(Album, OpeningReplayPlaysThenClosesOnATouch) {
  store().put("opflag", true);
  enter();
  ASSERT_TRUE(d.visible("albumScreen.room1.opEntry.newMc"));
  d.tap("albumScreen.room1.opEntry.st1Btn");
  EXPECT_EQ(d.integer("opflag2"), 1);
  EXPECT_FALSE(d.visible("albumScreen.room1.opEntry.newMc"));
  ASSERT_EQ(detail(), 24);
  const std::string replay = "albumScreen.plof1Mc.opReplay";
  EXPECT_EQ(d.frame(replay), 1);

  // No touch answers while it plays, in either mode.
  d.tick(500);
  d.tap(replay);
  d.engine().setMode(rt::InputMode::TouchPoint);
  d.tap(replay);
  d.engine().setMode(rt::InputMode::Gesture);
  EXPECT_EQ(detail(), 24);
  // The replay began on frame 1 at the tap, so 500 ticks lead to 501. The three mode changes and
  // the two taps cost no frame.
  EXPECT_EQ(d.frame(replay), 501);
  d.tick(398);
  EXPECT_EQ(d.frame(replay), 899);
  EXPECT_EQ(d.engine().mode(), rt::InputMode::Gesture);
  d.tick();
  EXPECT_EQ(d.frame(replay), 900);
  // Reaching the last frame switches the engine to touch points. Gesture mode was restored above
  // so that this change can be seen.
  EXPECT_EQ(d.engine().mode(), rt::InputMode::TouchPoint);
  d.tick(3);
  EXPECT_EQ(d.frame(replay), 900) << "it waits on its last frame";

  d.tap(replay);
  EXPECT_EQ(detail(), 1);
  EXPECT_FALSE(d.exists(replay));
  // The closing touch reached nothing below it.
  EXPECT_EQ(album().p, 1);

  // Touch points stay: swipes no longer turn the pages, the arrows still do.
  d.swipe(-1);
  EXPECT_EQ(album().p, 1);
  d.tap("albumScreen.ss.rightBtn");
  EXPECT_EQ(album().p, 2);
  settle();

  // Each opening starts the replay from its first frame.
  d.tap("albumScreen.ss.leftBtn");
  settle();
  d.tap("albumScreen.room1.opEntry.st1Btn");
  EXPECT_EQ(d.frame(replay), 1);
  // The first opening wrote the 1; the second finds the key set and leaves it.
  EXPECT_EQ(writes("opflag2"), 1);
}

TEST_F(Album, EndingReplayWritesTwoAndKeepsEndflag) {
  store().put("endflag", true);
  enter();
  d.tap("albumScreen.ss.rightBtn");
  settle();
  const std::string e = "albumScreen.room2.endEntry";
  ASSERT_EQ(d.frame(e), 2);
  ASSERT_TRUE(d.visible(e + ".newMc"));
  const int clicks = count("ClickSE");
  d.tap(e + ".st1Btn");
  EXPECT_EQ(count("ClickSE"), clicks + 1) << "its button is the album's press button";
  EXPECT_EQ(d.integer("endflag2"), 2);
  EXPECT_FALSE(d.visible(e + ".newMc"));
  ASSERT_EQ(detail(), 25);

  const std::string replay = "albumScreen.plof1Mc.endReplay";
  d.tick(748);
  // One frame short of the end: the tap below must not close the replay, and its sound must not
  // have played yet.
  EXPECT_EQ(d.frame(replay), 749);
  EXPECT_EQ(count("seicouSE"), 0);
  d.tap(replay);
  EXPECT_EQ(detail(), 25);
  d.tick();
  EXPECT_EQ(d.frame(replay), 750);
  EXPECT_EQ(count("seicouSE"), 1);
  d.tick(5);
  // The replay stays on frame 750 during these ticks; the sound belongs to arriving there and is
  // not repeated while it waits.
  EXPECT_EQ(count("seicouSE"), 1);
  // The one write is the put at the top of this test. endflag2, written at the tap, is a different
  // key.
  EXPECT_EQ(writes("endflag"), 1) << "the replay writes nothing";
  EXPECT_TRUE(d.flag("endflag"));

  d.tap(replay);
  EXPECT_EQ(detail(), 1);
  EXPECT_EQ(d.rootLabel(), "album");
}

// Every entry and its detail picture say what the picture shows, each in
// words of its own, and its key, not the picture's number, decides the entry.
TEST_F(Album, EntriesSayWhatTheirPicturesShow) {
  for (int k = 1; k <= screens::AlbumSceneEntry::kEntries; ++k)
    store().put(screens::AlbumSceneEntry::key(k), std::int32_t{1});
  enter();
  std::set<std::string> seen;
  for (int k = 1; k <= screens::AlbumSceneEntry::kEntries; ++k) {
    SCOPED_TRACE(k);
    const std::string caption = screens::AlbumSceneEntry::caption(k);
    // insert reports false in second when the caption is already in the set, so a repeated caption
    // fails here.
    EXPECT_TRUE(seen.insert(caption).second) << "one caption per picture: " << caption;
    EXPECT_EQ(caption.find("picture"), std::string::npos) << caption;
    // The page needs turning just once: closing a picture leaves the album on page 2 for the
    // entries that follow.
    if (k == 12) {
      d.tap("albumScreen.ss.rightBtn");
      settle();
    }
    EXPECT_EQ(d.get(entry(k) + ".st1Btn").look()->label, caption);
    d.tap(entry(k) + ".st1Btn");
    ASSERT_EQ(detail(), k + 1);
    EXPECT_EQ(d.get("albumScreen.plof1Mc.pic").look()->label, caption);
    d.tap("albumScreen.plof1Mc.panel.closeBtn");
  }
}

// A replay waits on its last frame for the touch that closes it, and says so
// on its last card, as the ending's first showing does.
TEST_F(Album, ReplaysSayWhatTheClosingTouchDoes) {
  store().put("opflag", true);
  store().put("endflag", true);
  enter();
  // Gives a blank string when the card holds no text node, so a missing card fails the comparison
  // instead of crashing on a null.
  auto card = [&](const std::string& replay) {
    auto* t = dynamic_cast<rt::Text*>(
        drive::GameDriver::findClass(d.find(replay + ".lastCard1"), "Text"));
    return t ? t->text : std::string();
  };
  d.tap("albumScreen.room1.opEntry.st1Btn");
  const std::string op = "albumScreen.plof1Mc.opReplay";
  // Counted from frame 1, kFrames - 2 ticks end on the frame before the last.
  d.tick(screens::AlbumOpeningMovieAnim::kFrames - 2);
  EXPECT_FALSE(d.exists(op + ".lastCard1")) << "not before its last frame";
  d.tick();
  EXPECT_NE(card(op).find("Touch the screen to go on"), std::string::npos);
  EXPECT_EQ(d.get(op).look()->label, "opening replay");
  d.tap(op);
  // The finished replay has left the engine in touch-point mode, where a swipe would not turn the
  // page; the arrow still does.
  d.tap("albumScreen.ss.rightBtn");
  settle();
  d.tap("albumScreen.room2.endEntry.st1Btn");
  const std::string end = "albumScreen.plof1Mc.endReplay";
  d.tick(screens::AlbumEndingMovieAnim::kFrames - 1);
  EXPECT_EQ(card(end), screens::endingLastCard().front().caption);
  d.tap(end);
  EXPECT_EQ(detail(), 1);
}

// Clear and failure pictures are numbered separately: 8 clear and 14 failure pictures make up the
// 22 entries. The constructor throws for 0 and 23, the numbers just outside the range.
TEST(AlbumTable, PicturesAndBadNumbers) {
  EXPECT_EQ(screens::AlbumSceneEntry::picture(1), "clear picture 1");
  EXPECT_EQ(screens::AlbumSceneEntry::picture(2), "failure picture 1");
  EXPECT_EQ(screens::AlbumSceneEntry::picture(10), "failure picture 6");
  EXPECT_EQ(screens::AlbumSceneEntry::picture(16), "clear picture 8");
  EXPECT_EQ(screens::AlbumSceneEntry::picture(22), "failure picture 14");
  EXPECT_EQ(screens::AlbumSceneEntry::className(5), "AlbumSceneEntry5");
  EXPECT_THROW(screens::AlbumSceneEntry(0), std::out_of_range);
  EXPECT_THROW(screens::AlbumSceneEntry(23), std::out_of_range);
}

}  // namespace
