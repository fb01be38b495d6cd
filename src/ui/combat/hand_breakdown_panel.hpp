#pragma once
// Explains one finished hand: the five cards that decided it, its category, what the
// category means, what settled the showdown and the cards written out in words. Takes all input while open;
// "Back" and the accept and cancel keys raise `closed` once and remove the panel.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/signal.hpp"
#include "engine/node.hpp"

namespace quillon {

class BoxContainer;
class VBox;

class HandBreakdownPanel : public Node {
 public:
  static constexpr float SHADE_ALPHA = 0.94f;
  static constexpr float MAX_WIDTH = 1000.0f;
  // A fingertip at a phone's width, with room to spare.
  static constexpr float BACK_HEIGHT = 136.0f;
  // In a wide window the cards stand on the left and what they mean on the right.
  static constexpr float WIDE_WIDTH = 1860.0f;
  static constexpr float WIDE_GAP = 40.0f;
  // The cards' column is this much wider than the words' one, so the five keep their size.
  static constexpr float WIDE_CARD_SHARE = 1.25f;
  static constexpr Color TITLE_COLOR{0xf5 / 255.0f, 0xe0 / 255.0f, 0x7a / 255.0f, 1.0f};  // f5e07a
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> EXPLANATIONS{{
      {"High Card", "No pair, no run, no shared suit. The single highest card decides it."},
      {"Pair", "Two cards of the same rank."},
      {"Two Pair", "Two separate pairs."},
      {"Three of a Kind", "Three cards of the same rank."},
      {"Straight", "Five cards in an unbroken run of rank, suits ignored."},
      {"Flush", "Five cards of the same suit, in any order."},
      {"Full House", "Three of one rank and two of another, together."},
      {"Four of a Kind", "All four cards of a single rank."},
      {"Straight Flush", "Five cards in an unbroken run, all of the same suit."},
  }};
  static constexpr std::string_view FALLBACK_EXPLANATION = "The five cards above decided this hand.";
  static constexpr std::array<std::string_view, 4> SUIT_WORDS{"Spades", "Hearts", "Diamonds", "Clubs"};

  // `decided` says what settled the showdown ("Kings over sevens"); empty shows no line.
  HandBreakdownPanel(std::string heading, std::vector<int> cards, std::string category, std::string decided = {});

  static std::string_view explanation_for(std::string_view category);
  // "10 of Hearts, Jack of Spades"; ids that are no card are left out.
  static std::string cards_in_words(const std::vector<int>& cards);

  const std::vector<int>& cards() const { return cards_; }
  void close();

  Signal<> closed;

 protected:
  bool handle_input(const InputEvent& event) override;
  void layout_children() override;

 private:
  std::vector<int> cards_;
  VBox* column_ = nullptr;
  BoxContainer* rows_ = nullptr;
  VBox* hand_ = nullptr;
  bool closing_ = false;
};

}  // namespace quillon
