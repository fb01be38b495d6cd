/*
 * Drives a scene tree with made-up pointer events and hand-stepped frames, and checks who receives
 * an event, when nodes join and leave, and where layout puts them. A test builds a screen, hands
 * it to the tree and calls frame(), because additions, removals and layout settle there; only then
 * does it send input or read sizes. Probes write what reaches them into the fixture's journal, so
 * the order of its entries is the order of delivery. Buttons and scroll lists are judged by their
 * signals and state instead.
 */
#include "engine/scene_tree.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/button.hpp"
#include "engine/panel.hpp"
#include "engine/scroll_container.hpp"
#include "engine/box_container.hpp"

namespace quillon {
namespace {

// Records what reaches it and takes what it is told to.
class Probe : public Node {
 public:
  Probe(std::string name, std::vector<std::string>& journal, bool takes, MouseFilter filter = MouseFilter::PASS)
      : Node(std::move(name)), journal_(journal), takes_(takes) {
    // Under the default PASS, an event the probe declines goes on to its parent, as Back's does to
    // Screen.
    set_mouse_filter(filter);
  }

 protected:
  bool handle_input(const InputEvent& event) override {
    // Motion is declined and left out of the journal, so the expected lists hold only presses,
    // releases and cancels.
    if (event.type == InputEvent::Type::POINTER_MOTION) return false;
    // Everything but a release reads " got", so a cancel looks the same as a press in the journal.
    journal_.push_back(name() + (event.type == InputEvent::Type::POINTER_UP ? " up" : " got"));
    return takes_;
  }

 private:
  std::vector<std::string>& journal_;
  bool takes_;
};

class SceneTreeTest : public ::testing::Test {
 protected:
  SceneTreeTest() { tree.set_size({1080, 1920}); }
  void frame() { tree.advance(1.0 / 60.0); }

  SceneTree tree;
  std::vector<std::string> journal;
};

TEST_F(SceneTreeTest, FrontControlTakesAPressAndWhatNobodyTakesReachesTheScreen) {
  auto screen = std::make_unique<Probe>("Screen", journal, true);
  auto& back = screen->add<Probe>("Back", journal, false);
  back.set_rect({0, 0, 500, 500});
  // Added after Back, so it lies in front where the two overlap, from 100 to 300 on both axes.
  auto& front = screen->add<Probe>("Front", journal, true);
  front.set_rect({100, 100, 200, 200});
  tree.set_screen(std::move(screen));
  frame();

  EXPECT_TRUE(tree.dispatch(InputEvent::press({150, 150})));
  EXPECT_EQ(journal, std::vector<std::string>({"Front got"}));
  journal.clear();
  // Outside the front control: the back one sees it and lets it go on to the screen.
  EXPECT_TRUE(tree.dispatch(InputEvent::press({400, 400})));
  EXPECT_EQ(journal, std::vector<std::string>({"Back got", "Screen got"}));
  journal.clear();
  // Outside both children, so the screen is the first to see it.
  tree.dispatch(InputEvent::press({900, 900}));
  EXPECT_EQ(journal, std::vector<std::string>({"Screen got"}));
}

TEST_F(SceneTreeTest, AnOverlayTakesAllInputWhileOpen) {
  auto screen = std::make_unique<Probe>("Screen", journal, true);
  auto& button = screen->add<Button>("Under", "Under");
  button.set_rect({0, 0, 1080, 1920});
  int presses = 0;
  button.pressed.connect([&] { ++presses; });
  tree.set_screen(std::move(screen));
  // This probe declines what it gets, and still nothing falls through to the button below: being
  // open is enough to keep input from the screen.
  auto& overlay = tree.open<Probe>("Overlay", journal, false);
  frame();

  tree.dispatch(InputEvent::press({50, 50}));
  tree.dispatch(InputEvent::release({50, 50}));
  // The cancel accounts for the last "Overlay got" in the expected journal.
  tree.dispatch(InputEvent::cancel());
  EXPECT_EQ(presses, 0);
  EXPECT_EQ(journal, std::vector<std::string>({"Overlay got", "Overlay up", "Overlay got"}));
  EXPECT_EQ(overlay.size(), Vec2(1080, 1920)) << "overlays are laid full size";

  // The overlay is only marked here; the frame that follows removes it, and the same tap then
  // reaches the button.
  overlay.queue_free();
  frame();
  tree.dispatch(InputEvent::press({50, 50}));
  tree.dispatch(InputEvent::release({50, 50}));
  EXPECT_EQ(presses, 1);
}

TEST_F(SceneTreeTest, AReleaseFollowsItsPressWhereverItLands) {
  auto screen = std::make_unique<Node>("Screen");
  auto& button = screen->add<Button>("Target", "Target");
  button.set_rect({0, 0, 200, 100});
  int presses = 0;
  button.pressed.connect([&] { ++presses; });
  tree.set_screen(std::move(screen));
  frame();

  // Pressed on it, released off it: no press, but the release is still the button's.
  tree.dispatch(InputEvent::press({50, 50}));
  EXPECT_TRUE(button.is_held());
  // The point is far outside the 200 by 100 button, yet the release is reported as taken, since it
  // goes to whoever took the press.
  EXPECT_TRUE(tree.dispatch(InputEvent::release({700, 700})));
  EXPECT_FALSE(button.is_held());
  EXPECT_EQ(presses, 0);
  tree.dispatch(InputEvent::press({50, 50}));
  // Moving between press and release does not matter as long as the release is still on the
  // button.
  tree.dispatch(InputEvent::release({60, 40}));
  EXPECT_EQ(presses, 1);
  button.set_disabled(true);
  tree.dispatch(InputEvent::press({50, 50}));
  EXPECT_TRUE(tree.dispatch(InputEvent::release({50, 50}))) << "a disabled button still takes the tap";
  EXPECT_EQ(presses, 1);
}

TEST_F(SceneTreeTest, AVerticalDragInAScrollListScrollsInsteadOfPressing) {
  auto screen = std::make_unique<Node>("Screen");
  auto& scroll = screen->add<ScrollContainer>("List");
  scroll.set_rect({0, 0, 600, 400});
  auto& column = scroll.add<VBox>("Column");
  Button* first = nullptr;
  for (int i = 0; i < 10; ++i) {
    auto& button = column.add<Button>("Item" + std::to_string(i), "Item");
    // Ten items of at least 100 need 1000 or more in a list 400 high, so there are at least 600 to
    // scroll.
    button.set_custom_minimum_size({0, 100});
    if (i == 0) first = &button;
  }
  int presses = 0;
  first->pressed.connect([&] { ++presses; });
  tree.set_screen(std::move(screen));
  frame();
  // Without room to scroll the drag checks below would mean nothing, so the test stops here.
  ASSERT_GT(scroll.max_scroll(), 0.0f);

  tree.dispatch(InputEvent::press({300, 50}));
  EXPECT_TRUE(first->is_held());
  // Ten units of travel stay below what the list counts as a drag, so the button keeps the press.
  tree.dispatch(InputEvent::motion({300, 40}, {0, -10}, 2));
  EXPECT_EQ(scroll.scroll(), 0.0f) << "a small wobble is still a tap";
  tree.dispatch(InputEvent::motion({300, -150}, {0, -190}, 2));
  EXPECT_TRUE(scroll.is_dragging());
  EXPECT_FALSE(first->is_held()) << "the button lost the press to the list";
  // The scroll covers the whole way from the press, 50 - (-150) = 200, including the 10 units that
  // did not move the list at first.
  EXPECT_NEAR(scroll.scroll(), 200.0f, 0.01f);
  tree.dispatch(InputEvent::release({300, -150}));
  EXPECT_EQ(presses, 0);

  // Back to the top, so that one wheel notch can be compared with exactly one WHEEL_STEP.
  scroll.set_scroll(0);
  EXPECT_TRUE(tree.dispatch(InputEvent::wheel({300, 200}, -1.0f)));
  EXPECT_NEAR(scroll.scroll(), ScrollContainer::WHEEL_STEP, 0.01f);
  scroll.scroll_to_end();
  // The end position is read only after a frame has passed.
  frame();
  EXPECT_NEAR(scroll.scroll(), scroll.max_scroll(), 0.01f);
}

// Three taps meet the button in three states: the first reports the reason, the second neither
// reports nor presses, and the third presses. That leaves one reason and one press.
TEST_F(SceneTreeTest, ATapOnARefusedButtonTellsTheReasonAndPressesNothing) {
  auto& screen = *tree.set_screen(std::make_unique<Node>("Screen"));
  auto& button = screen.add<Button>("Go", "Go");
  button.set_rect({0, 0, 300, 100});
  int presses = 0;
  std::vector<std::string> reasons;
  button.pressed.connect([&] { ++presses; });
  button.refused.connect([&](const std::string& reason) { reasons.push_back(reason); });
  frame();
  button.set_refusal("Wait for the board to settle");
  EXPECT_TRUE(button.disabled());
  tree.dispatch(InputEvent::press({10, 10}));
  tree.dispatch(InputEvent::release({10, 10}));
  button.set_disabled(true);  // disabled without a reason: a tap says nothing
  tree.dispatch(InputEvent::press({10, 10}));
  tree.dispatch(InputEvent::release({10, 10}));
  button.set_refusal("");
  tree.dispatch(InputEvent::press({10, 10}));
  tree.dispatch(InputEvent::release({10, 10}));
  EXPECT_EQ(reasons, std::vector<std::string>({"Wait for the board to settle"}));
  EXPECT_EQ(presses, 1);
}

TEST_F(SceneTreeTest, RemovalIsDeferredSoAHandlerCanCloseItsOwnPanel) {
  tree.set_screen(std::make_unique<Node>("Screen"));
  auto& panel = tree.open<Panel>("Dialog");
  auto& close = panel.add<Button>("Close", "Close");
  close.set_rect({0, 0, 300, 100});
  bool handler_ran_to_the_end = false;
  close.pressed.connect([&] {
    // The button whose signal is running belongs to this panel. Destroying it at once would take
    // away the button, the signal and this handler while they are in use.
    panel.queue_free();
    // Still whole until the end of the frame.
    handler_ran_to_the_end = panel.find("Close") == &close && panel.is_queued_for_removal();
  });
  frame();
  ASSERT_EQ(tree.top_overlay(), &panel);

  tree.dispatch(InputEvent::press({10, 10}));
  tree.dispatch(InputEvent::release({10, 10}));
  EXPECT_TRUE(handler_ran_to_the_end);
  // The handler has returned and the panel is still listed; the next frame takes it out.
  EXPECT_EQ(tree.overlays().size(), 1u);
  frame();
  EXPECT_TRUE(tree.overlays().empty());
}

TEST_F(SceneTreeTest, ClearingChildrenAlsoTakesThoseAddedEarlierInTheFrame) {
  auto& screen = *tree.set_screen(std::make_unique<Node>("Screen"));
  auto& row = screen.add<Node>("Row");
  frame();
  // Given a frame of its own, so that the first clear meets an attached child and the second meets
  // one still waiting to join.
  row.add<Node>("Old");
  frame();
  // A list rebuilt twice in one frame keeps only the second set.
  row.clear_children();
  row.add<Node>("First");
  row.clear_children();
  row.add<Node>("Second");
  frame();
  ASSERT_EQ(row.children().size(), 1u);
  EXPECT_EQ(row.children().front()->name(), "Second");
}

TEST_F(SceneTreeTest, AdditionsAppearAtTheEndOfTheFrameInOrder) {
  auto& screen = *tree.set_screen(std::make_unique<Node>("Screen"));
  std::vector<std::string> added;
  tree.node_added.connect([&](Node& node) { added.push_back(node.name()); });
  frame();
  // The listener was connected after set_screen and still hears of the screen, because the
  // announcement comes with the frame.
  EXPECT_EQ(added, std::vector<std::string>({"Screen"}));
  added.clear();

  auto child = std::make_unique<Node>("Child");
  child->add<Node>("Grandchild");
  // Ownership moves to the tree, and the raw pointer stays good for the checks on both sides of
  // the frame.
  Node* raw = screen.add_child(std::move(child));
  EXPECT_EQ(screen.find("Child"), nullptr) << "not there before the end of the frame";
  EXPECT_FALSE(raw->is_inside_tree());
  frame();
  EXPECT_EQ(screen.find("Child"), raw);
  EXPECT_TRUE(raw->find("Grandchild")->is_inside_tree());
  // A subtree added in one piece is announced node by node, parent first.
  EXPECT_EQ(added, std::vector<std::string>({"Child", "Grandchild"}));

  // Freed before it ever arrived: it never joins.
  Node* doomed = screen.add_child(std::make_unique<Node>("Doomed"));
  // After the next frame the node is looked up by name only, and the pointer is not used again.
  doomed->queue_free();
  frame();
  EXPECT_EQ(screen.find("Doomed"), nullptr);
}

TEST_F(SceneTreeTest, ANewScreenTakesTheOldOnesOverlaysWithIt) {
  tree.set_screen(std::make_unique<Node>("First"));
  tree.open<Node>("Store");
  frame();
  ASSERT_EQ(tree.overlays().size(), 1u);
  tree.set_screen(std::make_unique<Node>("Second"));
  frame();
  EXPECT_TRUE(tree.overlays().empty());
  ASSERT_NE(tree.screen(), nullptr);
  EXPECT_EQ(tree.screen()->name(), "Second");
}

TEST_F(SceneTreeTest, AnchorsFollowTheParentsSize) {
  auto& screen = *tree.set_screen(std::make_unique<Node>("Screen"));
  auto& bar = screen.add<Node>("BottomBar");
  bar.set_anchors(0, 1, 1, 1);
  // Left is 0 + 16, top 1920 - 144 = 1776, right 1080 - 56 = 1024 and bottom 1920 - 52 = 1868,
  // which makes the bar 1008 wide and 92 high.
  bar.set_offsets(16, -144, -56, -52);
  frame();
  EXPECT_EQ(bar.rect(), Rect(16, 1920 - 144, 1080 - 72, 92));
  // No frame() follows: a new tree size is laid out at once.
  tree.set_size({1920, 1080});
  EXPECT_EQ(bar.rect(), Rect(16, 1080 - 144, 1920 - 72, 92));
}

TEST_F(SceneTreeTest, ExpandingChildrenShareTheRowEqually) {
  auto& screen = *tree.set_screen(std::make_unique<Node>("Screen"));
  auto& row = screen.add<HBox>("Row");
  row.set_rect({0, 0, 1000, 100});
  row.set_separation(20);
  auto& a = row.add<Node>("A");
  a.set_custom_minimum_size({100, 50});
  auto& b = row.add<Node>("B");
  b.set_custom_minimum_size({300, 50});
  for (Node* node : {&a, &b}) node->set_size_flags(Node::SizeFlag::EXPAND_FILL, Node::SizeFlag::FILL);
  frame();
  // The gap leaves 1000 - 20 = 980, or 490 each. The unequal minimums of 100 and 300 do not tilt
  // the shares, as both are below 490. B then starts at 490 + 20 = 510.
  EXPECT_FLOAT_EQ(a.size().x, 490.0f);
  EXPECT_FLOAT_EQ(b.size().x, 490.0f);
  EXPECT_FLOAT_EQ(b.position().x, 510.0f);
}

}  // namespace
}  // namespace quillon
