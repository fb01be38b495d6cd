/*
 * Turns card ids into plain, display and coloured text, and reads two-character text back into
 * ids. The text forms check the id before they index the rank and suit tables, which have no entry
 * for an invalid one. Coloured text comes from strings built once and shared; parse does the
 * reading, and from_string adds the log line and the fallback.
 */
#include "core/poker/card.hpp"

#include <cctype>

#include "core/base/format.hpp"
#include "core/base/log.hpp"

namespace quillon {

namespace {

template <typename Form>
std::string join(const std::vector<int>& cards, Form form) {
  std::string text;
  for (const int id : cards) {
    // Testing the text and not the position means that invalid ids at the front, whose form is
    // empty, add no leading space.
    if (!text.empty()) text.push_back(' ');
    text += form(id);
  }
  return text;
}

}  // namespace

std::string Card::to_string_short(int id) {
  if (!is_valid(id)) return {};
  std::string text(RANK_SYMBOLS[rank_of(id)]);
  text += SUIT_SYMBOLS[suit_of(id)];
  return text;
}

std::string Card::list_to_string(const std::vector<int>& cards) {
  return join(cards, to_string_short);
}

std::string Card::to_display(int id) {
  if (!is_valid(id)) return {};
  std::string text(RANK_DISPLAY[rank_of(id)]);
  text += SUIT_GLYPHS[suit_of(id)];
  return text;
}

std::string Card::display_rank(int id) {
  if (!is_valid(id)) return {};
  return std::string(RANK_DISPLAY[rank_of(id)]);
}

namespace {

// Every fight writes a dozen cards into its log, so the 52 rich forms are made once.
const std::array<std::string, Card::DECK_SIZE>& rich_forms() {
  static const std::array<std::string, Card::DECK_SIZE> forms = [] {
    std::array<std::string, Card::DECK_SIZE> made;
    for (int id = 0; id < Card::DECK_SIZE; ++id) {
      const auto rank = Card::RANK_DISPLAY[Card::rank_of(id)];
      const auto colour = Card::SUIT_BBCODE[Card::suit_of(id)];
      const auto glyph = Card::SUIT_GLYPHS[Card::suit_of(id)];
      // The lengths are passed explicitly because a string_view need not end in a null character.
      // Id 1, the two of hearts, becomes 2[color=#d94f4f]♥[/color].
      made[id] = format("%.*s[color=%.*s]%.*s[/color]", static_cast<int>(rank.size()),
                        rank.data(), static_cast<int>(colour.size()), colour.data(),
                        static_cast<int>(glyph.size()), glyph.data());
    }
    return made;
  }();
  return forms;
}

}  // namespace

const std::string& Card::rich_form(int id) {
  static const std::string none;
  // Both branches name static strings of one type, so the reference never points at a temporary.
  return is_valid(id) ? rich_forms()[static_cast<std::size_t>(id)] : none;
}

std::string Card::to_rich(int id) { return rich_form(id); }

std::string Card::list_to_rich(const std::vector<int>& cards) {
  std::string text;
  text.reserve(cards.size() * 24);
  for (const int id : cards) {
    if (!text.empty()) text.push_back(' ');
    text += rich_form(id);
  }
  return text;
}

std::optional<int> Card::parse(std::string_view text) {
  // Only the first two characters are read: "aH" gives rank 14 and suit 1, so id (14 - 2) * 4 + 1
  // = 49. "10h" has no value, since a ten is written T.
  if (text.size() < 2) return std::nullopt;
  // Without the cast to unsigned char, a byte above 127 could reach toupper as a negative number,
  // which is undefined.
  const char rank_char = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  const char suit_char = static_cast<char>(std::tolower(static_cast<unsigned char>(text[1])));
  int rank = 0;
  for (int candidate = RANK_MIN; candidate <= RANK_MAX; ++candidate) {
    if (RANK_SYMBOLS[candidate] == std::string_view(&rank_char, 1)) rank = candidate;
  }
  // No match is -1 here and not 0, because suit 0 is spades.
  int suit = -1;
  for (int candidate = 0; candidate < 4; ++candidate) {
    if (SUIT_SYMBOLS[candidate] == std::string_view(&suit_char, 1)) suit = candidate;
  }
  if (rank == 0 || suit < 0) return std::nullopt;
  return make(rank, suit);
}

int Card::from_string(std::string_view text) {
  if (const auto id = parse(text)) return *id;
  Log::error(format("Unparseable card: %.*s", static_cast<int>(text.size()), text.data()));
  return 0;
}

}  // namespace quillon
