/*
 * Measures and rasterises single lines of text that may need several font files. Text is split
 * into runs, each drawn by the first file in the face's chain that has the glyphs, and the runs
 * are then measured or rendered one after another. Open handles are cached by file and size, and
 * measured extents by face, size and text. Handles returned by font() stay valid until trim() or
 * close_all(), so public calls trim at the start, before they take one.
 */
#include "engine/fonts.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include <SDL.h>
#include <SDL_ttf.h>

#include "core/base/format.hpp"
#include "core/base/log.hpp"
#include "core/platform/packaged_files.hpp"

namespace quillon {
namespace {

// Indices into FILES.
constexpr std::array<const char*, 6> FILES{
    "DejaVuSans.ttf",        "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
    "DejaVuSans-BoldOblique.ttf", "DejaVuSansMono.ttf", "NotoSansSymbols2-Subset.ttf"};
constexpr int SANS = 0;
constexpr int SYMBOLS = 5;
constexpr std::size_t MEASURE_CACHE_LIMIT = 8192;
constexpr std::size_t OPEN_FONT_LIMIT = 96;

// Decodes one code point and moves on; a broken byte reads as U+FFFD.
char32_t next_code_point(std::string_view text, std::size_t& at) {
  // The lead byte gives the length and the top bits, and each following byte adds six more: 0xC3
  // 0xA9 starts as 3 and becomes (3 << 6) | 0x29 = 0xE9. The caller must pass a position inside
  // the text.
  const auto byte = static_cast<unsigned char>(text[at]);
  int length = 1;
  char32_t value = byte;
  if (byte >= 0xF0) {
    length = 4;
    value = byte & 0x07;
  } else if (byte >= 0xE0) {
    length = 3;
    value = byte & 0x0F;
  } else if (byte >= 0xC0) {
    length = 2;
    value = byte & 0x1F;
  } else if (byte >= 0x80) {
    ++at;
    return 0xFFFD;
  }
  // A sequence cut off by the end of the text consumes what is left, so the caller's loop ends.
  if (at + length > text.size()) {
    at = text.size();
    return 0xFFFD;
  }
  for (int i = 1; i < length; ++i) value = (value << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
  at += length;
  return value;
}

}  // namespace

Fonts& Fonts::shared() {
  static Fonts instance;
  return instance;
}

Fonts::~Fonts() { close_all(); }

// Handles are closed only while SDL_ttf is running, since they must not be closed after it has
// shut down; the maps are emptied either way.
void Fonts::close_all() {
  if (TTF_WasInit() != 0) {
    for (auto& [key, handle] : open_) TTF_CloseFont(handle);
  }
  open_.clear();
  measures_.clear();
}

// Measured extents are plain numbers that hold no handle, so they outlast the closing.
void Fonts::trim() {
  if (open_.size() <= OPEN_FONT_LIMIT) return;
  for (auto& [key, handle] : open_) TTF_CloseFont(handle);
  open_.clear();
}

// Opens a file at a size on first request and returns the cached handle afterwards; null means it
// could not be opened. The size is clamped before the lookup, so sizes 0 and 1 share one entry.
// This never closes other fonts, which lets callers hold several handles at once.
TTF_Font* Fonts::font(int file, int size) {
  size = std::clamp(size, 1, 1000);
  if (auto found = open_.find({file, size}); found != open_.end()) return found->second;
  if (!initialised_ || TTF_WasInit() == 0) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
      Log::error(format("Cannot start the font renderer: %s", TTF_GetError()));
      return nullptr;
    }
    initialised_ = true;
    // Must be sized before the lookup below. If SDL_ttf was shut down and starts again, the files
    // marked missing get another try.
    missing_files_.assign(FILES.size(), false);
  }
  if (missing_files_[file]) return nullptr;
  const std::string packaged = std::string(FONT_FOLDER) + "/" + FILES[file];
  TTF_Font* handle = TTF_OpenFont(PackagedFiles::resolve(packaged).c_str(), size);
  if (handle == nullptr) {
    // Marked for the file and not the size, so a missing font is logged once rather than at each
    // size asked for.
    missing_files_[file] = true;
    Log::error(format("Cannot open font %s: %s", packaged.c_str(), TTF_GetError()));
    return nullptr;
  }
  // Full hinting rounds every advance to whole pixels, so a line at a small window's
  // pixel size comes out several percent wider than layout measured it; light hinting
  // keeps the advances in proportion and still snaps stems and dots to the pixel rows.
  TTF_SetFontHinting(handle, TTF_HINTING_LIGHT);
  open_[{file, size}] = handle;
  return handle;
}

// Lists file indices in the order they are tried, indexed by the numeric value of FontFace, so the
// rows must follow the enum's order. Bold italic tries plain bold before falling back to the
// regular file.
const std::vector<int>& Fonts::chain(FontFace face) {
  static const std::array<std::vector<int>, 5> chains{
      std::vector<int>{0, SYMBOLS}, std::vector<int>{1, SANS, SYMBOLS},
      std::vector<int>{2, SANS, SYMBOLS}, std::vector<int>{3, 1, SANS, SYMBOLS},
      std::vector<int>{4, SANS, SYMBOLS}};
  return chains[static_cast<std::size_t>(face)];
}

bool Fonts::has_glyph(char32_t code_point, FontFace face) {
  trim();
  for (const int file : chain(face)) {
    // Which glyphs a file has does not depend on the size, so one fixed size answers for all and
    // opens fewer fonts.
    TTF_Font* handle = font(file, 16);
    if (handle != nullptr && TTF_GlyphIsProvided32(handle, code_point) != 0) return true;
  }
  return false;
}

// Splits text into the longest stretches that one file can draw, keeping the bytes in order. In
// the regular face, a letter, a sign that only the symbol file has and another letter become three
// runs: files 0, 5 and 0. The result is empty for empty text or when no file of the chain opens.
std::vector<Fonts::Run> Fonts::runs(std::string_view text, FontFace face) {
  const std::vector<int>& files = chain(face);
  std::vector<Run> result;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = at;
    const char32_t code_point = next_code_point(text, at);
    int chosen = -1;
    for (const int file : files) {
      TTF_Font* handle = font(file, 16);
      if (handle != nullptr && TTF_GlyphIsProvided32(handle, code_point) != 0) {
        chosen = file;
        break;
      }
    }
    if (chosen < 0) {
      // Nobody draws it: the face's own file shows its missing-glyph box.
      for (const int file : files) {
        if (font(file, 16) != nullptr) {
          chosen = file;
          break;
        }
      }
      if (chosen < 0) return {};
    }
    if (result.empty() || result.back().font_file != chosen) result.push_back({chosen, {}});
    result.back().text.append(text.substr(start, at - start));
  }
  return result;
}

float Fonts::line_height(FontFace face, int size) {
  trim();
  for (const int file : chain(face)) {
    if (TTF_Font* handle = font(file, size)) return static_cast<float>(TTF_FontHeight(handle));
  }
  return 0.0f;
}

Vec2 Fonts::measure(std::string_view text, FontFace face, int size) {
  // The text comes last in the key, after two numbers, so a bar inside the text cannot make two
  // keys collide.
  std::string key = format("%d|%d|", static_cast<int>(face), size);
  key.append(text);
  if (auto found = measures_.find(key); found != measures_.end()) return found->second;
  trim();
  Vec2 extent{0.0f, line_height(face, size)};
  for (const Run& run : runs(text, face)) {
    int width = 0;
    int height = 0;
    if (TTF_Font* handle = font(run.font_file, size)) TTF_SizeUTF8(handle, run.text.c_str(), &width, &height);
    extent.x += static_cast<float>(width);
  }
  // The whole cache is dropped when full, which bounds its memory without tracking which entries
  // were used last.
  if (measures_.size() >= MEASURE_CACHE_LIMIT) measures_.clear();
  measures_.emplace(std::move(key), extent);
  return extent;
}

namespace {

// Narrows white text on transparent to `width` columns by averaging coverage, so that
// every stroke keeps its share of ink; picking columns would drop whole strokes.
SDL_Surface* narrowed(SDL_Surface* source, int width) {
  // Takes over the source: either the same surface comes back or it is freed and a new one
  // replaces it, so the caller keeps only the result. If the new surface cannot be created, the
  // text stays at its full width.
  if (source == nullptr || width <= 0 || width >= source->w) return source;
  SDL_Surface* result = SDL_CreateRGBSurfaceWithFormat(0, width, source->h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (result == nullptr) return source;
  const double ratio = static_cast<double>(source->w) / static_cast<double>(width);
  for (int y = 0; y < source->h; ++y) {
    const auto* in = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(source->pixels) + y * source->pitch);
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(result->pixels) + y * result->pitch);
    for (int x = 0; x < width; ++x) {
      const double from = x * ratio;
      const double to = from + ratio;
      double ink = 0.0;
      for (int column = static_cast<int>(from); column < source->w && column < to; ++column) {
        // Each source column counts by the share of it that lies in the span. Going from 4 columns
        // to 3, the ratio is 1.333 and the first span takes column 0 whole and a third of column
        // 1; alphas 255 and 0 there give 255 / 1.333 + 0.5, stored as 191.
        const double overlap = std::min<double>(column + 1, to) - std::max<double>(column, from);
        ink += overlap * static_cast<double>(in[column] >> 24);
      }
      const auto alpha = static_cast<std::uint32_t>(std::clamp(ink / ratio + 0.5, 0.0, 255.0));
      out[x] = (alpha << 24) | 0x00FFFFFFu;
    }
  }
  SDL_FreeSurface(source);
  return result;
}

}  // namespace

SDL_Surface* Fonts::render(std::string_view text, FontFace face, int size, int outline, int fit_width) {
  if (text.empty()) return nullptr;
  trim();
  const std::vector<Run> pieces = runs(text, face);
  if (pieces.empty()) return nullptr;
  // The face's own file sets the baseline and height even if other files draw all the text, so
  // lines of one face and size align with each other.
  TTF_Font* primary = font(chain(face).front(), size);
  if (primary == nullptr) primary = font(pieces.front().font_file, size);
  if (primary == nullptr) return nullptr;
  const int ascent = TTF_FontAscent(primary);
  const int height = TTF_FontHeight(primary);

  struct Piece {
    SDL_Surface* surface;
    int x;
    int y;
  };
  std::vector<Piece> rendered;
  int x = 0;
  int width = 0;
  int advance_total = 0;
  int full_height = height + 2 * outline;
  const SDL_Color white{255, 255, 255, 255};
  for (const Run& run : pieces) {
    TTF_Font* handle = font(run.font_file, size);
    if (handle == nullptr) continue;
    TTF_SetFontOutline(handle, outline);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(handle, run.text.c_str(), white);
    // The handle is shared through the cache, so the outline is reset at once; otherwise the
    // advance below and later measurements would include it.
    TTF_SetFontOutline(handle, 0);
    int advance = 0;
    int ignored = 0;
    TTF_SizeUTF8(handle, run.text.c_str(), &advance, &ignored);
    if (surface != nullptr) {
      // Runs of different fonts share one baseline.
      const int y = ascent - TTF_FontAscent(handle);
      rendered.push_back({surface, x, y});
      // A surface can be wider than its advance, through an outline or an overhanging glyph, so
      // the widest right edge counts and not the sum of advances.
      width = std::max(width, x + surface->w);
      full_height = std::max(full_height, y + surface->h);
    }
    x += advance;
  }
  advance_total = x;
  if (rendered.empty()) return nullptr;
  SDL_Surface* result = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(full_height, 1), 32,
                                                       SDL_PIXELFORMAT_ARGB8888);
  if (result != nullptr) SDL_FillRect(result, nullptr, SDL_MapRGBA(result->format, 255, 255, 255, 0));
  for (const Piece& piece : rendered) {
    if (result != nullptr) {
      // Copies colour and alpha as they are; blending onto the transparent target would alter the
      // antialiased edges.
      SDL_SetSurfaceBlendMode(piece.surface, SDL_BLENDMODE_NONE);
      SDL_Rect target{piece.x, std::max(0, piece.y), piece.surface->w, piece.surface->h};
      SDL_BlitSurface(piece.surface, nullptr, result, &target);
    }
    SDL_FreeSurface(piece.surface);
  }
  if (fit_width > 0 && advance_total > fit_width && result != nullptr) {
    // Only the excess advance is taken off, leaving room for outline and overhang: a surface 104
    // wide with advance 100 and a fit of 80 becomes 84 wide.
    result = narrowed(result, std::max(1, result->w - (advance_total - fit_width)));
  }
  return result;
}

}  // namespace quillon
