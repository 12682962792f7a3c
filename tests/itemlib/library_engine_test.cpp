// The library as a whole (every kind registered, each handed out and let go
// away from its targets), the kinds aimed at the game's own door, and the
// item rules a plausible wrong engine would break: flags read as the last
// tick left them, gated tests, taps, played parts, the tray emptied during a
// release, consuming twice, two fingers, and the stage items' first match.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "itemlib/library.h"
#include "tests/itemlib/library_fixture.h"

namespace {

using libfx::hit;
using libfx::Layout;
using libfx::Lib;
using libfx::P;

// Every kind of the library, written out from its groups.
const std::vector<std::string> kAll{
    // inert
    "dmc", "gmc", "honemc", "hu1bmc", "hu2bmc", "hu3bmc", "item42mc", "item43mc", "ku1mc", "ku2mc",
    "nin1mc", "nin2mc", "nin3mc", "rmc", "tmc", "vmc", "x2mc", "x7mc", "x8mc",
    // the door box
    "babamc", "dollmc", "h10mc", "h30mc", "ku3mc", "pmc", "saimc",
    // syu
    "danmc", "daunmc", "hu1amc", "hu2amc", "hukumc", "imc", "jmc", "katu1mc", "katu2mc", "kmc",
    "omamc", "yasemc",
    // part sets
    "buhin1mc", "buhin2mc", "buhin3mc", "buhin4mc", "buhin5mc", "buhin6mc",
    // figures and the doll
    "hed1mc", "hed2mc", "hed3mc", "hed4mc", "hed5mc", "aohuumc", "hasamimc", "x1mc",
    // dqn and the y-boxes
    "a2mc", "fsmc", "hu4mc", "umc", "hugumc", "sao2mc", "saomc",
    // the pot
    "kino1mc", "kino2mc", "kino3mc", "kino4mc", "kino5mc", "kino6mc",
    // the extra door boxes and wani
    "bamc", "w4mc", "hmc", "jjmc", "w2mc",
    // the stoves
    "fmirvmc", "popmc", "nabe1mc", "petmc", "x4mc", "x5mc", "x6mc",
    // af and the p-parts
    "mmc", "nmc", "omc", "p1mc", "p2mc", "p3mc", "p4mc", "p5mc",
    // pairs
    "ame2mc", "ktsmc", "anemc", "imomc", "hatmc", "stkmc", "hibimc", "hutamc", "houtyoumc", "zanmc",
    "matchmc", "tukumc", "ufomc", "w6mc", "v2mc", "v3mc", "wmc", "x9mc",
    // one target
    "amemc", "bmc", "dbmc", "dongmc", "haemc", "hiyokomc", "kaitmc", "kimc", "lmc", "nabe2mc",
    "nin4mc", "qmc", "teimc", "tejyoumc", "tenuguimc", "w3mc", "x3mc",
    // several targets
    "ebimc", "ninjinmc", "smc", "stkimc", "w5mc"};

TEST(Library, EveryKindIsRegisteredUnderItsNameWithALabel) {
  game::registerAll();
  ASSERT_EQ(kAll.size(), 125u);
  const std::set<std::string> written(kAll.begin(), kAll.end());
  ASSERT_EQ(written.size(), 125u) << "a name written twice";
  const auto& kinds = itemlib::libraryKinds();
  EXPECT_EQ(std::set<std::string>(kinds.begin(), kinds.end()), written);
  EXPECT_EQ(kinds.size(), 125u);
  for (const std::string& n : kAll) {
    const frame::ItemKind* k = frame::itemKind(n);
    ASSERT_NE(k, nullptr) << n;
    EXPECT_EQ(k->name, n);
    EXPECT_FALSE(k->label.empty()) << n;
    EXPECT_LE(k->targets.size(), frame::kMaxTargets) << n;
  }
}

// Handed out on a board without any of the library's parts and let go away
// from everything: back to its slot, the board unchanged, except for the kinds
// that act on every release; then the board's Reset empties the tray.
class EveryKind : public Lib, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryKind, ReleasedAwayReturnsAndResetTakesIt) {
  const std::string& kind = GetParam();
  enter({}, {"kimc", kind});
  dropAt(kind, 320, 180);
  const bool actsAlways = kind == "hatmc" || kind == "stkmc";
  if (actsAlways) {
    EXPECT_EQ(d.trayNames(), std::vector<std::string>{"kimc"});
  } else {
    EXPECT_EQ(d.trayNames(), (std::vector<std::string>{"kimc", kind}));
    frame::DragItem* it = d.room().itemMcList[1].get();
    EXPECT_DOUBLE_EQ(it->x, 200);
    EXPECT_DOUBLE_EQ(it->y, 980);
  }
  for (const char* f : {"aflag", "bflag", "cflag", "dflag"}) EXPECT_EQ(board().member(f), 0) << f;
  EXPECT_EQ(board().member("jjflag"), kind == "jjmc" ? 1 : 0);

  board().Reset();
  EXPECT_TRUE(d.trayNames().empty());
  for (rt::Node* k : d.room().children()) EXPECT_EQ(dynamic_cast<frame::DragItem*>(k), nullptr);
}

INSTANTIATE_TEST_SUITE_P(All, EveryKind, ::testing::ValuesIn(kAll));

// --- The kinds aimed at the door, on a stage's own board -----------------------------------

struct DoorRow {
  const char* what;
  std::vector<std::string> items;
  std::map<std::string, int> start;
  std::vector<std::pair<std::string, std::string>> drops;  // kind, target under the board
  std::vector<int> doorAfter;                              // the door's frame after each drop
  std::map<std::string, int> members;
  std::vector<std::string> tray;
  int keySounds = 0;
};

class RealDoor : public ::testing::TestWithParam<DoorRow> {
 protected:
  drive::GameDriver d;
};

TEST_P(RealDoor, Acts) {
  const DoorRow& r = GetParam();
  SCOPED_TRACE(r.what);
  d.toHome();
  d.enterStage(2);
  d.bringIntoView("game.bg.dBox");
  for (const std::string& k : r.items) frame::addToRoom(d.room(), k);
  d.board().itemflag = true;
  for (const auto& [m, v] : r.start) d.board().setMember(m, v);
  const auto before = d.sounds();
  for (std::size_t i = 0; i < r.drops.size(); ++i) {
    d.drag("game." + r.drops[i].first, "game.bg." + r.drops[i].second);
    EXPECT_EQ(d.frame("game.bg.dBox"), r.doorAfter[i]) << "after drop " << i + 1;
  }
  for (const auto& [m, v] : r.members) EXPECT_EQ(d.board().member(m), v) << m;
  EXPECT_EQ(d.trayNames(), r.tray);
  auto s = d.sounds();
  s.erase(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(before.size()));
  EXPECT_EQ(std::count(s.begin(), s.end(), "keySE"), r.keySounds);
}

void PrintTo(const DoorRow& r, std::ostream* os) { *os << r.what; }

INSTANTIATE_TEST_SUITE_P(
    DoorKinds, RealDoor,
    ::testing::Values(
        DoorRow{"ku3mc turns the key", {"ku3mc"}, {}, {{"ku3mc", "dBox.hMc"}}, {2}, {{"dflag", 2}},
                {}, 1},
        DoorRow{"babamc turns the key and sets aflag", {"babamc"}, {}, {{"babamc", "dBox.hMc"}},
                {2}, {{"dflag", 2}, {"aflag", 1}}, {}, 1},
        DoorRow{"dollmc while cflag is clear returns", {"dollmc"}, {}, {{"dollmc", "dBox"}}, {1},
                {{"dflag", 1}}, {"dollmc"}, 0},
        DoorRow{"dollmc while cflag is set", {"dollmc"}, {{"cflag", 1}}, {{"dollmc", "dBox"}}, {3},
                {{"dflag", 3}}, {}, 0},
        DoorRow{"saimc anywhere on the door", {"saimc"}, {}, {{"saimc", "dBox"}}, {3},
                {{"dflag", 3}}, {}, 0},
        DoorRow{"pmc opens the door", {"pmc"}, {}, {{"pmc", "dBox.hMc"}}, {4}, {{"aflag", 1}}, {},
                0},
        DoorRow{"h10mc then h30mc", {"h10mc", "h30mc"}, {},
                {{"h10mc", "dBox.hMc"}, {"h30mc", "dBox.hMc"}}, {3, 4},
                {{"aflag", 1}, {"bflag", 1}}, {}, 0},
        DoorRow{"h30mc then h10mc", {"h10mc", "h30mc"}, {},
                {{"h30mc", "dBox.hMc"}, {"h10mc", "dBox.hMc"}}, {2, 4},
                {{"aflag", 1}, {"bflag", 1}}, {}, 1}));

// --- Engine rules ----------------------------------------------------------------------------------

const Layout kTwo{{"youj", 20, 300, 100, 100}, {"wamu", 140, 300, 100, 100}};
const Layout kUnderSlot{{"youj", 20, 900, 120, 40}};

// A drop over two targets that both consume takes only this item out; the
// others keep their order and close up.
TEST_F(Lib, ADropOverTwoConsumingTargetsTakesOnlyThisItem) {
  const Layout sk{{"sk1", 20, 300, 100, 100, {{"turi", 0, 0, 60, 60, {hit("hMc")}}}},
                  {"sk2", 110, 300, 100, 100, {{"turi", 0, 0, 60, 60, {hit("hMc")}}}}};
  enter(sk, {"kimc", "ebimc", "amemc"});
  drop({"ebimc", {"sk1.turi.hMc", "sk2.turi.hMc"}});
  EXPECT_EQ(part("sk1.turi").frame(), 2);
  EXPECT_EQ(part("sk2.turi").frame(), 2);
  EXPECT_EQ(d.trayNames(), (std::vector<std::string>{"kimc", "amemc"}));
  EXPECT_DOUBLE_EQ(d.room().itemMcList[1]->x, 200);
}

// A try order that names only some targets: the rest follow in flag order,
// each tried once.
TEST_F(Lib, APartialTryOrderStillTriesEveryTarget) {
  frame::ItemKind k;
  k.name = k.label = "fxPartialOrder";
  k.firstMatch = false;
  k.order = {1};
  for (const char* p : {"youj", "wamu"}) {
    frame::ItemTarget t;
    t.path = p;
    t.consumeFirst = false;
    t.effects = {frame::send(p, 2)};
    k.targets.push_back(t);
  }
  frame::addItemKind(k);
  enter(kTwo, {"fxPartialOrder"});
  drop({"fxPartialOrder", {"youj", "wamu"}});
  EXPECT_EQ(libfx::notes(), (std::vector<std::string>{"wamu@2:1", "youj@2:0"}));
}

// The release reads the overlap as the last tick left it: moved onto the
// target and let go before a tick, the item has not seen the target.
TEST_F(Lib, TheReleaseMakesNoTestOfItsOwn) {
  enter(kTwo, {"amemc"});
  auto [px, py] = d.touchPoint("game.amemc");
  auto [tx, ty] = centre(d.get("game.bg.youj"));
  auto [cx, cy] = centre(d.get("game.amemc"));
  d.engine().touchDown(0, px, py);
  d.tick();
  d.engine().touchMove(0, px + tx - cx, py + ty - cy);
  d.engine().touchUp(0, px + tx - cx, py + ty - cy);
  EXPECT_EQ(part("youj").frame(), 1);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"amemc"});
}

TEST_F(Lib, AnItemRestingOverItsTargetFiresOnATap) {
  enter(kUnderSlot, {"amemc"});
  d.tick();
  d.tap("game.amemc");
  EXPECT_EQ(part("youj").frame(), 2);
  EXPECT_TRUE(d.trayNames().empty());
}

// Held over the target while the gate is open, the gate closed, moved away
// and let go: the last test stands.
TEST_F(Lib, AGatedTestKeepsItsLastResult) {
  const Layout kishi{{"kishi", 20, 300, 100, 100, {hit("hMc")}}};
  enter(kishi, {"bmc"});
  board().aflag = true;
  auto [px, py] = d.touchPoint("game.bmc");
  auto [tx, ty] = centre(d.get("game.bg.kishi.hMc"));
  auto [cx, cy] = centre(d.get("game.bmc"));
  d.engine().touchDown(0, px, py);
  d.engine().touchMove(0, px + tx - cx, py + ty - cy);
  d.tick();
  board().aflag = false;
  d.engine().touchMove(0, 320, 180);
  d.tick();
  d.engine().touchUp(0, 320, 180);
  EXPECT_EQ(part("kishi").frame(), 4);
  EXPECT_EQ(board().member("bflag"), 1);
  EXPECT_TRUE(d.trayNames().empty());
}

// The mouth seen on the tick before uflag is set: every later release of the
// item, wherever it is let go, feeds the mouth again, and the item stays.
TEST_F(Lib, NinjinmcsGatedMouthStaysSeen) {
  const Layout l{{"uma", 20, 300, 200, 200, {{"body", 0, 0, 100, 100, {{"kuti", 0, 0, 60, 60, {hit("hMc")}}}}}}};
  enter(l, {"ninjinmc"});
  auto [px, py] = d.touchPoint("game.ninjinmc");
  auto [tx, ty] = centre(d.get("game.bg.uma.body.kuti.hMc"));
  auto [cx, cy] = centre(d.get("game.ninjinmc"));
  d.engine().touchDown(0, px, py);
  d.engine().touchMove(0, px + tx - cx, py + ty - cy);
  d.tick();
  board().setMember("uflag", 1);
  d.engine().touchMove(0, 320, 180);
  d.tick();
  d.engine().touchUp(0, 320, 180);
  EXPECT_EQ(part("uma.body.kuti").frame(), 2);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"ninjinmc"});

  part("uma.body.kuti").jumpStop(1);
  dropAt("ninjinmc", 320, 180);
  EXPECT_EQ(part("uma.body.kuti").frame(), 2);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"ninjinmc"});

  // The gate open again: away from the mouth, the test says so.
  board().setMember("uflag", 0);
  part("uma.body.kuti").jumpStop(1);
  dropAt("ninjinmc", 320, 180);
  EXPECT_EQ(part("uma.body.kuti").frame(), 1);
}

TEST_F(Lib, PlayedTargetsPlayOn) {
  const Layout l{{"kami", 20, 300, 100, 100}, {"t1", 260, 300, 100, 100, {hit("hMc")}}, {"uma", 400, 300}};
  enter(l, {"x4mc", "ninjinmc"});
  board().setMember("itemA", 1);
  drop({"x4mc", {"kami"}});
  EXPECT_EQ(board().member("itemA"), 0);
  EXPECT_EQ(libfx::notes(), std::vector<std::string>{"kami@2:1"}) << "out of the tray first";
  EXPECT_EQ(part("kami").frame(), 2);
  d.tick();
  EXPECT_EQ(part("kami").frame(), 3);
  drop({"ninjinmc", {"t1.hMc"}});
  EXPECT_EQ(part("t1").frame(), 2);
  EXPECT_EQ(part("uma").frame(), 2);
  d.tick();
  EXPECT_EQ(part("t1").frame(), 3);
  EXPECT_EQ(part("uma").frame(), 2) << "uma is sent, not played";
  EXPECT_TRUE(d.trayNames().empty());
}

// nmc ends the attempt during its own release: the Reset empties the tray,
// this item with the others, and the attempt's controls go.
TEST_F(Lib, AReleaseThatEmptiesTheTrayThroughReset) {
  const Layout af{{"af", 20, 300, 160, 160, {hit("hMc")}}};
  enter(af, {"kimc", "nmc", "amemc"});
  drop({"nmc", {"af.hMc"}});
  EXPECT_EQ(part("af").frame(), 4);
  EXPECT_EQ(libfx::resets, 1);
  EXPECT_TRUE(d.trayNames().empty());
  for (rt::Node* k : d.room().children()) EXPECT_EQ(dynamic_cast<frame::DragItem*>(k), nullptr);
  EXPECT_EQ(d.frame("game.leftBtn"), 2);
  EXPECT_EQ(d.frame("game.botmb"), 2);
  EXPECT_FALSE(d.get("game.meBtn").visible);
}

TEST_F(Lib, ConsumingTwiceChangesNothing) {
  enter({}, {"amemc", "kimc", "dongmc"});
  std::shared_ptr<rt::Node> keep = d.room().itemMcList[1]->shared_from_this();
  auto* kimc = dynamic_cast<frame::DragItem*>(keep.get());
  kimc->Endm2();
  kimc->Endm2();
  EXPECT_EQ(d.trayNames(), (std::vector<std::string>{"amemc", "dongmc"}));
  d.room().itReset();
  EXPECT_TRUE(d.trayNames().empty());
}

// A part the board lacks is never overlapped and its steps do nothing; the
// steps on the parts that are there still run.
TEST_F(Lib, AMissingPartIsNeverHit) {
  const Layout af{{"af", 20, 300, 160, 160, {hit("hMc")}}};
  enter(af, {"amemc", "mmc"});
  drop({"amemc", {"af.hMc"}});
  EXPECT_EQ(d.trayNames(), (std::vector<std::string>{"amemc", "mmc"}));
  drop({"mmc", {"af.hMc"}});  // its door is missing
  EXPECT_EQ(part("af").frame(), 3);
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"amemc"});
}

TEST_F(Lib, TwoFingersDragTwoItemsAtOnce) {
  enter(kTwo, {"amemc", "kimc"});
  auto [ax, ay] = d.touchPoint("game.amemc");
  auto [kx, ky] = d.touchPoint("game.kimc");
  auto [yx, yy] = centre(d.get("game.bg.youj"));
  auto [wx, wy] = centre(d.get("game.bg.wamu"));
  auto [acx, acy] = centre(d.get("game.amemc"));
  auto [kcx, kcy] = centre(d.get("game.kimc"));
  d.engine().touchDown(0, ax, ay);
  d.engine().touchDown(1, kx, ky);
  d.tick();
  d.engine().touchMove(0, ax + yx - acx, ay + yy - acy);
  d.engine().touchMove(1, kx + wx - kcx, ky + wy - kcy);
  d.tick();
  d.engine().touchUp(1, kx + wx - kcx, ky + wy - kcy);
  EXPECT_EQ(part("wamu").frame(), 3);
  EXPECT_EQ(part("youj").frame(), 1) << "the other finger still holds amemc";
  EXPECT_EQ(d.trayNames(), std::vector<std::string>{"amemc"});
  d.engine().touchUp(0, ax + yx - acx, ay + yy - acy);
  EXPECT_EQ(part("youj").frame(), 2);
  EXPECT_TRUE(d.trayNames().empty());
}

// The stage items keep taking the first match: stage 8's bath salts over
// both springs go into the first one only.
TEST(StageItems, TakeTheFirstMatchOnly) {
  drive::GameDriver d;
  d.toHome();
  d.enterStage(8);
  d.bringIntoView("game.bg.onsen1Mc");
  frame::addToRoom(d.room(), "item21mc");
  d.board().itemflag = true;
  // The second spring moved beside the first, their hit areas 40 apart.
  rt::Node& h1 = d.get("game.bg.onsen1Mc.hMc");
  rt::Node& h2 = d.get("game.bg.onsen2Mc.hMc");
  rt::Node& s2 = d.get("game.bg.onsen2Mc");
  const rt::Rect b1 = h1.screenBounds();
  s2.x += b1.r + 40 - h2.screenBounds().l;
  s2.y += b1.t - h2.screenBounds().t;
  const rt::Rect b2 = h2.screenBounds();
  auto [px, py] = d.touchPoint("game.item21mc");
  const rt::Rect ib = d.get("game.item21mc").screenBounds();
  const double x = (b1.l + b2.r) / 2 - (ib.l + ib.r) / 2, y = (b1.t + b1.b) / 2 - (ib.t + ib.b) / 2;
  d.dragTo("game.item21mc", px + x, py + y);
  EXPECT_EQ(d.frame("game.bg.onsen1Mc"), 2);
  EXPECT_EQ(d.frame("game.bg.onsen2Mc"), 1);
  EXPECT_TRUE(d.trayNames().empty());
}

}  // namespace
