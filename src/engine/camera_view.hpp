#pragma once
// A full-size layer that shows its world through a camera: nodes added to `world()`
// are placed, drawn and hit in world units (the board in board units), while the
// layer itself stays fixed to the screen. Takes no input of its own.

#include "engine/camera2d.hpp"
#include "engine/node.hpp"

namespace quillon {

class CameraView : public Node {
 public:
  explicit CameraView(std::string name = {});

  Camera2D& camera() { return camera_; }
  const Camera2D& camera() const { return camera_; }
  Node& world() { return *world_; }
  // Screen (global layout) points to world units and back, through the camera.
  Vec2 to_world(Vec2 global) const;
  Vec2 to_global(Vec2 world) const;

 protected:
  void layout_children() override;

 private:
  Camera2D camera_;
  Node* world_ = nullptr;
};

}  // namespace quillon
