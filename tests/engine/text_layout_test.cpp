/*
 * Checks how text is measured, wrapped, shrunk and shortened, and that labels, buttons and the
 * canvas stay within those measures when they draw. Limits are mostly derived from TextLayout's
 * own measurements at run time, so the cases follow the fonts in use instead of fixed pixel
 * numbers. Widget tests lay out a node, record the text calls it makes on a canvas and hold them
 * against its box. The narrowing test goes one level lower and compares the pixels of rendered
 * lines.
 */
#include "engine/text_layout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <SDL.h>

#include "engine/fonts.hpp"
#include "engine/button.hpp"
#include "engine/canvas.hpp"
#include "engine/canvas_recording.hpp"
#include "engine/label.hpp"
#include "engine/node.hpp"
#include "support/app_harness.hpp"

namespace quillon {
namespace {

TextStyle style_of(float size) {
  TextStyle style;
  style.size = size;
  return style;
}

TEST(TextLayout, WrapsAtBlanksAndKeepsLineBreaks) {
  const TextStyle style = style_of(30);
  // The widest single word: one unit more than this holds any of the three words but no two of
  // them together.
  const float word = std::max({TextLayout::measure("alpha", style).x, TextLayout::measure("beta", style).x,
                               TextLayout::measure("gamma", style).x});
  const float pair = TextLayout::measure("alpha beta", style).x;
  ASSERT_GT(word, 0.0f);
  EXPECT_EQ(TextLayout::wrap("alpha beta gamma", style, pair + 1),
            std::vector<std::string>({"alpha beta", "gamma"}));
  EXPECT_EQ(TextLayout::wrap("alpha beta gamma", style, word + 1),
            std::vector<std::string>({"alpha", "beta", "gamma"}));
  // The blank line between two line breaks is kept as an empty string.
  EXPECT_EQ(TextLayout::wrap("one\n\ntwo", style, 1000), std::vector<std::string>({"one", "", "two"}));
  // A width of zero means no limit, not a line per word.
  EXPECT_EQ(TextLayout::wrap("alpha beta", style, 0), std::vector<std::string>({"alpha beta"}));
}

TEST(TextLayout, NeverCutsAWordAndGivesALongOneALineOfItsOwn) {
  const TextStyle style = style_of(30);
  // Narrower than the long word, which therefore stands alone and overflows; neither short
  // neighbour may join its line.
  const float width = TextLayout::measure("abcd", style).x + 1;
  EXPECT_EQ(TextLayout::wrap("ab Counterpunch cd", style, width),
            std::vector<std::string>({"ab", "Counterpunch", "cd"}));
  EXPECT_EQ(TextLayout::wrap("Counterpunch", style, width), std::vector<std::string>({"Counterpunch"}));
}

// The reading scale is one for the whole program: a test that changes it puts it back.
class ReadingScale {
 public:
  // The old scale is read in the initializer, before the body overwrites it.
  explicit ReadingScale(float scale) : previous_(TextLayout::reading_scale()) { TextLayout::set_reading_scale(scale); }
  ~ReadingScale() { TextLayout::set_reading_scale(previous_); }
  // A copy would put the old scale back a second time, perhaps in the middle of another scope.
  ReadingScale(const ReadingScale&) = delete;
  ReadingScale& operator=(const ReadingScale&) = delete;

 private:
  float previous_;
};

// Undoes a wrap by putting one blank between lines, so that the result can be compared with the
// source text.
std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& line : lines) all += (all.empty() ? "" : " ") + line;
  return all;
}

TEST(TextLayout, FitShrinksTextThatDoesNotFitThenEllipsisesWhatStillDoesNot) {
  const TextStyle style = style_of(40);
  const float word = TextLayout::measure("Counterpunch", style).x;
  const float line = TextLayout::line_height(style);
  struct Case {
    const char* why;
    const char* text;
    Vec2 box;
    bool wrap;
    bool shrinks;
    bool shortened;
  };
  // Boxes are shares of the natural word width and line height at size 40. A box of 0.9 words is
  // met by shrinking alone, while 0.4 words is beyond the smallest size allowed and needs the
  // ellipsis.
  const Case cases[] = {
      {"fits as it is", "Counterpunch", {word + 1, line}, false, false, false},
      {"a box without sides takes anything", "Counterpunch", {0, 0}, true, false, false},
      {"a word a little too wide shrinks", "Counterpunch", {word * 0.9f, line}, true, true, false},
      {"a line a little too wide shrinks", "Counter punch", {word * 0.95f, 0}, false, true, false},
      {"two lines in the height of one give way to an ellipsis", "Counter punch", {word * 0.7f, line * 1.2f}, true,
       true, true},
      {"a word far too wide ends in an ellipsis", "Counterpunch", {word * 0.4f, line}, true, true, true},
      {"lines beyond the height give way to an ellipsis", "one two three four five six seven eight nine ten",
       {word, line * 1.2f}, true, true, true},
  };
  for (const Case& c : cases) {
    const TextLayout::Fit fit = TextLayout::fit(c.text, style, c.box, c.wrap);
    // Shortening is the last resort, so a shortened text must have been shrunk as well.
    EXPECT_EQ(fit.style.size < style.size, c.shrinks || c.shortened) << c.why;
    // The smallest size allowed is rounded up to a whole number before the comparison.
    EXPECT_GE(fit.style.size, std::ceil(style.size * TextLayout::MIN_FIT_SCALE)) << c.why;
    EXPECT_EQ(fit.shortened, c.shortened) << c.why;
    for (const auto& text : fit.lines) {
      // A side of zero sets no limit, so there is nothing to check against.
      if (c.box.x > 0) {
        EXPECT_LE(TextLayout::measure(text, fit.style).x, c.box.x + 0.01f) << c.why << ": " << text;
      }
    }
    if (c.box.y > 0) {
      EXPECT_LE(fit.lines.size() * TextLayout::line_height(fit.style), c.box.y + 0.01f) << c.why;
    }
    if (!fit.shortened) {
      EXPECT_EQ(joined(fit.lines), c.text) << c.why << ": every word whole, in order";
    } else {
      // Only the last line has to carry the ellipsis, as the lines above it are kept.
      EXPECT_TRUE(fit.lines.back().ends_with(TextLayout::ELLIPSIS)) << c.why;
    }
  }
}

TEST(TextLayout, AnEllipsisCutsOnlyBetweenWholeCodePoints) {
  const TextStyle style = style_of(30);
  const std::string text = "Ünïcödé ☆ wörds";
  // Growing the width in small steps moves the cut through the text, past characters of one, two
  // and three bytes.
  for (float width = 10; width < TextLayout::measure(text, style).x; width += 7) {
    const std::string cut = TextLayout::ellipsize(text, style, width);
    ASSERT_TRUE(cut.ends_with(TextLayout::ELLIPSIS)) << width;
    // Sizes are in bytes, so the multi-byte ellipsis is taken off by its own byte length.
    const std::string kept = cut.substr(0, cut.size() - std::string(TextLayout::ELLIPSIS).size());
    EXPECT_TRUE(text.starts_with(kept)) << width;
    EXPECT_TRUE(kept.empty() || TextLayout::code_point_length(text.substr(kept.size())) > 0);
    // UTF-8 continuation bytes have the form 10xxxxxx. A cut before "ü" (C3 BC) sees C3, which
    // masks to C0 and passes; a cut inside it sees BC, which masks to 80 and fails.
    EXPECT_NE(static_cast<unsigned char>(text[kept.size()]) & 0xC0, 0x80u) << "cut inside a code point at " << width;
  }
  EXPECT_EQ(TextLayout::ellipsize(text, style, 10000), text);
}

TEST(Fonts, GlyphsDejaVuLacksComeFromTheSymbolSubset) {
  EXPECT_TRUE(Fonts::shared().has_glyph(U'⛊', FontFace::BOLD));
  EXPECT_TRUE(Fonts::shared().has_glyph(U'♥', FontFace::MONO));
  // Having the glyph is not enough: it must also add width to a line that mixes it with ordinary
  // text.
  EXPECT_GT(Fonts::shared().measure("3⛊", FontFace::REGULAR, 40).x, Fonts::shared().measure("3", FontFace::REGULAR, 40).x);
  EXPECT_GT(TextLayout::measure("Bold", {FontFace::BOLD, 40}).x, TextLayout::measure("Bold", {FontFace::REGULAR, 40}).x);
}

TEST(Label, AWrappingLabelGrowsDownwardAsItNarrows) {
  Label label("Body", "The game will close and every unsaved change is lost for good.");
  label.set_wrap(true);
  const float line = TextLayout::line_height(label.style());
  EXPECT_FLOAT_EQ(label.height_for_width(10000), line);
  const float narrow = label.height_for_width(300);
  EXPECT_GE(narrow, 3 * line);
  // The height a label asks for and the lines it breaks into must come from the same wrap, or the
  // last line would fall outside.
  EXPECT_EQ(label.lines_for(300).size() * line, narrow);
}


// Draws a few lines of text and keeps, for each, the width drawn and the width layout gave.
class TextProbe : public Node {
 public:
  std::vector<std::pair<float, float>> widths;

  void draw(Canvas& canvas) override {
    for (const FontFace face : {FontFace::REGULAR, FontFace::BOLD, FontFace::BOLD_ITALIC}) {
      for (const char* text : {"Rich text", "Wild Bill moves three tiles", "10 A"}) {
        const TextStyle style{face, 33};
        // The drawn width goes first and the laid-out width second, the order in which the test
        // unpacks them.
        widths.emplace_back(canvas.text(text, style, {0, 0}).size.x, TextLayout::measure(text, style).x);
      }
    }
  }
};

TEST(Canvas, TextInASmallWindowNeverOutgrowsTheRoomLayoutGaveIt) {
  for (const int width : {270, 360, 540, 1080}) {
    // The window keeps a 9 to 16 shape, for example 270 by 480, so only the scale of the text
    // differs between rounds.
    testing::AppHarness harness(width, width * 16 / 9);
    auto& probe = harness.open<TextProbe>();
    // Guards against a probe that was never drawn, for which the loop below would pass without
    // checking anything.
    ASSERT_FALSE(probe.widths.empty());
    for (const auto& [drawn, laid] : probe.widths) EXPECT_LE(drawn, laid + 0.01f) << width;
  }
}

// The most ink in each column of a rasterised line.
std::vector<std::uint32_t> column_ink(SDL_Surface* line) {
  std::vector<std::uint32_t> ink(static_cast<std::size_t>(line->w), 0);
  for (int y = 0; y < line->h; ++y) {
    // The pitch is in bytes and may include padding, so the row is found on a byte pointer before
    // it is read as 32-bit pixels.
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(line->pixels) + y * line->pitch);
    // The shift keeps the top byte, a value from 0 to 255.
    for (int x = 0; x < line->w; ++x) ink[static_cast<std::size_t>(x)] = std::max(ink[static_cast<std::size_t>(x)], row[x] >> 24);
  }
  return ink;
}

TEST(Fonts, ANarrowedLineKeepsEveryStrokeOfItsGlyphs) {
  // Thin letters at a small size: picking columns to narrow them drops whole stems.
  const char* text = "iiii llll rrrr Powerups";
  for (const int size : {9, 11, 14}) {
    SDL_Surface* natural = Fonts::shared().render(text, FontFace::REGULAR, size, 0);
    ASSERT_NE(natural, nullptr);
    const int advance = static_cast<int>(Fonts::shared().measure(text, FontFace::REGULAR, size).x);
    // A tenth narrower than the measured advance: 200 becomes 180, and the rendered line must then
    // lose exactly those 20 pixels.
    const int fit = advance * 9 / 10;
    SDL_Surface* narrow = Fonts::shared().render(text, FontFace::REGULAR, size, 0, fit);
    ASSERT_NE(narrow, nullptr);
    EXPECT_EQ(narrow->w, natural->w - (advance - fit)) << size;
    EXPECT_EQ(narrow->h, natural->h) << size;
    // Every dark column of the line is still dark where it lands in the narrowed one.
    const auto before = column_ink(natural);
    const auto after = column_ink(narrow);
    const double ratio = static_cast<double>(natural->w) / narrow->w;
    int stems = 0;
    for (std::size_t x = 0; x < before.size(); ++x) {
      // Faint edge columns are skipped; only columns with solid ink count as stems.
      if (before[x] < 160) continue;
      ++stems;
      // Maps a source column to the output columns it touches. With 200 narrowed to 180 the ratio
      // is 1.11, so column 15 covers 13.5 to 14.4 and columns 13 and 14 are searched.
      const auto from = static_cast<std::size_t>(static_cast<double>(x) / ratio);
      // The right edge of the last column maps to one past the end, hence the clamp.
      const auto to = std::min(after.size() - 1, static_cast<std::size_t>(static_cast<double>(x + 1) / ratio));
      std::uint32_t kept = 0;
      for (std::size_t out = from; out <= to; ++out) kept = std::max(kept, after[out]);
      // At least 45 percent of the ink must survive: a column of 160 needs 72 somewhere in its
      // range. Multiplying both sides keeps the check in whole numbers.
      EXPECT_GE(kept * 100, before[x] * 45) << "column " << x << " at size " << size;
    }
    // Makes sure enough dark columns were really compared.
    EXPECT_GT(stems, 12) << size;
    SDL_FreeSurface(natural);
    SDL_FreeSurface(narrow);
  }
}

// Records what a node draws, as the canvas was asked.
CanvasRecording drawing_of(Node& node, float scale = 1.0f) {
  // No renderer is needed, since only the recorded calls are read.
  Canvas canvas(nullptr);
  CanvasRecording recording;
  canvas.begin_frame(Transform2D::scaling({scale, scale}), {1080 * scale, 1920 * scale});
  canvas.record_into(&recording);
  node.draw_tree(canvas);
  // The canvas holds a pointer to the local recording, so it is detached before the recording is
  // returned.
  canvas.record_into(nullptr);
  canvas.end_frame();
  return recording;
}

TEST(Label, TextTooWideForItsBoxShrinksOrEndsInAnEllipsisAndNeverLeavesIt) {
  struct Case {
    const char* text;
    float width_share;  // of the text's natural width
    bool wrap;
  };
  for (const Case c : {Case{"Counterpunch", 0.9f, true}, Case{"Counterpunch", 0.3f, true},
                       Case{"Hand it over", 0.85f, false}, Case{"Signature: Disarm", 0.5f, false}}) {
    Label label("Name", c.text);
    label.set_wrap(c.wrap);
    label.set_align(HAlign::CENTRE);
    const Vec2 natural = label.minimum_size();
    const float width = TextLayout::measure(c.text, label.shown_style()).x * c.width_share;
    // Only the width is tight; the height stays natural, so the label has room for a single line.
    label.set_size({width, natural.y});
    // Kept in a named variable because the entries in texts point into it.
    const CanvasRecording drawn = drawing_of(label);
    const auto texts = drawn.of_kind(CanvasRecording::Kind::TEXT);
    ASSERT_EQ(texts.size(), 1u) << c.text << ": one line, the word unbroken";
    EXPECT_LE(TextLayout::measure(texts[0]->text, texts[0]->style).x, width + 0.01f) << c.text;
    EXPECT_LT(texts[0]->style.size, label.style().size) << c.text;
    // The drawn text differs from the source exactly when the label reports it as shortened.
    EXPECT_EQ(texts[0]->text == c.text, !label.fitted().shortened) << c.text;
  }
}

TEST(Button, TextTooLongForOneLineWrapsInsideTheButtonAndTheButtonGrows) {
  Button button("Give", "Hand it over");
  const Vec2 natural = button.minimum_size();
  const float narrow = natural.x * 0.6f;
  // In a column the button grows to take the wrapped lines at their own size.
  const float tall = button.height_for_width(narrow);
  EXPECT_GT(tall, natural.y * 1.3f);
  // The same narrow width is tried at the height the button asked for and at its old single-line
  // height; both must show two lines.
  for (const float height : {tall, natural.y}) {
    button.set_size({narrow, height});
    const Rect room = button.text_room();
    const CanvasRecording drawing = drawing_of(button);
    const auto texts = drawing.of_kind(CanvasRecording::Kind::TEXT);
    ASSERT_EQ(texts.size(), 2u) << height;
    std::string words;
    for (const auto* text : texts) {
      const float width = TextLayout::measure(text->text, text->style).x;
      EXPECT_LE(width, room.size.x + 0.01f) << text->text;
      EXPECT_GE(text->centre.x - width / 2, 0.0f);
      EXPECT_LE(text->centre.x + width / 2, button.size().x);
      EXPECT_GE(text->centre.y, 0.0f);
      // The y of the centre is checked as the top of the line, with a full line height below it,
      // while x is its middle.
      EXPECT_LE(text->centre.y + TextLayout::line_height(text->style), button.size().y + 0.01f);
      words += (words.empty() ? "" : " ") + text->text;
    }
    EXPECT_EQ(words, "Hand it over");
    // Where the button could not grow, the text shrinks a little to stay inside.
    if (height == natural.y) {
      EXPECT_LT(texts[0]->style.size, button.style().size);
    } else {
      EXPECT_FLOAT_EQ(texts[0]->style.size, button.style().size);
    }
  }
}

TEST(Label, TheReadingScaleGrowsTextAndTheRoomItAsksFor) {
  Label label("Title", "Settings");
  Button button("Close", "Close");
  const Vec2 label_before = label.minimum_size();
  const Vec2 button_before = button.minimum_size();
  {
    // Named so that the larger scale lasts to the end of the block; an unnamed temporary would
    // restore the old one at once.
    const ReadingScale larger(1.5f);
    EXPECT_FLOAT_EQ(label.shown_style().size, label.style().size * 1.5f);
    EXPECT_GT(label.minimum_size().x, label_before.x * 1.4f);
    EXPECT_GT(label.minimum_size().y, label_before.y * 1.4f);
    EXPECT_GT(button.minimum_size().y, button_before.y + label_before.y * 0.4f);
    // Takes the enlarged minimum as its size, so the text has no cause to shrink and must be drawn
    // at the full 1.5.
    label.set_size(label.minimum_size());
    const CanvasRecording drawing = drawing_of(label);
    const auto texts = drawing.of_kind(CanvasRecording::Kind::TEXT);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_FLOAT_EQ(texts[0]->style.size, label.style().size * 1.5f);
  }
  // With the scale restored the label asks for its first size again, so nothing measured at 1.5
  // may linger.
  EXPECT_EQ(label.minimum_size(), label_before);
}

}  // namespace
}  // namespace quillon
