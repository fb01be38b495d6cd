#include "engine/camera_view.hpp"

namespace quillon {

CameraView::CameraView(std::string name) : Node(std::move(name)) {
  set_mouse_filter(MouseFilter::IGNORE);
  world_ = &add<Node>("World");
  world_->set_mouse_filter(MouseFilter::IGNORE);
  world_->set_pivot({0, 0});
}

void CameraView::layout_children() {
  // The world node's own transform is the camera's: scaled about its origin, which
  // lands where the camera's position meets the middle of the view.
  world_->set_scale({camera_.zoom, camera_.zoom});
  world_->set_position(size() * 0.5f - camera_.position * camera_.zoom);
}

Vec2 CameraView::to_world(Vec2 global) const {
  return (global_transform() * camera_.transform(size())).inverse().apply(global);
}

Vec2 CameraView::to_global(Vec2 world) const {
  return (global_transform() * camera_.transform(size())).apply(world);
}

}  // namespace quillon
