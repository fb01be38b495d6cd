#pragma once
// Playing cards as small integers: id = (rank - 2) * 4 + suit, so sorting ids sorts by
// rank, then suit. Card owns nothing; it is the encoding and the text forms of a card.
// Ids outside 0..51 (the views' empty slot -1) have no face: every text form is empty.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

class Card {
 public:
  enum class Suit { SPADES = 0, HEARTS = 1, DIAMONDS = 2, CLUBS = 3 };

  static constexpr int RANK_MIN = 2;
  static constexpr int RANK_MAX = 14;  // the ace; it plays low only in the five-high straight
  static constexpr int DECK_SIZE = 52;
  // The card views' empty slot, shown as a card back; never a card of the deck.
  static constexpr int NONE = -1;

  // Indexed by rank (2..14); entries 0 and 1 are empty.
  static constexpr std::array<std::string_view, 15> RANK_SYMBOLS{
      "", "", "2", "3", "4", "5", "6", "7", "8", "9", "T", "J", "Q", "K", "A"};
  static constexpr std::array<std::string_view, 15> RANK_DISPLAY{
      "", "", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
  // Indexed by suit.
  static constexpr std::array<std::string_view, 4> SUIT_SYMBOLS{"s", "h", "d", "c"};
  static constexpr std::array<std::string_view, 4> SUIT_GLYPHS{"♠", "♥", "♦", "♣"};
  static constexpr std::array<std::string_view, 4> SUIT_BBCODE{"#e8ecf4", "#d94f4f", "#d94f4f",
                                                               "#e8ecf4"};

  static constexpr int make(int rank, int suit) { return (rank - RANK_MIN) * 4 + suit; }
  static constexpr int make(int rank, Suit suit) { return make(rank, static_cast<int>(suit)); }
  static constexpr int rank_of(int id) { return id / 4 + RANK_MIN; }
  static constexpr int suit_of(int id) { return id % 4; }
  static constexpr bool is_red(int id) { return suit_of(id) == 1 || suit_of(id) == 2; }
  static constexpr bool is_valid(int id) { return id >= 0 && id < DECK_SIZE; }

  static std::string to_string_short(int id);
  static std::string list_to_string(const std::vector<int>& cards);
  static std::string to_display(int id);
  static std::string display_rank(int id);
  static std::string to_rich(int id);
  // The same text without a copy; it lives for the whole run.
  static const std::string& rich_form(int id);
  static std::string list_to_rich(const std::vector<int>& cards);

  // Logs "Unparseable card: <text>" and gives 0 (the two of spades) when the text is not
  // a card; callers that must tell failure apart use parse.
  static int from_string(std::string_view text);
  // The same reading without the log line: no value when the text is not a card.
  static std::optional<int> parse(std::string_view text);
};

}  // namespace quillon
