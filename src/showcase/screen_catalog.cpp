#include "showcase/screen_catalog.hpp"

#include "showcase/board_preview_screen.hpp"
#include "showcase/card_showcase.hpp"
#include "showcase/combat_showcase.hpp"
#include "showcase/front_showcase.hpp"
#include "showcase/gallery_screen.hpp"
#include "showcase/match_showcase.hpp"

namespace quillon {

std::vector<std::string> ScreenCatalog::names() {
  std::vector<std::string> list{"gallery", "gallery_confirm", "board"};
  // Playing cards, powerup cards and the panels around them.
  for (std::string& name : CardShowcase::screen_names()) list.push_back(std::move(name));
  // Fights on the combat screen.
  for (std::string& name : CombatShowcase::screen_names()) list.push_back(std::move(name));
  // The match screen at the moments worth a picture.
  for (std::string& name : MatchShowcase::screen_names()) list.push_back(std::move(name));
  // The screens outside a match.
  for (std::string& name : FrontShowcase::screen_names()) list.push_back(std::move(name));
  return list;
}

std::unique_ptr<Node> ScreenCatalog::make(const std::string& name, std::uint64_t seed) {
  if (name == "gallery") return std::make_unique<GalleryScreen>(false);
  if (name == "gallery_confirm") return std::make_unique<GalleryScreen>(true);
  if (name == "board") return std::make_unique<BoardPreviewScreen>(seed);
  if (auto cards = CardShowcase::make(name, seed)) return cards;
  if (auto fight = CombatShowcase::make(name, seed)) return fight;
  if (auto match = MatchShowcase::make(name, seed)) return match;
  if (auto front = FrontShowcase::make(name, seed)) return front;
  return nullptr;
}

void ScreenCatalog::settle(SceneTree& tree) { MatchShowcase::settle(tree); }

}  // namespace quillon
