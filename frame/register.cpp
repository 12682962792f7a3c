/*
 * Fills the catalogue with the makers of the shared stage parts, so that scenes can create them by
 * name. It must run before a stage registers its own room, as that entry is meant to replace the
 * one made here.
 */
#include "frame/register.h"

#include <string>

#include "frame/clear.h"
#include "frame/controls.h"
#include "frame/door.h"
#include "frame/drag_item.h"
#include "frame/failure.h"
#include "frame/hint.h"
#include "frame/menu.h"
#include "frame/old_man.h"
#include "frame/room.h"
#include "shell/app.h"

namespace frame {

namespace {

// Serves classes built without arguments; parts that need a stage number use a lambda that
// captures k by value instead.
template <class T>
void add(shell::Catalog& c, const char* name) {
  c.add(name, [] { return rt::make<T>(); });
}

}  // namespace

void registerFrame(shell::Catalog& c) {
  // The main room for every stage; a stage with a room of its own registers
  // it over this one.
  for (int k = 1; k <= 29; ++k)
    c.add("Stage" + std::to_string(k) + "Room", [k] { return rt::make<StageRoom>(k); });
  add<RoomStartAnim>(c, "RoomStartAnim");
  add<RightArrowButton>(c, "RightArrowButton");
  add<LeftArrowButton>(c, "LeftArrowButton");
  add<ItemWindowPanel>(c, "ItemWindowPanel");
  add<RoomMenuButton>(c, "RoomMenuButton");
  registerKey();

  registerDoors(c);
  add<OjiFailAnim>(c, "OjiFailAnim");
  add<FailurePanel>(c, "FailurePanel");
  add<FinalFailurePanel>(c, "FinalFailurePanel");
  add<FailureSceneImage>(c, "FailureSceneImage");
  // Runs to ClearPanel's own count and takes the name from className, so both stay in step with
  // that class.
  for (int k = 1; k <= ClearPanel::kStages; ++k)
    c.add(ClearPanel::className(k), [k] { return rt::make<ClearPanel>(k); });
  add<ClearRewardAnim>(c, "ClearRewardAnim");
  add<ClearSceneImage>(c, "ClearSceneImage");
  add<ShareButton>(c, "ShareButton");

  add<StageMenuPanel>(c, "StageMenuPanel");
  registerHintPanels(c);
}

}  // namespace frame
