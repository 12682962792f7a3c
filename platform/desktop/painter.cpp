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

bool isFile(const std::string& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}
bool isDir(const std::string& p) {
  std::error_code ec;
  return std::filesystem::is_directory(p, ec);
}

std::uint8_t byteOf(double v) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(v * 255.0), 0L, 255L));
}

// Text on a box: dark on light colours, light on dark or see-through ones.
std::uint32_t labelColour(const DrawItem& it) {
  if (it.fillAlpha() < 0.35f) return 0xffffffff;
  const double r = (it.rgba >> 24) & 0xff, g = (it.rgba >> 16) & 0xff, b = (it.rgba >> 8) & 0xff;
  return 0.299 * r + 0.587 * g + 0.114 * b > 140 ? 0x101010ff : 0xf8f8f8ff;
}

}  // namespace

const std::vector<std::string>& Painter::fontCandidates() {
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

Painter::Painter(SDL_Renderer* renderer, const AssetPaths& paths, MissingFiles& missing, Log& log)
    : r_(renderer), paths_(paths), missing_(missing), log_(log) {
  if (!TTF_WasInit()) {
    if (TTF_Init() == 0)
      startedTtf_ = true;
    else
      log_.line(std::string("text: cannot start SDL_ttf (") + TTF_GetError() + ")");
  }
  if (TTF_WasInit()) {
    for (const std::string& p : fontCandidates()) {
      if (!isFile(p)) continue;
      if ((font_ = TTF_OpenFont(p.c_str(), 20))) {
        fontPath_ = p;
        break;
      }
    }
    if (font_) {
      TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
      TTF_SetFontWrappedAlign(font_, TTF_WRAPPED_ALIGN_CENTER);
    }
  }
  if (!font_) {
    std::string tried;
    for (const std::string& p : fontCandidates()) tried += (tried.empty() ? "" : ", ") + p;
    log_.line("text: no font found (looked for " + tried +
              "; Debian's fonts-dejavu-core has the first); labels are not drawn");
  }

  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(r_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  startedImg_ = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
  artDir_ = !paths_.artDir().empty() && isDir(paths_.artDir());
  if (!artDir_) {
    const std::string where = paths_.assets.empty()
                                  ? "no assets folder in " + paths_.searchedText()
                                  : "no folder " + paths_.artDir();
    missing_.absent(MissingFiles::Kind::Art, "art: no art found (" + where +
                                                 "); drawing labelled placeholders");
  }
}

Painter::~Painter() {
  for (Veil& v : veils_)
    if (v.tex) SDL_DestroyTexture(v.tex);
  for (auto& [k, l] : labels_)
    if (l.tex) SDL_DestroyTexture(l.tex);
  for (auto& [k, a] : art_) {
    if (a.whole) SDL_DestroyTexture(a.whole);
    for (auto& [f, t] : a.frames)
      if (t) SDL_DestroyTexture(t);
  }
  if (font_) TTF_CloseFont(font_);
  if (startedTtf_) TTF_Quit();
  if (startedImg_) IMG_Quit();
}

SDL_Texture* Painter::load(const std::string& path) {
  if (!isFile(path)) return nullptr;
  SDL_Texture* t = IMG_LoadTexture(r_, path.c_str());
  if (!t)
    log_.line("art: cannot read " + path + " (" + IMG_GetError() + "); drawing its placeholder");
  else
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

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

const Painter::Label* Painter::label(std::string_view text, double boxW, double boxH,
                                     std::uint32_t rgba, double scale) {
  if (!font_ || text.empty()) return nullptr;
  const int bw = static_cast<int>(boxW * scale), bh = static_cast<int>(boxH * scale);
  if (bw < 4 || bh < 4) return nullptr;
  char tail[48];
  std::snprintf(tail, sizeof tail, "\x1f%d\x1f%d\x1f%08x", bw, bh, rgba | 0xffu);
  key_.assign(text);
  key_ += tail;
  if (auto it = labels_.find(key_); it != labels_.end()) {
    it->second.used = frame_;
    return &it->second;
  }

  // The largest size, up to one that suits the box's height, at which the
  // text fits the box on one line or wrapped over several.
  const SDL_Color col{static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16),
                      static_cast<Uint8>(rgba >> 8), 255};
  const std::string s(text);
  const int pad = std::max(2, static_cast<int>(4 * scale));
  const int minPx = std::max(7, static_cast<int>(std::lround(9 * scale)));
  int px = static_cast<int>(std::lround(std::clamp(boxH * 0.42, 10.0, 26.0) * scale));
  px = std::max(px, minPx);
  SDL_Surface* surf = nullptr;
  for (;;) {
    TTF_SetFontSize(font_, px);
    int w = 0, h = 0;
    const bool oneLine = s.find('\n') == std::string::npos;
    if (oneLine && TTF_SizeUTF8(font_, s.c_str(), &w, &h) == 0 && w <= bw - 2 * pad && h <= bh) {
      surf = TTF_RenderUTF8_Blended(font_, s.c_str(), col);
      break;
    }
    surf = TTF_RenderUTF8_Blended_Wrapped(font_, s.c_str(), col,
                                          static_cast<Uint32>(std::max(1, bw - 2 * pad)));
    if (!surf || surf->h <= bh || px <= minPx) break;
    SDL_FreeSurface(surf);
    surf = nullptr;
    px = std::max(minPx, px * 85 / 100);
  }
  Label l;
  l.used = frame_;
  if (surf) {
    l.tex = SDL_CreateTextureFromSurface(r_, surf);
    l.w = surf->w;
    l.h = surf->h;
    SDL_FreeSurface(surf);
    if (l.tex) SDL_SetTextureBlendMode(l.tex, SDL_BLENDMODE_BLEND);
  }
  return &labels_.emplace(key_, l).first->second;
}

void Painter::trimLabels() {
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

bool Painter::veil(const SDL_FRect& dst, std::uint32_t rgba, float alpha) {
  if (!software_) return false;
  const int w = static_cast<int>(std::lround(dst.w)), h = static_cast<int>(std::lround(dst.h));
  if (static_cast<long>(w) * h < 256 * 256) return false;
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
  const SDL_Rect d{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)), w, h};
  return SDL_RenderCopy(r_, v->tex, nullptr, &d) == 0;
}

void Painter::paint(const std::vector<DrawItem>& items, const Letterbox& box, int outW, int outH) {
  ++frame_;
  // The bars beside the game black, the game's own ground dark grey.
  SDL_RenderSetClipRect(r_, nullptr);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  const rt::Rect a = box.area();
  SDL_Rect clip{static_cast<int>(std::lround(a.l)), static_cast<int>(std::lround(a.t)),
                static_cast<int>(std::lround(a.r - a.l)), static_cast<int>(std::lround(a.b - a.t))};
  clip.x = std::max(clip.x, 0);
  clip.y = std::max(clip.y, 0);
  clip.w = std::min(clip.w, outW - clip.x);
  clip.h = std::min(clip.h, outH - clip.y);
  const bool bars = clip.x > 0 || clip.y > 0 || clip.w < outW || clip.h < outH;
  if (bars) {
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
  }
  SDL_RenderSetClipRect(r_, &clip);
  SDL_SetRenderDrawColor(r_, 0x20, 0x20, 0x20, 255);
  if (bars)
    SDL_RenderFillRect(r_, &clip);
  else
    SDL_RenderClear(r_);

  for (const DrawItem& it : items) {
    const SDL_FRect dst{static_cast<float>(box.toWindowX(it.rect.l)),
                        static_cast<float>(box.toWindowY(it.rect.t)),
                        static_cast<float>((it.rect.r - it.rect.l) * box.scale),
                        static_cast<float>((it.rect.b - it.rect.t) * box.scale)};
    if (it.kind == DrawItem::Kind::Box) {
      if (SDL_Texture* t = art(it.cls, it.frame)) {
        SDL_SetTextureAlphaMod(t, byteOf(it.alpha));
        SDL_RenderCopyF(r_, t, nullptr, &dst);
        continue;
      }
    }
    const float fa = it.fillAlpha();
    if (fa > 0) {
      // Opaque fills need no blending (a software renderer blends pixel by
      // pixel even at full opacity).
      if (fa >= 1 || !veil(dst, it.rgba, fa)) {
        SDL_SetRenderDrawBlendMode(r_, fa >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r_, it.rgba >> 24, (it.rgba >> 16) & 0xff, (it.rgba >> 8) & 0xff,
                               byteOf(fa));
        SDL_RenderFillRectF(r_, &dst);
      }
      if (it.kind == DrawItem::Kind::Box && fa >= 0.5f) {
        SDL_SetRenderDrawColor(r_, ((it.rgba >> 24) & 0xff) * 3 / 5,
                               ((it.rgba >> 16) & 0xff) * 3 / 5, ((it.rgba >> 8) & 0xff) * 3 / 5,
                               byteOf(fa));
        SDL_RenderDrawRectF(r_, &dst);
      }
    }
    const std::uint32_t tc = it.kind == DrawItem::Kind::Text ? it.textRgba : labelColour(it);
    const float ta = it.alpha * static_cast<float>(tc & 0xffu) / 255.0f;
    if (ta <= 0) continue;
    // A big box (a screen, a board, an overlay) holds other parts in its
    // middle: its label goes to a strip along its top.
    const double lw = it.rect.r - it.rect.l;
    double lh = it.rect.b - it.rect.t;
    const bool big = it.kind == DrawItem::Kind::Box && lw >= 400 && lh >= 400;
    if (big) lh = 44;
    const Label* l = label(it.label, lw, lh, tc, box.scale);
    if (!l || !l->tex) continue;
    SDL_Rect src{0, 0, l->w, l->h};
    const float bw = dst.w, bh = big ? static_cast<float>(lh * box.scale) : dst.h;
    if (l->w > bw) {
      src.x = static_cast<int>((l->w - bw) / 2);
      src.w = static_cast<int>(bw);
    }
    if (l->h > bh) {
      src.y = static_cast<int>((l->h - bh) / 2);
      src.h = static_cast<int>(bh);
    }
    const SDL_FRect td{dst.x + (bw - src.w) / 2, dst.y + (bh - src.h) / 2,
                       static_cast<float>(src.w), static_cast<float>(src.h)};
    SDL_SetTextureAlphaMod(l->tex, byteOf(ta));
    SDL_RenderCopyF(r_, l->tex, &src, &td);
  }
  SDL_RenderSetClipRect(r_, nullptr);
  trimLabels();
}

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
  bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
  if (!ok) log.line(std::string("screenshot: cannot read the frame (") + SDL_GetError() + ")");
  if (ok && IMG_SavePNG(s, path.c_str()) != 0) {
    log.line("screenshot: cannot write " + path + " (" + IMG_GetError() + ")");
    ok = false;
  }
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace platform::desktop
