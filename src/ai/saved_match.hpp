#pragma once
// What the main menu tells of an account's unfinished match before the player goes on
// with it: the player's character, the round and how many sit at the board, read from the
// match rebuilt through its journal, so every digest has been checked and a match that
// would not replay is known before anyone taps; or the sentence that says why it cannot
// be played again. Reading it stores nothing and changes nothing stored.

#include <cstdint>
#include <string>

namespace quillon {

class Roster;

class SavedMatch {
 public:
  enum class Status {
    NONE,      // the account has no unfinished match
    READY,     // it replays to where it was left and can be continued
    REFUSED,   // something is stored but cannot be played again; refusal says why
  };

  // Null plays the packaged roster, as a resumed match does.
  static SavedMatch of(const std::string& account, const Roster* roster = nullptr);

  Status status = Status::NONE;
  std::string refusal;
  // The player's character (empty in a match without one), as the match left it.
  std::string character_id;
  std::string character_name;
  int round = 0;
  int players = 0;
  std::uint64_t seed = 0;
  // "YYYY-MM-DD" for the daily board; empty otherwise.
  std::string daily;
};

}  // namespace quillon
