// The driver on a small game: a home frame with a start button, and a play
// frame with a room holding a target, a pickup that hands out a draggable
// item, and buttons that a person could not reach (hidden, covered, off
// screen).
#include <gtest/gtest.h>

#include "testing/driver.h"

namespace {

using namespace rt;

// Builds a tiny rt clip tree and plays it through drive::Driver, so the driver's taps, drags, key
// presses and video reports are checked against handlers small enough to follow. Root starts on
// its home frame; lifting a touch on the start button counts a visit in the store and jumps to the
// play frame, where Room wires up its own children and the reward callback. Tapping the giver adds
// an Item, which then handles its own dragging and dropping. Tests build their own Driver from
// game(), so the ones that need the room tap startBtn first.
ClipDef box(const char* cls, double w, double h, std::uint32_t rgba = 0x888888ff, int frames = 1) {
  ClipDef d;
  d.className = cls;
  d.frames = frames;
  Look look;
  look.w = w;
  look.h = h;
  look.rgba = rgba;
  look.label = cls;
  // One look covers the whole frame range, so a two-frame box such as Target is still drawn after
  // it jumps to frame 2.
  d.looks.push_back({1, frames, look});
  return d;
}

struct Part : Clip {
  static const ClipDef& def() {
    static const ClipDef d = box("Part", 100, 100);
    return d;
  }
  Part() : Clip(def()) {}
  void onFrame(int) override { stop(); }
};

struct Cover : Clip {
  static const ClipDef& def() {
    static const ClipDef d = box("Cover", 300, 300, 0x222222ff);
    return d;
  }
  Cover() : Clip(def()) {}
  void onFrame(int) override { stop(); }
};

// Must be added to a node that has a child named "target", because the handlers look it up through
// the holder.
struct Item : Clip {
  static const ClipDef& def() {
    static const ClipDef d = box("Item", 60, 60, 0xcc3333ff);
    return d;
  }
  Item() : Clip(def()) {}
  bool hit = false;
  void onFrame(int) override {
    stop();
    Engine* e = engine();
    Node* room = holder();
    e->on(this, Ev::TouchBegin, "onTouchBegin", [this, e](const Touch& t) { e->startDrag(this, t.id); });
    // The overlap is worked out on ticks and only read when the touch ends, so a drop counts as a
    // hit only if a tick ran while the item lay over the target.
    e->onTick(this, "hitMc", [this, room] {
      if (Node* t = room->child("target")) hit = overlaps(*t);
    });
    e->on(this, Ev::TouchEnd, "onTouchEnd", [this, e, room](const Touch&) {
      e->stopDrag(this);
      if (hit) {
        room->child("target")->as<Clip>()->jumpStop(2);
        // Removal comes last, as nothing in the handler may use the item after it has left the
        // room.
        room->removeChild(this);
      } else {
        // A miss returns the item to the spot where the giver first places it.
        x = 80;
        y = 980;
      }
    });
  }
};

// Has a second frame as the visible sign of a hit; stop() holds it on frame 1 until an item jumps
// it to 2.
struct Target : Clip {
  static const ClipDef& def() {
    static const ClipDef d = box("Target", 100, 100, 0x33aa33ff, 2);
    return d;
  }
  Target() : Clip(def()) {}
  void onFrame(int) override { stop(); }
};

struct Room : Clip {
  static const ClipDef& def() {
    static const ClipDef d = [] {
      ClipDef c = box("Room", 640, 1136, 0xeeeeeeff);
      // Positions decide what can be reached: the 300 x 300 cover at the origin hides coveredBtn,
      // which spans 50 to 150 both ways, but ends short of the target at x 400. offBtn starts at
      // 700, past the room's width of 640.
      c.children = {
          {"target", 1, 1, 400, 300, 1, maker<Target>()},
          {"giver", 1, 1, 100, 600, 2, maker<Part>()},
          {"hiddenBtn", 1, 1, 300, 600, 3, maker<Part>()},
          {"coveredBtn", 1, 1, 50, 50, 4, maker<Part>()},
          {"cover", 1, 1, 0, 0, 5, maker<Cover>()},
          {"offBtn", 1, 1, 700, 600, 6, maker<Part>()},
      };
      return c;
    }();
    return d;
  }
  Room() : Clip(def()) {}
  bool rewarded = false;
  void onFrame(int) override;
};

struct Button : Clip {
  static const ClipDef& def() {
    static const ClipDef d = box("Button", 200, 80, 0x3366ccff);
    return d;
  }
  Button() : Clip(def()) {}
  void onFrame(int) override { stop(); }
};

struct Root : Clip {
  static const ClipDef& def() {
    static const ClipDef d = [] {
      ClipDef c;
      c.className = "Root";
      c.frames = 2;
      c.labels = {{"home", 1}, {"play", 2}};
      // The frame ranges do not overlap, so jumping between home and play swaps the button for the
      // room.
      c.children = {
          {"startBtn", 1, 1, 220, 500, 0, maker<Button>()},
          {"room", 2, 2, 0, 0, 0, maker<Room>()},
      };
      return c;
    }();
    return d;
  }
  explicit Root(const platform::Services& s) : Clip(def()), svc(s) {}
  platform::Services svc;
  int backs = 0;
  void onFrame(int f) override {
    stop();
    Engine* e = engine();
    // The button exists only on frame 1, so its handler can be attached only there.
    if (f == 1) {
      e->on(child("startBtn"), Ev::TouchEnd, "startBtnTouchEnd", [this](const Touch&) {
        auto& st = svc.stores->open(svc.device->appId());
        st.put("visits", st.integer("visits") + 1);
        jumpStop("play");
      });
      e->onKey(this, "backKey", [this](Key k) {
        if (k != Key::Back) return false;
        ++backs;
        return true;
      });
    }
  }
};

// Defined after Root because it needs the complete type to reach the services.
void Room::onFrame(int) {
  stop();
  child("hiddenBtn")->visible = false;
  Engine* e = engine();
  e->on(child("giver"), Ev::TouchEnd, "giverTouchEnd", [this](const Touch&) {
    auto it = make<Item>();
    it->name = "item";
    it->x = 80;
    it->y = 980;
    addChild(it);
  });
  const platform::Services& svc = root()->as<Root>()->svc;
  // The guard ties the callback to this room, so a report arriving after the room has left the
  // display does not touch it.
  svc.ads->onReward("shipin", e->guard<std::string>(this, [this](std::string) { rewarded = true; }));
}

drive::GameFactory game() {
  return [](const platform::Services& s) { return make<Root>(s); };
}

TEST(Driver, TapsThroughHitTestingAndKeepsTheStoreAcrossARelaunch) {
  drive::Driver d(game());
  EXPECT_EQ(d.rootLabel(), "home");
  d.tap("startBtn");
  EXPECT_EQ(d.rootLabel(), "play");
  EXPECT_EQ(d.integer("visits"), 1);
  EXPECT_TRUE(d.sim().stores().writeFlushProblem().empty());

  d.relaunch();
  EXPECT_EQ(d.rootLabel(), "home");
  d.tap("startBtn");
  EXPECT_EQ(d.integer("visits"), 2);
}

TEST(Driver, RefusesWhatAPersonCouldNotTouchAndSaysWhy) {
  drive::Driver d(game());
  d.tap("startBtn");
  using drive::Reach;
  struct Row {
    const char* path;
    const char* says;
    Reach kind;
  };
  // coveredBtn appears twice because its message must give both the reason and the path of what
  // covers it.
  for (Row r : {Row{"room.hiddenBtn", "hidden", Reach::Hidden},
                Row{"room.coveredBtn", "covered", Reach::Covered},
                Row{"room.coveredBtn", "room.cover", Reach::Covered},
                Row{"room.offBtn", "off screen", Reach::OffScreen},
                Row{"room.nothing", "holds [target, giver", Reach::Missing}}) {
    EXPECT_EQ(d.reach(r.path), r.kind) << r.path;
    try {
      d.tap(r.path);
      ADD_FAILURE() << r.path << " was tapped";
    } catch (const drive::DriveError& e) {
      EXPECT_NE(std::string(e.what()).find(r.says), std::string::npos) << r.path << ": " << e.what();
      EXPECT_EQ(e.kind(), r.kind) << r.path;
    }
  }
  // The target takes a touch but listens to none; the giver listens on touch
  // ends, which gesture mode does not deliver.
  EXPECT_EQ(d.reach("room.target"), Reach::NotListening);
  EXPECT_NO_THROW(d.tap("room.target"));
  EXPECT_EQ(d.reach("room.giver"), Reach::Touchable);
  // The mode stays changed for this driver, so this check comes last.
  d.engine().setMode(rt::InputMode::Gesture);
  EXPECT_EQ(d.reach("room.giver"), Reach::NotListening);
}

TEST(Driver, DragsAnItemOntoItsTargetOrBackToTheTray) {
  drive::Driver d(game());
  d.tap("startBtn");
  d.tap("room.giver");
  ASSERT_TRUE(d.exists("room.item"));

  // The target spans 400 to 500 across and 300 to 400 down, so a 60 x 60 item dropped here cannot
  // overlap it.
  d.dragTo("room.item", 600, 800);  // nowhere near the target
  ASSERT_TRUE(d.exists("room.item"));
  EXPECT_EQ(d.get("room.item").x, 80);
  EXPECT_EQ(d.frame("room.target"), 1);

  d.drag("room.item", "room.target");
  EXPECT_FALSE(d.exists("room.item"));
  EXPECT_EQ(d.frame("room.target"), 2);
}

TEST(Driver, VideoReportReachesOnlyAnOwnerStillOnDisplay) {
  drive::Driver d(game());
  d.tap("startBtn");
  // Use this pointer only while the play frame is showing; nothing reads it after the jump home.
  auto* room = d.find("room")->as<Room>();
  EXPECT_TRUE(d.videoCompleted());
  EXPECT_TRUE(room->rewarded);

  d.root().jumpStop("home");  // the room is gone; its callback is still registered
  EXPECT_TRUE(d.sim().ads().hasReward());
  EXPECT_TRUE(d.videoCompleted());  // delivered to nobody, and nothing breaks
  d.tick(2);
}

TEST(Driver, BackKeyGoesToTheGameHandler) {
  drive::Driver d(game());
  EXPECT_TRUE(d.back());
  EXPECT_TRUE(d.back());
  EXPECT_EQ(d.root().as<Root>()->backs, 2);
}

}  // namespace
