/*
 * Paints a draw list into a window with SDL, one item after another from bottom to top. A box
 * shows its art if a file exists, else its emoji on a coloured box, else a plain labelled
 * rectangle. Each call of paint() advances a frame counter, works out which labels are hidden,
 * draws the items inside the letterbox and then drops cached textures that have gone unused. Art,
 * labels, emoji sizes, see-through fills and finished picture boxes are cached under keys, and the
 * last two caches serve software renderers alone. Measuring and drawing go through the same layout
 * and text routines, so what was measured is what appears.
 */
#include "platform/desktop/painter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace platform::desktop {

namespace {

// The overload with an error code does not throw: a missing or unreadable path simply counts as no
// file.
bool isFile(const std::string& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}
bool isDir(const std::string& p) {
  std::error_code ec;
  return std::filesystem::is_directory(p, ec);
}

// Turns 0..1 into 0..255, rounded and clamped: 0.5 gives 128, and anything above 1 gives 255
// rather than wrapping round in the byte.
std::uint8_t byteOf(double v) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(v * 255.0), 0L, 255L));
}

// Text on a box: dark on light colours, light on dark or see-through ones.
std::uint32_t labelColour(std::uint32_t rgba, float fillAlpha) {
  // Below this opacity what lies beneath decides how the box looks, so its own colour says nothing
  // about contrast and white is used.
  if (fillAlpha < 0.35f) return 0xffffffff;
  const double r = (rgba >> 24) & 0xff, g = (rgba >> 16) & 0xff, b = (rgba >> 8) & 0xff;
  // Weighted brightness on a scale of 0 to 255. Pure red comes to about 76 and gets light text;
  // yellow comes to about 226 and gets dark text.
  return 0.299 * r + 0.587 * g + 0.114 * b > 140 ? 0x101010ff : 0xf8f8f8ff;
}

// The colour of a box that holds a picture: its own, nearer to white.
std::uint32_t softer(std::uint32_t rgba) {
  // Moves a channel two fifths of the way to 255: 0 becomes 102, 100 becomes 162, and 255 stays.
  // The alpha byte is carried over unchanged, so the box's opacity does not shift.
  auto part = [&](int shift) {
    const std::uint32_t c = (rgba >> shift) & 0xffu;
    return c + (255u - c) * 2u / 5u;
  };
  return (part(24) << 24) | (part(16) << 16) | (part(8) << 8) | (rgba & 0xffu);
}

std::uint32_t darker(std::uint32_t rgba) {
  // Three fifths of each colour channel, 200 becoming 120. The plain box's outline in paint() uses
  // the same ratio; change them together to keep the edges alike.
  auto part = [&](int shift) { return ((rgba >> shift) & 0xffu) * 3u / 5u; };
  return (part(24) << 24) | (part(16) << 16) | (part(8) << 8) | (rgba & 0xffu);
}

// A big box: one that may cover a screen's worth of what lies beneath it.
bool isBig(const DrawItem& it) { return isBigBox(it.rect); }
// A screen, a board, an overlay: a big box that holds other parts in its
// middle. Its label goes to a strip along its top.
bool isScreen(const DrawItem& it) { return it.holds && isBig(it); }

// A rectangle of a box's layout (logical units from its corner) in window
// pixels, the box standing at `dst`.
SDL_FRect within(const SDL_FRect& dst, const rt::Rect& r, double scale) {
  // Position and size are both scaled, but the offset comes from `dst`, so the same layout serves
  // a box in the window and one drawn at the corner of a texture.
  const float s = static_cast<float>(scale);
  return {dst.x + static_cast<float>(r.l) * s, dst.y + static_cast<float>(r.t) * s,
          static_cast<float>(r.r - r.l) * s, static_cast<float>(r.b - r.t) * s};
}

// The first code point of a UTF-8 string (0 when there is none).
std::uint32_t firstCodePoint(std::string_view s) {
  if (s.empty()) return 0;
  const auto b = static_cast<unsigned char>(s[0]);
  // `n` is the number of bytes that follow the first one; -1 marks a byte that cannot begin a
  // character. A string cut off before those bytes yields 0, which callers take as no picture.
  int n = b < 0x80 ? 0 : b >= 0xf0 ? 3 : b >= 0xe0 ? 2 : b >= 0xc0 ? 1 : -1;
  if (n < 0 || s.size() < static_cast<std::size_t>(n) + 1) return 0;
  // The mask keeps the payload bits of the lead byte: 5, 4 or 3 of them for one, two or three
  // following bytes. F0 9F 98 80 starts at 0, then goes 0x1f, 0x7d8 and finally 0x1f600.
  std::uint32_t cp = n == 0 ? b : b & (0x3fu >> n);
  for (int i = 1; i <= n; ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3fu);
  return cp;
}

}  // namespace

const std::vector<std::string>& TextSetter::fontCandidates() {
  // The order is the order of preference: the constructor takes the first file that opens. Being
  // static, the list can be handed out by reference.
  static const std::vector<std::string> c = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
      "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
      "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
      "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
      "/usr/share/fonts/TTF/DejaVuSans.ttf",
  };
  return c;
}

const std::vector<std::string>& TextSetter::emojiFontCandidates() {
  static const std::vector<std::string> c = {
      "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
      "/usr/share/fonts/noto/NotoColorEmoji.ttf",
      "/usr/share/fonts/google-noto-emoji/NotoColorEmoji.ttf",
  };
  return c;
}

// Ends in one of four states, with or without a text font and with or without an emoji font. A
// missing font is logged and not fatal: render() then returns null, or canDraw() returns false.
TextSetter::TextSetter(Log& log, const std::vector<std::string>& emojiFonts) : log_(log) {
  // SDL_ttf may already be running for someone else. startedTtf_ records whether this object
  // started it, so that the destructor does not shut it down under another user.
  if (!TTF_WasInit()) {
    if (TTF_Init() == 0)
      startedTtf_ = true;
    else
      log_.line(std::string("text: cannot start SDL_ttf (") + TTF_GetError() + ")");
  }
  if (TTF_WasInit()) {
    for (const std::string& p : fontCandidates()) {
      if (!isFile(p)) continue;
      // The size given here is just a starting value, since render() sets one before it measures.
      // A file that exists but does not open is passed over for the next candidate.
      if ((font_ = TTF_OpenFont(p.c_str(), 20))) {
        fontPath_ = p;
        break;
      }
    }
    if (font_) {
      TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
      // Affects text broken over several lines: the shorter lines stand centred under the longer
      // ones, as the whole label is centred in its area.
      TTF_SetFontWrappedAlign(font_, TTF_WRAPPED_ALIGN_CENTER);
    }
  }
  if (!font_) {
    std::string tried;
    for (const std::string& p : fontCandidates()) tried += (tried.empty() ? "" : ", ") + p;
    log_.line("text: no font found (looked for " + tried +
              "; Debian's fonts-dejavu-core has the first); labels are not drawn");
  }
  // The colour emoji font has its pictures at one size only.
  std::string unreadable;
  if (TTF_WasInit()) {
    for (const std::string& p : emojiFonts) {
      if (!isFile(p)) continue;
      // Opened at this one size; Painter::sized() scales the rendered picture to the size a box
      // needs.
      if ((emoji_ = TTF_OpenFont(p.c_str(), 109))) {
        emojiPath_ = p;
        break;
      }
      // Keeps the first file that was there but would not open. The message below then names that
      // failure instead of claiming that no font was found.
      if (unreadable.empty()) unreadable = p + " (" + TTF_GetError() + ")";
    }
  }
  if (!emoji_) {
    std::string tried;
    for (const std::string& p : emojiFonts) tried += (tried.empty() ? "" : ", ") + p;
    log_.line("pictures: " +
              (unreadable.empty() ? "no emoji font found (looked for " + tried + ")"
                                  : "cannot open the emoji font " + unreadable) +
              "; Debian's fonts-noto-color-emoji has it; drawing plain labelled boxes");
  }
}

// Fonts have to be closed while SDL_ttf is still running, so the shutdown comes last.
TextSetter::~TextSetter() {
  if (emoji_) TTF_CloseFont(emoji_);
  if (font_) TTF_CloseFont(font_);
  if (startedTtf_) TTF_Quit();
}

// Tests the first code point alone, so a picture joined from several counts as drawable when the
// font has its first part.
bool TextSetter::canDraw(std::string_view picture) const {
  const std::uint32_t first = firstCodePoint(picture);
  return emoji_ && first != 0 && TTF_GlyphIsProvided32(emoji_, first);
}

// The caller owns the surface returned and must free it. Null means there is nothing to draw: no
// font, empty text, a box under 4 pixels either way, or a failed rendering. The surface can be
// taller than `fitH` when even the smallest type does not fit; the layout then cuts it.
SDL_Surface* TextSetter::render(std::string_view text, double boxW, double boxH, double fitH,
                                std::uint32_t rgba, double scale) {
  if (!font_ || text.empty()) return nullptr;
  const int bw = static_cast<int>(boxW * scale), bh = static_cast<int>(boxH * scale);
  // The height allowed for the text is never less than the box's own, even if a smaller `fitH` is
  // passed.
  const int fh = static_cast<int>(std::max(fitH, boxH) * scale);
  if (bw < 4 || bh < 4) return nullptr;
  // The largest size, up to one that suits the box's height, at which the
  // text fits the box on one line or wrapped over several.
  const SDL_Color col{static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16),
                      static_cast<Uint8>(rgba >> 8), 255};
  const std::string s(text);
  const int pad = std::max(2, static_cast<int>(4 * scale));
  // Type does not shrink below 9 logical units, nor below 7 pixels in a small window. This is also
  // what ends the loop further down.
  const int minPx = std::max(7, static_cast<int>(std::lround(9 * scale)));
  // The size to start from follows the box's height: 44 units at scale 1 give 18 pixels, while 100
  // units would give 42 and are held at 26. In a small window the result can fall under the
  // smallest size and is raised to it.
  int px = static_cast<int>(std::lround(std::clamp(boxH * 0.42, 10.0, 26.0) * scale));
  px = std::max(px, minPx);
  // Words are not broken across lines while a smaller size still fits them.
  auto longestWord = [&] {
    int most = 0;
    std::size_t from = 0;
    while (from < s.size()) {
      std::size_t to = s.find_first_of(" \n", from);
      if (to == std::string::npos) to = s.size();
      if (to > from) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font_, s.substr(from, to - from).c_str(), &w, &h) == 0)
          most = std::max(most, w);
      }
      from = to + 1;
    }
    return most;
  };
  SDL_Surface* surf = nullptr;
  // Each further round uses a smaller size, and at the smallest one neither retry applies, so the
  // loop ends. From 18 with a smallest size of 9 it tries 18, 15, 12, 10 and 9.
  for (;;) {
    TTF_SetFontSize(font_, px);
    int w = 0, h = 0;
    // Text with a line break of its own skips the one-line attempt and goes to the wrapping call,
    // which honours the break.
    const bool oneLine = s.find('\n') == std::string::npos;
    if (oneLine && TTF_SizeUTF8(font_, s.c_str(), &w, &h) == 0 && w <= bw - 2 * pad && h <= fh) {
      surf = TTF_RenderUTF8_Blended(font_, s.c_str(), col);
      break;
    }
    if (px > minPx && longestWord() > bw - 2 * pad) {
      px = std::max(minPx, px * 85 / 100);
      continue;
    }
    // The width is held at 1 or more: a box 4 pixels wide with a padding of 2 leaves 0, which
    // SDL_ttf reads as wrapping at line breaks alone, and a negative number would turn into a huge
    // unsigned one.
    surf = TTF_RenderUTF8_Blended_Wrapped(font_, s.c_str(), col,
                                          static_cast<Uint32>(std::max(1, bw - 2 * pad)));
    // A surface that is still too tall is kept once the smallest size is reached: a cut label is
    // preferred to none.
    if (!surf || surf->h <= fh || px <= minPx) break;
    // The rejected attempt is freed before the next size is tried, as `surf` is about to be
    // overwritten.
    SDL_FreeSurface(surf);
    surf = nullptr;
    px = std::max(minPx, px * 85 / 100);
  }
  return surf;
}

// Renders the text and throws it away, so the size comes from the very routine that paints it. The
// colour has no effect on the size. The result is in logical units, and 0 x 0 when nothing is
// drawn.
LabelSize TextSetter::measure(std::string_view text, double boxW, double boxH, double fitH,
                              double scale) {
  SDL_Surface* s = render(text, boxW, boxH, fitH, 0xffffffff, scale);
  if (!s) return {};
  const LabelSize z{s->w / scale, s->h / scale};
  SDL_FreeSurface(s);
  return z;
}

Painter::Painter(SDL_Renderer* renderer, const AssetPaths& paths, MissingFiles& missing, Log& log,
                 const std::vector<std::string>& emojiFonts)
    : r_(renderer), paths_(paths), missing_(missing), log_(log), text_(log, emojiFonts) {
  SDL_RendererInfo info{};
  // Decides whether veil() and copyComposite() do anything; on an accelerated renderer both
  // decline and the parts are drawn directly.
  software_ = SDL_GetRendererInfo(r_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  startedImg_ = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
  // Looked up once. Without the folder art() returns null straight away and no file is tried for
  // any class.
  artDir_ = !paths_.artDir().empty() && isDir(paths_.artDir());
  if (!artDir_) {
    const std::string where = paths_.assets.empty()
                                  ? "no assets folder in " + paths_.searchedText()
                                  : "no folder " + paths_.artDir();
    missing_.absent(MissingFiles::Kind::Art, "art: no art found (" + where +
                                                 "); drawing labelled placeholders");
  }
}

// The renderer is borrowed and must outlive this object, because destroying an SDL renderer takes
// its textures with it. Sized glyph textures need no null test, as sized() stores just those it
// managed to create.
Painter::~Painter() {
  for (auto& [k, c] : composites_)
    if (c.tex) SDL_DestroyTexture(c.tex);
  for (auto& [k, g] : glyphs_) {
    for (Glyph::Sized& z : g.sizes) SDL_DestroyTexture(z.tex);
    if (g.src) SDL_FreeSurface(g.src);
  }
  for (Veil& v : veils_)
    if (v.tex) SDL_DestroyTexture(v.tex);
  for (auto& [k, l] : labels_)
    if (l.tex) SDL_DestroyTexture(l.tex);
  for (auto& [k, a] : art_) {
    if (a.whole) SDL_DestroyTexture(a.whole);
    for (auto& [f, t] : a.frames)
      if (t) SDL_DestroyTexture(t);
  }
  if (startedImg_) IMG_Quit();
}

SDL_Texture* Painter::load(const std::string& path) {
  // A file that is not there is an ordinary case and stays silent here; one that is there but
  // cannot be read is logged.
  if (!isFile(path)) return nullptr;
  SDL_Texture* t = IMG_LoadTexture(r_, path.c_str());
  if (!t)
    log_.line("art: cannot read " + path + " (" + IMG_GetError() + "); drawing its placeholder");
  else
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

// Picks the frame's own picture from the class's folder, else the class's single picture, else
// null. Failed loads are cached as null too, so the disk is asked once per class and frame; a file
// added while the program runs is not noticed.
SDL_Texture* Painter::art(std::string_view cls, int frame) {
  if (!artDir_ || cls.empty()) return nullptr;
  auto it = art_.find(cls);
  if (it == art_.end()) {
    ClassArt a;
    const std::string base = paths_.artDir() + "/" + std::string(cls);
    a.whole = load(base + ".png");
    a.folder = isDir(base);
    it = art_.emplace(std::string(cls), std::move(a)).first;
  }
  ClassArt& a = it->second;
  SDL_Texture* t = nullptr;
  // Frame 0 means the item is not a clip, so it goes directly to the single picture.
  if (a.folder && frame > 0) {
    auto f = a.frames.find(frame);
    if (f == a.frames.end())
      f = a.frames
              .emplace(frame, load(paths_.artDir() + "/" + std::string(cls) + "/" +
                                   std::to_string(frame) + ".png"))
              .first;
    t = f->second;
  }
  if (!t) t = a.whole;
  if (!t) missing_.miss(MissingFiles::Kind::Art, cls);
  return t;
}

// Returns the cached texture for a text at a size and colour, rendering it on first use. The
// pointer goes into the cache: use it within the frame, before trimLabels() runs.
const Painter::Label* Painter::label(std::string_view text, double boxW, double boxH,
                                     double fitH, std::uint32_t rgba, double scale) {
  if (!text_.hasFont() || text.empty()) return nullptr;
  const int bw = static_cast<int>(boxW * scale), bh = static_cast<int>(boxH * scale);
  if (bw < 4 || bh < 4) return nullptr;
  const int fh = static_cast<int>(std::max(fitH, boxH) * scale);
  char tail[64];
  // The key holds the pixel sizes and the colour with its alpha forced to full. Opacity is applied
  // when the label is drawn, so a fading label keeps using one texture instead of making a new one
  // per frame.
  std::snprintf(tail, sizeof tail, "\x1f%d\x1f%d\x1f%d\x1f%08x", bw, bh, fh, rgba | 0xffu);
  // key_ is a member so that its memory is reused from one lookup to the next. copyComposite()
  // builds its key in it as well, so its content does not survive a call to this method.
  key_.assign(text);
  key_ += tail;
  if (auto it = labels_.find(key_); it != labels_.end()) {
    it->second.used = frame_;
    return &it->second;
  }
  Label l;
  l.used = frame_;
  if (SDL_Surface* surf = text_.render(text, boxW, boxH, fitH, rgba, scale)) {
    l.tex = SDL_CreateTextureFromSurface(r_, surf);
    l.w = surf->w;
    l.h = surf->h;
    SDL_FreeSurface(surf);
    if (l.tex) SDL_SetTextureBlendMode(l.tex, SDL_BLENDMODE_BLEND);
  }
  // Stored even when rendering failed, with a null texture, so the failure is not repeated each
  // frame. Callers therefore test `tex` as well as the pointer.
  return &labels_.emplace(key_, l).first->second;
}

// Measures through label(), so the texture made for the layout is the one drawLabel() finds
// afterwards, provided it is given the layout's typeW, typeH and fitH and the same colour and
// scale.
PlaceholderLayout Painter::layOut(const DrawItem& it, bool pictured, bool withLabel,
                                  std::uint32_t tc, double scale) {
  const bool box = it.kind == DrawItem::Kind::Box;
  return layOutPlaceholder(
      it.rect.r - it.rect.l, it.rect.b - it.rect.t, pictured, withLabel && !it.label.empty(),
      box && it.holds, box && it.progress >= 0, [&](double w, double h, double fitH) {
        const Label* l = label(it.label, w, h, fitH, tc, scale);
        if (!l || !l->tex) return LabelSize{};
        return LabelSize{l->w / scale, l->h / scale};
      });
}

void Painter::trimLabels() {
  // Below 800 entries nothing is dropped. From there on, labels not used for more than 60 frames
  // go; those still in use stay, even if the count remains above 800.
  if (labels_.size() < 800) return;
  for (auto it = labels_.begin(); it != labels_.end();) {
    if (frame_ - it->second.used > 60) {
      if (it->second.tex) SDL_DestroyTexture(it->second.tex);
      it = labels_.erase(it);
    } else {
      ++it;
    }
  }
}

// Draws a large see-through rectangle as a copy of a one-coloured texture. Returns false when it
// does not apply or fails, and fill() then blends the rectangle in the usual way.
bool Painter::veil(const SDL_FRect& dst, std::uint32_t rgba, float alpha) {
  if (!software_) return false;
  const int w = static_cast<int>(std::lround(dst.w)), h = static_cast<int>(std::lround(dst.h));
  // Small areas are not worth a texture. The limit is 65536 pixels: 640 x 100 stays below it, 640
  // x 103 is above.
  if (static_cast<long>(w) * h < 256 * 256) return false;
  // Dropping the alpha byte leaves 0x00RRGGBB, the pixel layout of the texture made below. Opacity
  // is set at each copy, so an overlay that fades in keeps the same texture.
  const std::uint32_t rgb = rgba >> 8;
  Veil* v = nullptr;
  for (Veil& x : veils_)
    if (x.w == w && x.h == h && x.rgb == rgb) v = &x;
  if (!v) {
    SDL_Texture* t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return false;
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h, rgb);
    SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // At most four are kept; the one unused for longest makes room.
    if (veils_.size() >= 4) {
      auto old = std::min_element(veils_.begin(), veils_.end(),
                                  [](const Veil& a, const Veil& b) { return a.used < b.used; });
      SDL_DestroyTexture(old->tex);
      veils_.erase(old);
    }
    veils_.push_back({w, h, rgb, t, frame_});
    v = &veils_.back();
  }
  v->used = frame_;
  SDL_SetTextureAlphaMod(v->tex, byteOf(alpha));
  // Rounded to whole pixels at exactly the texture's size, so the copy involves no scaling.
  const SDL_Rect d{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)), w, h};
  return SDL_RenderCopy(r_, v->tex, nullptr, &d) == 0;
}

void Painter::paint(const std::vector<DrawItem>& items, const Letterbox& box, int outW, int outH) {
  // The counter stamps whatever the caches hand out during this frame. The trimming at the end
  // measures age against it, so it has to advance once per painted frame.
  ++frame_;
  // The bars beside the game black, the game's own ground dark grey.
  SDL_RenderSetClipRect(r_, nullptr);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  const rt::Rect a = box.area();
  SDL_Rect clip{static_cast<int>(std::lround(a.l)), static_cast<int>(std::lround(a.t)),
                static_cast<int>(std::lround(a.r - a.l)), static_cast<int>(std::lround(a.b - a.t))};
  // Rounding may push the area a pixel past the output, so it is cut to it.
  clip.x = std::max(clip.x, 0);
  clip.y = std::max(clip.y, 0);
  clip.w = std::min(clip.w, outW - clip.x);
  clip.h = std::min(clip.h, outH - clip.y);
  // True when some of the window lies outside the game's area. A window of 1136 x 1136 has scale 1
  // and a left offset of 248, so black shows on both sides.
  const bool bars = clip.x > 0 || clip.y > 0 || clip.w < outW || clip.h < outH;
  if (bars) {
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
  }
  SDL_RenderSetClipRect(r_, &clip);
  // The ground beneath the game, unless the first item covers all of it
  // with an opaque fill (a screen, a board): one whole-screen fill less.
  const bool covered = !items.empty() && items[0].kind == DrawItem::Kind::Box &&
                       items[0].rect.l <= 0 && items[0].rect.t <= 0 &&
                       items[0].rect.r >= kLogicalW && items[0].rect.b >= kLogicalH &&
                       items[0].fillAlpha() >= 1 && !art(items[0].cls, items[0].frame);
  // SDL_RenderClear ignores the clip rectangle. With bars present the ground must be a filled
  // rectangle, or the clear would turn the black bars grey.
  SDL_SetRenderDrawColor(r_, 0x20, 0x20, 0x20, 255);
  if (!covered && bars)
    SDL_RenderFillRect(r_, &clip);
  else if (!covered)
    SDL_RenderClear(r_);

  // Must come before the loop, which reads labelCovered_ by the item's index.
  findCoveredLabels(items);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const DrawItem& it = items[i];
    const SDL_FRect dst{static_cast<float>(box.toWindowX(it.rect.l)),
                        static_cast<float>(box.toWindowY(it.rect.t)),
                        static_cast<float>((it.rect.r - it.rect.l) * box.scale),
                        static_cast<float>((it.rect.b - it.rect.t) * box.scale)};
    const bool isBox = it.kind == DrawItem::Kind::Box;
    const bool showLabel = !labelCovered_[i];
    if (isBox) {
      // Art replaces the whole placeholder: neither label nor badge nor progress bar is drawn over
      // it.
      if (SDL_Texture* t = art(it.cls, it.frame)) {
        SDL_SetTextureAlphaMod(t, byteOf(it.alpha));
        SDL_RenderCopyF(r_, t, nullptr, &dst);
        continue;
      }
      // When the emoji font lacks the picture, glyph() returns null and the item falls through to
      // the plain box below.
      if (Glyph* g = it.picture.empty() || !hasPictures() ? nullptr : glyph(it.picture)) {
        pictureBox(it, *g, dst, showLabel, box.scale);
        // Drawn after the box and apart from it, because the box may come from a cached texture
        // while the bar moves on.
        if (it.progress >= 0) progressBar(it, dst, box.scale);
        continue;
      }
    }
    const float fa = it.fillAlpha();
    // A wholly see-through fill is skipped, but the item goes on: a text field without a
    // background still shows its text.
    if (fa > 0) {
      fill(dst, it.rgba, fa);
      if (isBox && fa >= 0.5f) {
        SDL_SetRenderDrawColor(r_, ((it.rgba >> 24) & 0xff) * 3 / 5,
                               ((it.rgba >> 16) & 0xff) * 3 / 5, ((it.rgba >> 8) & 0xff) * 3 / 5,
                               byteOf(fa));
        SDL_RenderDrawRectF(r_, &dst);
      }
    }
    if (isBox && it.progress >= 0) progressBar(it, dst, box.scale);
    if (!showLabel) continue;
    const std::uint32_t tc = isBox ? labelColour(it.rgba, fa) : it.textRgba;
    // The text's own alpha counts on top of the item's. A box's label colour is fully opaque, so
    // there the item's opacity alone decides.
    const float ta = it.alpha * static_cast<float>(tc & 0xffu) / 255.0f;
    if (ta <= 0) continue;
    // A board wider than the screen has its title over the part of it in
    // view, whichever view that is.
    DrawItem shown = it;
    SDL_FRect at = dst;
    if (isScreen(it) && (it.rect.l < 0 || it.rect.r > kLogicalW)) {
      // A board from -200 to 900 is treated as 0 to 640 for its title alone; its fill above used
      // the full rectangle. Both the logical rectangle and its window counterpart are narrowed, so
      // that the layout and the drawing agree.
      shown.rect.l = std::max(it.rect.l, 0.0);
      shown.rect.r = std::min(it.rect.r, static_cast<double>(kLogicalW));
      if (shown.rect.r <= shown.rect.l) continue;
      at.x = static_cast<float>(box.toWindowX(shown.rect.l));
      at.w = static_cast<float>((shown.rect.r - shown.rect.l) * box.scale);
    }
    const PlaceholderLayout l = layOut(shown, false, true, tc, box.scale);
    if (!l.text.empty())
      drawLabel(it.label, within(at, l.labelArea, box.scale), l.typeW, l.typeH, l.fitH, tc, ta,
                box.scale);
  }
  // Lifts the clip so that what is drawn after this call is not confined to the game's area.
  SDL_RenderSetClipRect(r_, nullptr);
  trimLabels();
  trimComposites();
}

void Painter::fill(const SDL_FRect& dst, std::uint32_t rgba, float alpha) {
  // Opaque fills need no blending (a software renderer blends pixel by
  // pixel even at full opacity).
  if (alpha < 1 && veil(dst, rgba, alpha)) return;
  SDL_SetRenderDrawBlendMode(r_, alpha >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  // With blending off the colour replaces what was there, which gives the same result at full
  // opacity.
  SDL_SetRenderDrawColor(r_, rgba >> 24, (rgba >> 16) & 0xff, (rgba >> 8) & 0xff, byteOf(alpha));
  SDL_RenderFillRectF(r_, &dst);
}

void Painter::roundedFill(const SDL_FRect& d, std::uint32_t rgba, float alpha, float radius) {
  // Held to half the shorter side, then cut to a whole number, since the corners are built from
  // rows one pixel high.
  radius = std::floor(std::min({radius, d.w / 2, d.h / 2}));
  if (radius < 2) {
    fill(d, rgba, alpha);
    return;
  }
  // The middle in one rectangle, the rounded rows above and below it one
  // line each: rectangles that never overlap, cheap on any renderer.
  const int rows = static_cast<int>(radius);
  spans_.clear();
  // Height 0 when the radius is half the height, as for a disc; the rows then make up the whole
  // shape. No overlap matters for see-through colours, which would be blended twice there and show
  // as lines.
  spans_.push_back({d.x, d.y + radius, d.w, d.h - 2 * radius});
  for (int i = 0; i < rows; ++i) {
    // The distance from the row's middle to the corner's centre; the circle then gives the inset.
    // With a radius of 12 the outermost row is drawn in by about 8.6 pixels and the innermost by
    // about 0.01.
    const float dy = radius - (static_cast<float>(i) + 0.5f);
    const float inset = radius - std::sqrt(std::max(0.0f, radius * radius - dy * dy));
    const float row = static_cast<float>(i);
    spans_.push_back({d.x + inset, d.y + row, d.w - 2 * inset, 1});
    spans_.push_back({d.x + inset, d.y + d.h - row - 1, d.w - 2 * inset, 1});
  }
  SDL_SetRenderDrawBlendMode(r_, alpha >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r_, rgba >> 24, (rgba >> 16) & 0xff, (rgba >> 8) & 0xff, byteOf(alpha));
  SDL_RenderFillRectsF(r_, spans_.data(), static_cast<int>(spans_.size()));
}

// The picture at the font's own size, rendered once and kept. Both callers ask hasPictures()
// first, as an emoji font is needed here. A failure is kept as an entry without a surface, so it
// is logged once and later calls return null at once.
Painter::Glyph* Painter::glyph(std::string_view picture) {
  if (auto it = glyphs_.find(picture); it != glyphs_.end())
    return it->second.src ? &it->second : nullptr;
  Glyph g;
  const std::string s(picture);
  const std::uint32_t first = firstCodePoint(picture);
  TTF_Font* emoji = text_.emoji();
  if (first == 0 || !TTF_GlyphIsProvided32(emoji, first)) {
    log_.line("pictures: the emoji font has no picture for \"" + s +
              "\"; drawing its plain labelled box");
  } else if (SDL_Surface* surf = TTF_RenderUTF8_Blended(emoji, s.c_str(), {255, 255, 255, 255})) {
    // SDL's linear stretch wants source and target in one format, so the picture is brought to the
    // one that sized() uses.
    g.src = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surf);
  }
  if (!g.src && first != 0 && TTF_GlyphIsProvided32(emoji, first))
    log_.line("pictures: cannot draw \"" + s + "\" (" + SDL_GetError() +
              "); drawing its plain labelled box");
  Glyph& kept = glyphs_.emplace(s, std::move(g)).first->second;
  return kept.src ? &kept : nullptr;
}

// The picture as a texture of exactly w x h pixels, from the cache or newly scaled. Use the result
// at once: a later call for the same glyph may evict it.
SDL_Texture* Painter::sized(Glyph& g, int w, int h) {
  for (Glyph::Sized& z : g.sizes)
    if (z.w == w && z.h == h) {
      z.used = frame_;
      return z.tex;
    }
  // Halving steps first, then one last stretch: a large shrink in one step
  // would skip most of the picture's pixels.
  SDL_Surface* cur = g.src;
  // From 136 x 128 down to 30 x 28 the steps are 68 x 64 and 34 x 32; another halving would fall
  // below the target, so the last stretch takes over.
  while (cur && cur->w / 2 >= w && cur->h / 2 >= h) {
    SDL_Surface* half =
        SDL_CreateRGBSurfaceWithFormat(0, cur->w / 2, cur->h / 2, 32, SDL_PIXELFORMAT_ARGB8888);
    if (half && SDL_SoftStretchLinear(cur, nullptr, half, nullptr) != 0) {
      SDL_FreeSurface(half);
      half = nullptr;
    }
    // Intermediate steps are freed as soon as they are used, but the glyph's source is kept for
    // other sizes. If a step failed, `cur` becomes null and both the loop and the last stretch are
    // skipped.
    if (cur != g.src) SDL_FreeSurface(cur);
    cur = half;
  }
  SDL_Texture* tex = nullptr;
  if (cur) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out && SDL_SoftStretchLinear(cur, nullptr, out, nullptr) == 0)
      tex = SDL_CreateTextureFromSurface(r_, out);
    if (out) SDL_FreeSurface(out);
    if (cur != g.src) SDL_FreeSurface(cur);
  }
  // A failure is not stored, so the next frame tries again.
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  // A few sizes per picture are kept (a window being resized makes many).
  if (g.sizes.size() >= 4) {
    auto old = std::min_element(g.sizes.begin(), g.sizes.end(),
                                [](const auto& a, const auto& b) { return a.used < b.used; });
    SDL_DestroyTexture(old->tex);
    g.sizes.erase(old);
  }
  g.sizes.push_back({w, h, tex, frame_});
  return tex;
}

void Painter::drawGlyph(Glyph& g, const SDL_FRect& area, float alpha, bool mirror) {
  if (area.w < 2 || area.h < 2 || g.src->w <= 0 || g.src->h <= 0) return;
  const float gw = static_cast<float>(g.src->w), gh = static_cast<float>(g.src->h);
  // The smaller ratio fits the whole picture in without distorting it: 136 x 128 in an area of 100
  // x 50 becomes 53 x 50.
  const float k = std::min(area.w / gw, area.h / gh);
  const int w = std::max(1, static_cast<int>(std::lround(gw * k)));
  const int h = std::max(1, static_cast<int>(std::lround(gh * k)));
  SDL_Texture* tex = sized(g, w, h);
  if (!tex) return;
  // Centred, then rounded to whole pixels, so the texture is copied at its own size and stays
  // sharp.
  const SDL_Rect d{static_cast<int>(std::lround(area.x + (area.w - static_cast<float>(w)) / 2)),
                   static_cast<int>(std::lround(area.y + (area.h - static_cast<float>(h)) / 2)), w,
                   h};
  // The opacity is a state of the shared texture, left over from its last use, so it is set before
  // each copy.
  SDL_SetTextureAlphaMod(tex, byteOf(alpha));
  if (mirror)
    SDL_RenderCopyEx(r_, tex, nullptr, &d, 0, nullptr, SDL_FLIP_HORIZONTAL);
  else
    SDL_RenderCopy(r_, tex, nullptr, &d);
}

void Painter::drawBadge(const DrawItem& it, const SDL_FRect& dst, double scale) {
  if (it.badge.empty() || !hasPictures()) return;
  Glyph* g = glyph(it.badge);
  if (!g) return;
  const float s = static_cast<float>(scale);
  // 42% of the shorter side, held between 16 and 56 logical units. A box of 100 x 100 at scale 1
  // gets a badge of 42, placed 2 units in from the top right corner.
  const float side = std::clamp(std::min(dst.w, dst.h) * 0.42f, 16 * s, 56 * s);
  const SDL_FRect area{dst.x + dst.w - side - 2 * s, dst.y + 2 * s, side, side};
  // A light disc behind it, so it reads on any picture.
  roundedFill(area, 0xffffffff, 0.85f * it.alpha, side / 2);
  drawGlyph(*g, {area.x + 2 * s, area.y + 2 * s, side - 4 * s, side - 4 * s}, it.alpha);
}

void Painter::drawLabel(std::string_view text, const SDL_FRect& area, double logicalW,
                        double logicalH, double fitH, std::uint32_t rgba, float alpha,
                        double scale) {
  // Expects the sizes the layout reported, not those of `area`: they form the cache key, and the
  // area may be narrower than the box the text was set for.
  const Label* l = label(text, logicalW, logicalH, fitH, rgba, scale);
  if (!l || !l->tex) return;
  SDL_Rect src{0, 0, l->w, l->h};
  // A label larger than its area loses equal parts on both sides: 120 pixels in an area of 100 are
  // read from pixel 10 on, 100 wide. It is cut rather than squeezed, so the type keeps its shape.
  if (l->w > area.w) {
    src.x = static_cast<int>((l->w - area.w) / 2);
    src.w = static_cast<int>(area.w);
  }
  if (l->h > area.h) {
    src.y = static_cast<int>((l->h - area.h) / 2);
    src.h = static_cast<int>(area.h);
  }
  const SDL_FRect td{area.x + (area.w - src.w) / 2, area.y + (area.h - src.h) / 2,
                     static_cast<float>(src.w), static_cast<float>(src.h)};
  SDL_SetTextureAlphaMod(l->tex, byteOf(alpha));
  SDL_RenderCopyF(r_, l->tex, &src, &td);
}

void Painter::pictureBox(const DrawItem& it, Glyph& g, const SDL_FRect& dst,
                         bool showLabel, double scale) {
  if (!copyComposite(it, g, dst, showLabel, scale)) drawPictureBox(it, g, dst, showLabel, scale);
}

// Copies a picture box from a texture that holds it ready-drawn. The first sight of a look records
// it, the second builds the texture, and later ones just copy. False means nothing was drawn and
// the caller must draw the box itself.
bool Painter::copyComposite(const DrawItem& it, Glyph& g, const SDL_FRect& dst, bool showLabel,
                            double scale) {
  // Only opaque parts: a fading one changes every frame, and a see-through
  // one would be blended twice. Not screens either: a plain fill and a small
  // picture in the title strip.
  if (!software_ || it.fillAlpha() < 1 || isScreen(it)) return false;
  const int w = static_cast<int>(std::lround(dst.w)), h = static_cast<int>(std::lround(dst.h));
  if (w < 8 || h < 8) return false;
  char tail[96];
  // A playing part keeps a band for its bar: its picture box differs.
  std::snprintf(tail, sizeof tail, "\x1f%d\x1f%d\x1f%08x\x1f%d%d%d%d\x1f%.4f\x1f", w, h, it.rgba,
                showLabel ? 1 : 0, it.mirror ? 1 : 0, it.progress >= 0 ? 1 : 0, it.holds ? 1 : 0,
                scale);
  key_.assign(it.picture);
  key_ += tail;
  key_ += it.badge;
  // The separator keeps a badge and a label from running together into the key of another pair.
  key_ += '\x1f';
  key_ += it.label;
  auto found = composites_.find(key_);
  if (found == composites_.end()) {
    // Seen once: drawn straight. A look that changes size every frame (a
    // part growing) never pays for a texture.
    composites_.emplace(key_, Composite{nullptr, w, h, frame_});
    return false;
  }
  Composite& c = found->second;
  // Stamped even while there is no texture yet, so a look that is still being shown is not
  // forgotten by trimComposites().
  c.used = frame_;
  if (!c.tex) {
    const std::size_t bytes = static_cast<std::size_t>(w) * h * 4;
    // The textures together may take 48 MiB at 4 bytes a pixel. Beyond that the box is drawn
    // directly until trimming frees some room.
    if (compositeBytes_ + bytes > (std::size_t{48} << 20)) return false;
    SDL_Texture* t =
        SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return false;
    SDL_Texture* before = SDL_GetRenderTarget(r_);
    if (SDL_SetRenderTarget(r_, t) != 0) {
      SDL_DestroyTexture(t);
      return false;
    }
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    // Cleared to fully see-through, so that what lies beneath shows outside the rounded corners
    // once the texture is blended.
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
    SDL_RenderClear(r_);
    // Drawn at the texture's own corner. This call rewrites key_ through label(), so the key must
    // not be used from here on; `c` stays valid, as nothing in it touches composites_.
    drawPictureBox(it, g, {0, 0, static_cast<float>(w), static_cast<float>(h)}, showLabel, scale);
    SDL_SetRenderTarget(r_, before);  // gives back the output's viewport and clip
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Texture and byte count are recorded together, after all steps that can fail.
    // trimComposites() subtracts the same w * h * 4.
    c.tex = t;
    compositeBytes_ += bytes;
  }
  const int x = static_cast<int>(std::lround(dst.x)), y = static_cast<int>(std::lround(dst.y));
  // Only the rows of the rounded corners need blending where the box is
  // opaque; the rows between are copied as they are.
  const int rows = static_cast<int>(std::ceil(12 * scale)) + 1;
  if (h > 2 * rows) {
    const SDL_Rect top{0, 0, w, rows}, mid{0, rows, w, h - 2 * rows}, foot{0, h - rows, w, rows};
    auto at = [&](const SDL_Rect& r) { return SDL_Rect{x + r.x, y + r.y, r.w, r.h}; };
    SDL_SetTextureBlendMode(c.tex, SDL_BLENDMODE_BLEND);
    SDL_Rect d = at(top);
    SDL_RenderCopy(r_, c.tex, &top, &d);
    d = at(foot);
    SDL_RenderCopy(r_, c.tex, &foot, &d);
    SDL_SetTextureBlendMode(c.tex, SDL_BLENDMODE_NONE);
    d = at(mid);
    SDL_RenderCopy(r_, c.tex, &mid, &d);
    SDL_SetTextureBlendMode(c.tex, SDL_BLENDMODE_BLEND);
  } else {
    const SDL_Rect d{x, y, w, h};
    SDL_RenderCopy(r_, c.tex, nullptr, &d);
  }
  return true;
}

void Painter::trimComposites() {
  // Starts at 96 entries or 32 MiB, whichever comes first. The size is below the 48 MiB at which
  // copyComposite() stops building, so old textures are cleared out before the limit is met.
  if (composites_.size() < 96 && compositeBytes_ < (std::size_t{32} << 20)) return;
  for (auto it = composites_.begin(); it != composites_.end();) {
    if (frame_ - it->second.used > 60) {
      // Looks seen just once have no texture and were not counted in the bytes.
      if (it->second.tex) {
        SDL_DestroyTexture(it->second.tex);
        compositeBytes_ -= static_cast<std::size_t>(it->second.w) * it->second.h * 4;
      }
      it = composites_.erase(it);
    } else {
      ++it;
    }
  }
}

// Draws box, picture, label and badge at `dst`, which lies either in the window or in the texture
// copyComposite() is filling. The progress bar is left to the caller.
void Painter::drawPictureBox(const DrawItem& it, Glyph& g, const SDL_FRect& dst, bool showLabel,
                             double scale) {
  const float fa = it.fillAlpha();
  const bool big = isScreen(it);
  // A part's box goes softer; a screen or overlay keeps its colour (a dimming
  // overlay stays dark).
  const std::uint32_t soft = big ? it.rgba : softer(it.rgba);
  const float s = static_cast<float>(scale);
  if (fa > 0) {
    if (big) {
      fill(dst, soft, fa);
    } else {
      // An edge of a darker shade, where the box is opaque enough to show it.
      const float edge = fa >= 1 ? std::max(1.0f, s) : 0;
      // The darker box is drawn first and the softer one over it, smaller by the edge, which
      // leaves a rim. At scale 1 the radii are 12 and 11, so the two curves run parallel. On a
      // see-through box the two layers would blend, hence no edge there.
      if (edge > 0) roundedFill(dst, darker(soft), fa, 12 * s);
      roundedFill({dst.x + edge, dst.y + edge, dst.w - 2 * edge, dst.h - 2 * edge}, soft, fa,
                  12 * s - edge);
    }
  }
  // A panel over a screen or overlay hides its whole title, its picture too.
  if (big && !showLabel) return;
  // Chosen from the colour actually painted: a dark box may be light enough for dark text after
  // softening.
  const std::uint32_t tc = labelColour(soft, fa);
  const float ta = it.alpha * static_cast<float>(tc & 0xffu) / 255.0f;
  const bool withLabel = showLabel && !it.label.empty() && ta > 0;
  // Laid out without a label when it is covered or empty, and the picture then gets the room the
  // label would have taken.
  const PlaceholderLayout l = layOut(it, true, withLabel, tc, scale);
  drawGlyph(g, within(dst, l.picture, scale), it.alpha, !big && it.mirror);
  if (!l.text.empty())
    drawLabel(it.label, within(dst, l.labelArea, scale), l.typeW, l.typeH, l.fitH, tc, ta, scale);
  if (!big) drawBadge(it, dst, scale);
}

void Painter::progressBar(const DrawItem& it, const SDL_FRect& dst, double scale) {
  // Asks for the layout without picture and label. The bar's place depends on the box's size
  // alone, so it matches the band that the full layout kept clear, and the empty setter is not
  // called.
  const PlaceholderLayout l = layOutPlaceholder(it.rect.r - it.rect.l, it.rect.b - it.rect.t,
                                                false, false, it.holds, true, {});
  // The layout gives no bar to a box narrower than 12 or lower than 8 units.
  if (l.bar.empty()) return;
  const SDL_FRect track = within(dst, l.bar, scale);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r_, 0, 0, 0, byteOf(0.45f * it.alpha));
  SDL_RenderFillRectF(r_, &track);
  // The finished part grows from the left: at a progress of 0.25 a track 88 pixels wide is filled
  // for 22. Clamping keeps it within the track.
  const SDL_FRect done{track.x, track.y, track.w * std::clamp(it.progress, 0.0f, 1.0f), track.h};
  SDL_SetRenderDrawColor(r_, 0xff, 0xd1, 0x66, byteOf(it.alpha));
  SDL_RenderFillRectF(r_, &done);
}

// Marks the labels that a large box above them hides, so that titles do not show through a half
// see-through panel.
void Painter::findCoveredLabels(const std::vector<DrawItem>& items) {
  const rt::Rect screen{0, 0, kLogicalW, kLogicalH};
  auto onScreen = [&](const rt::Rect& r) {
    return rt::Rect{std::max(r.l, screen.l), std::max(r.t, screen.t), std::min(r.r, screen.r),
                    std::min(r.b, screen.b)};
  };
  labelCovered_.assign(items.size(), 0);
  covers_.clear();
  // Goes from the topmost item down, so covers_ holds just the boxes above the current one.
  for (std::size_t i = items.size(); i-- > 0;) {
    const DrawItem& it = items[i];
    if (!it.label.empty() && !covers_.empty()) {
      rt::Rect area = it.rect;
      // A screen's title stands in the strip along its top, so a panel has to cover that strip
      // alone, not the whole screen.
      if (isScreen(it) && it.kind == DrawItem::Kind::Box) area.b = area.t + kTitleStrip;
      // Parts beyond the screen do not count, for the label or for its cover: a board reaching off
      // screen is judged by what can be seen.
      area = onScreen(area);
      // One box must contain the whole area; two that cover it between them do not hide the label.
      for (const rt::Rect& c : covers_)
        if (area.l >= c.l && area.r <= c.r && area.t >= c.t && area.b <= c.b) {
          labelCovered_[i] = 1;
          break;
        }
    }
    // Added after the item's own test, so a box does not hide its own label. Half opacity is
    // enough to count as a cover.
    if (isBig(it) && it.fillAlpha() >= 0.5f) covers_.push_back(onScreen(it.rect));
  }
}

// Saves the current frame as a PNG and logs the reason on failure. Call it after painting and
// before presenting, since SDL leaves the back buffer's content undefined after a present.
bool saveScreenshot(SDL_Renderer* renderer, const std::string& path, Log& log) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
    log.line(std::string("screenshot: cannot read the frame (") + SDL_GetError() + ")");
    return false;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    log.line(std::string("screenshot: out of memory (") + SDL_GetError() + ")");
    return false;
  }
  // The surface has the same pixel format as the read, so its rows are filled directly; the pitch
  // is passed because a row may be longer than its pixels.
  bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
  if (!ok) log.line(std::string("screenshot: cannot read the frame (") + SDL_GetError() + ")");
  // Skipped when the read failed, so no file is written from an unfilled surface; both outcomes
  // still reach the call that frees it.
  if (ok && IMG_SavePNG(s, path.c_str()) != 0) {
    log.line("screenshot: cannot write " + path + " (" + IMG_GetError() + ")");
    ok = false;
  }
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace platform::desktop
