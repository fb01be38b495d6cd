#pragma once
// Carries the settings of a match from the main menu (or "Play Again") to the match
// screen. Held in the running program only, from `put` to the next `take`.

#include <cstdint>
#include <string>
#include <vector>

namespace quillon {

struct HandoffSeat {
  std::string id;  // character identifier
  bool is_ai = false;
  bool operator==(const HandoffSeat&) const = default;
};

struct HandoffRecord {
  // In seat order; when the player plays, the player's character comes first.
  std::vector<HandoffSeat> selections;
  bool watch_mode = false;
  // 0 asks for a freshly randomised seed.
  std::uint64_t seed = 0;
  // "YYYY-MM-DD" for the board of that day; empty otherwise.
  std::string daily;
  // Goes on with the signed-in account's unfinished match instead of starting one.
  bool resume = false;

  bool empty() const { return selections.empty() && !watch_mode && seed == 0 && daily.empty() && !resume; }
  bool operator==(const HandoffRecord&) const = default;
};

class GameHandoff {
 public:
  // Replaces any earlier record.
  static void put(HandoffRecord record);
  // The stored record, which is then cleared; an empty record when there is none.
  static HandoffRecord take();
  static bool has_record();
};

}  // namespace quillon
