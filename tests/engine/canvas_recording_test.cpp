/*
 * Draws on a Canvas with a CanvasRecording attached and reads back the kind, geometry, colour and
 * transform of the calls, then sends presses through a SceneTree to a node that defines its own
 * hit area. The first test depends on order: the recording is attached after begin_frame and
 * detached before the last disc, so only the calls in between are kept. The second shares no state
 * with it and needs the node in the tree before a press can reach it.
 */
#include "engine/canvas_recording.hpp"

#include <gtest/gtest.h>

#include "engine/canvas.hpp"
#include "engine/scene_tree.hpp"

namespace quillon {
namespace {

using Kind = CanvasRecording::Kind;

TEST(CanvasRecording, KeepsTheCallsAsAskedForWithTheirTransformAndStopsWhenToldTo) {
  // No renderer: drawing goes nowhere, the recording still sees every call.
  Canvas canvas(nullptr);
  CanvasRecording recording;
  canvas.begin_frame(Transform2D::scaling({0.5f, 0.5f}), {540, 960});
  canvas.record_into(&recording);

  canvas.fill_rect({10, 20, 30, 40}, Color::hex("e05a4a"));
  canvas.push(Transform2D::translation({100, 0}));
  canvas.circle({0, 0}, 8, Color::white(), 3, 32);
  canvas.stroke_rounded_rect({0, 0, 50, 20}, 10, Color::black(), 2);
  canvas.pop();
  canvas.text("Hi", TextStyle{FontFace::BOLD, 22, Color::hex("ffe066")}, {5, 5}, HAlign::CENTRE,
              VAlign::CENTRE);
  canvas.record_into(nullptr);
  canvas.disc({0, 0}, 4, Color::white());
  canvas.end_frame();

  // A rectangle is one call, not the polygon it becomes; a circle is not its polyline;
  // text is not the textures it is drawn with.
  ASSERT_EQ(recording.size(), 4u);
  const auto& calls = recording.calls();
  EXPECT_EQ(calls[0].kind, Kind::FILL_RECT);
  EXPECT_EQ(calls[0].destination, Rect(10, 20, 30, 40));
  EXPECT_EQ(calls[0].color, Color::hex("e05a4a"));
  // to_pixels applies the transform stored with the call: the frame's scale of 0.5 turns (10, 20)
  // into (5, 10).
  EXPECT_EQ(calls[0].to_pixels({10, 20}), Vec2(5, 10));
  EXPECT_EQ(calls[1].kind, Kind::CIRCLE);
  EXPECT_EQ(calls[1].segments, 32);
  EXPECT_FLOAT_EQ(calls[1].width, 3.0f);
  // The centre (0, 0) is first moved to (100, 0) by the push, then halved to (50, 0) by the
  // frame's scale. The pop came long before this line, so the call has to carry its own transform.
  EXPECT_EQ(calls[1].to_pixels(calls[1].centre), Vec2(50, 0)) << "the pushed transform is kept";
  EXPECT_EQ(calls[2].kind, Kind::STROKE_ROUNDED);
  EXPECT_FLOAT_EQ(calls[2].radius, 10.0f);
  EXPECT_EQ(calls[3].kind, Kind::TEXT);
  EXPECT_EQ(calls[3].text, "Hi");
  EXPECT_FLOAT_EQ(calls[3].style.size, 22.0f);
  EXPECT_EQ(calls[3].h_align, HAlign::CENTRE);
  EXPECT_EQ(recording.count(Kind::DISC), 0u) << "nothing after recording stopped";
  EXPECT_EQ(recording.in_color(Color::white()).size(), 1u);
}

// Draws outside its rectangle, around its origin, and says so.
class Around : public Node {
 public:
  Around() : Node("Around") {}
  bool has_point(Vec2 local) const override { return local.length() <= 100.0f; }
  int presses = 0;

 protected:
  bool handle_input(const InputEvent& event) override {
    if (!event.is_primary_press()) return false;
    ++presses;
    return true;
  }
};

TEST(Node, ANodeWhosePictureIsNotItsRectangleIsHitWhereItSaysItIs) {
  SceneTree tree;
  auto screen = std::make_unique<Node>("Screen");
  // The tree takes over the screen below, but the node itself stays where it is, so this reference
  // still works for the count at the end.
  auto& around = screen->add<Around>();
  around.set_position({500, 500});
  tree.set_screen(std::move(screen));
  tree.advance(0.016);

  // Local (-70, -50) is about 86 from the origin, within the 100 of has_point; the press after it
  // is at local (120, 0), outside.
  EXPECT_TRUE(tree.dispatch(InputEvent::press({430, 450}))) << "up and left of its zero-size rectangle";
  EXPECT_FALSE(tree.dispatch(InputEvent::press({620, 500})));
  EXPECT_EQ(around.presses, 1);
}

}  // namespace
}  // namespace quillon
