// A picture that follows its holder's frame: a child drawn over a clip whose
// frames are pictures, showing the look its definition gives for the frame
// the holder stands on. It takes no touch.
#pragma once

#include "runtime/clip.h"

namespace screens {

class FramePicture : public rt::Clip {
 public:
  explicit FramePicture(const rt::ClipDef& def) : rt::Clip(def) { touchable = false; }

  const rt::Look* look() const override {
    const auto* h = dynamic_cast<const rt::Clip*>(holder());
    const int f = h ? h->frame() : frame();
    for (const rt::LookSpan& s : def().looks)
      if (f >= s.from && f <= s.to) return &s.look;
    return nullptr;
  }
};

}  // namespace screens
