// Cost of the clip runtime's hot paths: one tick of a busy tree, and a jump
// that rebuilds a large frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "runtime/engine.h"

namespace {

using namespace rt;

// A plain box of one colour.
Look box(double w, double h, std::uint32_t rgba) {
  Look l;
  l.w = w;
  l.h = h;
  l.rgba = rgba;
  return l;
}

// A looping animation: ten frames, each with its own look.
struct Spinner : Clip {
  static const ClipDef& def() {
    static const ClipDef d = [] {
      ClipDef c;
      c.className = "Spinner";
      c.frames = 10;
      for (int f = 1; f <= 10; ++f) c.looks.push_back({f, f, box(20.0 + f, 20, 0x3366ccff)});
      return c;
    }();
    return d;
  }
  Spinner() : Clip(def()) {}
  int arrivals = 0;
  void onFrame(int) override { ++arrivals; }
};

// A part resting on its frame.
struct Still : Clip {
  static const ClipDef& def() {
    static const ClipDef d = [] {
      ClipDef c;
      c.className = "Still";
      c.frames = 4;
      c.looks.push_back({1, 4, box(30, 30, 0x999999ff)});
      return c;
    }();
    return d;
  }
  Still() : Clip(def()) {}
  void onFrame(int) override { stop(); }
};

// A group of 50 parts, one in three of them playing.
struct Group : Clip {
  static const ClipDef& def() {
    static const ClipDef d = [] {
      ClipDef c;
      c.className = "Group";
      c.frames = 1;
      for (int i = 0; i < 50; ++i) {
        Placement p;
        p.name = "p" + std::to_string(i);
        p.x = (i % 10) * 60;
        p.y = (i / 10) * 60;
        p.layer = i;
        p.make = i % 3 == 0 ? maker<Spinner>() : maker<Still>();
        c.children.push_back(std::move(p));
      }
      return c;
    }();
    return d;
  }
  Group() : Clip(def()) {}
  void onFrame(int) override { stop(); }
};

// 30 groups of 50: 1,500 parts under one root.
struct BusyRoot : Clip {
  static const ClipDef& def() {
    static const ClipDef d = [] {
      ClipDef c;
      c.className = "BusyRoot";
      c.frames = 1;
      for (int g = 0; g < 30; ++g) {
        Placement p;
        p.name = "g" + std::to_string(g);
        p.x = (g % 3) * 640;
        p.y = (g / 3) * 100;
        p.layer = g;
        p.make = maker<Group>();
        c.children.push_back(std::move(p));
      }
      return c;
    }();
    return d;
  }
  BusyRoot() : Clip(def()) {}
  void onFrame(int) override { stop(); }
};

struct Item : Clip {
  static const ClipDef& def() {
    static const ClipDef d = [] {
      ClipDef c;
      c.className = "Item";
      c.frames = 1;
      c.looks.push_back({1, 1, box(40, 40, 0xcc3333ff)});
      return c;
    }();
    return d;
  }
  Item() : Clip(def()) {}
  void onFrame(int) override { stop(); }
};

struct Busy {
  Engine e;
  std::vector<Node*> items;
  int hits = 0;
  Busy() {
    e.setRoot(make<BusyRoot>());
    Clip* root = e.root();
    // 50 per-tick handlers, each an overlap test of an item against a part,
    // the way dragged items test their targets.
    for (int i = 0; i < 50; ++i) {
      auto it = make<Item>();
      it->name = "item" + std::to_string(i);
      it->x = 40.0 * (i % 16);
      it->y = 980;
      root->addChild(it);
      Node* item = it.get();
      items.push_back(item);
      std::string target = "g" + std::to_string(i % 30) + ".p" + std::to_string(i % 50);
      e.onTick(item, "hitMc", [this, item, root, target] {
        if (Node* t = root->path(target); t && item->overlaps(*t)) ++hits;
      });
    }
    // Five items held by five fingers.
    for (int f = 0; f < 5; ++f) {
      e.touchDown(f + 1, items[static_cast<std::size_t>(f)]->x + 5, 985);
      e.startDrag(items[static_cast<std::size_t>(f)], f + 1);
    }
  }
};

void BM_TickBusyTree(benchmark::State& state) {
  Busy b;
  for (auto _ : state) b.e.tick();
  benchmark::DoNotOptimize(b.hits);
}
BENCHMARK(BM_TickBusyTree);

void BM_TickBusyTreeWithDragMoves(benchmark::State& state) {
  Busy b;
  double dx = 0;
  for (auto _ : state) {
    dx = dx > 100 ? 0 : dx + 1;
    for (int f = 0; f < 5; ++f) b.e.touchMove(f + 1, 45.0 * f + dx, 900);
    b.e.tick();
  }
  benchmark::DoNotOptimize(b.hits);
}
BENCHMARK(BM_TickBusyTreeWithDragMoves);

// A holder whose frame 2 stands 200 parts and frame 1 none.
struct Crowd : Clip {
  static const ClipDef& def() {
    static const ClipDef d = [] {
      ClipDef c;
      c.className = "Crowd";
      c.frames = 2;
      for (int i = 0; i < 200; ++i) {
        Placement p;
        p.name = "c" + std::to_string(i);
        p.from = p.to = 2;
        p.x = i % 20 * 30;
        p.y = i / 20 * 30;
        p.layer = i;
        p.make = i % 3 == 0 ? maker<Spinner>() : maker<Still>();
        c.children.push_back(std::move(p));
      }
      return c;
    }();
    return d;
  }
  Crowd() : Clip(def()) {}
  void onFrame(int) override { stop(); }
};

void BM_JumpRebuilds200(benchmark::State& state) {
  Engine e;
  e.setRoot(make<Crowd>());
  Clip* c = e.root();
  for (auto _ : state) {
    c->jumpStop(2);  // builds 200 parts and runs their first-frame actions
    state.PauseTiming();
    c->jumpStop(1);  // frees them
    state.ResumeTiming();
  }
}
BENCHMARK(BM_JumpRebuilds200);

}  // namespace
