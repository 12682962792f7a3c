// The collection: entries locked, won and marked new, opened; the displays
// it opens; the road from a draw to the collection.
#include "home_fixture.h"

namespace {

using namespace homefx;

std::string entry(int k) { return "coreScreen.entry" + std::to_string(k); }

// Goes straight to the collection's label without using the machine. Values must be in the store
// beforehand, as the entries are built from it.
void toCollection(GameDriver& d) {
  d.toHome();
  d.root().jumpStop("core");
}

TEST(Collection, EmptyStoreShowsEveryEntryLocked) {
  GameDriver d;
  toCollection(d);
  const std::size_t from = d.sim().calls().all().size();
  for (int k = 1; k <= screens::kPrizes; ++k) {
    EXPECT_EQ(d.frame(entry(k)), 1) << k;
    EXPECT_EQ(d.get(entry(k)).className(), "CollectionPrizeEntry" + std::to_string(k));
    // Taps every locked entry; the checks after the loop prove that none of them opened a display
    // or wrote to the store.
    d.tap(entry(k));
  }
  EXPECT_EQ(d.frame("coreScreen.pgNMc"), 1);
  EXPECT_EQ(d.frame("coreScreen.pgRMc"), 1);
  EXPECT_TRUE(prizeWrites(d, from).empty());
  EXPECT_EQ(d.rootLabel(), "core");
}

TEST(Collection, EachEntryOpensItsPrizeAndRecordsItOnce) {
  GameDriver d;
  // Marks every prize as won but not yet opened, so each pass of the loop below meets an entry
  // that is new.
  for (int k = 1; k <= screens::kPrizes; ++k) put(d, screens::prizeKey(k), std::int32_t{1});
  toCollection(d);
  for (int k = 1; k <= screens::kPrizes; ++k) {
    // Adds the entry number to every failure message inside this pass.
    SCOPED_TRACE("entry " + std::to_string(k));
    const bool rare = k > 16;
    const std::string display = rare ? "coreScreen.pgRMc" : "coreScreen.pgNMc";
    // Frame 1 of both displays is the shut state. Normal prizes 1 to 16 use frames 2 to 17, and
    // rare prizes 17 to 20 use frames 2 to 5, so entry 17 opens frame 17 - 15 = 2.
    const int frame = rare ? k - 15 : k + 1;
    ASSERT_EQ(d.frame(entry(k)), 2);
    EXPECT_TRUE(d.visible(entry(k) + ".newMc"));

    std::size_t from = d.sim().calls().all().size();
    d.tap(entry(k) + ".st1Btn");
    EXPECT_EQ(prizeWrites(d, from), std::vector<std::string>{screens::prizeKey(k) + "=2"});
    EXPECT_FALSE(d.visible(entry(k) + ".newMc"));
    EXPECT_EQ(d.frame(display), frame);
    auto* shown = dynamic_cast<screens::PrizePanel*>(d.find(display));
    ASSERT_NE(shown, nullptr);
    // Checks the way back as well: the panel must turn its frame into the same prize number.
    EXPECT_EQ(shown->prizeOf(shown->frame()), k);
    EXPECT_EQ(d.frame(display + ".newMc"), 2);  // a display opened here never marks
    d.tap(display + ".closeBtn");
    EXPECT_EQ(d.frame(display), 1);

    // Opening it again writes nothing.
    from = d.sim().calls().all().size();
    d.tap(entry(k) + ".st1Btn");
    EXPECT_TRUE(prizeWrites(d, from).empty());
    EXPECT_EQ(d.frame(display), frame);
    // An open display covers the entries, so it must be shut before the next pass can tap one.
    d.tap(display + ".closeBtn");
  }
  for (int k = 1; k <= screens::kPrizes; ++k) EXPECT_EQ(d.integer(screens::prizeKey(k)), 2);
}

TEST(Collection, OpenedEntryStaysOpenedOnLaterVisits) {
  GameDriver d;
  put(d, "gt7", std::int32_t{2});
  toCollection(d);
  EXPECT_EQ(d.frame(entry(7)), 2);
  EXPECT_FALSE(d.visible(entry(7) + ".newMc"));
  EXPECT_EQ(d.frame(entry(8)), 1);
  const std::size_t from = d.sim().calls().all().size();
  d.tap(entry(7) + ".st1Btn");
  EXPECT_TRUE(prizeWrites(d, from).empty());
  // Prize 7 is a normal one and sits on frame 7 + 1.
  EXPECT_EQ(d.frame("coreScreen.pgNMc"), 8);
  EXPECT_EQ(d.integer("gt7"), 2);
}

TEST(Collection, OpenDisplayCoversTheEntries) {
  GameDriver d;
  put(d, "gt17", std::int32_t{1});
  // Entry 1 is won too, so its refused tap comes from the open display and not from the entry
  // being locked.
  put(d, "gt1", std::int32_t{1});
  toCollection(d);
  d.tap(entry(17) + ".st1Btn");
  EXPECT_EQ(d.frame("coreScreen.pgRMc"), 2);
  EXPECT_THROW(d.tap(entry(1) + ".st1Btn"), drive::DriveError);
  EXPECT_THROW(d.tap("coreScreen.backBtn"), drive::DriveError);
}

TEST(Collection, BackLeadsHome) {
  GameDriver d;
  toCollection(d);
  d.tap("coreScreen.backBtn");
  EXPECT_EQ(d.rootLabel(), "home");
}

TEST(Collection, FromTheFirstDrawToTheOpenedPrize) {
  GameDriver d;
  openMachine(d, 10);
  d.sim().device().pushRandom({0.8, 0.5});  // rare, frame 4: prize 19
  d.tap("homeScreen.pgMc.g1btn");
  finishDraw(d);
  EXPECT_EQ(d.frame("homeScreen.pgMc.pgRMc"), 4);
  // In the machine a first win carries the mark. The same prize opened from the collection later
  // shows frame 2 of newMc, without it.
  EXPECT_EQ(d.frame("homeScreen.pgMc.pgRMc.newMc"), 1);
  EXPECT_EQ(d.integer("gt19"), 1);
  d.tap("homeScreen.pgMc.pgRMc.closeBtn");
  d.tap("homeScreen.pgMc.colBtn");

  ASSERT_EQ(d.rootLabel(), "core");
  EXPECT_EQ(d.frame(entry(19)), 2);
  EXPECT_TRUE(d.visible(entry(19) + ".newMc"));
  // One draw may unlock one entry only, so all the others must still be locked.
  for (int k = 1; k <= screens::kPrizes; ++k) {
    if (k != 19) {
      EXPECT_EQ(d.frame(entry(k)), 1) << k;
    }
  }
  d.tap(entry(19) + ".st1Btn");
  EXPECT_EQ(d.integer("gt19"), 2);
  EXPECT_EQ(d.frame("coreScreen.pgRMc"), 4);
  EXPECT_EQ(d.frame("coreScreen.pgRMc.newMc"), 2);

  // A new visit builds the collection afresh from the store.
  d.tap("coreScreen.pgRMc.closeBtn");
  d.tap("coreScreen.backBtn");
  d.root().jumpStop("core");
  EXPECT_EQ(d.frame("coreScreen.pgRMc"), 1);
  // The key holds 2 since the entry was opened, and that value brings no mark on the new visit.
  EXPECT_FALSE(d.visible(entry(19) + ".newMc"));
}

}  // namespace
