// The album: two pages of entries, the pager bar, page easing and swipes, the
// detail clip with its scene pictures and the two replays.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/services.h"
#include "runtime/engine.h"
#include "screens/movies.h"

namespace screens {

// The screen at root "album": one frame, which stops, makes the arrows live,
// puts page 1 in place, switches input to gestures and listens for swipes.
// Children: pages `room1` and `room2`, the bar `ss`, the detail clip `plof1Mc`.
class AlbumScreen : public rt::Clip {
 public:
  AlbumScreen();
  static const rt::ClipDef& def();

  int pMax = 2;
  int p = 1;
  double textCalm = 1.8;
  int w = 720;

  // The pages at once where page p has arrived; the bar to frame p.
  void fMove();
  // Detaches both arrow handlers.
  void Reset();
  // The detail clip (null when absent).
  rt::Clip* plof1Mc() const;

  // Page turns, as the arrows and swipes ask for them.
  void nextPage();
  void previousPage();

 protected:
  void onFrame(int f) override;

 private:
  void eMove();
  void onSwipe(int dir);
  rt::Node* page(int i) const;
};

// The pager bar `ss`: frame 1 for page 1 (right arrow shown), frame 2 for page
// 2 (left arrow shown); `backBtn` leads back to the stage select.
class AlbumPagerBar : public rt::Clip {
 public:
  AlbumPagerBar();
  static const rt::ClipDef& def();

  rt::Ref<AlbumScreen> parentObject;  // kept on frame 1

  // Detaches the back handler and calls the album's Reset().
  void off();

 protected:
  void onFrame(int f) override;

 private:
  void backBtnClick();
};

// The panel over a scene picture in the detail clip, with `closeBtn`.
class AlbumDetailPanel : public rt::Clip {
 public:
  AlbumDetailPanel();
  static const rt::ClipDef& def();

  rt::Ref<rt::Clip> parentObject;  // the detail clip, kept on frame 1

  // Detaches the close handler and sends the detail clip to frame 1.
  void reSet();

 protected:
  void onFrame(int f) override;

 private:
  void closeBtnClick();
};

// Scene entry k (1..22) for the album key `fcat<k>`, registered as
// "AlbumSceneEntry<k>": frame 1 not seen, frame 2 seen with `st1Btn` and the
// NEW mark `newMc`. A tap opens detail frame k + 1; the first tap of a new
// entry writes 2.
class AlbumSceneEntry : public rt::Clip {
 public:
  static constexpr int kEntries = 22;
  // Throws std::out_of_range for a number outside 1..22 (a fault in the content).
  explicit AlbumSceneEntry(int k);
  static const rt::ClipDef& def(int k);
  static std::string className(int k);  // "AlbumSceneEntry<k>"
  static std::string key(int k);        // "fcat<k>"
  // Which picture the detail frame k + 1 shows ("clear picture 1", "failure
  // picture 1", ...), and in words what it shows (the entry's label).
  static std::string picture(int k);
  static std::string caption(int k);

  int number() const { return k_; }
  rt::Ref<AlbumScreen> parentObject;  // kept on frame 2
  std::string appid;
  platform::Store* so = nullptr;
  int i = 0;  // fcat<k> as last read

  // Reads the key again and shows the NEW mark for 1 only.
  void setUp();

 protected:
  void onFrame(int f) override;

 private:
  void st1BtnClick();
  int k_;
};

// The opening and ending entries: shown while their progress flag holds, NEW
// until their first tap, which writes the opened mark; a tap opens the replay.
struct MovieEntryInfo {
  const char* className;
  const char* shownKey;   // "opflag" / "endflag"
  const char* openedKey;  // "opflag2" / "endflag2"
  std::int32_t opened;    // the value the first tap writes
  int detailFrame;        // 24 / 25
  const char* label;
};

class AlbumMovieEntry : public rt::Clip {
 public:
  explicit AlbumMovieEntry(const MovieEntryInfo& info);
  static const rt::ClipDef& defFor(const MovieEntryInfo& info);
  const MovieEntryInfo& info() const { return info_; }

  rt::Ref<AlbumScreen> parentObject;  // kept on frame 2
  std::string appid;
  platform::Store* so = nullptr;
  bool i = false;  // the progress flag, read on frame 1
  int count = 0;   // the opened mark as last read

  void setUp();

 protected:
  void onFrame(int f) override;

 private:
  void st1BtnClick();
  const MovieEntryInfo& info_;
};

class AlbumOpeningEntry : public AlbumMovieEntry {
 public:
  static const MovieEntryInfo kInfo;
  AlbumOpeningEntry();
};

class AlbumEndingEntry : public AlbumMovieEntry {
 public:
  static const MovieEntryInfo kInfo;
  AlbumEndingEntry();
};

// The replays on the detail clip's frames 24 and 25: they play to their last
// frame, which switches input to touch points and waits for a touch end on
// the replay; that touch sends the detail clip back to frame 1.
class AlbumReplayAnim : public MovieAnim {
 public:
  AlbumReplayAnim(const rt::ClipDef& def, std::string caption);

 protected:
  void onFrame(int f) override;
  virtual void atLastFrame() {}

 private:
  void onTouchEnd();
};

class AlbumOpeningMovieAnim : public AlbumReplayAnim {
 public:
  static constexpr int kFrames = 900;
  AlbumOpeningMovieAnim();
  static const rt::ClipDef& def();
};

class AlbumEndingMovieAnim : public AlbumReplayAnim {
 public:
  static constexpr int kFrames = 750;
  AlbumEndingMovieAnim();
  static const rt::ClipDef& def();

  // Plays seicouSE once.
  void sePlay();

 protected:
  void atLastFrame() override { sePlay(); }
};

}  // namespace screens
