#include "engine/text_layout.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/fonts.hpp"
#include "engine/canvas.hpp"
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
  const float word = std::max({TextLayout::measure("alpha", style).x, TextLayout::measure("beta", style).x,
                               TextLayout::measure("gamma", style).x});
  const float pair = TextLayout::measure("alpha beta", style).x;
  ASSERT_GT(word, 0.0f);
  EXPECT_EQ(TextLayout::wrap("alpha beta gamma", style, pair + 1),
            std::vector<std::string>({"alpha beta", "gamma"}));
  EXPECT_EQ(TextLayout::wrap("alpha beta gamma", style, word + 1),
            std::vector<std::string>({"alpha", "beta", "gamma"}));
  EXPECT_EQ(TextLayout::wrap("one\n\ntwo", style, 1000), std::vector<std::string>({"one", "", "two"}));
  EXPECT_EQ(TextLayout::wrap("alpha beta", style, 0), std::vector<std::string>({"alpha beta"}));
}

TEST(TextLayout, CutsAWordLongerThanTheLine) {
  const TextStyle style = style_of(30);
  const float width = TextLayout::measure("abcd", style).x + 1;
  const auto lines = TextLayout::wrap("abcdefghij", style, width);
  ASSERT_GE(lines.size(), 3u);
  std::string joined;
  for (const auto& line : lines) {
    EXPECT_LE(TextLayout::measure(line, style).x, width);
    joined += line;
  }
  EXPECT_EQ(joined, "abcdefghij");
}

TEST(Fonts, GlyphsDejaVuLacksComeFromTheSymbolSubset) {
  EXPECT_TRUE(Fonts::shared().has_glyph(U'⛊', FontFace::BOLD));
  EXPECT_TRUE(Fonts::shared().has_glyph(U'♥', FontFace::MONO));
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
        widths.emplace_back(canvas.text(text, style, {0, 0}).size.x, TextLayout::measure(text, style).x);
      }
    }
  }
};

TEST(Canvas, TextInASmallWindowNeverOutgrowsTheRoomLayoutGaveIt) {
  for (const int width : {270, 540, 1080}) {
    testing::AppHarness harness(width, width * 16 / 9);
    auto& probe = harness.open<TextProbe>();
    ASSERT_FALSE(probe.widths.empty());
    for (const auto& [drawn, laid] : probe.widths) EXPECT_LE(drawn, laid + 0.01f) << width;
  }
}

}  // namespace
}  // namespace quillon
