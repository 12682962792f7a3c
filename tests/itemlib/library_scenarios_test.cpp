// The library kinds played on small boards that carry their parts: one table
// per group of kinds. Each row hands items out, drops them over chosen parts
// and checks the frames, the board's members, the tray and the order in which
// the parts moved with what the tray held at each move (consumed first: the
// tray is already shorter when the part moves).
#include <gtest/gtest.h>

#include "tests/itemlib/library_fixture.h"

namespace {

using libfx::door;
using libfx::Drop;
using libfx::hit;
using libfx::Layout;
using libfx::P;
using libfx::Row;

// A fixture for TEST_P has to be a gtest Test as well as carry the parameter interface, so
// libfx::Lib supplies the Test side here. One Row drives one test. A row names its layout by
// address, which is why the layouts below are namespace constants and not temporaries written
// inside a row. The row values are positional, so reaching a late field means filling in the ones
// before it.
class Scenario : public libfx::Lib, public ::testing::WithParamInterface<Row> {
 protected:
  // Setup comes first, then the drops in order, then the checks. The frames, members, tray and
  // slots are read once, after the last drop, so they show the end state; what happened on the way
  // is visible through the noted moves. A row that wants to prove a repeated drop acted again
  // therefore has to put the part back between the two drops, as the "@part" settings in a drop
  // do.
  void play(const Row& r) {
    enter(*r.parts, r.items, r.itemflag);
    apply(r.start);
    // An empty list0 means "leave the board's own list alone", so a row cannot use it to force an
    // empty list. The rows that fill it, such as {1, 2, 3}, start with the pot already judging a
    // full list without three drops before.
    if (!r.list0.empty()) board().list("kinokoList") = r.list0;
    // Cleared after the setup and before the first drop, so the comparison below sees the moves
    // made from the drops onward. Moved above enter or apply, it could let notes from the setup
    // into the expected order.
    libfx::notes().clear();
    for (std::size_t i = 0; i < r.drops.size(); ++i) {
      // The trace lives for one turn of the loop, so a failure raised inside the second drop
      // reads, for example, "drop 2 of hukumc". Counting starts at 1 to match the way the row
      // titles speak of drops.
      SCOPED_TRACE("drop " + std::to_string(i + 1) + " of " + r.drops[i].kind);
      drop(r.drops[i]);
    }
    for (const auto& [path, f] : r.frames) EXPECT_EQ(part(path).frame(), f) << path;
    for (const auto& [m, v] : r.members) EXPECT_EQ(board().member(m), v) << m;
    EXPECT_EQ(d.trayNames(), r.tray);
    // What is left sits in its slot; what is gone has left the room.
    auto& l = d.room().itemMcList;
    // Slots follow the position in the list, not the item's first place: index 0 belongs at x 80,
    // index 1 at 200, index 2 at 320, with y 980 throughout. Once an item is consumed the ones
    // behind it must have closed up. In the row where jjmc goes and w4mc remains, w4mc has to
    // stand at 80. An item that was returned has to be back in its slot exactly.
    for (std::size_t i = 0; i < l.size(); ++i) {
      EXPECT_DOUBLE_EQ(l[i]->x, 80 + 120.0 * static_cast<double>(i));
      EXPECT_DOUBLE_EQ(l[i]->y, 980);
    }
    // Counts the room's children that are DragItem nodes; the cast gives null for other nodes,
    // which adds 0. Comparing the count with the list catches an item that was dropped from the
    // list but still hangs in the room, and the reverse, neither of which the tray names alone
    // would show.
    std::size_t inRoom = 0;
    for (rt::Node* k : d.room().children()) inRoom += dynamic_cast<frame::DragItem*>(k) != nullptr;
    EXPECT_EQ(inRoom, l.size());
    // An absent value and an empty one differ. With std::nullopt the order of moves is not
    // compared, while N{} demands that no move was noted. The list below works the same way:
    // nullopt skips it, an empty vector requires an empty list.
    if (r.noted) {
      EXPECT_EQ(libfx::notes(), *r.noted);
    }
    if (r.list) {
      EXPECT_EQ(board().list("kinokoList"), *r.list);
    }
    // Checked for each row without a condition, so a row that does not give a count still asserts
    // the default of Row. The nmc and omc rows are the ones that spell it out.
    EXPECT_EQ(libfx::resets, r.resets);
  }
};

// No name generator is passed to the tables, so gtest numbers the rows, and a failing test is
// called something like Syu/Scenario.Plays/4. The trace adds the row's own title, which is what
// lets a reader find it. Inserting a row in the middle of a table shifts the numbers of those
// after it.
TEST_P(Scenario, Plays) {
  SCOPED_TRACE(GetParam().what);
  play(GetParam());
}

using N = std::vector<std::string>;

// --- The syu part ---------------------------------------------------------------------

const Layout kSyu{{"syu", 20, 300, 160, 160, {hit("hMc"), hit("hMc2", 130, 130)}}};

// A note reads part@frame:tray size. In the first row katu1mc moves syu to 3 with both items still
// held (3:2), and hukumc then finds one item left (4:1). Either order of the pair ends on 4 with
// katu1mc and on 6 with katu2mc, and sflag tells the two apart. For danmc, aflag decides whether
// it is consumed, though syu goes to 2 either way; the "@syu" reset to 1 makes that second move
// visible. The notes of imc and jmc end in 1 and 0 because the tray shrinks before syu moves.
INSTANTIATE_TEST_SUITE_P(
    Syu, Scenario,
    ::testing::Values(
        Row{"katu1mc then hukumc", &kSyu, {"katu1mc", "hukumc"}, {},
            {{"katu1mc", {"syu.hMc"}}, {"hukumc", {"syu.hMc2"}}}, {{"syu", 4}},
            {{"aflag", 1}, {"sflag", 1}, {"bflag", 1}}, {}, N{"syu@3:2", "syu@4:1"}},
        Row{"hukumc then katu1mc", &kSyu, {"katu1mc", "hukumc"}, {},
            {{"hukumc", {"syu.hMc2"}}, {"katu1mc", {"syu.hMc"}}}, {{"syu", 4}},
            {{"aflag", 1}, {"sflag", 1}, {"bflag", 1}}, {}, N{"syu@2:2", "syu@4:1"}},
        Row{"katu2mc then hukumc", &kSyu, {"katu2mc", "hukumc"}, {},
            {{"katu2mc", {"syu.hMc"}}, {"hukumc", {"syu.hMc2"}}}, {{"syu", 6}},
            {{"aflag", 1}, {"sflag", 0}, {"bflag", 1}}, {}, N{"syu@5:2", "syu@6:1"}},
        Row{"hukumc then katu2mc", &kSyu, {"katu2mc", "hukumc"}, {},
            {{"hukumc", {"syu.hMc2"}}, {"katu2mc", {"syu.hMc"}}}, {{"syu", 6}},
            {{"aflag", 1}, {"sflag", 0}, {"bflag", 1}}, {}, N{"syu@2:2", "syu@6:1"}},
        Row{"katu2mc after katu1mc does nothing", &kSyu, {"katu1mc", "katu2mc"}, {},
            {{"katu1mc", {"syu.hMc"}}, {"katu2mc", {"syu.hMc"}}}, {{"syu", 3}}, {},
            {"katu2mc"}, N{"syu@3:2"}},
        Row{"katu1mc after katu2mc does nothing", &kSyu, {"katu2mc", "katu1mc"}, {},
            {{"katu2mc", {"syu.hMc"}}, {"katu1mc", {"syu.hMc"}}}, {{"syu", 5}},
            {{"sflag", 0}}, {"katu1mc"}, N{"syu@5:2"}},
        Row{"hukumc while bflag is set does nothing", &kSyu, {"hukumc"}, {{"bflag", 1}},
            {{"hukumc", {"syu.hMc2"}}}, {{"syu", 1}}, {}, {"hukumc"}, N{}},
        Row{"a syu kind released away returns", &kSyu, {"daunmc"}, {}, {{"daunmc", {}}},
            {{"syu", 1}}, {{"aflag", 0}}, {"daunmc"}, N{}},
        Row{"danmc while aflag is clear stays", &kSyu, {"danmc"}, {}, {{"danmc", {"syu"}}},
            {{"syu", 2}}, {{"bflag", 0}}, {"danmc"}, N{"syu@2:1"}},
        Row{"danmc after daunmc sets bflag and is consumed", &kSyu, {"daunmc", "danmc"}, {},
            {{"daunmc", {"syu"}}, {"danmc", {"syu"}, {{"@syu", 1}}}}, {{"syu", 2}},
            {{"aflag", 1}, {"bflag", 1}}, {}, N{"syu@2:2", "syu@2:1"}},
        Row{"danmc while cflag is set does nothing", &kSyu, {"danmc"}, {{"cflag", 1}},
            {{"danmc", {"syu"}}}, {{"syu", 1}}, {}, {"danmc"}, N{}},
        Row{"yasemc after kmc does nothing", &kSyu, {"kmc", "yasemc"}, {},
            {{"kmc", {"syu"}}, {"yasemc", {"syu"}, {{"@syu", 1}}}}, {{"syu", 1}},
            {{"bflag", 1}, {"cflag", 0}}, {"yasemc"}, N{"syu@2:1"}},
        Row{"yasemc", &kSyu, {"yasemc"}, {}, {{"yasemc", {"syu"}}}, {{"syu", 3}}, {{"cflag", 1}},
            {}, N{"syu@3:1"}},
        Row{"imc and jmc are consumed first", &kSyu, {"imc", "jmc"}, {},
            {{"imc", {"syu"}}, {"jmc", {"syu"}, {{"@syu", 1}}}}, {{"syu", 2}},
            {{"aflag", 1}, {"cflag", 1}}, {}, N{"syu@2:1", "syu@2:0"}},
        Row{"the kinds without a flag move syu back from frame 4", &kSyu,
            {"hu2amc", "hu1amc", "omamc", "daunmc"}, {{"@syu", 4}},
            {{"hu2amc", {"syu"}},
             {"hu1amc", {"syu"}},
             {"omamc", {"syu"}, {{"@syu", 4}}},
             {"daunmc", {"syu"}}},
            {{"syu", 2}}, {{"aflag", 1}}, {}, N{"syu@2:4", "syu@3:3", "syu@3:2", "syu@2:1"}}));

// --- Part sets ------------------------------------------------------------------------------

const Layout kSets{{"utyujiMc", 20, 300, 160, 160, {hit("hMc")}},
                   {"dBox", 230, 300, 160, 160, {hit("h2Mc"), {"me", 100, 100, 40, 40}}}};

// The first set is a chain: ufo1flag lets buhin1mc in, which sets ufo2flag for buhin2mc, which
// sets ufo3flag for buhin3mc, with utyujiMc going 2, 3, 4. The second set counts instead of
// ordering. Two parts advance dBox.me from 1 to 3 and bring roboflag to 2; the third moves dBox to
// 2 and leaves roboflag at 2. In the last row dBox.me already stands on frame 6, so nothing is
// noted, yet the part is still consumed and counted.
INSTANTIATE_TEST_SUITE_P(
    PartSets, Scenario,
    ::testing::Values(
        Row{"ufo1flag clear: the first part does nothing", &kSets, {"buhin1mc"}, {},
            {{"buhin1mc", {"utyujiMc.hMc"}}}, {{"utyujiMc", 1}}, {{"ufo2flag", 0}}, {"buhin1mc"},
            N{}},
        Row{"buhin2mc out of turn returns", &kSets, {"buhin2mc", "buhin1mc"}, {{"ufo1flag", 1}},
            {{"buhin2mc", {"utyujiMc.hMc"}}}, {{"utyujiMc", 1}}, {{"ufo3flag", 0}},
            {"buhin2mc", "buhin1mc"}, N{}},
        Row{"the first set in order", &kSets, {"buhin1mc", "buhin2mc", "buhin3mc"},
            {{"ufo1flag", 1}},
            {{"buhin1mc", {"utyujiMc.hMc"}},
             {"buhin2mc", {"utyujiMc.hMc"}},
             {"buhin3mc", {"utyujiMc.hMc"}}},
            {{"utyujiMc", 4}}, {{"ufo2flag", 1}, {"ufo3flag", 1}}, {},
            N{"utyujiMc@2:3", "utyujiMc@3:2", "utyujiMc@4:1"}},
        Row{"three parts of the second set in any order", &kSets,
            {"buhin5mc", "buhin4mc", "buhin6mc"}, {},
            {{"buhin6mc", {"dBox.h2Mc"}}, {"buhin4mc", {"dBox.h2Mc"}}, {"buhin5mc", {"dBox.h2Mc"}}},
            {{"dBox", 2}, {"dBox.me", 3}}, {{"roboflag", 2}}, {},
            N{"dBox.me@2:3", "dBox.me@3:2", "dBox@2:1"}},
        Row{"next frame stays on the last frame", &kSets, {"buhin4mc"}, {{"@dBox.me", 6}},
            {{"buhin4mc", {"dBox.h2Mc"}}}, {{"dBox.me", 6}, {"dBox", 1}}, {{"roboflag", 1}}, {},
            N{}}));

// --- The figures and the doll --------------------------------------------------------------

const Layout kFigures{
    {"n1Mc", 20, 300, 160, 160,
     {hit("hMc", 130, 130), hit("h2Mc", 0, 130), {"body", 0, 0, 30, 30}, {"hed", 65, 0, 30, 30}}},
    {"n2Mc", 230, 300, 160, 160, {hit("hMc", 0, 130), {"hed", 65, 0, 30, 30}}},
    {"n3Mc", 440, 300, 160, 160, {hit("hMc", 0, 130), {"hed", 65, 0, 30, 30}}},
    {"doll", 60, 520, 160, 160, {hit("h2Mc"), hit("hMc", 130, 130)}}};

// Hit areas of neighbouring figures lie close enough for one drop to touch two. In the first row
// both notes carry 1 from a tray of two: the head is consumed once, before the first figure moves,
// and the second figure is still served. In the hed5mc row, aohuumc sets aflag between the heads,
// which turns the target from n1Mc to n1Mc.hMc; hon1 is set by hand because aohuumc needs it, then
// cleared for the second head. The return of a hed from 3 to 1 is covered by the frame check, not
// by the notes.
INSTANTIATE_TEST_SUITE_P(
    Figures, Scenario,
    ::testing::Values(
        Row{"a head over two open figures acts on both, consumed once", &kFigures,
            {"hed1mc", "hed2mc"}, {}, {{"hed1mc", {"n1Mc.hMc", "n2Mc.hMc"}}},
            {{"n1Mc.hMc", 2}, {"n2Mc.hMc", 2}, {"n3Mc.hMc", 1}}, {}, {"hed2mc"},
            N{"n1Mc.hMc@2:1", "n2Mc.hMc@2:1"}},
        Row{"a head on a figure whose flag is set returns", &kFigures, {"hed2mc"}, {{"hon2", 1}},
            {{"hed2mc", {"n2Mc.hMc"}}}, {{"n2Mc.hMc", 1}}, {}, {"hed2mc"}, N{}},
        Row{"hed3mc: the figure to 4, its hed to 1", &kFigures, {"hed3mc"}, {{"@n3Mc.hed", 3}},
            {{"hed3mc", {"n3Mc.hMc"}}}, {{"n3Mc", 4}, {"n3Mc.hed", 1}}, {}, {}, N{"n3Mc@4:0"}},
        Row{"hed4mc: the figure to 5, its hed to 1", &kFigures, {"hed4mc"}, {{"@n1Mc.hed", 3}},
            {{"hed4mc", {"n1Mc.hMc"}}}, {{"n1Mc", 5}, {"n1Mc.hed", 1}}, {}, {}, N{"n1Mc@5:0"}},
        Row{"hed5mc on the first figure before and after aohuumc", &kFigures,
            {"hed5mc", "aohuumc", "hed5mc"}, {},
            {{"hed5mc", {"n1Mc.hMc"}},
             {"aohuumc", {"n1Mc.h2Mc"}, {{"hon1", 1}}},
             {"hed5mc", {"n1Mc.hMc"}, {{"hon1", 0}}}},
            {{"n1Mc", 2}, {"n1Mc.body", 3}, {"n1Mc.hMc", 4}}, {{"aflag", 1}}, {},
            N{"n1Mc@2:2", "n1Mc.body@3:2", "n1Mc.hMc@4:0"}},
        Row{"hed5mc on the second figure", &kFigures, {"hed5mc"}, {}, {{"hed5mc", {"n2Mc.hMc"}}},
            {{"n2Mc.hMc", 4}, {"n2Mc", 1}}, {}, {}, N{"n2Mc.hMc@4:0"}},
        Row{"aohuumc over both tries the figure first", &kFigures, {"aohuumc"},
            {{"hon1", 1}, {"cflag", 1}}, {{"aohuumc", {"n1Mc.h2Mc", "doll.h2Mc"}}},
            {{"n1Mc.body", 3}, {"doll", 5}}, {{"aflag", 1}, {"dflag", 1}}, {},
            N{"n1Mc.body@3:1", "doll@5:0"}},
        Row{"aohuumc on the figure needs hon1", &kFigures, {"aohuumc"}, {},
            {{"aohuumc", {"n1Mc.h2Mc"}}}, {{"n1Mc.body", 1}}, {{"aflag", 0}}, {"aohuumc"}, N{}},
        Row{"aohuumc on the doll before hasamimc returns", &kFigures, {"aohuumc"}, {},
            {{"aohuumc", {"doll.h2Mc"}}}, {{"doll", 1}}, {{"dflag", 0}}, {"aohuumc"}, N{}},
        Row{"hasamimc opens the doll once, aohuumc closes it", &kFigures,
            {"hasamimc", "hasamimc", "aohuumc", "aohuumc"}, {},
            {{"hasamimc", {"doll.hMc"}},
             {"hasamimc", {"doll.hMc"}},
             {"aohuumc", {"doll.h2Mc"}},
             {"aohuumc", {"doll.h2Mc"}}},
            {{"doll", 5}}, {{"cflag", 1}, {"dflag", 1}}, {"hasamimc", "aohuumc"},
            N{"doll@3:4", "doll@5:3"}},
        Row{"x1mc whatever the flags, consumed first", &kFigures, {"x1mc"},
            {{"aflag", 1}, {"cflag", 1}, {"hon1", 1}}, {{"x1mc", {"n1Mc.h2Mc"}}},
            {{"n1Mc.body", 3}}, {{"mkflag", 1}}, {}, N{"n1Mc.body@3:0"}}));

// --- dqn and the y-boxes ---------------------------------------------------------------------

// The door's key hole and dqn.hMc side by side, dqn.hMc and y2box.hMc too.
const Layout kDqn{door(20, 300),
                  {"dqn", 236, 487, 100, 100, {hit("hMc")}},
                  {"y2box", 346, 487, 100, 100, {hit("hMc")}},
                  {"y3box", 20, 800, 100, 100},
                  {"y4box", 140, 800, 100, 100},
                  {"y1box", 260, 800, 100, 100}};

// Moves of the door's dBox do not show up in the expected notes here, so its frame and dflag carry
// that check. In the first row the door must be tried before dqn: the second row shows that once
// dqn has taken an a2mc the door refuses one. For fsmc, dqn consumes and y2box does not, hence 3:1
// followed by 5:0 over both, but 5:1 and a kept item over y2box alone. hu4mc moves dqn before
// leaving the tray (2:2), while umc leaves first (3:0).
INSTANTIATE_TEST_SUITE_P(
    DqnAndBoxes, Scenario,
    ::testing::Values(
        Row{"a2mc over the key hole and dqn: the door first, consumed once", &kDqn, {"a2mc"},
            {{"aflag", 1}}, {{"a2mc", {"dBox.hMc", "dqn.hMc"}}}, {{"dBox", 2}, {"dqn", 5}},
            {{"bflag", 1}, {"cflag", 1}, {"dflag", 2}}, {}, N{"dqn@5:0"}},
        Row{"a2mc on the door after dqn does nothing", &kDqn, {"a2mc", "a2mc"}, {{"aflag", 1}},
            {{"a2mc", {"dqn.hMc"}}, {"a2mc", {"dBox.hMc"}}}, {{"dBox", 1}, {"dqn", 5}},
            {{"bflag", 0}, {"dflag", 1}}, {"a2mc"}, N{"dqn@5:2"}},
        Row{"a2mc needs aflag", &kDqn, {"a2mc"}, {}, {{"a2mc", {"dqn.hMc"}}}, {{"dqn", 1}}, {},
            {"a2mc"}, N{}},
        Row{"fsmc over dqn and y2box", &kDqn, {"fsmc"}, {{"y2flag", 2}},
            {{"fsmc", {"dqn.hMc", "y2box.hMc"}}}, {{"dqn", 3}, {"y2box", 5}}, {}, {},
            N{"dqn@3:1", "y2box@5:0"}},
        Row{"fsmc stays after y2box", &kDqn, {"fsmc"}, {{"y2flag", 2}},
            {{"fsmc", {"y2box.hMc"}}}, {{"y2box", 5}}, {}, {"fsmc"}, N{"y2box@5:1"}},
        Row{"fsmc on dqn while aflag is set does nothing", &kDqn, {"fsmc"}, {{"aflag", 1}},
            {{"fsmc", {"dqn.hMc"}}}, {{"dqn", 1}}, {}, {"fsmc"}, N{}},
        Row{"saomc over boxes flagged 1 and 2", &kDqn, {"saomc"}, {{"y3flag", 1}, {"y4flag", 2}},
            {{"saomc", {"y3box", "y4box"}}}, {{"y3box", 3}, {"y4box", 1}}, {}, {"saomc"},
            N{"y3box@3:1"}},
        Row{"saomc acts again and again", &kDqn, {"saomc"}, {{"y1flag", 1}},
            {{"saomc", {"y1box"}}, {"saomc", {"y1box"}, {{"@y1box", 1}}}}, {{"y1box", 3}}, {},
            {"saomc"}, N{"y1box@3:1", "y1box@3:1"}},
        Row{"hu4mc and umc whatever the flags", &kDqn, {"hu4mc", "umc"},
            {{"aflag", 1}, {"bflag", 1}, {"cflag", 1}}, {{"hu4mc", {"dqn"}}, {"umc", {"dqn"}}},
            {{"dqn", 3}}, {}, {}, N{"dqn@2:2", "dqn@3:0"}},
        Row{"hugumc while y2flag is 1, not 2", &kDqn, {"hugumc", "hugumc"}, {{"y2flag", 1}},
            {{"hugumc", {"y2box"}}, {"hugumc", {"y2box"}, {{"y2flag", 2}, {"@y2box", 1}}}},
            {{"y2box", 1}}, {}, {"hugumc"}, N{"y2box@3:2"}},
        Row{"sao2mc while y1flag is 1", &kDqn, {"sao2mc"}, {{"y1flag", 1}},
            {{"sao2mc", {"y1box"}}}, {{"y1box", 3}}, {}, {}, N{"y1box@3:1"}},
        Row{"sao2mc while y1flag is 2 returns", &kDqn, {"sao2mc"}, {{"y1flag", 2}},
            {{"sao2mc", {"y1box"}}}, {{"y1box", 1}}, {}, {"sao2mc"}, N{}}));

// --- The pot -------------------------------------------------------------------------------------

const Layout kPot{{"huta", 20, 300, 160, 160, {hit("hMc"), {"nabe", 65, 65, 30, 30}}}};

// The pot is put back to frame 1 before each drop. Successive items move huta.nabe to the same
// frame 2, so without the reset the second and third moves could not be told from no move at all.
Drop kino(const char* k) { return Drop{k, {"huta.hMc"}, {{"@huta.nabe", 1}}}; }

// The list gathers a number per item: kino1mc adds 1, kino2mc 2, kino6mc 3 and kino3mc 4. While it
// holds fewer than three entries an item is taken and added. With three or more the next item is
// judged and not added: kino3mc on exactly 1, 2, 3 gives frame 4, anything else 3. So 1, 3, 2
// fails on order, and 1, 2, 3, 5 fails although it begins correctly. The list is not cleared by
// the verdict, which is why two kino3mc in a row both succeed. Items are consumed first, so four
// of them note 3, 2, 1, 0.
INSTANTIATE_TEST_SUITE_P(
    Pot, Scenario,
    ::testing::Values(
        Row{"the pot closed: the item returns", &kPot, {"kino1mc"}, {}, {kino("kino1mc")},
            {{"huta.nabe", 1}}, {}, {"kino1mc"}, N{}, std::vector<int>{}},
        Row{"released away from the pot", &kPot, {"kino1mc"}, {{"aflag", 1}}, {{"kino1mc", {}}},
            {{"huta.nabe", 1}}, {}, {"kino1mc"}, N{}, std::vector<int>{}},
        Row{"1, 2, 3 then kino3mc opens the pot", &kPot, {"kino1mc", "kino2mc", "kino6mc", "kino3mc"},
            {{"aflag", 1}}, {kino("kino1mc"), kino("kino2mc"), kino("kino6mc"), kino("kino3mc")},
            {{"huta.nabe", 4}}, {}, {},
            N{"huta.nabe@2:3", "huta.nabe@2:2", "huta.nabe@2:1", "huta.nabe@4:0"},
            std::vector<int>{1, 2, 3}},
        Row{"1, 3, 2 then kino3mc fails", &kPot, {"kino1mc", "kino6mc", "kino2mc", "kino3mc"},
            {{"aflag", 1}}, {kino("kino1mc"), kino("kino6mc"), kino("kino2mc"), kino("kino3mc")},
            {{"huta.nabe", 3}}, {}, {}, std::nullopt, std::vector<int>{1, 3, 2}},
        Row{"a fourth drop of another kind fails", &kPot,
            {"kino1mc", "kino2mc", "kino6mc", "kino5mc"}, {{"aflag", 1}},
            {kino("kino1mc"), kino("kino2mc"), kino("kino6mc"), kino("kino5mc")},
            {{"huta.nabe", 3}}, {}, {}, std::nullopt, std::vector<int>{1, 2, 3}},
        Row{"kino3mc among the first three is taken with 4", &kPot,
            {"kino1mc", "kino3mc", "kino2mc", "kino3mc"}, {{"aflag", 1}},
            {kino("kino1mc"), kino("kino3mc"), kino("kino2mc"), kino("kino3mc")},
            {{"huta.nabe", 3}}, {}, {}, std::nullopt, std::vector<int>{1, 4, 2}},
        Row{"a list the board filled with 1, 2, 3, 5", &kPot, {"kino3mc"}, {{"aflag", 1}},
            {kino("kino3mc")}, {{"huta.nabe", 3}}, {}, {}, N{"huta.nabe@3:0"},
            std::vector<int>{1, 2, 3, 5}, {1, 2, 3, 5}},
        Row{"each kino3mc judges the same three entries", &kPot, {"kino3mc", "kino3mc"},
            {{"aflag", 1}}, {kino("kino3mc"), kino("kino3mc")}, {{"huta.nabe", 4}}, {}, {},
            N{"huta.nabe@4:1", "huta.nabe@4:0"}, std::vector<int>{1, 2, 3}, {1, 2, 3}},
        Row{"a full list and another kind", &kPot, {"kino4mc"}, {{"aflag", 1}}, {kino("kino4mc")},
            {{"huta.nabe", 3}}, {}, {}, N{"huta.nabe@3:0"}, std::vector<int>{3, 2, 1},
            {3, 2, 1}}));

// --- The extra door boxes and wani -------------------------------------------------------------

const Layout kDoors{door(20, 300),
                    {"dBox2", 236, 480, 100, 100, {hit("hMc")}},
                    {"dBox3", 326, 480, 100, 100, {hit("hMc")}},
                    {"deb", 236, 570, 100, 100, {hit("hMc")}},
                    {"wani", 460, 720, 100, 100}};

// The jjmc rows separate three effects. Released over nothing it sets jjflag and stays. Over dBox2
// and dBox3 the first one consumes it, so the tray sizes run 2 then 1. Over the door and dBox2 the
// door has already consumed it, so dBox2 notes 0. In the w2mc row the overlap with dBox2 changes
// deb a second time and leaves dBox2 on 1. hmc reads what bamc did: wani goes to 3 before it and
// to 5 after it, and dBox2 moves while bamc is still in the tray (2:2).
INSTANTIATE_TEST_SUITE_P(
    DoorBoxes, Scenario,
    ::testing::Values(
        Row{"jjmc released away sets jjflag alone", &kDoors, {"jjmc"}, {}, {{"jjmc", {}}},
            {{"dBox", 1}, {"dBox2", 1}, {"dBox3", 1}}, {{"jjflag", 1}, {"aflag", 0}, {"dflag", 1}},
            {"jjmc"}, N{}},
        Row{"jjmc over two door boxes, consumed once", &kDoors, {"jjmc", "w4mc"}, {},
            {{"jjmc", {"dBox2.hMc", "dBox3.hMc"}}}, {{"dBox2", 3}, {"dBox3", 3}},
            {{"bflag", 1}, {"cflag", 1}, {"aflag", 0}, {"jjflag", 1}}, {"w4mc"},
            N{"dBox2@3:2", "dBox3@3:1"}},
        Row{"jjmc over the door and dBox2", &kDoors, {"jjmc"}, {},
            {{"jjmc", {"dBox.hMc", "dBox2.hMc"}}}, {{"dBox", 3}, {"dBox2", 3}},
            {{"dflag", 3}, {"aflag", 1}, {"bflag", 1}}, {}, N{"dBox2@3:0"}},
        Row{"w2mc over deb and dBox2: deb to 2, then to 3", &kDoors, {"w2mc"}, {},
            {{"w2mc", {"deb.hMc", "dBox2.hMc"}}}, {{"deb", 3}, {"dBox2", 1}}, {}, {},
            N{"deb@2:0", "deb@3:0"}},
        Row{"hmc before and after bamc", &kDoors, {"hmc", "bamc", "hmc"}, {},
            {{"hmc", {"dBox2"}}, {"bamc", {"dBox2.hMc"}}, {"hmc", {"dBox2"}}},
            {{"wani", 5}, {"dBox2", 2}}, {{"aflag", 1}, {"bflag", 1}}, {},
            N{"wani@3:2", "dBox2@2:2", "wani@5:0"}},
        Row{"w4mc is consumed first", &kDoors, {"w4mc"}, {}, {{"w4mc", {"dBox2.hMc"}}},
            {{"dBox2", 2}}, {{"aflag", 0}}, {}, N{"dBox2@2:0"}}));

// --- The stoves --------------------------------------------------------------------------------

const Layout kStoves{{"ybox", 20, 300, 160, 160, {hit("hMc"), {"conro", 65, 65, 30, 30}}},
                     {"ybox1", 230, 300, 160, 160, {{"conro", 65, 65, 30, 30}}},
                     {"kami", 440, 300, 100, 100},
                     {"mega", 20, 560, 160, 160, {hit("hMc")}}};

// Each stove depends on an earlier step. fflag admits fmirvmc, and popmc is refused until fmirvmc
// has been used. petmc then takes ybox1.conro to 3 whether nabe1mc or popmc came before it, so
// both routes have a row. Those items move their part and then leave, giving 3, 2, 1 from a tray
// of three. x5mc and x6mc leave first and note 0. The x6mc row also checks ybox.conro, since ybox
// must move without its child.
INSTANTIATE_TEST_SUITE_P(
    Stoves, Scenario,
    ::testing::Values(
        Row{"popmc before fmirvmc returns", &kStoves, {"popmc"}, {}, {{"popmc", {"ybox.conro"}}},
            {{"ybox.conro", 1}}, {}, {"popmc"}, N{}},
        Row{"fmirvmc needs fflag", &kStoves, {"fmirvmc"}, {}, {{"fmirvmc", {"ybox.conro"}}},
            {{"ybox.conro", 1}}, {{"aflag", 0}}, {"fmirvmc"}, N{}},
        Row{"fmirvmc, nabe1mc, then petmc", &kStoves, {"fmirvmc", "nabe1mc", "petmc"},
            {{"fflag", 1}},
            {{"fmirvmc", {"ybox.conro"}}, {"nabe1mc", {"ybox1.conro"}}, {"petmc", {"ybox1.conro"}}},
            {{"ybox.conro", 2}, {"ybox1.conro", 3}}, {{"aflag", 1}, {"bflag", 1}}, {},
            N{"ybox.conro@2:3", "ybox1.conro@2:2", "ybox1.conro@3:1"}},
        Row{"popmc after fmirvmc, then petmc", &kStoves, {"fmirvmc", "popmc", "petmc"},
            {{"fflag", 1}},
            {{"fmirvmc", {"ybox.conro"}}, {"popmc", {"ybox.conro"}}, {"petmc", {"ybox1.conro"}}},
            {{"ybox.conro", 3}, {"ybox1.conro", 3}}, {{"bflag", 1}}, {},
            N{"ybox.conro@2:3", "ybox.conro@3:2", "ybox1.conro@3:1"}},
        Row{"x5mc clears itemB, consumed first", &kStoves, {"x5mc"}, {{"itemB", 1}},
            {{"x5mc", {"mega.hMc"}}}, {{"mega", 2}}, {{"itemB", 0}}, {}, N{"mega@2:0"}},
        Row{"x6mc clears itemC, consumed first", &kStoves, {"x6mc"}, {{"itemC", 1}},
            {{"x6mc", {"ybox.hMc"}}}, {{"ybox", 2}, {"ybox.conro", 1}}, {{"itemC", 0}}, {},
            N{"ybox@2:0"}}));

// --- af and the p-parts ------------------------------------------------------------------------

const Layout kAf{{"af", 20, 300, 160, 160, {hit("hMc")}},
                 door(230, 300),
                 {"p1", 20, 600, 100, 100, {hit("hMc")}},
                 {"p2", 140, 600, 100, 100, {hit("hMc")}},
                 {"p3", 260, 600, 100, 100, {hit("hMc")}},
                 {"p4", 380, 600, 100, 100, {hit("hMc")}},
                 {"p5", 500, 600, 100, 100, {hit("hMc")}}};

// nmc depends on the itemflag the board was entered with. When it is set, one nmc empties the
// tray, the unused p1mc included, and af notes 4:2 because it moves before that happens. When it
// is clear, nmc stays and can act twice, which is why that row expects 2 resets and the other 1.
// The nullopt and {} before those numbers are fillers for the list fields. In the mmc row the
// door's move appears in the frames and dflag, not in the notes.
INSTANTIATE_TEST_SUITE_P(
    AfAndP, Scenario,
    ::testing::Values(
        Row{"nmc on a board whose itemflag is set: the tray empties", &kAf, {"nmc", "p1mc"}, {},
            {{"nmc", {"af.hMc"}}}, {{"af", 4}}, {}, {}, N{"af@4:2"}, std::nullopt, {}, 1},
        Row{"nmc with itemflag clear stays, and repeats", &kAf, {"nmc"}, {},
            {{"nmc", {"af.hMc"}}, {"nmc", {"af.hMc"}, {{"@af", 1}}}}, {{"af", 4}}, {}, {"nmc"},
            N{"af@4:1", "af@4:1"}, std::nullopt, {}, 2, false},
        Row{"omc as nmc", &kAf, {"omc"}, {}, {{"omc", {"af.hMc"}}}, {{"af", 4}}, {}, {},
            N{"af@4:1"}, std::nullopt, {}, 1},
        Row{"mmc is consumed first, then af and the door", &kAf, {"mmc"}, {},
            {{"mmc", {"af.hMc"}}}, {{"af", 3}, {"dBox", 2}}, {{"dflag", 2}}, {}, N{"af@3:0"}},
        Row{"p2mc stays and acts again", &kAf, {"p2mc"}, {},
            {{"p2mc", {"p2.hMc"}}, {"p2mc", {"p2.hMc"}, {{"@p2", 1}}}}, {{"p2", 2}}, {},
            {"p2mc"}, N{"p2@2:1", "p2@2:1"}},
        Row{"p1mc, p3mc, p4mc, p5mc", &kAf, {"p1mc", "p3mc", "p4mc", "p5mc"}, {},
            {{"p1mc", {"p1.hMc"}}, {"p3mc", {"p3.hMc"}}, {"p4mc", {"p4.hMc"}}, {"p5mc", {"p5.hMc"}}},
            {{"p1", 2}, {"p3", 2}, {"p4", 2}, {"p5", 2}},
            {{"aflag", 1}, {"bflag", 1}, {"cflag", 1}}, {},
            N{"p1@2:4", "p3@2:3", "p4@2:2", "p5@2:1"}}));

// --- Pairs: one board per pair --------------------------------------------------------------------

const Layout kBoy{{"boy", 20, 300, 200, 200, {hit("hMc")}}};
// The door stands on this board although nothing is dropped on it: completing the pair on kata
// moves the door to 3, and a repeated anemc must leave it on 1.
const Layout kKata{{"kata", 20, 300, 160, 160, {hit("hMc")}}, door(230, 300)};
const Layout kMaji{{"majiMc", 20, 300, 160, 160, {hit("hMc")}}};
const Layout kHibi{{"hibi", 20, 300, 160, 160}};
// The two parts are 20 apart, near enough for one houtyoumc to lie over both, which the row with
// bflag set relies on. Moving them apart would break that drop.
const Layout kKajiki{{"zan", 20, 300, 100, 100}, {"kajiki", 140, 300, 100, 100}};
// The child huki has its own frames, apart from those of aka. The matchmc rows need both, since
// the first two matches move huki and later ones move aka.
const Layout kAka{{"aka", 20, 300, 160, 160, {{"huki", 65, 65, 30, 30}}}};
const Layout kDqnMc{{"dqnMc", 20, 300, 200, 200, {hit("hMc")}}};
const Layout kHage{{"hage", 20, 300, 160, 160, {hit("hMc")}}};
const Layout kRei{{"rei", 20, 300, 200, 200, {hit("hMc")}}};

// For kata the first item gives 2 (anemc) or 3 (imomc) and the other kind completes to 4; a second
// anemc just repeats 2. hatmc reaches 4 only on the hit area with aflag set, and stkmc looks at
// bflag instead, so a set aflag does not help it. Four matchmc from 0 note huki 2, huki 3, aka 3,
// aka 3 while matiflag stops at 2, but from 3 it counts on to 4 and huki goes to 2. zan consumes
// houtyoumc before kajiki moves, hence 3:1 then 2:0.
INSTANTIATE_TEST_SUITE_P(
    Pairs, Scenario,
    ::testing::Values(
        Row{"boy: ame2mc anywhere on it, ktsmc on its hit area only", &kBoy, {"ktsmc", "ame2mc"},
            {}, {{"ktsmc", {"boy"}}, {"ame2mc", {"boy"}}, {"ktsmc", {"boy.hMc"}}}, {{"boy", 2}},
            {{"aflag", 1}}, {}, N{"boy@3:2", "boy@2:1"}},
        Row{"anemc then imomc", &kKata, {"anemc", "imomc"}, {},
            {{"anemc", {"kata.hMc"}}, {"imomc", {"kata.hMc"}}}, {{"kata", 4}, {"dBox", 3}},
            {{"aflag", 1}, {"dflag", 3}}, {}, N{"kata@2:2", "kata@4:1"}},
        Row{"imomc then anemc", &kKata, {"anemc", "imomc"}, {},
            {{"imomc", {"kata.hMc"}}, {"anemc", {"kata.hMc"}}}, {{"kata", 4}, {"dBox", 3}},
            {{"bflag", 1}, {"dflag", 3}}, {}, N{"kata@3:2", "kata@4:1"}},
        Row{"two anemc repeat the first", &kKata, {"anemc", "anemc"}, {},
            {{"anemc", {"kata.hMc"}}, {"anemc", {"kata.hMc"}, {{"@kata", 1}}}},
            {{"kata", 2}, {"dBox", 1}}, {{"dflag", 1}}, {}, N{"kata@2:2", "kata@2:1"}},
        Row{"hatmc tapped in the tray", &kMaji, {"hatmc"}, {}, {{"hatmc", {"tap"}}},
            {{"majiMc", 3}}, {}, {}, N{"majiMc@3:1"}},
        Row{"hatmc over the hit area with aflag set", &kMaji, {"hatmc"}, {{"aflag", 1}},
            {{"hatmc", {"majiMc.hMc"}}}, {{"majiMc", 4}}, {}, {}, N{"majiMc@4:1"}},
        Row{"hatmc elsewhere with aflag set", &kMaji, {"hatmc"}, {{"aflag", 1}},
            {{"hatmc", {}}}, {{"majiMc", 3}}, {}, {}, N{"majiMc@3:1"}},
        Row{"stkmc over the hit area with bflag set", &kMaji, {"stkmc"}, {{"bflag", 1}},
            {{"stkmc", {"majiMc.hMc"}}}, {{"majiMc", 4}}, {}, {}, N{"majiMc@4:1"}},
        Row{"stkmc over the hit area with bflag clear", &kMaji, {"stkmc"}, {{"aflag", 1}},
            {{"stkmc", {"majiMc.hMc"}}}, {{"majiMc", 2}}, {}, {}, N{"majiMc@2:1"}},
        Row{"hutamc after hibimc does nothing", &kHibi, {"hibimc", "hutamc"}, {},
            {{"hibimc", {"hibi"}}, {"hutamc", {"hibi"}}}, {{"hibi", 3}}, {{"aflag", 1}},
            {"hutamc"}, N{"hibi@3:2"}},
        Row{"hibimc after hutamc does nothing", &kHibi, {"hibimc", "hutamc"}, {},
            {{"hutamc", {"hibi"}}, {"hibimc", {"hibi"}}}, {{"hibi", 2}}, {{"aflag", 1}},
            {"hibimc"}, N{"hibi@2:2"}},
        Row{"houtyoumc on zan while bflag is clear returns", &kKajiki, {"houtyoumc"}, {},
            {{"houtyoumc", {"zan"}}}, {{"zan", 1}}, {}, {"houtyoumc"}, N{}},
        Row{"houtyoumc on kajiki stays, each time", &kKajiki, {"houtyoumc"}, {},
            {{"houtyoumc", {"kajiki"}}, {"houtyoumc", {"kajiki"}, {{"@kajiki", 1}}}},
            {{"kajiki", 2}}, {}, {"houtyoumc"}, N{"kajiki@2:1", "kajiki@2:1"}},
        Row{"houtyoumc over both with bflag: zan consumes it, kajiki still moves", &kKajiki,
            {"houtyoumc"}, {{"bflag", 1}}, {{"houtyoumc", {"zan", "kajiki"}}},
            {{"zan", 3}, {"kajiki", 2}}, {}, {}, N{"zan@3:1", "kajiki@2:0"}},
        Row{"zanmc", &kKajiki, {"zanmc"}, {}, {{"zanmc", {"kajiki"}}}, {{"kajiki", 3}}, {}, {},
            N{"kajiki@3:1"}},
        Row{"four matchmc from 0", &kAka, {"matchmc", "matchmc", "matchmc", "matchmc"}, {},
            {{"matchmc", {"aka"}},
             {"matchmc", {"aka"}},
             {"matchmc", {"aka"}},
             {"matchmc", {"aka"}, {{"@aka", 1}}}},
            {{"aka", 3}, {"aka.huki", 3}}, {{"matiflag", 2}}, {},
            N{"aka.huki@2:4", "aka.huki@3:3", "aka@3:2", "aka@3:1"}},
        Row{"matchmc with matiflag above 2", &kAka, {"matchmc"}, {{"matiflag", 3}},
            {{"matchmc", {"aka"}}}, {{"aka", 1}, {"aka.huki", 2}}, {{"matiflag", 4}}, {},
            N{"aka.huki@2:1"}},
        Row{"tukumc stays, each time", &kAka, {"tukumc"}, {},
            {{"tukumc", {"aka"}}, {"tukumc", {"aka"}, {{"@aka", 1}}}}, {{"aka", 2}}, {},
            {"tukumc"}, N{"aka@2:1", "aka@2:1"}},
        Row{"ufomc anywhere on dqnMc", &kDqnMc, {"ufomc"}, {}, {{"ufomc", {"dqnMc"}}},
            {{"dqnMc", 2}}, {}, {}, N{"dqnMc@2:1"}},
        Row{"w6mc only on the hit area and only with bflag", &kDqnMc, {"w6mc"}, {{"bflag", 1}},
            {{"w6mc", {"dqnMc"}},
             {"w6mc", {"dqnMc.hMc"}, {{"bflag", 0}}},
             {"w6mc", {"dqnMc.hMc"}, {{"bflag", 1}}}},
            {{"dqnMc", 2}}, {}, {}, N{"dqnMc@2:0"}},
        Row{"v2mc stays, each time", &kHage, {"v2mc"}, {},
            {{"v2mc", {"hage.hMc"}}, {"v2mc", {"hage.hMc"}, {{"@hage", 1}}}}, {{"hage", 3}}, {},
            {"v2mc"}, N{"hage@3:1", "hage@3:1"}},
        Row{"v3mc is consumed first", &kHage, {"v3mc"}, {}, {{"v3mc", {"hage.hMc"}}},
            {{"hage", 2}}, {}, {}, N{"hage@2:0"}},
        Row{"wmc on the hit area only, consumed first", &kRei, {"wmc"}, {},
            {{"wmc", {"rei"}}, {"wmc", {"rei.hMc"}}}, {{"rei", 2}}, {}, {}, N{"rei@2:0"}},
        Row{"x9mc anywhere on rei, consumed first", &kRei, {"x9mc"}, {}, {{"x9mc", {"rei"}}},
            {{"rei", 2}}, {}, {}, N{"rei@2:0"}}));

// --- One target each ---------------------------------------------------------------------------

Layout singles() {
  // The flag says whether the part gets an hMc child. It has to agree with the rows: a kind
  // dropped over "gaku.hMc" needs true, one dropped over "youj" aims at the part itself.
  const std::vector<std::pair<const char*, bool>> parts{
      {"youj", false},  {"kishi", true},  {"necoMc", false}, {"hamu", false},   {"okama", false},
      {"ahiruMc", true}, {"yBox", false}, {"wamu", false},   {"ba", false},     {"kori", false},
      {"rori", false},  {"neco", false},  {"gaku", true},    {"tkMc", true},    {"saruMc", false},
      {"sen", true}};
  Layout l;
  // Lays the parts out five to a line, 120 across and 140 down, leaving gaps of 20 and 40 between
  // the 100-wide parts. Index 6, yBox, gets x 140 and y 440; the last, index 15, gets x 20 and y
  // 720. The division by 5 must happen on integers, before the cast: as a double it would shift
  // each part down by 28 instead of starting a new line.
  for (std::size_t i = 0; i < parts.size(); ++i) {
    P p{parts[i].first, 20 + 120.0 * static_cast<double>(i % 5),
        300 + 140.0 * static_cast<double>(i / 5), 100, 100};
    if (parts[i].second) p.kids.push_back(hit("hMc"));
    l.push_back(p);
  }
  return l;
}
const Layout kSingles = singles();
const Layout kSingleDoor{door(20, 300), {"men", 230, 300, 100, 100}};

// Builds the common row: one item, one drop, one part moved, and an empty tray at the end. Because
// the tray begins with a single item, the noted size is 0 if the item is consumed first and 1 if
// the part moves first. So one("dbmc", "necoMc", "necoMc", 4, false) expects "necoMc@4:1", and
// haemc with true expects "okama@2:0". A kind that stays in the tray, or is refused, cannot use
// this helper and needs a full Row.
Row one(const char* kind, const char* over, const char* moved, int f, bool first,
        std::map<std::string, int> start = {}, std::map<std::string, int> members = {}) {
  return Row{kind, &kSingles, {kind}, std::move(start), {{kind, {over}}}, {{moved, f}},
             std::move(members), {}, N{std::string(moved) + "@" + std::to_string(f) + (first ? ":0" : ":1")}};
}

// The kinds that depend on a flag come in twos: bmc, kaitmc and w3mc succeed through one(...) with
// the flag set and are returned in a full Row with it clear. hiyokomc with ahiruMc already on 6 is
// consumed even though nothing can move, so it expects an empty tray and no notes. For x3mc,
// miflag picks the door's frame, 2 or 3, and men follows only in the first case; men notes 0
// because the item has gone by then.
INSTANTIATE_TEST_SUITE_P(
    OneTarget, Scenario,
    ::testing::Values(
        one("amemc", "youj", "youj", 2, false), one("dbmc", "necoMc", "necoMc", 4, false),
        one("dongmc", "hamu", "hamu", 2, false), one("haemc", "okama", "okama", 2, true),
        one("hiyokomc", "ahiruMc.hMc", "ahiruMc", 2, false),
        one("kaitmc", "yBox", "yBox", 3, false, {{"bflag", 1}}),
        one("kimc", "wamu", "wamu", 3, false), one("lmc", "ba", "ba", 2, true),
        one("nabe2mc", "kori", "kori", 2, false), one("nin4mc", "rori", "rori", 2, true),
        one("qmc", "neco", "neco", 4, true), one("teimc", "gaku.hMc", "gaku", 2, false),
        one("tejyoumc", "tkMc.hMc", "tkMc", 2, false, {}, {{"aflag", 1}}),
        one("tenuguimc", "saruMc", "saruMc", 2, false),
        one("w3mc", "sen.hMc", "sen", 4, true, {{"aflag", 1}}),
        one("bmc", "kishi.hMc", "kishi", 4, true, {{"aflag", 1}}, {{"bflag", 1}}),
        Row{"bmc with aflag clear on every tick returns", &kSingles, {"bmc"}, {},
            {{"bmc", {"kishi.hMc"}}}, {{"kishi", 1}}, {{"bflag", 0}}, {"bmc"}, N{}},
        Row{"hiyokomc on the last frame: stays there, consumed", &kSingles, {"hiyokomc"},
            {{"@ahiruMc", 6}}, {{"hiyokomc", {"ahiruMc.hMc"}}}, {{"ahiruMc", 6}}, {}, {}, N{}},
        Row{"kaitmc while bflag is clear returns", &kSingles, {"kaitmc"}, {},
            {{"kaitmc", {"yBox"}}}, {{"yBox", 1}}, {}, {"kaitmc"}, N{}},
        Row{"w3mc while aflag is clear returns", &kSingles, {"w3mc"}, {}, {{"w3mc", {"sen.hMc"}}},
            {{"sen", 1}}, {}, {"w3mc"}, N{}},
        Row{"x3mc with miflag clear: the door to 2, then men", &kSingleDoor, {"x3mc"}, {},
            {{"x3mc", {"dBox.hMc"}}}, {{"dBox", 2}, {"men", 2}}, {{"dflag", 2}}, {},
            N{"men@2:0"}},
        Row{"x3mc with miflag set: the door to 3, men stays", &kSingleDoor, {"x3mc"},
            {{"miflag", 1}}, {{"x3mc", {"dBox.hMc"}}}, {{"dBox", 3}, {"men", 1}}, {{"dflag", 3}},
            {}, N{}}));

// --- Several targets -----------------------------------------------------------------------------

P shrimp(const char* name, double x) {
  // The hit area sits two levels down, so rows address it as "sk1.turi.hMc". The frame that moves
  // is the one of turi, while ebiflag belongs to the outer part and is set and read as
  // "sk1.ebiflag". Each part therefore opens and closes on its own.
  return P{name, x, 300, 100, 100, {{"turi", 0, 0, 60, 60, {hit("hMc")}}}};
}
// Placed 90 apart though 100 wide, so neighbouring turi areas have a gap of only 30 and one ebimc
// can lie over two of them.
const Layout kEbi{shrimp("sk1", 20), shrimp("sk2", 110), shrimp("sk3", 200)};
// uma begins at x 110, just beside t1, and its nested kuti lies in that corner. This lets one
// ninjinmc cover t1.hMc and the mouth's hMc together; t2 and t3 stand well below, away from that
// drop.
const Layout kNinjin{{"t1", 20, 300, 100, 100, {hit("hMc")}},
                     {"uma", 110, 300, 200, 200,
                      {{"body", 0, 0, 100, 100, {{"kuti", 0, 0, 60, 60, {hit("hMc")}}}}}},
                     {"t2", 20, 560, 100, 100, {hit("hMc")}},
                     {"t3", 140, 560, 100, 100, {hit("hMc")}}};
const Layout kSmc{{"mh1", 20, 300, 100, 100}, {"mh2", 140, 300, 100, 100}, {"mew", 300, 300, 100, 100}};
const Layout kStki{{"ol", 20, 300, 100, 100},  {"oji", 140, 300, 100, 100}, {"ol2", 20, 440, 100, 100},
                   {"oji2", 140, 440, 100, 100}, {"qb", 300, 300, 100, 100}};
// g3Mc is placed between g1Mc and g2Mc on purpose of the drop over g1Mc and g3Mc: those two must
// be neighbours while g2Mc stays out of it.
const Layout kW5{{"g1Mc", 20, 300, 100, 100, {hit("hMc")}},
                 {"g3Mc", 110, 300, 100, 100, {hit("hMc")}},
                 {"g2Mc", 200, 300, 100, 100, {hit("hMc")}},
                 {"oujiMc", 20, 560, 100, 100}};

// Targets are tried in turn and see what earlier ones changed. One smc over both parts moves mh1
// to 2 and sets cflag; mh2 then finds it set, so mh1 and mh2 go to 3 and mew to 2, with dflag
// still 0. ninjinmc is consumed by t1 before the mouth moves (1, 1, 0), though the mouth alone
// keeps it. stkimc is consumed by ol but not by oji; over both, qb is on 5 already when oji has
// its turn, so it is noted once. A refused target, like sk1 with ebiflag set, does not block the
// next.
INSTANTIATE_TEST_SUITE_P(
    SeveralTargets, Scenario,
    ::testing::Values(
        Row{"ebimc over two open parts", &kEbi, {"ebimc"}, {},
            {{"ebimc", {"sk1.turi.hMc", "sk2.turi.hMc"}}},
            {{"sk1.turi", 2}, {"sk2.turi", 2}, {"sk3.turi", 1}}, {}, {},
            N{"sk1.turi@2:1", "sk2.turi@2:0"}},
        Row{"ebimc over a part whose ebiflag is set returns", &kEbi, {"ebimc"},
            {{"sk1.ebiflag", 1}}, {{"ebimc", {"sk1.turi.hMc"}}}, {{"sk1.turi", 1}}, {}, {"ebimc"},
            N{}},
        Row{"ebimc over a closed part and an open one", &kEbi, {"ebimc"}, {{"sk1.ebiflag", 1}},
            {{"ebimc", {"sk1.turi.hMc", "sk2.turi.hMc"}}}, {{"sk1.turi", 1}, {"sk2.turi", 2}},
            {{"sk1.ebiflag", 1}}, {}, N{"sk2.turi@2:1"}},
        Row{"ninjinmc on t1 while aflag is set fails, t2 takes it", &kNinjin, {"ninjinmc"},
            {{"aflag", 1}}, {{"ninjinmc", {"t1.hMc"}}, {"ninjinmc", {"t2.hMc"}}},
            {{"t1", 1}, {"t2", 2}, {"uma", 3}}, {}, {}, N{"t2@2:1", "uma@3:1"}},
        Row{"ninjinmc on t3 once bflag is set", &kNinjin, {"ninjinmc"}, {{"bflag", 1}},
            {{"ninjinmc", {"t3.hMc"}}}, {{"t3", 2}, {"uma", 4}}, {}, {}, N{"t3@2:1", "uma@4:1"}},
        Row{"ninjinmc on the mouth stays, each time", &kNinjin, {"ninjinmc"}, {},
            {{"ninjinmc", {"uma.body.kuti.hMc"}},
             {"ninjinmc", {"uma.body.kuti.hMc"}, {{"@uma.body.kuti", 1}}}},
            {{"uma.body.kuti", 2}, {"uma", 1}}, {}, {"ninjinmc"},
            N{"uma.body.kuti@2:1", "uma.body.kuti@2:1"}},
        Row{"ninjinmc over t1 and the mouth at once", &kNinjin, {"ninjinmc"}, {},
            {{"ninjinmc", {"t1.hMc", "uma.body.kuti.hMc"}}},
            {{"t1", 2}, {"uma", 2}, {"uma.body.kuti", 2}}, {}, {},
            N{"t1@2:1", "uma@2:1", "uma.body.kuti@2:0"}},
        Row{"one smc over both parts reads the flag it just set", &kSmc, {"smc"}, {},
            {{"smc", {"mh1", "mh2"}}}, {{"mh1", 3}, {"mh2", 3}, {"mew", 2}},
            {{"cflag", 1}, {"dflag", 0}}, {}, N{"mh1@2:1", "mh1@3:0", "mh2@3:0", "mew@2:0"}},
        Row{"two smc, mh2 first", &kSmc, {"smc", "smc"}, {},
            {{"smc", {"mh2"}}, {"smc", {"mh1"}}}, {{"mh1", 3}, {"mh2", 3}, {"mew", 2}},
            {{"cflag", 0}, {"dflag", 1}}, {}, N{"mh2@2:2", "mh1@3:1", "mh2@3:1", "mew@2:1"}},
        Row{"a second smc on a filled mh1 returns", &kSmc, {"smc", "smc"}, {},
            {{"smc", {"mh1"}}, {"smc", {"mh1"}}}, {{"mh1", 2}, {"mew", 1}}, {{"cflag", 1}},
            {"smc"}, N{"mh1@2:2"}},
        Row{"stkimc stays after oji, consumed by ol later", &kStki, {"stkimc"},
            {{"olflag", 1}, {"ojiflag", 1}},
            {{"stkimc", {"oji"}}, {"stkimc", {"ol"}, {{"@qb", 1}}}},
            {{"ol", 2}, {"ol2", 2}, {"oji", 2}, {"oji2", 2}, {"qb", 5}}, {}, {},
            N{"oji@2:1", "oji2@2:1", "qb@5:1", "ol@2:1", "ol2@2:1", "qb@5:1"}},
        Row{"stkimc over both with both flags", &kStki, {"stkimc"}, {{"olflag", 1}, {"ojiflag", 1}},
            {{"stkimc", {"ol", "oji"}}}, {{"ol", 2}, {"oji", 2}, {"oji2", 2}, {"qb", 5}}, {}, {},
            N{"ol@2:1", "ol2@2:1", "qb@5:1", "oji@2:0", "oji2@2:0"}},
        Row{"stkimc on ol without olflag returns", &kStki, {"stkimc"}, {{"ojiflag", 1}},
            {{"stkimc", {"ol"}}}, {{"ol", 1}, {"qb", 1}}, {}, {"stkimc"}, N{}},
        Row{"w5mc over g1Mc and g3Mc: consumed first, g2Mc untouched", &kW5, {"w5mc"}, {},
            {{"w5mc", {"g1Mc.hMc", "g3Mc.hMc"}}}, {{"g1Mc", 2}, {"g3Mc", 2}, {"g2Mc", 1}, {"oujiMc", 2}},
            {}, {}, N{"oujiMc@2:0", "g1Mc@2:0", "g3Mc@2:0"}}));

}  // namespace
