// The content check: walks a declared stage without playing it and names
// every fault a person would meet in play: a class or path that does not
// resolve, an item kind nobody registered, a part a person must touch (or drop
// an item on) that no view shows whole, or that lies under the tray row, the
// arrows or the menu button, two different parts with the same label, and
// pictures or labels drawn over each other (two parts that stand at the same
// time, neither holding the other, whose boxes overlap; a child over part of
// its holder's label).
#pragma once

#include <string>
#include <vector>

#include "frame/declare.h"

namespace drive {

// One line per fault: "stage 3: Stage3OnsenProp 'onsenMc.hMc': ...".
std::vector<std::string> checkStage(const frame::StageDecl& s);
// The same for a scene of the final stage ("final scene 2: ...").
std::vector<std::string> checkScene(const frame::SceneDecl& s);

// What a declaration gives of a board: the board, its part classes and its
// item kinds.
struct BoardContent {
  const frame::BoardDecl& board;
  const std::vector<frame::PartDecl>& parts;
  const std::vector<frame::ItemKind>& items;
};
// The check of the board registered as `boardName`, its lines headed `where`.
std::vector<std::string> checkBoard(const std::string& where, const std::string& boardName,
                                    const BoardContent& content);

}  // namespace drive
