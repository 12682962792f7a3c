// The prizes: the two prize displays (normal prizes 1..16, rare prizes
// 17..20) that record a prize as won, and the collection screen at root
// "core" with one entry per prize that records it as opened.
#pragma once

#include <array>
#include <string>

#include "platform/services.h"
#include "runtime/engine.h"

namespace screens {

inline constexpr int kPrizes = 20;

// Save key of prize k (1..20): "gt<k>".
std::string prizeKey(int k);

// A prize display: frame 1 closed; each further frame shows one prize, marks
// it won on its first showing and shows the new mark `newMc` only then. A
// close control on the prize frames sends it back to frame 1. Open, it covers
// what lies below.
class PrizePanel : public rt::Clip {
 public:
  // The prize a frame shows (0 on frame 1).
  int prizeOf(int f) const { return f >= 2 ? f - 1 + firstPrize_ - 1 : 0; }

 protected:
  PrizePanel(const rt::ClipDef& def, int firstPrize);
  void onFrame(int f) override;

 private:
  int firstPrize_;
  platform::Store* store_ = nullptr;  // opened on frame 1
};

class CapsuleNormalPrizePanel : public PrizePanel {
 public:
  CapsuleNormalPrizePanel();
  static const rt::ClipDef& def();
  static constexpr int kFirstPrize = 1;
};

class CapsuleRarePrizePanel : public PrizePanel {
 public:
  CapsuleRarePrizePanel();
  static const rt::ClipDef& def();
  static constexpr int kFirstPrize = 17;
};

// Where collection entry k (1..20) leads: its key, its display and the frame.
struct CollectionEntryInfo {
  int prize;
  const char* display;  // "pgNMc" or "pgRMc"
  int frame;
};
const std::array<CollectionEntryInfo, kPrizes>& collectionEntries();

// Collection entry k (class CollectionPrizeEntry<k>): frame 1 locked, frame 2
// won, with the touch area `st1Btn` and the new mark `newMc`, shown while the
// key is 1. A tap records the prize as opened and opens it in the screen's
// display.
class CollectionEntry : public rt::Clip {
 public:
  explicit CollectionEntry(int k);
  static const rt::ClipDef& def(int k);

  // The key's value as last read.
  int value = 0;

  const CollectionEntryInfo& info() const { return collectionEntries()[k_ - 1]; }
  void setUp();
  void st1BtnClick();

 protected:
  void onFrame(int f) override;

 private:
  int k_;
};

// The collection at root "core": the back control `backBtn`, the displays
// `pgNMc` and `pgRMc`, and the 20 entries `entry1` .. `entry20`.
class CollectionScreen : public rt::Clip {
 public:
  CollectionScreen();
  static const rt::ClipDef& def();

  void backBtnClick();

 protected:
  void onFrame(int f) override;
};

}  // namespace screens
