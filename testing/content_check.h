// The content check: walks a declared stage without playing it and names
// every fault a person would meet in play: a class or path that does not
// resolve, an item kind nobody registered, a part a person must touch (or drop
// an item on) that no view shows whole, or that lies under the tray row, the
// arrows or the menu button, two different parts with the same label, and
// pictures or labels drawn over each other (two parts that stand at the same
// time, neither holding the other, whose boxes overlap; a child over part of
// its holder's label).
//
// With the window's text layout (the painter's font, type sizes and
// wrapping, given by the desktop layer: this library knows no font), it also
// names text as a person reads it in the window: a label that does not fit
// its box, one under its own progress bar, and one under another part (a
// board's label also under the room's arrows or menu button, or off the
// screen, in every view), on the board and in the room around it (its
// controls, the tray holding the stage's items, the failure overlay and the
// clear panel), and on the screens and panels around the stages.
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

// --- Text as the window draws it ----------------------------------------------------

// How the window lays a look out, in the look's box (from its top left): the
// part of its label it draws (empty: none), whether the label is cut, and the
// progress bar (empty: none).
struct LaidOut {
  rt::Rect text;
  bool cut = false;
  rt::Rect bar;
};
class TextLayout {
 public:
  virtual ~TextLayout() = default;
  // `holds`: the part holds children; `playing`: it shows its progress bar.
  virtual LaidOut layOut(const rt::Look& look, bool holds, bool playing) const = 0;
};

struct TextFinding {
  enum class Kind {
    Cut,         // the label does not fit its box
    UnderItsBar, // the part's own progress bar lies over its label
    UnderAPart,  // a part drawn later lies over the label
  };
  std::string where;  // "stage 24", "final scene 6"
  Kind kind = Kind::Cut;
  std::string text;   // the label
  std::string path;   // the part whose label it is
  std::string line;   // the whole finding, as a sentence
};
// "cut", "under its progress bar", "under a part".
const char* kindName(TextFinding::Kind k);

// The text findings of a stage or a final scene: its board, and its room
// (the room's own parts, the tray with the stage's item kinds in its slots).
std::vector<TextFinding> checkStageText(const frame::StageDecl& s, const TextLayout& layout);
std::vector<TextFinding> checkSceneText(const frame::SceneDecl& s, const TextLayout& layout);
// What the root shows on its frame labelled `label` ("home", "album",
// "end7", "st3" ...): its screens, movies, panels and controls on all their
// frames; on a stage's frame its in-stage menu and hint panel (the room is
// its stage's).
std::vector<TextFinding> checkScreenText(const std::string& label, const TextLayout& layout);
// The same for a board registered as `boardName` in the room `roomName`
// ("" for none).
std::vector<TextFinding> checkBoardText(const std::string& where, const std::string& boardName,
                                        const std::string& roomName, const BoardContent& content,
                                        const TextLayout& layout);

}  // namespace drive
