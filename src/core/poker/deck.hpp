#pragma once
// The 52-card deck of one fight: a draw pile whose last card is the top, a burn pile in
// burn order, and its own generator used only for shuffling. The deck never creates or
// destroys a card: every id it hands out came off the draw pile, and ids come back only
// through burn and take_back.

#include <cstdint>
#include <vector>

#include "core/base/rng.hpp"

namespace quillon {

class Deck {
 public:
  // Seed 0 shuffles unpredictably; any other seed always gives the same order.
  explicit Deck(std::uint64_t seed = 0);

  // All 52 ids back on the draw pile, shuffled; the burn pile is emptied.
  void reset();
  // Reorders the draw pile only.
  void shuffle();
  int remaining() const { return static_cast<int>(draw_pile_.size()); }

  // The top card. An empty draw pile is first refilled from the burn pile (logged as an
  // error: a fight never gets there). With both piles empty, -1.
  int draw();
  // Fewer than count cards only when both piles ran dry.
  std::vector<int> deal(int count);
  void burn(const std::vector<int>& cards);
  void burn(int card) { burn_pile_.push_back(card); }
  // Burns every discarded card before dealing, so a discard can come straight back only
  // through a recycle.
  std::vector<int> exchange(const std::vector<int>& discarded);
  // Undoes an exchange: restore_burned leaves the burn pile (the caller holds those cards
  // again), then the replacements go back into the draw pile and it is reshuffled.
  void take_back(const std::vector<int>& replacements, const std::vector<int>& restore_burned);
  // Takes one given card out of whichever pile holds it, leaving the order of every other
  // card as it was, so the cards still to come stay the same. False when neither holds it.
  bool withdraw(int card);

  const std::vector<int>& draw_pile() const { return draw_pile_; }
  const std::vector<int>& burn_pile() const { return burn_pile_; }
  std::uint64_t seed() const { return rng_.seed(); }

 private:
  void recycle_();

  Rng rng_;
  std::vector<int> draw_pile_;
  std::vector<int> burn_pile_;
};

}  // namespace quillon
