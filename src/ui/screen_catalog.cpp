/*
 * Maps screen names to new screens, with three names handled here and the rest passed on to the
 * two showcases.
 */
#include "ui/screen_catalog.hpp"

#include "ui/board_preview_screen.hpp"
#include "ui/card_showcase.hpp"
#include "ui/front_showcase.hpp"
#include "ui/gallery_screen.hpp"

namespace quillon {

// The three names written here are matched again by hand in make(), so a change to one has to be
// made in both.
std::vector<std::string> ScreenCatalog::names() {
  std::vector<std::string> list{"gallery", "gallery_confirm", "board"};
  // Playing cards, powerup cards and the panels around them.
  for (std::string& name : CardShowcase::screen_names()) list.push_back(std::move(name));
  // The screens outside a match.
  for (std::string& name : FrontShowcase::screen_names()) list.push_back(std::move(name));
  return list;
}

// The first match wins: the fixed names, then the card showcase, then the front one. A name that
// none of them knows gives null, which the caller must check. Of the fixed screens only "board"
// uses the seed.
std::unique_ptr<Node> ScreenCatalog::make(const std::string& name, std::uint64_t seed) {
  if (name == "gallery") return std::make_unique<GalleryScreen>(false);
  if (name == "gallery_confirm") return std::make_unique<GalleryScreen>(true);
  if (name == "board") return std::make_unique<BoardPreviewScreen>(seed);
  if (auto cards = CardShowcase::make(name, seed)) return cards;
  if (auto front = FrontShowcase::make(name, seed)) return front;
  return nullptr;
}

}  // namespace quillon
