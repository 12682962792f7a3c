// The old man: a trap on the board that ends the attempt when touched while
// armed. Frame 1 arms him, frame 2 holds his failure animation, frame 3
// disarms him (and may hold a walk of its own), frame 4 is a pose that
// stays armed.
//
// Every old man is this class registered under its own name (registerOldMan),
// with or without a clip on frame 3; a stage variant with more children builds
// its definition from oldManDefOf and derives from OldMan.
#pragma once

#include <string>
#include <string_view>

#include "frame/ending.h"
#include "runtime/engine.h"

namespace shell {
class Catalog;
}

namespace frame {

class Board;

class OldMan : public rt::Clip {
 public:
  explicit OldMan(const rt::ClipDef& def);

  rt::Ref<Board> parentObject;  // the board, kept on frame 1

  // The trap: off itself, the board's Reset, then frame 2.
  void onTouchEnd();
  bool armed() const;

 protected:
  void onFrame(int f) override;
  void arm();
  void disarm();
};

// The definition of an old man: `frames` frames (4, or 3 for a short one),
// `frame3Anim` the catalogue name of the clip his frame 3 holds (empty: none).
rt::ClipDef oldManDefOf(std::string className, std::string frame3Anim = {}, int frames = 4);
// The same, kept for the life of the program (one per class name; the first
// call for a name decides).
const rt::ClipDef& oldManDef(std::string_view className, std::string_view frame3Anim = {});
// An old man of that class.
rt::NodePtr makeOldMan(std::string_view className, std::string_view frame3Anim = {});
// Registers an old-man class in the catalogue.
void registerOldMan(shell::Catalog& c, std::string className, std::string frame3Anim = {});

// 30 frames on the old man's frame 2; failure picture 1.
class OjiFailAnim : public EndingAnim {
 public:
  OjiFailAnim();
  static const rt::ClipDef& def();
};

inline constexpr double kOldManW = 120, kOldManH = 220;

}  // namespace frame
