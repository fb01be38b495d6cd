#pragma once
// One side of a fight: the fighter (not owned), its hole cards, its swap budget, which of
// its hole positions are wild and the choices its powerups left pending. Wildness belongs
// to positions: every operation that removes, moves or replaces a hole card keeps `wilds`
// on positions inside `hole`, without repeats. `passive_wild` stays with the side through
// a hand swap, so until the passive is looked at again it may name a position of cards
// the side took over. Outside its fight a side is only ever seen const: the fight's
// operations change it.

#include <string>
#include <string_view>
#include <vector>

namespace quillon {

class Character;

class CombatSide {
 public:
  // The side's most recent swap; the three lists run in the same order.
  struct DrawRecord {
    std::vector<int> indices;       // hole positions
    std::vector<int> discarded;     // the cards given up
    std::vector<int> replacements;  // the cards received
    bool empty() const { return indices.empty(); }
  };

  static constexpr int NONE = -1;

  // The fighter, not owned. Seen through a side it is read only: the fight changes it
  // through its own link.
  const Character* character = nullptr;
  // Never drops below one card once dealt.
  std::vector<int> hole;
  // Swaps left for the whole fight; both draw phases spend the same budget.
  int draws_remaining = 0;
  bool is_attacker = false;
  // Positions in hole that are wild, in the order they became wild; only the first two count.
  std::vector<int> wilds;
  // The position the Dead Man's Hand passive made wild, or NONE.
  int passive_wild = NONE;
  // Positions of the opponent's hole that this side has seen.
  std::vector<int> revealed;
  // Powerup card ids played by this side in this fight, in order.
  std::vector<std::string> played;
  // This side may take the opponent's hole.
  bool hand_swap_offered = false;
  // A pending rooted choice and the hole position the kept card will replace.
  std::vector<int> rooted_choices;
  int rooted_slot = NONE;
  bool burn_pending = false;
  bool pickpocket_pending = false;
  // Empty when there is none; each swap overwrites it.
  DrawRecord last_draw;
  // NONE (-1) until scored.
  int final_score = NONE;
  std::vector<int> final_hand;
  // The hole with each wild card replaced by what it stood for.
  std::vector<int> resolved_hole;

  bool has_rooted_choice() const { return !rooted_choices.empty(); }
  bool has_burn_choice() const { return burn_pending; }
  bool has_pickpocket_choice() const { return pickpocket_pending; }
  bool can_undo_draw() const { return !last_draw.empty(); }
  bool has_played(std::string_view card_id) const;

  bool is_wild(int position) const;
  // Marks a position wild unless it is already; false when it was.
  bool add_wild(int position);
  // The position stops being wild; later positions keep their marks.
  void clear_wild(int position);
  // After the hole card at `removed` left the hole: that position loses its wildness and
  // every later position moves down by one, passive_wild included.
  void reindex_wilds(int removed);
  // After the opponent lost its hole card at `removed`: what this side saw moves with it.
  void reindex_revealed(int removed);
  bool is_revealed(int position) const;

  // Position of the lowest rank in hole, the first on ties; NONE for an empty hole.
  int lowest_card_index() const;
  // Position of the highest rank in hole, the first on ties; NONE for an empty hole.
  int highest_card_index() const;
};

}  // namespace quillon
