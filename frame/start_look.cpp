/*
 * Makes the factories that build a room's start clip, with a door picture and a caption laid over
 * it as children.
 */
#include "frame/start_look.h"

#include <map>
#include <memory>
#include <string>

#include "frame/room.h"
#include "shell/looks.h"

namespace frame {

namespace {

constexpr double kPictureSide = 260, kNameW = 400, kNameH = 80;
// The caption starts 30 below the picture's lower edge: 360 + 260 + 30 = 650.
constexpr double kPictureY = 360, kNameY = kPictureY + kPictureSide + 30;

const rt::ClipDef& doorDef() {
  static const rt::ClipDef d = [] {
    rt::ClipDef c = shell::stillDef("RoomStartPicture", kPictureSide, kPictureSide, 0x34495eff, "");
    c.looks.front().look.label.clear();
    return shell::withPicture(std::move(c), "🚪");
  }();
  return d;
}

}  // namespace

rt::Placement::Maker startClip(int stage) {
  return startClip("RoomStartAnim", "stage " + std::to_string(stage));
}

rt::Placement::Maker startClip(std::string cls, std::string caption) {
  // Both strings are captured by copy, since the factory runs after startClip has returned.
  return [cls, caption] {
    // Any name other than "Stage30RoomStartAnim", a misspelt one included, gives the 60-frame
    // RoomStartAnim.
    rt::NodePtr clip = cls == "Stage30RoomStartAnim" ? rt::NodePtr(rt::make<Stage30RoomStartAnim>())
                                                    : rt::NodePtr(rt::make<RoomStartAnim>());
    auto door = rt::make<rt::Clip>(doorDef());
    door->x = (shell::kScreenW - kPictureSide) / 2;
    door->y = kPictureY;
    door->touchable = false;
    clip->addChild(std::move(door));
    auto name = rt::make<rt::Text>(kNameW, kNameH, 0x00000000);
    name->text = caption;
    name->textRgba = 0xf4f6f7ff;
    name->x = (shell::kScreenW - kNameW) / 2;
    name->y = kNameY;
    name->touchable = false;
    clip->addChild(std::move(name));
    return clip;
  };
}

}  // namespace frame
