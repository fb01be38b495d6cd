#include "ui/screen_catalog.hpp"

#include "ui/board_preview_screen.hpp"
#include "ui/gallery_screen.hpp"

namespace quillon {

std::vector<std::string> ScreenCatalog::names() {
  return {
      "gallery",
      "gallery_confirm",
      "board",  // a generated board mid-match through the board view
  };
}

std::unique_ptr<Node> ScreenCatalog::make(const std::string& name, std::uint64_t seed) {
  if (name == "gallery") return std::make_unique<GalleryScreen>(false);
  if (name == "gallery_confirm") return std::make_unique<GalleryScreen>(true);
  if (name == "board") return std::make_unique<BoardPreviewScreen>(seed);
  return nullptr;
}

}  // namespace quillon
