/*
 * Describes the draggable items as a table: each kind has a name, a look and targets, and each
 * target has a board path, a condition and the effects of a drop there. The group functions fill
 * rows() through kind(), all() runs them once, and registerLibrary hands the rows to the frame.
 * Kinds affect one another only through board state: one row sets a flag or fills a list that
 * another row tests. The same flag names recur in unrelated groups, so follow a flag among the
 * rows that act on the same clips.
 */
#include "itemlib/library.h"

#include <utility>

#include "frame/board.h"
#include "frame/drag_item.h"

namespace itemlib {

using namespace frame;

namespace {

// A target of a library row: the item is consumed after the effect unless
// the row says otherwise.
struct At {
  ItemTarget t;
  // The modifiers return the same At so that calls chain on the temporary made by at(). The chain
  // has to become an ItemTarget within the same expression, as it does in a target list or a
  // push_back.
  At& iff(Cond c) {
    t.condition = std::move(c);
    return *this;
  }
  At& gated(Cond c) {
    t.gate = std::move(c);
    return *this;
  }
  // Consumed before the effect.
  At& first() {
    t.consumeFirst = true;
    return *this;
  }
  // The item stays in the tray after acting.
  At& kept() {
    t.kept = true;
    return *this;
  }
  // Lets a finished chain stand directly in a list of ItemTarget; the target is copied out of the
  // temporary.
  operator ItemTarget() const { return t; }
};

At at(std::string path, Acts effects) {
  At a;
  a.t.path = std::move(path);
  a.t.effects = std::move(effects);
  // The plain case is to act and then consume; first() turns that order round and kept() leaves
  // the item in the tray.
  a.t.consumeFirst = false;
  return a;
}

// A target only tested, whose overlap the kind's own steps read.
ItemTarget tested(std::string path) {
  ItemTarget t;
  t.path = std::move(path);
  t.testOnly = true;
  return t;
}

// What a library item looks like: its name and a picture by its group.
struct Look {
  std::uint32_t rgba;
  const char* picture;
};

constexpr Look kInert{0xb0b0b0ff, "\U0001F4E6"};
constexpr Look kKey{0xe8c547ff, "\U0001F511"};
constexpr Look kPart{0x85c1e9ff, "\U0001F529"};
constexpr Look kHead{0xf5cba7ff, "\U0001F3AD"};
constexpr Look kTool{0xa9cce3ff, "\U0001F527"};
constexpr Look kFood{0xf9e79fff, "\U0001F344"};
constexpr Look kThing{0xd7bde2ff, "\U0001F381"};

// A local static exists from the first call on, so kind() can append without depending on the
// order in which files are initialised. Rows keep the order in which they are added.
std::vector<ItemKind>& rows() {
  static std::vector<ItemKind> r;
  return r;
}

void kind(std::string name, Look look, std::vector<ItemTarget> targets, Acts before = {},
          std::vector<int> order = {}) {
  ItemKind k;
  // The label is copied before the next line moves the name away; swapped, the label would be
  // taken from a moved-from string.
  k.label = name;
  k.name = std::move(name);
  k.targets = std::move(targets);
  k.firstMatch = false;  // every target that fires acts, in turn
  k.before = std::move(before);
  k.order = std::move(order);
  k.rgba = look.rgba;
  k.picture = look.picture;
  rows().push_back(std::move(k));
}

// --- Inert kinds and the door box ----------------------------------------------------

void inertAndDoor() {
  for (const char* n : {"dmc", "gmc", "honemc", "hu1bmc", "hu2bmc", "hu3bmc", "item42mc",
                        "item43mc", "ku1mc", "ku2mc", "nin1mc", "nin2mc", "nin3mc", "rmc", "tmc",
                        "vmc", "x2mc", "x7mc", "x8mc"})
    kind(n, kInert, {});

  kind("babamc", kKey, {at("dBox.hMc", {send("dBox", 2), set("aflag")})});
  kind("dollmc", kKey, {at("dBox", {send("dBox", 3)}).iff(is("cflag"))});
  // h10mc and h30mc complete each other in either order. h10mc first sends dBox to 3 and sets
  // bflag, so h30mc then sends it to 4; h30mc first sends it to 2 and sets aflag, so h10mc then
  // sends it to 4.
  kind("h10mc", kKey,
       {at("dBox.hMc", {when(is("aflag"), {send("dBox", 4)}, {send("dBox", 3)}), set("bflag")})});
  kind("h30mc", kKey,
       {at("dBox.hMc", {when(is("bflag"), {send("dBox", 4)}, {send("dBox", 2)}), set("aflag")})});
  kind("ku3mc", kKey, {at("dBox.hMc", {send("dBox", 2)})});
  kind("pmc", kKey, {at("dBox.hMc", {set("aflag"), send("dBox", 4)}).first()});
  kind("saimc", kKey, {at("dBox", {send("dBox", 3)})});
}

// --- The syu part ---------------------------------------------------------------------

void syu() {
  // Stays in the tray after a drop, except that with aflag set it records bflag and consumes
  // itself by its own step. It and yasemc shut each other out: yasemc sets the cflag refused here,
  // and the bflag set here is refused by yasemc.
  kind("danmc", kPart,
       {at("syu", {send("syu", 2), when(is("aflag"), {set("bflag"), consume()})})
            .iff(isNot("cflag"))
            .kept()});
  kind("daunmc", kPart, {at("syu", {send("syu", 2), set("aflag")})});
  kind("hu1amc", kPart, {at("syu", {send("syu", 3)})});
  kind("hu2amc", kPart, {at("syu", {send("syu", 2)})});
  // Frame 4 stands for this item with katu1mc and frame 6 for this item with katu2mc, whichever
  // comes first. sflag tells the two apart, since both set aflag: aflag with sflag gives 4, aflag
  // alone 6, and neither gives 2.
  kind("hukumc", kPart,
       {at("syu.hMc2",
           {when(allOf({is("aflag"), is("sflag")}), {send("syu", 4)},
                 {when(is("aflag"), {send("syu", 6)}, {send("syu", 2)})}),
            set("bflag")})
            .iff(isNot("bflag"))});
  kind("imc", kPart, {at("syu", {set("aflag"), send("syu", 2)}).first()});
  kind("jmc", kPart, {at("syu", {set("cflag"), send("syu", 2)}).first()});
  // Leaves sflag behind for hukumc to read. The aflag condition lets only one of katu1mc and
  // katu2mc be applied; with bflag already set by hukumc it goes straight to 4, otherwise to 3.
  kind("katu1mc", kPart,
       {at("syu.hMc", {when(is("bflag"), {send("syu", 4)}, {send("syu", 3)}), set("aflag"),
                       set("sflag")})
            .iff(isNot("aflag"))});
  // The counterpart of katu1mc: 6 after hukumc, 5 before it. It must not set sflag, or hukumc
  // would later choose 4 instead of 6.
  kind("katu2mc", kPart,
       {at("syu.hMc", {when(is("bflag"), {send("syu", 6)}, {send("syu", 5)}), set("aflag")})
            .iff(isNot("aflag"))});
  kind("kmc", kPart, {at("syu", {set("bflag"), send("syu", 2)}).first()});
  kind("omamc", kPart, {at("syu", {send("syu", 3), set("aflag")})});
  kind("yasemc", kPart, {at("syu", {send("syu", 3), set("cflag")}).iff(isNot("bflag"))});
}

// --- Part sets --------------------------------------------------------------------------

void partSets() {
  // The three parts fit only in order: this one needs ufo1flag and sets ufo2flag, buhin2mc needs
  // that and sets ufo3flag, and buhin3mc needs that. utyujiMc goes through 2, 3 and 4 on the way.
  // No row sets ufo1flag, so the chain waits for the board to open it.
  kind("buhin1mc", kPart,
       {at("utyujiMc.hMc", {send("utyujiMc", 2), set("ufo2flag")}).iff(is("ufo1flag"))});
  kind("buhin2mc", kPart,
       {at("utyujiMc.hMc", {send("utyujiMc", 3), set("ufo3flag")}).iff(is("ufo2flag"))});
  kind("buhin3mc", kPart, {at("utyujiMc.hMc", {send("utyujiMc", 4)}).iff(is("ufo3flag"))});
  // One rule under three names: the third part fitted opens the box.
  for (const char* n : {"buhin4mc", "buhin5mc", "buhin6mc"})
    kind(n, kPart,
         {at("dBox.h2Mc", {when(eq("roboflag", 2), {send("dBox", 2)},
                                {add("roboflag"), sendStep("dBox.me")})})});
}

// --- The figures and the doll ---------------------------------------------------------

void figures() {
  // The head kinds: one target per figure, each open while its figure's
  // flag is clear.
  auto heads = [](const char* name, auto effectOn) {
    std::vector<ItemTarget> ts;
    for (int n = 1; n <= 3; ++n) {
      const std::string fig = "n" + std::to_string(n) + "Mc";
      // For n = 2 the target is "n2Mc.hMc", open while hon2 is clear. The effects are built per
      // figure by effectOn, and the head is consumed before they run.
      ts.push_back(at(fig + ".hMc", effectOn(n, fig)).iff(isNot("hon" + std::to_string(n))).first());
    }
    kind(name, kHead, std::move(ts));
  };
  heads("hed1mc", [](int, const std::string& f) { return Acts{send(f + ".hMc", 2)}; });
  heads("hed2mc", [](int, const std::string& f) { return Acts{send(f + ".hMc", 3)}; });
  // Unlike the two kinds above, this one moves the figure itself, to 4, and sets the "hed" clip
  // inside it to 1; hed4mc does the same with 5.
  heads("hed3mc", [](int, const std::string& f) { return Acts{send(f, 4), send(f + ".hed", 1)}; });
  heads("hed4mc", [](int, const std::string& f) { return Acts{send(f, 5), send(f + ".hed", 1)}; });
  // Figures 2 and 3 take the head at frame 4. The first figure does so only once aflag is set,
  // which aohuumc does; before that the whole figure goes to 2 instead.
  heads("hed5mc", [](int n, const std::string& f) {
    if (n > 1) return Acts{send(f + ".hMc", 4)};
    return Acts{when(is("aflag"), {send("n1Mc.hMc", 4)}, {send("n1Mc", 2)})};
  });

  // Its overlap with the doll is `hit`, with the first figure `hit2`; the
  // figure is tried first.
  kind("aohuumc", kHead,
       {at("doll.h2Mc", {send("doll", 5), set("dflag")}).iff(allOf({is("cflag"), isNot("dflag")})),
        at("n1Mc.h2Mc", {send("n1Mc.body", 3), set("aflag")})
            .iff(allOf({is("hon1"), isNot("aflag")}))},
       {}, {1, 0});
  // Sets the cflag that the doll target of aohuumc waits for, so the doll reaches 3 before it can
  // be sent to 5.
  kind("hasamimc", kTool, {at("doll.hMc", {send("doll", 3), set("cflag")}).iff(isNot("cflag"))});
  kind("x1mc", kTool, {at("n1Mc.h2Mc", {set("mkflag"), send("n1Mc.body", 3)}).first()});
}

// --- dqn and the y-boxes --------------------------------------------------------------

void dqnAndBoxes() {
  // The drop on dqn sets cflag, which closes the dBox target. dBox stands first in the list, so
  // its condition does not yet see a cflag set by the same release.
  kind("a2mc", kThing,
       {at("dBox.hMc", {send("dBox", 2), set("bflag")}).iff(allOf({is("aflag"), isNot("cflag")})),
        at("dqn.hMc", {send("dqn", 5), set("cflag")}).iff(is("aflag"))});
  // Used up on dqn but kept after y2box, which answers only while y2flag is exactly 2; hugumc is
  // the kind for y2flag 1.
  kind("fsmc", kThing,
       {at("dqn.hMc", {send("dqn", 3)}).iff(isNot("aflag")),
        at("y2box.hMc", {send("y2box", 5)}).iff(eq("y2flag", 2)).kept()});
  kind("hu4mc", kThing, {at("dqn", {send("dqn", 2)})});
  kind("umc", kThing, {at("dqn", {send("dqn", 3)}).first()});
  kind("hugumc", kThing, {at("y2box", {send("y2box", 3)}).iff(eq("y2flag", 1))});
  kind("sao2mc", kThing, {at("y1box", {send("y1box", 3)}).iff(eq("y1flag", 1))});
  // One item serves all four boxes, since each target is kept. Box 3, for instance, is "y3box" and
  // opens when y3flag equals 1. sao2mc has the same effect on the first box but is consumed.
  std::vector<ItemTarget> boxes;
  for (int n = 1; n <= 4; ++n) {
    const std::string b = "y" + std::to_string(n) + "box";
    boxes.push_back(at(b, {send(b, 3)}).iff(eq("y" + std::to_string(n) + "flag", 1)).kept());
  }
  kind("saomc", kThing, std::move(boxes));
}

// --- The pot ------------------------------------------------------------------------------

// The judgement of the fourth drop: the list's first entries (up to four)
// against their places 1, 2, 3, 4.
void judge(const Ctx& c) {
  // Without a board there is neither a list to judge nor a pot to move.
  if (!c.board) return;
  bool flag = true;
  const std::vector<int>& list = c.board->list("kinokoList");
  // Only entries present are compared, so a short list passes if what it has is in place. The
  // fourth drop is not pushed, so pot() brings three entries here: 1, 2, 3 sends the pot to 4,
  // while 2, 1, 3 sends it to 3.
  for (std::size_t i = 0; i < list.size() && i < 4; ++i)
    if (list[i] != static_cast<int>(i) + 1) flag = false;
  if (auto* nabe = dynamic_cast<rt::Clip*>(c.board->path("huta.nabe"))) nabe->jumpStop(flag ? 4 : 3);
}

void pot() {
  // These numbers are places in the right order, not the digits in the names: kino6mc is third and
  // kino3mc fourth. The winning drops are therefore kino1mc, kino2mc, kino6mc, kino3mc.
  const std::pair<const char*, int> values[] = {{"kino1mc", 1}, {"kino2mc", 2}, {"kino3mc", 4},
                                                {"kino4mc", 5}, {"kino5mc", 6}, {"kino6mc", 3}};
  for (const auto& [name, value] : values) {
    // Only the kind whose place is fourth can complete the order, so it alone calls judge; any
    // other kind dropped fourth fails at once with frame 3. Dropped earlier, kino3mc pushes a 4,
    // which matches none of the first three places.
    const bool judges = std::string(name) == "kino3mc";
    kind(name, kFood,
         {at("huta.hMc", {when(sizeGe("kinokoList", 3),
                               {judges ? hook(judge) : send("huta.nabe", 3)},
                               {send("huta.nabe", 2), push("kinokoList", value)})})
              .iff(is("aflag"))
              .first()});
  }
}

// --- The extra door boxes and wani ---------------------------------------------------

void doorBoxes() {
  // Has to come before hmc for the better result: with aflag set hmc sends wani to 5 and sets
  // bflag, without it wani goes to 3. hmc is consumed either way.
  kind("bamc", kKey, {at("dBox2.hMc", {send("dBox2", 2), set("aflag")})});
  kind("w4mc", kKey, {at("dBox2.hMc", {send("dBox2", 2)}).first()});
  kind("hmc", kKey,
       {at("dBox2", {when(is("aflag"), {send("wani", 5), set("bflag")}, {send("wani", 3)})})
            .first()});
  // Each door box records its own flag. jjflag is set by the kind's opening steps rather than by a
  // target, so it does not depend on which box is hit.
  kind("jjmc", kKey,
       {at("dBox.hMc", {send("dBox", 3), set("aflag")}),
        at("dBox2.hMc", {send("dBox2", 3), set("bflag")}),
        at("dBox3.hMc", {send("dBox3", 3), set("cflag")})},
       {set("jjflag")});
  // Both targets move deb and neither moves dBox2: a drop on deb.hMc sends it to 2, a drop on
  // dBox2.hMc to 3.
  kind("w2mc", kKey,
       {at("deb.hMc", {send("deb", 2)}).first(), at("dBox2.hMc", {send("deb", 3)}).first()});
}

// --- The stoves ------------------------------------------------------------------------------

void stoves() {
  // First link of a chain on ybox.conro: fflag opens this row, whose aflag opens popmc. nabe1mc
  // and petmc form a like chain on ybox1.conro, where aflag leads to bflag.
  kind("fmirvmc", kFood,
       {at("ybox.conro", {send("ybox.conro", 2), set("aflag")}).iff(is("fflag"))});
  kind("popmc", kFood, {at("ybox.conro", {send("ybox.conro", 3), set("bflag")}).iff(is("aflag"))});
  kind("nabe1mc", kFood,
       {at("ybox1.conro", {set("bflag"), send("ybox1.conro", 2)}).iff(is("aflag"))});
  kind("petmc", kFood, {at("ybox1.conro", {send("ybox1.conro", 3)}).iff(is("bflag"))});
  // This row and the two after it each clear a flag of their own, itemA, itemB or itemC, before
  // moving the clip, so whatever that move starts already finds the flag clear.
  kind("x4mc", kTool, {at("kami", {unset("itemA"), sendPlay("kami", 2)}).first()});
  kind("x5mc", kTool, {at("mega.hMc", {unset("itemB"), send("mega", 2)}).first()});
  kind("x6mc", kTool, {at("ybox.hMc", {unset("itemC"), send("ybox", 2)}).first()});
}

// --- af and the p-parts ----------------------------------------------------------------------

void afAndP() {
  // One drop moves two clips: af goes to 3 and dBox to 2.
  kind("mmc", kThing, {at("af.hMc", {send("af", 3), send("dBox", 2)}).first()});
  // Not consumed: the board's Reset that follows empties the tray when the
  // board has handed an item out.
  for (const char* n : {"nmc", "omc"}) kind(n, kThing, {at("af.hMc", {send("af", 4), reset()}).kept()});
  kind("p1mc", kThing, {at("p1.hMc", {send("p1", 2)})});
  // Stays in the tray and sets no flag, while p3mc, p4mc and p5mc are consumed and leave aflag,
  // bflag and cflag behind.
  kind("p2mc", kThing, {at("p2.hMc", {send("p2", 2)}).kept()});
  kind("p3mc", kThing, {at("p3.hMc", {send("p3", 2), set("aflag")})});
  kind("p4mc", kThing, {at("p4.hMc", {send("p4", 2), set("bflag")})});
  kind("p5mc", kThing, {at("p5.hMc", {send("p5", 2), set("cflag")})});
}

// --- Pairs ------------------------------------------------------------------------------------

void pairs() {
  kind("ame2mc", kThing, {at("boy", {send("boy", 3)})});
  kind("ktsmc", kThing, {at("boy.hMc", {send("boy", 2), set("aflag")})});
  // anemc and imomc complete each other in either order. The first one dropped sends kata to 2 or
  // 3 and sets its flag; the second finds that flag and sends kata to 4 and dBox to 3.
  kind("anemc", kThing,
       {at("kata.hMc", {when(is("bflag"), {send("kata", 4), send("dBox", 3)},
                             {send("kata", 2), set("aflag")})})});
  kind("imomc", kThing,
       {at("kata.hMc", {when(is("aflag"), {send("kata", 4), send("dBox", 3)},
                             {send("kata", 3), set("bflag")})})});
  // These two act and are consumed on every release, over the target or not.
  kind("hatmc", kTool, {tested("majiMc.hMc")},
       {when(allOf({itemHit(0), is("aflag")}), {send("majiMc", 4)}, {send("majiMc", 3)}),
        consume()});
  // itemHit(0) reads the overlap with the first target, majiMc.hMc. Off the target, or with bflag
  // clear, majiMc goes to 2 where hatmc sends it to 3, and the item is gone in both cases.
  kind("stkmc", kTool, {tested("majiMc.hMc")},
       {when(allOf({itemHit(0), is("bflag")}), {send("majiMc", 4)}, {send("majiMc", 2)}),
        consume()});
  // hibimc and hutamc both set aflag and refuse it once set, so the first one dropped decides
  // whether hibi stands at 3 or 2.
  kind("hibimc", kThing, {at("hibi", {send("hibi", 3), set("aflag")}).iff(isNot("aflag"))});
  kind("hutamc", kThing, {at("hibi", {send("hibi", 2), set("aflag")}).iff(isNot("aflag"))});
  // A drop on kajiki keeps the item, so it can still be used on zan once bflag is set; that second
  // use consumes it.
  kind("houtyoumc", kTool,
       {at("zan", {send("zan", 3)}).iff(is("bflag")), at("kajiki", {send("kajiki", 2)}).kept()});
  kind("zanmc", kTool, {at("kajiki", {send("kajiki", 3)})});
  // matiflag counts the drops. Starting from 0, the first two step aka.huki and raise it to 1 and
  // 2; the third finds 2 and sends aka to 3.
  kind("matchmc", kTool,
       {at("aka", {when(eq("matiflag", 2), {send("aka", 3)},
                        {sendStep("aka.huki"), add("matiflag")})})});
  kind("tukumc", kTool, {at("aka", {send("aka", 2)}).kept()});
  kind("ufomc", kThing, {at("dqnMc", {send("dqnMc", 2)})});
  kind("w6mc", kThing, {at("dqnMc.hMc", {send("dqnMc", 2)}).iff(is("bflag")).first()});
  // v2mc and v3mc share a target but not a fate: this one sends hage to 3 and stays, v3mc is
  // consumed and sends it to 2.
  kind("v2mc", kThing, {at("hage.hMc", {send("hage", 3)}).kept()});
  kind("v3mc", kThing, {at("hage.hMc", {send("hage", 2)}).first()});
  kind("wmc", kThing, {at("rei.hMc", {send("rei", 2)}).first()});
  kind("x9mc", kThing, {at("rei", {send("rei", 2)}).first()});
}

// --- One target each ------------------------------------------------------------------------

void single() {
  kind("amemc", kThing, {at("youj", {send("youj", 2)})});
  // The only row in this group whose test is a gate instead of a condition; ItemKind holds the two
  // in separate fields, so keep them apart when editing.
  kind("bmc", kThing,
       {at("kishi.hMc", {send("kishi", 4), set("bflag")}).gated(is("aflag")).first()});
  kind("dbmc", kThing, {at("necoMc", {send("necoMc", 4)})});
  kind("dongmc", kThing, {at("hamu", {send("hamu", 2)})});
  kind("haemc", kThing, {at("okama", {send("okama", 2)}).first()});
  // Moves ahiruMc on by a step rather than to a fixed frame, so repeated drops advance it further.
  kind("hiyokomc", kFood, {at("ahiruMc.hMc", {sendStep("ahiruMc")})});
  kind("kaitmc", kThing, {at("yBox", {send("yBox", 3)}).iff(is("bflag"))});
  kind("kimc", kThing, {at("wamu", {send("wamu", 3)})});
  kind("lmc", kThing, {at("ba", {send("ba", 2)}).first()});
  kind("nabe2mc", kFood, {at("kori", {send("kori", 2)})});
  kind("nin4mc", kThing, {at("rori", {send("rori", 2)}).first()});
  kind("qmc", kThing, {at("neco", {send("neco", 4)}).first()});
  kind("teimc", kThing, {at("gaku.hMc", {send("gaku", 2)})});
  kind("tejyoumc", kTool, {at("tkMc.hMc", {send("tkMc", 2), set("aflag")})});
  kind("tenuguimc", kThing, {at("saruMc", {send("saruMc", 2)})});
  kind("w3mc", kThing, {at("sen.hMc", {send("sen", 4)}).iff(is("aflag")).first()});
  // With miflag set the box goes to 3; without it the box goes to 2 and men to 2. The item is
  // consumed before either, so a drop made too early cannot be repeated with it.
  kind("x3mc", kKey,
       {at("dBox.hMc", {when(is("miflag"), {send("dBox", 3)}, {send("dBox", 2), send("men", 2)})})
            .first()});
}

// --- Several targets ---------------------------------------------------------------------

void several() {
  std::vector<ItemTarget> shrimps;
  for (int n = 1; n <= 3; ++n) {
    const std::string sk = "sk" + std::to_string(n);
    // The flag is looked up by path on the clip itself, such as "sk2.ebiflag", so the three
    // targets close independently. This row only reads it.
    shrimps.push_back(at(sk + ".turi.hMc", {send(sk + ".turi", 2)}).iff(isNot(sk + ".ebiflag")));
  }
  kind("ebimc", kFood, std::move(shrimps));

  // The flags let t1, t2 and t3 be used in that order only, with uma going to 2, 3 and 4. The row
  // does not set aflag, bflag or cflag itself, so the next target stays shut until something else
  // does. The mouth target keeps the item.
  kind("ninjinmc", kFood,
       {at("t1.hMc", {sendPlay("t1", 2), send("uma", 2)}).iff(isNot("aflag")),
        at("t2.hMc", {sendPlay("t2", 2), send("uma", 3)}).iff(allOf({is("aflag"), isNot("bflag")})),
        at("t3.hMc", {sendPlay("t3", 2), send("uma", 4)}).iff(allOf({is("bflag"), isNot("cflag")})),
        at("uma.body.kuti.hMc", {send("uma.body.kuti", 2)}).gated(isNot("uflag")).kept()});

  // Shared by both targets below, since whichever is filled second ends the same way. Dropped on
  // mh1 first, mh1 goes to 2 and cflag is set; a later drop on mh2 finds cflag and sends both to 3
  // and mew to 2.
  const Acts bothFull{send("mh1", 3), send("mh2", 3), send("mew", 2)};
  kind("smc", kThing,
       {at("mh1", {when(is("dflag"), bothFull, {send("mh1", 2), set("cflag")})}).iff(isNot("cflag")),
        at("mh2", {when(is("cflag"), bothFull, {send("mh2", 2), set("dflag")})}).iff(isNot("dflag"))});

  // Both targets end with qb at 5, but the item is consumed on ol and kept on oji.
  kind("stkimc", kThing,
       {at("ol", {send("ol", 2), send("ol2", 2), send("qb", 5)}).iff(is("olflag")),
        at("oji", {send("oji", 2), send("oji2", 2), send("qb", 5)}).iff(is("ojiflag")).kept()});

  std::vector<ItemTarget> gs;
  for (int n = 1; n <= 3; ++n) {
    const std::string g = "g" + std::to_string(n) + "Mc";
    // Whichever of the three is hit, oujiMc goes to 2 together with that clip alone, and the item
    // is already consumed by then.
    gs.push_back(at(g + ".hMc", {send("oujiMc", 2), send(g, 2)}).first());
  }
  kind("w5mc", kThing, std::move(gs));
}

const std::vector<ItemKind>& all() {
  // kind() appends to rows(), so the groups must run once only; registerLibrary and libraryKinds
  // both come through here, and a second run would double each row.
  static const bool built = [] {
    inertAndDoor();
    syu();
    partSets();
    figures();
    dqnAndBoxes();
    pot();
    doorBoxes();
    stoves();
    afAndP();
    pairs();
    single();
    several();
    return true;
  }();
  (void)built;
  return rows();
}

}  // namespace

void registerLibrary() {
  // Passes the rows on in table order.
  for (const ItemKind& k : all()) addItemKind(k);
}

const std::vector<std::string>& libraryKinds() {
  // Built from the same rows on the first call, so the names match what registerLibrary adds and
  // the returned reference stays valid.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const ItemKind& k : all()) n.push_back(k.name);
    return n;
  }();
  return names;
}

}  // namespace itemlib
