/*
 * Checks the markup parser on its own and then the label that lays its output out. RichText turns
 * markup into blocks of styled spans, or into plain text; RichTextLabel turns it into pieces with
 * boxes, which serve for wrapping, shrinking and finding links. Piece boxes are in the label's own
 * coordinates, while presses sent through the SceneTree are in the tree's, so the link test has to
 * add the label's position.
 */
#include "engine/rich_text.hpp"

#include <gtest/gtest.h>

#include "engine/rich_text_label.hpp"
#include "engine/text_layout.hpp"
#include "engine/scene_tree.hpp"

namespace quillon {
namespace {

TEST(RichText, ReadsTheTagsOfTheGame) {
  const auto blocks = RichText::parse("10[color=#d94f4f]♥[/color] [b]bold [i]both[/i][/b][url=hand:1]Pair[/url]");
  ASSERT_EQ(blocks.size(), 1u);
  const auto& spans = blocks[0].spans;
  // A new span starts wherever the style changes: "10", the heart, the space, "bold ", "both" and
  // "Pair". Nothing stands between the closing b and the url, so there is no seventh.
  ASSERT_EQ(spans.size(), 6u);
  EXPECT_EQ(spans[0].text, "10");
  EXPECT_EQ(spans[1].text, "♥");
  ASSERT_TRUE(spans[1].color.has_value());
  EXPECT_EQ(*spans[1].color, Color::hex("d94f4f"));
  EXPECT_EQ(spans[2].text, " ");
  EXPECT_FALSE(spans[2].color.has_value());
  EXPECT_TRUE(spans[3].bold && !spans[3].italic);
  EXPECT_TRUE(spans[4].bold && spans[4].italic);
  EXPECT_EQ(spans[4].text, "both");
  EXPECT_EQ(spans[5].url, "hand:1");
  EXPECT_FALSE(spans[5].bold);
}

// Pairs of markup and expected plain text. An image leaves nothing, so the spaces on both sides of
// it remain. Table cells are joined by tabs and rows by line breaks: four cells in two columns
// give two rows, and the text after the table starts a new line.
TEST(RichText, PlainTextOfTagsImagesTablesAndMistakes) {
  struct Case {
    const char* markup;
    const char* plain;
  };
  const Case cases[] = {
      {"[i]Nothing has happened yet.[/i]", "Nothing has happened yet."},
      {"a [wobble]b[/wobble] c", "a [wobble]b[/wobble] c"},  // unknown tags stay as written
      {"[/b]x", "[/b]x"},                                    // a close without an open too
      {"[color=nope]x[/color]", "[color=nope]x[/color]"},    // a bad colour keeps both tags visible
      {"[lb]b[rb]", "[b]"},
      {"a [img=40]assets/icons/stat_move.png[/img] b", "a  b"},
      {"[table=2][cell]h1[/cell][cell]h2[/cell][cell]1[/cell][cell]2[/cell][/table]after",
       "h1\th2\n1\t2\nafter"},
      {"[url]https://example.org[/url]", "https://example.org"},
  };
  for (const Case& c : cases) EXPECT_EQ(RichText::plain(c.markup), c.plain) << c.markup;
  EXPECT_EQ(RichText::parse("[url]https://a.b[/url]")[0].spans[0].url, "https://a.b");
  // Escaping and then reading gives back the same characters, so tags in outside text are shown
  // and not obeyed.
  EXPECT_EQ(RichText::plain(RichText::escape("[b]x[/b]")), "[b]x[/b]");
}

TEST(RichTextLabel, LinksAreHitWhereTheyAreDrawnAndAPressOnOneIsTaken) {
  SceneTree tree;
  auto screen = std::make_unique<Node>("Screen");
  auto& label = screen->add<RichTextLabel>("Result", "You: [url=player]Two Pair[/url]\nThem: [url=opponent]Flush[/url]");
  label.set_rect({100, 100, 800, 300});
  tree.set_screen(std::move(screen));
  tree.advance(0.016);

  const RichTextLabel::Piece* first = nullptr;
  const RichTextLabel::Piece* second = nullptr;
  // If a link is split into several pieces the last one is kept; any of them would do for the
  // checks below.
  for (const auto& piece : label.pieces()) {
    if (piece.url == "player") first = &piece;
    if (piece.url == "opponent") second = &piece;
  }
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_GT(first->box.left(), 0.0f) << "the link follows the text before it";
  EXPECT_GT(second->box.top(), first->box.top()) << "the line break starts a new line";
  EXPECT_EQ(label.link_at(first->box.centre()), "player");
  // One unit from the left edge lies in "You: ", on the same line as the link but outside it.
  EXPECT_EQ(label.link_at({1, first->box.centre().y}), std::nullopt);

  std::vector<std::string> clicked;
  label.link_clicked.connect([&](const std::string& link) { clicked.push_back(link); });
  // The label sits at (100, 100), so a local point is moved by that much to become a press
  // position.
  const Vec2 on_link = second->box.centre() + Vec2{100, 100};
  EXPECT_TRUE(tree.dispatch(InputEvent::press(on_link)));
  EXPECT_FALSE(tree.dispatch(InputEvent::press({105, 105}))) << "plain text lets the press through";
  EXPECT_EQ(clicked, std::vector<std::string>({"opponent"}));
}

TEST(RichTextLabel, WrapsWordsToItsWidthAndGrowsDown) {
  RichTextLabel label("Log", "[b]Wild Bill[/b] moves three tiles and picks up a powerup card at the gold mine");
  const float one_line = label.height_for_width(5000);
  const float narrow = label.height_for_width(400);
  // More than twice the height of a single line means the text took several lines; 5000 is wide
  // enough to hold it on one.
  EXPECT_GT(narrow, 2 * one_line);
  label.set_size({400, narrow});
  for (const auto& piece : label.pieces()) EXPECT_LE(piece.box.right(), 400.5f) << piece.text;
}

TEST(RichTextLabel, AWordWiderThanTheLineShrinksTheLabelAndIsNeverCut) {
  RichTextLabel label("Name", "A [b]Counterpunch[/b] card");
  label.set_size({10000, 100});
  float word = 0;
  // Measures the word at full size in a label far wider than it needs. If it were not a piece of
  // its own, word would stay 0 and the assertion below would stop the test before the widths are
  // derived from it.
  for (const auto& piece : label.pieces()) {
    if (piece.text == "Counterpunch") word = piece.box.size.x;
  }
  ASSERT_GT(word, 0.0f);
  struct Case {
    float width_share;
    bool shortened;
  };
  // At 0.9 of the word's width, shrinking alone makes it fit. At 0.3 the scale needed would be
  // below MIN_FIT_SCALE, so it stops at that floor and the text is shortened as well.
  for (const Case c : {Case{0.9f, false}, Case{0.3f, true}}) {
    const float width = word * c.width_share;
    label.set_size({width, label.height_for_width(width)});
    std::string seen;
    for (const auto& piece : label.pieces()) {
      EXPECT_LE(piece.box.right(), width + 0.5f) << piece.text;
      seen += piece.text;
    }
    EXPECT_LT(label.fit_scale(), 1.0f);
    EXPECT_GE(label.fit_scale(), TextLayout::MIN_FIT_SCALE);
    EXPECT_EQ(label.shortened(), c.shortened);
    // The whole word can be expected only when nothing was shortened; the pieces are joined first,
    // so it does not matter how they were split.
    if (!c.shortened) {
      EXPECT_NE(seen.find("Counterpunch"), std::string::npos) << seen;
    }
  }
  label.set_size({10000, 100});
  // The scale follows the current width and is not kept from the narrow sizes before.
  EXPECT_EQ(label.fit_scale(), 1.0f);
}


}  // namespace
}  // namespace quillon
