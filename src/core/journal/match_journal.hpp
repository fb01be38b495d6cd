#pragma once
// Everything needed to play one match again exactly: its seed, its seats, the cards the
// player's deck started with and the rules it was played under, then every decision of
// the player in order, each with the digest of the match after it. The computer's play,
// the board and every fight follow from those, so nothing else is kept.
//
// The text form, one line each, in this order:
//   quillon match journal 1        the format's version
//   rules 1                        the rules' version (GameConfig::RULES_VERSION)
//   match 5f1c9a0e22b4d713         this match among all others, for banking it once
//   account g-player-1             the account it belongs to
//   seed 14695981039346656037      unsigned 64-bit, never 0
//   daily 2024-06-11               only for the daily board: its day
//   seat wild_bill player          one line per seat, in seat order, 2 to 6 of them
//   deck money_grab engage         the community cards the player's deck started with
//   start 9c1e22b4d7135f1c         the digest of the match as it began
//   move 2,-1 = 3a07c1d2e4f50617   then one line per decision (JournalEntry)
// Every line ends with a line break. A last line without one was cut off by a crash and is
// left out; anything else that does not read is refused with a sentence for the player.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/journal/journal_entry.hpp"

namespace quillon {

class MatchJournal {
 public:
  static constexpr int FORMAT_VERSION = 1;
  static constexpr std::string_view FIRST_WORDS = "quillon match journal ";
  static constexpr int MOST_SEATS = 6;
  static constexpr std::size_t MAX_BYTES = 4u << 20;
  static constexpr std::size_t MAX_ACCOUNT = 200;

  struct Seat {
    std::string id;
    bool player = false;
    bool operator==(const Seat&) const = default;
  };

  int rules_version = 0;
  std::uint64_t match_key = 0;
  std::string account;
  std::uint64_t seed = 0;
  // "YYYY-MM-DD" for the daily board; empty otherwise.
  std::string daily;
  std::vector<Seat> seats;
  std::vector<std::string> deck_cards;
  std::uint64_t start_digest = 0;
  std::vector<JournalEntry> entries;

  // The lines before the first decision.
  std::string header_text() const;
  std::string to_text() const;

  struct ReadResult;
  static ReadResult read(std::string_view text);

  // The player's seat (the first one steered by the player), or -1 in a watched match.
  int player_seat() const;

  bool operator==(const MatchJournal&) const = default;
};

struct MatchJournal::ReadResult {
  std::optional<MatchJournal> journal;
  // Empty when read; otherwise what the player is told.
  std::string refusal;
  // A last line cut off by a crash was left out.
  bool torn_tail = false;
};

}  // namespace quillon
