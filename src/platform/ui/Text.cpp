#include "platform/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstring>
#include <list>
#include <map>
#include <tuple>
#include <unordered_map>

#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/i18n/Translations.h"
#include "platform/render/Texture2D.h"

namespace eng {

// --- Fonts and the line cache --------------------------------------------------

namespace {

// Owns the opened fonts, one per file and point size, and starts SDL_ttf at the first request.
// Callers borrow the pointers and must not close them.
struct FontCache {
  bool init = false;
  std::map<std::tuple<std::string, int>, TTF_Font*> fonts;
  ~FontCache() {
    // Fonts have to be closed before TTF_Quit shuts the library down.
    for (auto& [k, f] : fonts) TTF_CloseFont(f);
    if (init) TTF_Quit();
  }
  TTF_Font* Get(const std::string& file, int pt) {
    if (file.empty()) return nullptr;
    if (!init) {
      if (TTF_Init() != 0) {
        Log::Error(std::string("Text: cannot start SDL_ttf: ") + TTF_GetError());
        return nullptr;
      }
      init = true;
    }
    auto key = std::make_tuple(file, pt);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file.c_str(), pt);
    if (!f) Log::Error("Text: cannot open the font " + file + ": " + TTF_GetError());
    // A failed open is stored as null too, so the error is logged once for that file and size
    // rather than on each draw.
    fonts[key] = f;
    return f;
  }
};

FontCache& Fonts() {
  static FontCache c;
  return c;
}

// Whether every code point of the text is in the font.
bool FontHasAll(TTF_Font* f, const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    uint32_t cp;
    // The lead byte gives the sequence length; a byte that fits no pattern is taken as a single
    // character, so the loop always advances.
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // Drops the length bits of the lead byte. For C3 A9, C3 & 1F is 3, and 3 << 6 | 29 gives E9,
    // which is é.
    cp = n == 1 ? c : (c & (0x7F >> n));
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += n;
    if (cp == '\n' || cp == '\r' || cp == ' ') continue;
    if (!TTF_GlyphIsProvided32(f, cp)) return false;
  }
  return true;
}

// The font to use for `text`: the display font, or DejaVu when it lacks a glyph.
TTF_Font* FontFor(FontStyle style, int pt, const std::string& text) {
  TTF_Font* f = Fonts().Get(Assets::FontFile(style == FontStyle::Bold), pt);
  // The choice is made for the whole string, so one missing glyph moves all of it to the fallback
  // font and a line never mixes faces.
  if (f && FontHasAll(f, text)) return f;
  TTF_Font* fb = Fonts().Get(Assets::FallbackFontFile(), pt);
  return fb ? fb : f;
}

// Everything that affects the rendered pixels has to be in this key, or two different texts would
// share a texture. Colour is left out because it is applied when drawing.
struct LineKey {
  std::string text;
  int style, pt, wrap, align;
  bool operator==(const LineKey&) const = default;
};
struct LineKeyHash {
  size_t operator()(const LineKey& k) const {
    return std::hash<std::string>()(k.text) ^ (static_cast<size_t>(k.pt) * 131 + k.wrap * 7 + k.style * 3 + k.align);
  }
};

// Rendered text textures (white, alpha = coverage), least recently used
// dropped beyond the cap.
class TextCache {
 public:
  // A line's pixels live on the device it was first drawn on (its CPU copy
  // goes once uploaded); another device (another engine in the same
  // process) gets the line rendered again.
  std::shared_ptr<Texture2D> Get(const LineKey& key, const RenderDevice& device) {
    if (auto it = map_.find(key); it != map_.end()) {
      Entry& e = it->second;
      lru_.splice(lru_.begin(), lru_, e.at);
      if (e.texture && e.texture->cpuBytes() > 0) {
        e.device = device.serial();  // not uploaded yet: it goes to this device
      } else if (e.texture && e.device != device.serial()) {
        e.texture = Render(key);
        e.device = device.serial();
      }
      return e.texture;
    }
    auto tex = Render(key);
    lru_.push_front(key);
    map_[key] = {tex, device.serial(), lru_.begin()};
    while (map_.size() > kCap) {
      map_.erase(lru_.back());
      lru_.pop_back();
    }
    return tex;
  }

 private:
  static constexpr size_t kCap = 600;
  // The line's pixels (RGBA, bottom row first); false when there is no font.
  static bool Pixels(const LineKey& key, int* width, int* height, std::vector<uint8_t>& out) {
    TTF_Font* f = FontFor(static_cast<FontStyle>(key.style), key.pt, key.text);
    if (!f) return false;
    TTF_SetFontWrappedAlign(f, key.align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                               : key.align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                : TTF_WRAPPED_ALIGN_RIGHT);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, key.text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(std::max(0, key.wrap)));
    if (!s) return false;
    // SDL_ttf draws in ARGB8888: its words are turned into R, G, B, A bytes
    // while they are copied (any other format, or a big-endian machine,
    // goes through SDL first).
    const bool words = s->format->format == SDL_PIXELFORMAT_ARGB8888 && SDL_BYTEORDER == SDL_LIL_ENDIAN;
    SDL_Surface* c = words ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!words) SDL_FreeSurface(s);
    if (!c) return false;
    *width = c->w;
    *height = c->h;
    out.resize(static_cast<size_t>(c->w) * c->h * 4);
    SDL_LockSurface(c);
    for (int y = 0; y < c->h; ++y) {
      const uint8_t* row = static_cast<uint8_t*>(c->pixels) + y * c->pitch;
      uint8_t* to = &out[static_cast<size_t>(c->h - 1 - y) * c->w * 4];
      if (!words) {
        std::memcpy(to, row, static_cast<size_t>(c->w) * 4);
        continue;
      }
      // An ARGB word with its first and third bytes swapped is R, G, B, A
      // in memory (little-endian, as the surface's words are).
      for (int x = 0; x < c->w; ++x) {
        uint32_t v;
        std::memcpy(&v, row + 4 * x, 4);
        v = (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
        std::memcpy(to + 4 * x, &v, 4);
      }
    }
    SDL_UnlockSurface(c);
    SDL_FreeSurface(c);
    return true;
  }
  static std::shared_ptr<Texture2D> Render(const LineKey& key) {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    if (!Pixels(key, &w, &h, px)) return nullptr;
    auto tex = Texture2D::Create(w, h);
    tex->mutableRawData() = std::move(px);
    tex->Apply(true);
    // Only the device holds the line; when it lets the line go (not drawn
    // for a while), the line is rendered again, the same, on its next draw.
    tex->RemakeWith([key, w, h](std::vector<uint8_t>& rgba) {
      int rw = 0, rh = 0;
      return Pixels(key, &rw, &rh, rgba) && rw == w && rh == h;
    });
    return tex;
  }
  struct Entry {
    std::shared_ptr<Texture2D> texture;
    uint64_t device = 0;
    std::list<LineKey>::iterator at;
  };
  std::list<LineKey> lru_;
  std::unordered_map<LineKey, Entry, LineKeyHash> map_;
};

TextCache& Lines() {
  static TextCache c;
  return c;
}

int HorizontalOf(TextAnchor a) { return static_cast<int>(a) % 3; }
int VerticalOf(TextAnchor a) { return static_cast<int>(a) / 3; }  // 0 upper, 1 middle, 2 lower

float LineWidth(TTF_Font* f, const std::string& s) {
  int w = 0, h = 0;
  if (!s.empty()) TTF_SizeUTF8(f, s.c_str(), &w, &h);
  return static_cast<float>(w);
}

// Greedy word wrap at `width` (<= 0: only at newlines).
std::vector<std::string> WrapLines(TTF_Font* f, const std::string& text, float width) {
  std::vector<std::string> out;
  size_t start = 0;
  // The <= lets "a\n" give a second, empty line and an empty text give one empty line.
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (width <= 0) {
      out.push_back(para);
    } else {
      std::string line;
      size_t i = 0;
      while (i <= para.size()) {
        size_t sp = para.find(' ', i);
        std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
        std::string candidate = line.empty() ? word : line + " " + word;
        // A word that starts a line is accepted at any width, so one wider than the limit gets its
        // own line instead of looping or being cut.
        if (!line.empty() && LineWidth(f, candidate) > width) {
          out.push_back(line);
          line = word;
        } else {
          line = candidate;
        }
        if (sp == std::string::npos) break;
        i = sp + 1;
      }
      out.push_back(line);
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return out;
}

}  // namespace

const FontPaths& FontPaths::Get() {
  // The paths are asked for once, at the first call, and stay the same afterwards.
  static FontPaths p{Assets::FontFile(false), Assets::FontFile(true), Assets::FallbackFontFile()};
  return p;
}

// --- Text ---------------------------------------------------------------------

Text::Text() {
  raycastTarget = false;
  color_ = {0.2f, 0.2f, 0.2f, 1};
}

Text::Text(const TextDef& def)
    : fontSize(def.fontSize),
      alignment(def.alignment),
      wrap(def.wrap),
      ellipsis(def.ellipsis),
      minFontSize(def.minFontSize),
      style(def.style),
      lineSpacing(def.lineSpacing),
      source_(def.text),
      localized_(def.localize) {
  color_ = def.color;
  raycastTarget = def.raycastTarget;
}

void Text::SetText(std::string t) {
  source_ = std::move(t);
  args_.clear();
  localized_ = false;
}

void Text::SetLocalizedText(std::string english, std::vector<std::string> args) {
  source_ = std::move(english);
  args_ = std::move(args);
  localized_ = true;
  shownGeneration_ = UINT64_MAX;
}

const std::string& Text::text() const {
  if (!localized_) return source_;
  Translations* t = Translations::Current();
  uint64_t generation = t ? t->generation() : 0;
  if (shownBy_ != t || shownGeneration_ != generation) {
    const std::string& pattern = t ? t->Translate(source_) : source_;
    shown_ = args_.empty() ? pattern : FormatText(pattern, args_);
    shownBy_ = t;
    shownGeneration_ = generation;
  }
  return shown_;
}

const std::string& Text::FittedText() const {
  const std::string& full = text();
  auto* rt = rectTransform();
  if (!ellipsis || !rt) return full;
  const float width = rt->rect().width;
  if (fittedWidth_ == width && fittedSize_ == fontSize && fittedFrom_ == full) return fitted_;
  fittedFrom_ = full;
  fittedWidth_ = width;
  fittedSize_ = fontSize;
  fitted_ = full;
  TTF_Font* f = FontFor(style, std::max(1, fontSize), full);
  if (!f || full.empty()) return fitted_;
  // No glyph is narrower than a tenth of the size: a longer start never
  // fits, so a very long text is measured only as far as that.
  const size_t most = static_cast<size_t>(width / std::max(1.0f, fontSize * 0.1f)) + 2;
  std::vector<size_t> ends;  // byte ends of the first code points
  for (size_t i = 0; i < full.size() && ends.size() <= most; ++i)
    if ((static_cast<unsigned char>(full[i]) & 0xC0) != 0x80 && i > 0) ends.push_back(i);
  if (ends.size() <= most) ends.push_back(full.size());
  if (ends.back() == full.size() && full.find('\n') == std::string::npos && LineWidth(f, full) <= width) return fitted_;
  static const std::string kEllipsis = "\u2026";
  TTF_Font* ef = FontFor(style, std::max(1, fontSize), full.substr(0, ends.front()) + kEllipsis);
  size_t lo = 0, hi = ends.size();  // the longest fitting start has lo code points
  while (lo < hi) {
    const size_t mid = (lo + hi + 1) / 2;
    if (LineWidth(ef, full.substr(0, ends[mid - 1]) + kEllipsis) <= width)
      lo = mid;
    else
      hi = mid - 1;
  }
  fitted_ = (lo == 0 ? std::string() : full.substr(0, ends[lo - 1])) + kEllipsis;
  return fitted_;
}

int Text::shownFontSize() const {
  // A name cut with an ellipsis keeps its size.
  if (minFontSize <= 0 || minFontSize >= fontSize || ellipsis) return fontSize;
  auto* rt = rectTransform();
  if (!rt) return fontSize;
  const std::string& t = text();
  const Rect r = rt->rect();
  if (shrunkFrom_ == t && shrunkWidth_ == r.width && shrunkHeight_ == r.height && shrunkSizes_[0] == fontSize &&
      shrunkSizes_[1] == minFontSize && shrunkWrap_ == wrap)
    return shrunkSize_;
  shrunkFrom_ = t;
  shrunkWidth_ = r.width;
  shrunkHeight_ = r.height;
  shrunkSizes_[0] = fontSize;
  shrunkSizes_[1] = minFontSize;
  shrunkWrap_ = wrap;
  // A translation keeps to one line where the English text is one line.
  bool oneLine = !wrap;
  if (!oneLine && localized_ && t != source_)
    if (TTF_Font* f = FontFor(style, fontSize, source_))
      oneLine = source_.find('\n') == std::string::npos && WrapLines(f, source_, r.width).size() == 1;
  auto fits = [&](int size) {
    TTF_Font* f = FontFor(style, size, t);
    if (!f) return true;
    const auto lines = WrapLines(f, t, oneLine ? 0 : r.width);
    for (const auto& line : lines)
      if (LineWidth(f, line) > r.width + 0.5f) return false;  // a word or a line wider than the box
    return oneLine || static_cast<float>(lines.size()) * static_cast<float>(TTF_FontLineSkip(f)) <= r.height + 0.5f;
  };
  shrunkSize_ = minFontSize;
  for (int size = fontSize; size > minFontSize; --size)
    if (fits(size)) {
      shrunkSize_ = size;
      break;
    }
  return shrunkSize_;
}

float Text::preferredWidth() const {
  const std::string& shown = FittedText();
  TTF_Font* f = FontFor(style, std::max(1, shownFontSize()), shown);
  if (!f) return 0;
  float w = 0;
  for (auto& line : WrapLines(f, shown, 0)) w = std::max(w, LineWidth(f, line));
  return w;
}

float Text::preferredHeight() const {
  const std::string& shown = FittedText();
  TTF_Font* f = FontFor(style, std::max(1, shownFontSize()), shown);
  if (!f) return 0;
  float width = 0;
  if (wrap)
    if (auto* rt = rectTransform()) width = rt->rect().width;
  auto lines = WrapLines(f, shown, width);
  return static_cast<float>(lines.size()) * static_cast<float>(TTF_FontLineSkip(f));
}

float Text::WidthOfPrefix(size_t bytes) const {
  TTF_Font* f = FontFor(style, std::max(1, fontSize), text());
  if (!f) return 0;
  return LineWidth(f, text().substr(0, std::min(bytes, text().size())));
}

void Text::Draw(DrawContext& dc) {
  const std::string& shown = FittedText();
  if (shown.empty()) return;
  RectTransform* rt = rectTransform();
  if (!rt) return;
  // Render at the pixel size the text has on the target, for crisp glyphs.
  float pxPerUnit = dc.pixelsPerUnit() * rt->lossyScale().y;
  if (pxPerUnit <= 0) return;
  int pt = std::max(1, static_cast<int>(std::lround(shownFontSize() * pxPerUnit)));
  Rect r = rt->rect();
  int wrapPx = wrap ? std::max(1, static_cast<int>(std::floor(r.width * pxPerUnit))) : 0;
  int h = HorizontalOf(alignment);
  auto tex = Lines().Get({shown, static_cast<int>(style), pt, wrapPx, h}, dc.device());
  if (!tex) return;
  float w = tex->width() / pxPerUnit, ht = tex->height() / pxPerUnit;
  float x = h == 0 ? r.x : h == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w;
  int v = VerticalOf(alignment);
  float y = v == 0 ? r.y + r.height - ht : v == 1 ? r.y + (r.height - ht) * 0.5f : r.y;
  Mat4 m = rt->LocalToWorldMatrix();
  dc.DrawTexture(*tex, {},
                 {m.MultiplyPoint({x, y, 0}), m.MultiplyPoint({x, y + ht, 0}), m.MultiplyPoint({x + w, y + ht, 0}),
                  m.MultiplyPoint({x + w, y, 0})},
                 DrawColor(dc));
}

}  // namespace eng
