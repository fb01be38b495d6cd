#include "engine/camera_view.hpp"

#include <gtest/gtest.h>

#include "engine/scene_tree.hpp"

namespace quillon {
namespace {

// Takes presses that land on it, in world units.
class Target : public Node {
 public:
  Target() : Node("Target") { set_mouse_filter(MouseFilter::STOP); }
};

TEST(CameraView, TheWorldIsSeenThroughTheCameraForDrawingAndForTouch) {
  SceneTree tree;
  auto screen = std::make_unique<Node>("Screen");
  auto& view = screen->add<CameraView>("Board");
  view.set_full_rect();
  auto& target = view.world().add<Target>();
  target.set_rect({-50, -50, 100, 100});
  tree.set_screen(std::move(screen));
  view.camera().position = {200, 0};
  view.camera().zoom = 2.5f;
  tree.advance(0.016);

  const Vec2 centre{540, 960};
  EXPECT_EQ(view.to_global({200, 0}), centre) << "the camera's position is in the middle";
  const Vec2 world = view.to_world({540 + 25, 960 - 50});
  EXPECT_FLOAT_EQ(world.x, 210.0f);
  EXPECT_FLOAT_EQ(world.y, -20.0f);
  // The world origin is 200 units left of the middle at zoom 2.5: 500 layout units.
  EXPECT_TRUE(tree.dispatch(InputEvent::press({40 + 50, 960})));
  EXPECT_FALSE(tree.dispatch(InputEvent::press({40 + 130, 960}))) << "51 world units right of the origin";

  // Zooming keeps the middle fixed.
  view.camera().zoom *= 1.12f;
  tree.advance(0.016);
  EXPECT_EQ(view.to_global({200, 0}), centre);
}

}  // namespace
}  // namespace quillon
