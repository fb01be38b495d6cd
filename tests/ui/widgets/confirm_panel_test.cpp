/*
 * Checks that the question panel reports one answer and then leaves the tree, whether the answer
 * comes from a button, the back action or a direct call. The fixture's open() connects both
 * signals to one list of events, so the tests see the order and number of answers as well as their
 * kind. A full-size button lies under the panel to count touches that get through.
 */
#include "ui/widgets/confirm_panel.hpp"

#include <gtest/gtest.h>

#include "engine/button.hpp"
#include "support/app_harness.hpp"

namespace quillon {
namespace {

using testing::AppHarness;

class ConfirmPanelTest : public ::testing::Test {
 protected:
  ConfirmPanel& open(std::string cancel_label = "Cancel", bool destructive = true) {
    auto& panel = harness.tree().open<ConfirmPanel>("Throw away Sprint?", "It is gone for the rest of the match.",
                                                    "Throw it away", std::move(cancel_label), destructive);
    panel.confirmed.connect([this] { events.push_back("confirmed"); });
    panel.cancelled.connect([this] { events.push_back("cancelled"); });
    harness.step();
    return panel;
  }

  AppHarness harness;
  std::vector<std::string> events;
  int under_presses = 0;

  void SetUp() override {
    auto& screen = harness.open<Node>("Screen");
    auto& under = screen.add<Button>("Under", "Under");
    // Covers the harness's whole area, so a tap that slipped past the panel would land here
    // wherever the panel's buttons are.
    under.set_rect({0, 0, 1080, 1920});
    under.pressed.connect([this] { ++under_presses; });
    harness.step();
  }
};

TEST_F(ConfirmPanelTest, ConfirmRaisesOnceThenThePanelGoes) {
  open();
  EXPECT_EQ(harness.text("ConfirmTitle"), "Throw away Sprint?");
  EXPECT_TRUE(harness.visible("CancelButton"));
  ASSERT_TRUE(harness.tap("ConfirmButton"));
  EXPECT_EQ(events, std::vector<std::string>({"confirmed"}));
  EXPECT_EQ(harness.find("ConfirmPanel"), nullptr);
  EXPECT_EQ(under_presses, 0) << "nothing behind the panel was touched";
}

TEST_F(ConfirmPanelTest, CancelAndTheBackActionBothCancel) {
  open();
  harness.tap("CancelButton");
  EXPECT_EQ(events, std::vector<std::string>({"cancelled"}));
  // The list is not cleared between the two panels, so the second cancel shows as a second entry.
  open();
  EXPECT_TRUE(harness.cancel()) << "the back action is consumed";
  EXPECT_EQ(events, std::vector<std::string>({"cancelled", "cancelled"}));
  EXPECT_TRUE(harness.tree().overlays().empty());
}

TEST_F(ConfirmPanelTest, WithoutACancelLabelOnlyConfirmShowsYetBackStillCancels) {
  // An empty label means no cancel button is made at all, and the confirm button gets its room.
  open("");
  EXPECT_EQ(harness.find("CancelButton"), nullptr);
  auto* confirm = harness.find_as<Button>("ConfirmButton");
  ASSERT_NE(confirm, nullptr);
  EXPECT_GT(confirm->size().x, 700.0f) << "the confirm button takes the whole row";
  // The accept key is sent to a panel whose only button confirms, the case where a key press would
  // most easily be taken as the answer.
  InputEvent accept;
  accept.type = InputEvent::Type::ACCEPT;
  harness.app().inject(accept);
  harness.step();
  EXPECT_TRUE(events.empty()) << "no key confirms";
  harness.cancel();
  EXPECT_EQ(events, std::vector<std::string>({"cancelled"}));
}

TEST_F(ConfirmPanelTest, OnlyOneEventEvenWhenBothArePressedInOneFrame) {
  auto& panel = open();
  // No frame runs between these calls, so the first one must settle the answer by itself. The
  // panel also has to stay alive until the step, since it is called again after confirming.
  panel.confirm();
  panel.cancel();
  panel.confirm();
  harness.step();
  EXPECT_EQ(events, std::vector<std::string>({"confirmed"}));
}

TEST_F(ConfirmPanelTest, APanelThatGoesWithItsScreenRaisesNothing) {
  open();
  // Changing the screen drops the overlays without asking, and that must not count as a cancel: a
  // handler could belong to the screen that is going.
  harness.open<Node>("NextScreen");
  harness.step();
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(harness.tree().overlays().empty());
}

TEST_F(ConfirmPanelTest, TheDestructiveConfirmIsRedTheOtherIsNot) {
  open();
  EXPECT_EQ(harness.find_as<Button>("ConfirmButton")->style().color, Color::hex("e05a4a"));
  harness.tap("CancelButton");
  open("Cancel", false);
  // Compared with the cancel button instead of a fixed colour, so the ordinary button style can
  // change without touching this test.
  EXPECT_EQ(harness.find_as<Button>("ConfirmButton")->style().color, harness.find_as<Button>("CancelButton")->style().color);
}

}  // namespace
}  // namespace quillon
