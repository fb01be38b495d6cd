// Markup from the roster or a log line is outside text: it may ask for anything.

#include <gtest/gtest.h>

#include "engine/rich_text.hpp"
#include "engine/rich_text_label.hpp"

namespace quillon {
namespace {

TEST(RichTextHostile, AHugeTableAsksForNoMoreColumnsThanCanBeShown) {
  for (const char* markup : {"[table=4000000000][cell]a[/cell][cell]b[/cell][/table]",
                             "[table=99999999999999999999999][cell]a[/cell][/table]",
                             "[table=2147483647][cell]a[/cell][/table]"}) {
    const auto blocks = RichText::parse(markup);
    ASSERT_FALSE(blocks.empty()) << markup;
    ASSERT_EQ(blocks[0].kind, RichBlock::Kind::TABLE) << markup;
    EXPECT_LE(blocks[0].columns, RichText::MAX_TABLE_COLUMNS) << markup;
    RichTextLabel label("Log", markup);
    EXPECT_GT(label.height_for_width(600), 0.0f) << markup;
  }
}

TEST(RichTextHostile, AUrlWithoutTargetThatIsNeverClosedIsPlainText) {
  const auto blocks = RichText::parse("see [url]the rules and more");
  ASSERT_EQ(blocks.size(), 1u);
  std::string text;
  for (const auto& span : blocks[0].spans) {
    EXPECT_TRUE(span.url.empty()) << span.text;
    text += span.text;
  }
  EXPECT_EQ(text, "see the rules and more");
  // Closed, it still links to its own text.
  const auto closed = RichText::parse("[url]quillon.example[/url]");
  ASSERT_EQ(closed.size(), 1u);
  EXPECT_EQ(closed[0].spans.at(0).url, "quillon.example");
}

}  // namespace
}  // namespace quillon
