#pragma once
// The sample screens of the card views and panels that `quillon shot` renders: playing
// cards in every look, powerup cards in both forms, the reveal and hand panels, the
// hand breakdown and an ability flourish caught mid-animation. The seed chooses the
// cards, so a picture can be made again.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/node.hpp"

namespace quillon {

class GameState;

class CardShowcase : public Node {
 public:
  static std::vector<std::string> screen_names();
  // Null for a name that is not one of these screens.
  static std::unique_ptr<Node> make(const std::string& name, std::uint64_t seed);

  CardShowcase(std::string screen, std::uint64_t seed);
  ~CardShowcase() override;

  const std::string& screen() const { return screen_; }

 protected:
  void entered_tree() override;

 private:
  void build_cards();
  void build_powerup_cards();
  void build_backdrop();
  void open_panels();

  std::string screen_;
  std::uint64_t seed_;
  Node* column_ = nullptr;
  // The match whose hand the hand panel shows.
  std::unique_ptr<GameState> match_;
};

}  // namespace quillon
