// Paints a draw list with an SDL renderer: each box as its art, when a file
// for its class (and frame) exists; else, when its look names a picture and
// the emoji font is there, as a soft box with the picture and its label
// beneath; else as a rectangle in its colour with its label. A playing clip's
// placeholder shows its progress as a bar. Text fields with SDL2_ttf;
// everything through the letterbox, clipped to the logical screen. Labels
// that a later panel or overlay covers are not drawn. Art is PNG, loaded with
// SDL2_image.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL_rect.h>

#include "platform/desktop/assets.h"
#include "platform/desktop/draw_list.h"
#include "platform/services.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace platform::desktop {

// The painter's text: the label font and the colour emoji font, and how a
// label is set for its box (the type size chosen and the lines wrapped). It
// needs no window, so the check that text fits sets labels exactly as the
// window does.
class TextSetter {
 public:
  // Starts SDL_ttf when needed and opens the fonts; one line each to `log`
  // when one is missing. `emojiFonts`: where the emoji font is looked for.
  explicit TextSetter(Log& log, const std::vector<std::string>& emojiFonts = emojiFontCandidates());
  ~TextSetter();
  TextSetter(const TextSetter&) = delete;
  TextSetter& operator=(const TextSetter&) = delete;

  bool hasFont() const { return font_ != nullptr; }
  const std::string& fontPath() const { return fontPath_; }
  // Fonts looked for, in order.
  static const std::vector<std::string>& fontCandidates();
  TTF_Font* emoji() const { return emoji_; }
  const std::string& emojiPath() const { return emojiPath_; }
  // Colour emoji fonts looked for by default, in order.
  static const std::vector<std::string>& emojiFontCandidates();
  // The emoji font has a picture for the string's first character.
  bool canDraw(std::string_view picture) const;

  // The label set for a box of boxW x boxH logical units shown at `scale`:
  // the largest type size, up to one that suits the box's height, at which
  // it fits the box's width on one line, or wrapped over lines no taller in
  // all than fitH; at the smallest size it is as it comes. Null when nothing
  // is drawn (no font, no text, a box too small). The caller frees it.
  SDL_Surface* render(std::string_view text, double boxW, double boxH, double fitH,
                      std::uint32_t rgba, double scale);
  // The size of what render() gives, in logical units (0 x 0: nothing).
  LabelSize measure(std::string_view text, double boxW, double boxH, double fitH,
                    double scale = 1);

 private:
  Log& log_;
  bool startedTtf_ = false;
  TTF_Font* font_ = nullptr;
  std::string fontPath_;
  TTF_Font* emoji_ = nullptr;
  std::string emojiPath_;
};

class Painter {
 public:
  // Looks for the art folder, a font and the emoji font at once; one line
  // each when missing. SDL_ttf and SDL_image are started here when needed.
  // `emojiFonts`: where the emoji font is looked for, in order.
  Painter(SDL_Renderer* renderer, const AssetPaths& paths, MissingFiles& missing, Log& log,
          const std::vector<std::string>& emojiFonts = emojiFontCandidates());
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Clears the whole output, then paints the items through the letterbox.
  void paint(const std::vector<DrawItem>& items, const Letterbox& box, int outW, int outH);

  bool hasFont() const { return text_.hasFont(); }
  const std::string& fontPath() const { return text_.fontPath(); }
  // Fonts looked for, in order.
  static const std::vector<std::string>& fontCandidates() { return TextSetter::fontCandidates(); }
  // Pictures are drawn (the emoji font was found and opened).
  bool hasPictures() const { return text_.emoji() != nullptr; }
  const std::string& emojiPath() const { return text_.emojiPath(); }
  // Colour emoji fonts looked for by default, in order.
  static const std::vector<std::string>& emojiFontCandidates() {
    return TextSetter::emojiFontCandidates();
  }

 private:
  struct ClassArt {
    SDL_Texture* whole = nullptr;      // art/<Class>.png
    bool folder = false;               // art/<Class>/ exists
    std::map<int, SDL_Texture*> frames;  // art/<Class>/<frame>.png, null: none
  };
  struct Label {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    std::uint64_t used = 0;
  };
  // A picture's glyph as the font draws it, and the sizes it was drawn at:
  // each scaled once, so that painting it is a plain copy.
  struct Glyph {
    SDL_Surface* src = nullptr;  // null: the font cannot draw it
    struct Sized {
      int w = 0, h = 0;
      SDL_Texture* tex = nullptr;
      std::uint64_t used = 0;
    };
    std::vector<Sized> sizes;
  };
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  SDL_Texture* art(std::string_view cls, int frame);
  SDL_Texture* load(const std::string& path);
  // The label set for its box (TextSetter::render), made once.
  const Label* label(std::string_view text, double boxW, double boxH, double fitH,
                     std::uint32_t rgba, double scale);
  void trimLabels();
  // The picture's glyph, made once; null when it cannot be drawn (said once).
  Glyph* glyph(std::string_view picture);
  // A label centred in `area` (window pixels) and cut to it, set for a box
  // of logicalW x logicalH within fitH.
  void drawLabel(std::string_view text, const SDL_FRect& area, double logicalW, double logicalH,
                 double fitH, std::uint32_t rgba, float alpha, double scale);
  // The layout of an item's placeholder, its label set by this painter.
  PlaceholderLayout layOut(const DrawItem& it, bool pictured, bool withLabel, std::uint32_t tc,
                           double scale);
  // The glyph as large as fits `area`, keeping its shape, centred.
  void drawGlyph(Glyph& g, const SDL_FRect& area, float alpha, bool mirror = false);
  // The look's badge, small in the top right corner of its box.
  void drawBadge(const DrawItem& it, const SDL_FRect& dst, double scale);
  SDL_Texture* sized(Glyph& g, int w, int h);
  void fill(const SDL_FRect& dst, std::uint32_t rgba, float alpha);
  // A filled rectangle with rounded corners.
  void roundedFill(const SDL_FRect& dst, std::uint32_t rgba, float alpha, float radius);
  void pictureBox(const DrawItem& it, Glyph& g, const SDL_FRect& dst, bool showLabel,
                  double scale);
  // The picture box drawn straight into the output.
  void drawPictureBox(const DrawItem& it, Glyph& g, const SDL_FRect& dst, bool showLabel,
                      double scale);
  // On a software renderer, a part's picture box that looks the same as on
  // the frame before is copied from a texture it was drawn into once: one
  // copy in place of the fills, the picture's blend and the label's. False
  // when it cannot be (the caller draws it straight).
  bool copyComposite(const DrawItem& it, Glyph& g, const SDL_FRect& dst, bool showLabel,
                     double scale);
  void trimComposites();
  // A playing clip's bar, where its layout puts it.
  void progressBar(const DrawItem& it, const SDL_FRect& dst, double scale);
  // Marks the items whose label a later big box covers with at least half
  // of its opacity.
  void findCoveredLabels(const std::vector<DrawItem>& items);
  // A large see-through fill on a software renderer: blitting a texture of
  // the colour is several times cheaper there than blending a filled
  // rectangle pixel by pixel.
  bool veil(const SDL_FRect& dst, std::uint32_t rgba, float alpha);

  struct Veil {
    int w = 0, h = 0;
    std::uint32_t rgb = 0;
    SDL_Texture* tex = nullptr;
    std::uint64_t used = 0;
  };

  SDL_Renderer* r_;
  const AssetPaths& paths_;
  MissingFiles& missing_;
  Log& log_;
  TextSetter text_;
  bool artDir_ = false;
  bool startedImg_ = false;
  std::unordered_map<std::string, Glyph, Hash, std::equal_to<>> glyphs_;
  std::vector<char> labelCovered_;
  std::vector<SDL_FRect> spans_;  // reused by rounded fills
  std::vector<rt::Rect> covers_;
  std::unordered_map<std::string, ClassArt, Hash, std::equal_to<>> art_;
  std::unordered_map<std::string, Label, Hash, std::equal_to<>> labels_;
  std::string key_;  // reused for label lookups
  bool software_ = false;
  std::vector<Veil> veils_;
  struct Composite {
    SDL_Texture* tex = nullptr;  // null: seen once, not drawn into a texture yet
    int w = 0, h = 0;
    std::uint64_t used = 0;
  };
  std::unordered_map<std::string, Composite, Hash, std::equal_to<>> composites_;
  std::size_t compositeBytes_ = 0;
  std::uint64_t frame_ = 0;
};

// Writes what the renderer shows now (before it is presented) as a PNG.
// False, with a line to `log`, when that fails.
bool saveScreenshot(SDL_Renderer* renderer, const std::string& path, Log& log);

}  // namespace platform::desktop
