#pragma once
// What happened on the board since the player's last turn, gathered from the match's
// events as they come and told in short sentences when the player's next turn begins:
// who moved how far, who fought whom and how it ended, who is out, how many cards each
// rival found (never which), where the ring went and what fell in. Holds names and
// numbers only, never a character.

#include <map>
#include <string>
#include <vector>

#include "core/hex/hex_coord.hpp"

namespace quillon {

class Character;
class Combat;

class TurnRecap {
 public:
  // Forgets everything: the player's turn has begun or ended.
  void clear();
  bool empty() const;

  void moved(const Character& character);
  void fought(const Combat& fight);
  void knocked_out(const Character& character);
  void found_card(const Character& character);
  void ring_changed(const Character* holder);
  void collapsed(std::size_t tiles);

  // The sentences in the order things happened, moves gathered per character.
  std::vector<std::string> lines() const;

 private:
  // Moves and finds are counted per character and told where the first one happened.
  enum class Kind { TOLD, MOVES, FINDS };
  struct Entry {
    Kind kind = Kind::TOLD;
    std::string text;  // the sentence, or the character's name for a count
  };
  std::vector<Entry> entries_;
  std::map<std::string, int> steps_;
  std::map<std::string, int> cards_;
};

}  // namespace quillon
