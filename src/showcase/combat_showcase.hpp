#pragma once
// The sample fights that `quillon shot` renders on the combat screen: the first draw with
// a card selected, the powerup window, each choice panel, a won fight and a folded one,
// the second draw with the player's hand read and its chance, and the chart of hands.
// Owns a match of two roster characters, the player's and the computer's, whose fight the
// screen plays through the match's order of play; the seed chooses the characters and
// deals the fight, so a picture can be made again.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/node.hpp"

namespace quillon {

class CombatScreen;
class LiveMatch;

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

  // A new match of two seeded roster characters and its fight dealt from `seed`, the
  // player holding `hand`.
  bool start_fight(std::uint64_t seed, const std::vector<std::string>& hand);
  void stage();

  std::string screen_;
  std::uint64_t seed_;
  std::unique_ptr<LiveMatch> match_;
  CombatScreen* combat_screen_ = nullptr;
  bool fast_forward_ = false;
};

}  // namespace quillon
