/*
 * Moves card ids between a draw pile, taken from its back, and a burn pile. Dealing and exchanging
 * both go through draw, which turns the burn pile into a new draw pile once the first runs out.
 * Resetting, recycling and taking cards back each end in a shuffle, while withdraw keeps the
 * order.
 */
#include "core/poker/deck.hpp"

#include <algorithm>
#include <numeric>

#include "core/base/format.hpp"
#include "core/base/log.hpp"
#include "core/poker/card.hpp"

namespace quillon {

Deck::Deck(std::uint64_t seed) : rng_(seed) { reset(); }

void Deck::reset() {
  burn_pile_.clear();
  draw_pile_.clear();
  draw_pile_.resize(Card::DECK_SIZE);
  std::iota(draw_pile_.begin(), draw_pile_.end(), 0);
  shuffle();
}

void Deck::shuffle() { rng_.shuffle(draw_pile_); }

void Deck::recycle_() {
  Log::error("Deck exhausted — reshuffling burned cards");
  draw_pile_ = std::move(burn_pile_);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly.
  burn_pile_.clear();
  shuffle();
}

int Deck::draw() {
  if (draw_pile_.empty()) {
    if (burn_pile_.empty()) {
      Log::error("Deck empty — no card left to draw or recycle");
      return Card::NONE;
    }
    recycle_();
  }
  const int top = draw_pile_.back();
  draw_pile_.pop_back();
  return top;
}

std::vector<int> Deck::deal(int count) {
  std::vector<int> cards;
  // A negative count cast straight to size_t would ask for an enormous reservation.
  cards.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    const int card = draw();
    if (card == Card::NONE) break;
    cards.push_back(card);
  }
  return cards;
}

void Deck::burn(const std::vector<int>& cards) {
  burn_pile_.insert(burn_pile_.end(), cards.begin(), cards.end());
}

std::vector<int> Deck::exchange(const std::vector<int>& discarded) {
  burn(discarded);
  // With one card left to draw, exchanging two takes it, then recycles a burn pile that already
  // holds both discards.
  return deal(static_cast<int>(discarded.size()));
}

void Deck::take_back(const std::vector<int>& replacements, const std::vector<int>& restore_burned) {
  for (const int card : restore_burned) {
    const auto found = std::find(burn_pile_.begin(), burn_pile_.end(), card);
    if (found == burn_pile_.end()) {
      Log::warn(format("take_back: %d was not burned", card));
      continue;
    }
    burn_pile_.erase(found);
  }
  draw_pile_.insert(draw_pile_.end(), replacements.begin(), replacements.end());
  // Without this the replacements would lie on top and be the next cards drawn.
  shuffle();
}

bool Deck::withdraw(int card) {
  for (auto* pile : {&draw_pile_, &burn_pile_}) {
    const auto found = std::find(pile->begin(), pile->end(), card);
    if (found == pile->end()) continue;
    pile->erase(found);
    return true;
  }
  return false;
}

}  // namespace quillon
