// Random fights, driven by random calls in random order, the way an impatient player and a
// buggy screen together might: after every call each of the 52 cards must still be in
// exactly one place and every wild mark on a position of its own hole.

#include "core/fight/combat.hpp"

#include <gtest/gtest.h>

#include "core/rules/hex_tile.hpp"
#include "core/base/rng.hpp"
#include "core/rules/terrain.hpp"
#include "core/fight/combat_rig.hpp"
#include "support/match_setup.hpp"

namespace quillon {
namespace {

using Phase = Combat::Phase;
using testing::computer_play;

const std::vector<std::string> CARDS = {
    "wild",         "pickpocket",  "mad_hatter",   "mind_swap",     "disarm",
    "sever",        "off_with_their_heads",        "peek",          "total_recall",
    "second_wind",  "rooted",      "huckleberry",  "burn_and_turn", "keep_your_chin_up",
    "money_grab",   "counterpunch", "flow",        "dead_mans_hand", "sprint"};
// random_fighter picks from this list with a literal 3, so a new entry is reached only if that
// count grows with it.
const std::vector<std::string> SIGNATURES = {"", "dead_mans_hand", "right_of_refusal"};

// A number from 0 to count - 1, used directly as an index, so count must be at least 1.
int pick(Rng& rng, int count) { return static_cast<int>(rng.randi_range(0, count - 1)); }

// Attack runs from 0 to 7, shields from 0 to 2 and health from 1 to 3, so a fighter starts with
// health to lose and can be eliminated within one fight. The three cards are picked independently,
// so a hand may hold the same one twice.
Character random_fighter(Rng& rng, const std::string& name) {
  std::vector<std::string> hand;
  for (int i = 0; i < 3; ++i) hand.push_back(CARDS[static_cast<std::size_t>(pick(rng, static_cast<int>(CARDS.size())))]);
  Character c = testing::fighter(name, pick(rng, 8), hand, pick(rng, 3), 1 + pick(rng, 3),
                                 SIGNATURES[static_cast<std::size_t>(pick(rng, 3))], pick(rng, 2) == 0);
  MatchSetup::set_credits_found(c, pick(rng, 40));
  return c;
}

// Makes one call out of nine equal chances, two of them advance() so that the fight moves on. The
// phase is not looked at and results are dropped: a call that comes at the wrong time has to leave
// the fight sound too.
void random_call(Combat& fight, Rng& rng) {
  const CombatSide& side = pick(rng, 2) == 0 ? fight.attacker() : fight.defender();
  switch (pick(rng, 9)) {
    case 0:
    case 1:
      fight.advance();
      break;
    case 2: {
      std::vector<int> positions;
      // Each position is taken with an even chance, so the list may be empty or longer than the
      // draws the side has left.
      for (int i = 0; i < static_cast<int>(side.hole.size()); ++i) {
        if (pick(rng, 2) == 0) positions.push_back(i);
      }
      fight.submit_discards(side, positions);
      break;
    }
    case 3: {
      // A copy, so the name passed to play_powerup stays valid even if the play takes that card
      // out of the character's hand.
      const auto hand = side.character->hand();
      if (!hand.empty()) fight.play_powerup(side, hand[static_cast<std::size_t>(pick(rng, static_cast<int>(hand.size())))]);
      break;
    }
    case 4:
      // Gives -1 to 3, so a negative choice is tried as well; the two choices below run from -1 to
      // 5.
      fight.choose_rooted(side, pick(rng, 5) - 1);
      break;
    case 5:
      fight.choose_burn(side, pick(rng, 7) - 1);
      break;
    case 6:
      fight.choose_pickpocket(side, pick(rng, 7) - 1);
      break;
    case 7:
      fight.swap_hands(side);
      break;
    case 8:
      // Folding ends the fight, so it gets through only once in 12 of these picks, about one call
      // in 108.
      if (pick(rng, 12) == 0) fight.fold(side);
      break;
  }
}

// The fight's story so far, for a failure message.
std::string describe(const Combat& fight) {
  std::string text;
  for (const auto& line : fight.log_lines()) text += line + "\n";
  return text + Card::list_to_string(fight.attacker().hole) + " / " +
         Card::list_to_string(fight.defender().hole);
}

TEST(CombatSoundness, NoCardIsLostOrDoubledWhateverIsCalledInWhateverOrder) {
  Rng rng(2024);
  HexTile fortress;
  fortress.landmark = Landmark::FORTRESS;
  HexTile rocky;
  for (int edge = 0; edge < 3; ++edge) rocky.set_edge(edge, Terrain::Kind::ROCKS);
  const HexTile* tiles[] = {nullptr, &fortress, &rocky};

  for (int round = 0; round < 1000; ++round) {
    Character ann = random_fighter(rng, "Ann");
    Character dor = random_fighter(rng, "Dorothy");
    // Seeds start at 1 because a fight given seed 0 draws its own, and a failing round could not
    // be replayed.
    Combat fight(ann, dor, tiles[pick(rng, 3)], static_cast<std::uint64_t>(round) + 1);
    fight.set_computer_chooser(computer_play());
    // Half the fights are left to the computer part of the way through.
    const int calls_before_auto = pick(rng, 2) == 0 ? pick(rng, 30) : 1000;
    // auto_resolve runs at most once, at the chosen call: 0 to 29 in about half the rounds,
    // otherwise 1000, which also bounds a fight that random calls never finish.
    for (int call = 0; !fight.is_complete(); ++call) {
      if (call == calls_before_auto) {
        fight.auto_resolve(computer_play());
      } else {
        random_call(fight, rng);
      }
      ASSERT_TRUE(testing::fight_is_sound(fight))
          << "round " << round << ", call " << call << "\n" << describe(fight);
    }

    ASSERT_NE(fight.winner(), nullptr) << round;
    ASSERT_NE(fight.loser(), nullptr) << round;
    EXPECT_NE(fight.winner(), fight.loser()) << round;
    EXPECT_EQ(fight.was_fatal(), fight.loser()->character->eliminated()) << round;
    // A folder loses whatever the cards say, so scores are compared only when nobody folded. Equal
    // scores must go to the defender.
    if (fight.folded_by() == nullptr) {
      EXPECT_GE(fight.winner()->final_score, fight.loser()->final_score) << round;
      if (fight.winner()->final_score == fight.loser()->final_score) {
        EXPECT_EQ(fight.winner(), &fight.defender()) << round;
      }
    }
    for (const CombatSide* side : {&fight.attacker(), &fight.defender()}) {
      // This holds after a fold too, since folding fills the board before both hands are scored.
      EXPECT_EQ(side->final_hand.size(), 5u) << round;
      EXPECT_EQ(side->resolved_hole.size(), side->hole.size()) << round;
      EXPECT_FALSE(side->has_burn_choice() || side->has_pickpocket_choice() ||
                   side->has_rooted_choice())
          << round;
    }
    for (const auto& line : fight.log_lines()) EXPECT_FALSE(line.empty()) << round;
  }
}

}  // namespace
}  // namespace quillon
