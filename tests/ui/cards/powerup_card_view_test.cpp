/*
 * Checks PowerupCardView, the card that shows a powerup's art, title and, in its full form, its
 * rules text. The fixture writes a small catalogue and a single picture into a packaged folder,
 * and place() adds a view over a full-size button and records the ids it raises. The tests compare
 * the full and compact forms, cards with and without art, the border states, and where a tap ends
 * up.
 */
#include "ui/cards/powerup_card_view.hpp"

#include <gtest/gtest.h>

#include "core/rules/powerup_data.hpp"
#include "engine/button.hpp"
#include "engine/label.hpp"
#include "engine/texture_rect.hpp"
#include "support/app_harness.hpp"
#include "support/packaged_root.hpp"

namespace quillon {
namespace {

using testing::AppHarness;
using testing::PackagedRoot;

// A packaged folder with a small catalogue and art for one card only.
class PowerupCardViewTest : public ::testing::Test {
 protected:
  // The cache is cleared after the catalogue is written, so the views read these three entries and
  // not data kept from an earlier test. The destructor clears it again, as the folder goes away
  // with the fixture.
  PowerupCardViewTest() {
    root.write("data/characters.json", R"({"characters": [{"id": "ann", "signature": "flow"}], "powerups": {
        "flow": {"name": "Flow", "text": "Short flow.", "detail": "The long rules of flow."},
        "peek": {"name": "Peek", "text": "Look at a card."},
        "bare": {"name": "Bare"}}})");
    root.image("assets/powerups/flow.png");
    PowerupData::forget_cache();
    auto& screen = harness.open<Node>("Screen");
    auto& under = screen.add<Button>("Under", "Under");
    under.set_rect({0, 0, 1080, 1920});
    under.pressed.connect([this] { ++under_presses; });
    shelf = &screen;
  }
  ~PowerupCardViewTest() override { PowerupData::forget_cache(); }

  // The name is built from the id and the form, so place("flow", false, true) gives
  // "Card_flow_compact", which is what the taps look for. Placing the same id and form twice
  // repeats the name, so such views should be reached through the returned reference. The shelf
  // owns the view.
  PowerupCardView& place(const std::string& id, bool signature, bool compact, Vec2 at = {100, 100}) {
    auto& view = shelf->add<PowerupCardView>(id, signature, compact);
    view.set_name("Card_" + id + (compact ? "_compact" : "_full"));
    view.set_position(at);
    view.pressed.connect([this](const std::string& which) { pressed.push_back(which); });
    harness.step(2);
    return view;
  }
  static std::string text_of(const Node& view, const char* name) {
    auto* label = view.find_as<Label>(name);
    return label != nullptr ? label->text() : "<none>";
  }

  PackagedRoot root;
  AppHarness harness;
  Node* shelf = nullptr;
  int under_presses = 0;
  std::vector<std::string> pressed;
};

TEST_F(PowerupCardViewTest, TitlesAndBodiesFromTheCatalogueWithTheirFallbacks) {
  struct Case {
    const char* id;
    const char* title;
    const char* body;
  };
  const Case cases[] = {
      {"flow", "Flow", "The long rules of flow."},  // the detail wins over the short text
      {"peek", "Peek", "Look at a card."},          // no detail: the short text
      {"bare", "Bare", ""},                         // neither: no body
      {"keep_your_chin_up", "Keep Your Chin Up", ""},  // not in the catalogue
  };
  // Views from earlier cases stay on the shelf at the same spot. That does no harm here because
  // each lookup starts from the view just placed.
  for (const Case& c : cases) {
    auto& full = place(c.id, false, false);
    EXPECT_EQ(text_of(full, "PowerupTitle"), c.title);
    EXPECT_EQ(text_of(full, "PowerupBody"), c.body);
    auto& compact = place(c.id, false, true);
    EXPECT_EQ(text_of(compact, "PowerupTitle"), c.title);
    EXPECT_EQ(compact.find("PowerupBody"), nullptr) << "the compact form has no rules text";
  }
}

TEST_F(PowerupCardViewTest, ACardWithoutArtKeepsTheLayoutOfOneWithArt) {
  for (bool compact : {true, false}) {
    auto& with_art = place("flow", false, compact);
    auto& without = place("peek", false, compact, {700, 100});
    EXPECT_TRUE(with_art.has_art());
    EXPECT_FALSE(without.has_art());
    // The two views stand at different places, yet the rectangles can be compared directly because
    // rect() is relative to the parent.
    EXPECT_EQ(with_art.find("PowerupArt")->rect(), without.find("PowerupArt")->rect());
    EXPECT_EQ(with_art.find("PowerupTitle")->rect(), without.find("PowerupTitle")->rect());
    EXPECT_GT(without.find("PowerupArt")->size().y, 100.0f) << "the picture area stays, empty";
  }
  auto& compact = place("flow", false, true);
  auto& full = place("flow", false, false);
  EXPECT_GT(full.size().y, compact.size().y);
  EXPECT_GT(full.find("PowerupArt")->size().y, compact.find("PowerupArt")->size().y);
}

// The line width tells the states apart as well as the colour: 1 for a plain card, 2 for a
// signature and 3 under the pointer.
TEST_F(PowerupCardViewTest, BordersMarkSignatureAndHover) {
  auto& signature = place("flow", true, true);
  auto& plain = place("peek", false, true, {700, 100});
  EXPECT_EQ(signature.border_color(), PowerupCardView::SIGNATURE_BORDER);
  EXPECT_FLOAT_EQ(signature.border_width(), 2.0f);
  EXPECT_EQ(signature.find_as<Label>("PowerupTitle")->style().color, PowerupCardView::SIGNATURE_BORDER);
  EXPECT_FLOAT_EQ(plain.border_width(), 1.0f);
  EXPECT_EQ(plain.find_as<Label>("PowerupTitle")->style().color, PowerupCardView::TITLE);
  EXPECT_EQ(plain.background(), PowerupCardView::BACKGROUND);

  // The plain card stands at x 700, away from the signature card, so the pointer at its centre
  // hovers the intended view.
  harness.app().inject(InputEvent::motion(plain.global_rect().centre(), {}));
  harness.step();
  EXPECT_EQ(plain.border_color(), PowerupCardView::HOVER_BORDER);
  EXPECT_FLOAT_EQ(plain.border_width(), 3.0f);
  EXPECT_EQ(plain.background(), PowerupCardView::BACKGROUND_HOVER);
}

TEST_F(PowerupCardViewTest, ATapRaisesTheIdUnlessTheViewOnlyShowsTheCard) {
  place("flow", false, true);
  harness.tap("Card_flow_compact");
  EXPECT_EQ(pressed, std::vector<std::string>({"flow"}));
  EXPECT_EQ(under_presses, 0);

  auto& reading = place("peek", false, false, {700, 100});
  // Passing taps on turns off the card's own signal too: pressed still holds only the earlier
  // "flow", and the button below gets the tap.
  reading.set_passes_taps(true);
  harness.tap("Card_peek_full");
  EXPECT_EQ(pressed, std::vector<std::string>({"flow"}));
  EXPECT_EQ(under_presses, 1) << "the tap went through";
}

}  // namespace
}  // namespace quillon
