#pragma once
// One decision of the player as a match's journal keeps it, with the digest of the match
// right after it was carried out. Each kind of decision is one line of text that a person
// can read ("move 2,-1 = 6c0f..."), written and read here; a line that does not read
// back to exactly one decision is refused whole, never half understood.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/hex/hex_coord.hpp"

namespace quillon {

struct JournalEntry {
  // The word that opens each kind's line is given with it.
  enum class Kind {
    MOVE,         // "move Q,R", then "via Q,R Q,R ..." when the player chose a route
    BOARD_CARD,   // "card ID": a board powerup played
    ENGAGE,       // "engage Q,R"
    DISCARD,      // "discard ID": a card thrown away unplayed
    SWITCH_TWIN,  // "switch"
    DROP_RING,    // "drop-ring"
    END_TURN,     // "end", pressed or after the turn ran out
    REFUSAL,      // "refuse yes|no": the answer to a right of refusal
    RING,         // "ring give|keep": the answer to the ring question
    DRAW,         // "draw P P ..." or "draw -": the player's swap, which closes the draw
    FIGHT_CARD,   // "play ID": a powerup played in the fight
    HAND_SWAP,    // "hand-swap take|keep"
    ROOTED,       // "rooted N": the rooted card kept, by its place among the choices
    PICKPOCKET,   // "pickpocket N": the own hole card given away
    CALL,         // "call": the last powerup window closes and the hands are shown
    FOLD,         // "fold"
    AUTO,         // "auto": the rest of the fight played by the computer's rules
    LEAVE_FIGHT,  // "leave": the finished fight is applied to the match
  };

  // Limits a line must keep: no board or hand of the game comes near them.
  static constexpr int MAX_COORD = 64;
  static constexpr std::size_t MAX_ROUTE = 64;
  static constexpr std::size_t MAX_POSITIONS = 16;
  static constexpr std::size_t MAX_CARD_ID = 40;
  static constexpr std::size_t MAX_LINE = 2048;

  Kind kind = Kind::END_TURN;
  HexCoord target;               // MOVE, ENGAGE
  std::vector<HexCoord> route;   // MOVE: empty for the cheapest route
  std::string card;              // BOARD_CARD, DISCARD, FIGHT_CARD
  bool yes = false;              // REFUSAL: refuse; RING: give the ring up; HAND_SWAP: take
  std::vector<int> positions;    // DRAW: the hole positions swapped
  int index = 0;                 // ROOTED, PICKPOCKET
  std::uint64_t digest = 0;      // the match right after the decision

  static JournalEntry move(HexCoord target, std::vector<HexCoord> route = {});
  static JournalEntry board_card(std::string card);
  static JournalEntry engage(HexCoord target);
  static JournalEntry discard(std::string card);
  static JournalEntry plain(Kind kind);  // the kinds that carry nothing
  static JournalEntry answer(Kind kind, bool yes);
  static JournalEntry draw(std::vector<int> positions);
  static JournalEntry fight_card(std::string card);
  static JournalEntry choice(Kind kind, int index);

  bool is_fight_decision() const;

  // The decision alone, as written before " = " and the digest.
  std::string decision_text() const;
  // The whole line, digest included, without the line break.
  std::string to_line() const;
  // One line without its line break; nothing, with what is wrong in problem, when it is
  // not exactly one decision and its digest within the limits above.
  static std::optional<JournalEntry> parse(std::string_view line, std::string* problem = nullptr);
  // For messages: "the move to (2, -1)", "the fold".
  std::string describe() const;

  bool operator==(const JournalEntry&) const = default;
};

}  // namespace quillon
