#pragma once
// The sample fights that `quillon shot` renders on the combat screen: the first draw with
// a card selected, the powerup window, each choice panel, a won fight and a folded one.
// Owns the two roster characters and the fight the screen plays; the seed chooses the
// characters and deals the fight, so a picture can be made again.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/node.hpp"

namespace quillon {

class Character;
class Combat;
class CombatScreen;

class CombatShowcase : public Node {
 public:
  static std::vector<std::string> screen_names();
  // Null for a name that is not one of these screens.
  static std::unique_ptr<Node> make(const std::string& name, std::uint64_t seed);

  CombatShowcase(std::string screen, std::uint64_t seed);
  ~CombatShowcase() override;

  const std::string& screen() const { return screen_; }
  // Null when the roster could not be read.
  CombatScreen* combat_screen() const { return combat_screen_; }

 protected:
  void update(double seconds) override;

 private:
  static constexpr double FLOURISH_PLAYED_OUT = 4.0;

  // A new fight between two seeded roster characters, the player holding `hand`.
  bool start_fight(std::uint64_t seed, const std::vector<std::string>& hand);
  void stage();

  std::string screen_;
  std::uint64_t seed_;
  std::unique_ptr<Character> player_;
  std::unique_ptr<Character> rival_;
  std::unique_ptr<Combat> combat_;
  CombatScreen* combat_screen_ = nullptr;
  bool fast_forward_ = false;
};

}  // namespace quillon
