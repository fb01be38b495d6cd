#pragma once
// The bundled fonts and per-glyph fallback across them: each face tries its own file,
// then DejaVu Sans, then the symbol subset, glyph by glyph, since SDL2_ttf itself
// has no fallback. Sizes are pixel sizes. Measuring needs no renderer, so layout
// works in tests without a window. Fonts open lazily and stay open for the run.

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/font_face.hpp"
#include "engine/vec2.hpp"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace quillon {

class Fonts {
 public:
  static constexpr const char* FONT_FOLDER = "assets/fonts";

  static Fonts& shared();
  ~Fonts();

  // The width and height of one line; zero when no font could be opened.
  Vec2 measure(std::string_view text, FontFace face, int size);
  float line_height(FontFace face, int size);
  // White text on transparent, `outline` pixels thick when above 0; null when the
  // text is empty or no font opened. A line whose glyphs advance further than
  // `fit_width` pixels (when above 0) is narrowed to advance exactly that far. The
  // caller frees the surface.
  SDL_Surface* render(std::string_view text, FontFace face, int size, int outline, int fit_width = 0);
  // Whether any font of the chain of this face draws the code point.
  bool has_glyph(char32_t code_point, FontFace face);

  // Closes every font; they open again on the next use.
  void close_all();

 private:
  struct Run {
    int font_file = 0;
    std::string text;
  };

  Fonts() = default;
  TTF_Font* font(int file, int size);
  // Sizes come and go with zooming; past a limit every font is closed and reopened on
  // demand. Called only where no font handle is held.
  void trim();
  std::vector<Run> runs(std::string_view text, FontFace face);
  const std::vector<int>& chain(FontFace face);

  bool initialised_ = false;
  std::map<std::pair<int, int>, TTF_Font*> open_;
  std::vector<bool> missing_files_;
  std::unordered_map<std::string, Vec2> measures_;
};

}  // namespace quillon
