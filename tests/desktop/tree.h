// A small display tree for the desktop tests: boxes of a given size and
// colour, with children placed by code.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "runtime/engine.h"

namespace desktop_test {

class Trees {
 public:
  // A clip that draws one w x h box of `rgba` at (lx, ly) of its own origin.
  std::shared_ptr<rt::Clip> box(std::string cls, double w, double h, std::uint32_t rgba = 0x336699ff,
                                double lx = 0, double ly = 0, bool hitOnly = false) {
    rt::ClipDef& d = defs_.emplace_back();
    d.className = std::move(cls);
    d.staysPut = true;
    d.looks.push_back({1, 1, rt::Look{lx, ly, w, h, rgba, d.className, {}, hitOnly}});
    return std::make_shared<rt::Clip>(d);
  }
  // A clip of `frames` frames drawing one w x h box with this label and
  // picture on all of them; it plays unless `playing` is false.
  std::shared_ptr<rt::Clip> clip(std::string cls, int frames, double w, double h,
                                 std::uint32_t rgba, std::string label, std::string picture = {},
                                 bool playing = true) {
    rt::ClipDef& d = defs_.emplace_back();
    d.className = std::move(cls);
    d.frames = frames;
    d.staysPut = !playing;
    d.looks.push_back(
        {1, frames, rt::Look{0, 0, w, h, rgba, std::move(label), std::move(picture), false}});
    return std::make_shared<rt::Clip>(d);
  }
  // A still clip drawing `look` (its badge, its mirroring ...) on its one frame.
  std::shared_ptr<rt::Clip> look(std::string cls, rt::Look look) {
    rt::ClipDef& d = defs_.emplace_back();
    d.className = std::move(cls);
    d.staysPut = true;
    d.looks.push_back({1, 1, std::move(look)});
    return std::make_shared<rt::Clip>(d);
  }
  // A clip that draws nothing itself.
  std::shared_ptr<rt::Clip> holder(std::string cls = "Holder") {
    rt::ClipDef& d = defs_.emplace_back();
    d.className = std::move(cls);
    d.staysPut = true;
    return std::make_shared<rt::Clip>(d);
  }
  static rt::Node* put(rt::Node& under, rt::NodePtr n, double x, double y, std::string name = {}) {
    n->x = x;
    n->y = y;
    n->name = std::move(name);
    rt::Node* raw = n.get();
    under.addChild(std::move(n));
    return raw;
  }

 private:
  std::deque<rt::ClipDef> defs_;  // stable addresses: clips keep a pointer
};

}  // namespace desktop_test
