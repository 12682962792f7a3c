// The application root, the class catalogue the root's frames are filled
// from, and the small helpers every clip of the game uses to reach the root
// and the device services.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/services.h"
#include "runtime/engine.h"
#include "shell/settings.h"

namespace shell {

// --- Catalogue ---------------------------------------------------------------

// Factories of the clip classes that the root's frames hold, by name. The
// upper layers (frame, stages, screens, finale) register theirs at start; a
// name nobody registered gives a labelled placeholder that stops, so a frame
// whose content is not built yet still stands.
//
// Names used by the root: "StartupPicture", "StartupLogoAnim",
// "HomeScreen", "MainBgmPlayer", "OpeningMovieAnim", "StageSelectScreen",
// "AlbumScreen", "CollectionScreen", "Stage<k>Room" (the room of stage k,
// whatever its class), "StageMenuPanel", "Stage<k>HintPanel", "Stage30Scene<n>Room"
// (n = 1..6), "FinalBgmPlayer", "EndingMovieAnim", "EndScreen".
//
// Instance names on the root: "startPic" (frame 1), "logo" (frames 2..8),
// "homeScreen", "opMovie", "selectScreen", "albumScreen", "coreScreen",
// "endMovie", "endScreen"; on a stage frame "game", "me" and "hint" (layers
// from the bottom in that order); on a final-scene frame "game" and "me";
// the players "bgmc" (frames 9..53) and "bgmc2" (54..58) above all of them.
class Catalog {
 public:
  using Factory = std::function<rt::NodePtr()>;
  void add(std::string name, Factory f);
  bool has(std::string_view name) const;
  rt::NodePtr make(std::string_view name) const;
  // A placement factory that asks the catalogue when the frame is built.
  rt::Placement::Maker maker(std::string name) const;

  // A name the game knows and has not built yet: it makes a labelled
  // placeholder saying so. Any other name nobody registered is a fault in the
  // content: it also makes a placeholder, and is reported once to the
  // listener and kept in unknown().
  void addPending(std::string name);
  using UnknownListener = std::function<void(std::string_view)>;
  void setUnknownListener(UnknownListener l) { onUnknown_ = std::move(l); }
  const std::set<std::string, std::less<>>& unknown() const { return unknown_; }

  // Replaces one factory for the life of this object (test fixtures).
  class Override {
   public:
    Override(Catalog& c, std::string name, Factory f);
    ~Override();
    Override(const Override&) = delete;
    Override& operator=(const Override&) = delete;

   private:
    friend class Catalog;
    Catalog& c_;
    std::string name_;
    Factory old_;
  };

 private:
  std::map<std::string, Factory, std::less<>> factories_;
  std::map<std::string, Override*, std::less<>> overrides_;
  std::set<std::string, std::less<>> pending_;
  mutable std::set<std::string, std::less<>> unknown_;
  UnknownListener onUnknown_;
};

Catalog& catalog();

// --- The root ----------------------------------------------------------------

class AppRoot : public rt::Clip {
 public:
  // Every service must be given (std::invalid_argument otherwise). A media
  // code that is not ten decimal digits is named in the log and the default
  // is used.
  AppRoot(platform::Services svc, Settings settings);
  ~AppRoot() override;

  static const rt::ClipDef& def();
  // Root frame of a numbered stage k (1..29).
  static int stageFrame(int k) { return 23 + k; }

  // Fields shared by the screens.
  int bgmflag = 0;
  bool ranflag = false;
  bool go = false;
  int count = 0;

  const platform::Services& services() const { return svc_; }
  const Settings& settings() const { return settings_; }
  // The store handle kept since start-up.
  platform::Store& store() const;
  // Opens the save store by the application identifier (as every part does
  // when it needs the store); all opens share one set of keys.
  platform::Store& openStore() const;
  // The application identifier read at start-up.
  const std::string& appId() const;
  // The banner added at "init", kept for the run.
  const platform::BannerSpec& banner() const { return banner_; }

  // Children by field name: the current room, menu, hint panel and players.
  rt::Clip* game() const;
  rt::Clip* me() const;
  rt::Clip* hint() const;
  rt::Clip* bgmc() const;
  rt::Clip* bgmc2() const;

 protected:
  void onFrame(int f) override;

 private:
  void startUp();
  void init();
  void timeOver();
  bool keyDown(rt::Key k);

  platform::Services svc_;
  Settings settings_;
  mutable platform::Store* store_ = nullptr;
  mutable std::string appId_;
  mutable bool appIdRead_ = false;
  platform::BannerSpec banner_;
};

// --- Helpers for any clip on display ------------------------------------------

// The root of the tree the node stands in; throws std::logic_error when the
// node is not in a game tree (a fault in the game, never a player's doing).
AppRoot& app(const rt::Node& n);
// The save store, opened by the application identifier.
platform::Store& store(const rt::Node& n);
// Plays a short sound by name (a new overlapping instance).
void sound(const rt::Node& n, std::string_view name);
// A uniform random number in [0, 1).
double uniform(const rt::Node& n);

// The start clip: plays 10 frames; at frame 10 switches audio to ambient mode
// and shows "home".
class StartupLogoAnim : public rt::Clip {
 public:
  StartupLogoAnim();
  static const rt::ClipDef& def();

 protected:
  void onFrame(int f) override;
};

// Registers the root's own classes (start-up picture, start clip).
void registerClasses(Catalog& c);

}  // namespace shell
