/*
 * Follows a character's state through a match: stats read from its entry, hits, credits, cards,
 * the bond between twins, and the trail of its positions. Most tests act through the character's
 * own methods and check both the return value and the state left behind. Where a situation would
 * take a whole match to reach, MatchSetup writes the hand, position or status directly.
 */
#include "core/rules/character.hpp"

#include <gtest/gtest.h>

#include "core/rules/hex_tile.hpp"
#include "core/base/rng.hpp"
#include "support/match_setup.hpp"

namespace quillon {
namespace {

Character make(const nlohmann::json& entry) { return Character::from_dict(entry); }

TEST(Character, EntryWithOnlyAnIdTakesEveryDefault) {
  const Character c = make({{"id", "drifter"}});
  EXPECT_EQ(c.move_stat(), 3);
  EXPECT_EQ(c.attack_stat(), 3);
  EXPECT_EQ(c.range_stat(), 1);
  EXPECT_EQ(c.max_shields(), 2);
  EXPECT_EQ(c.max_health(), 4);
  EXPECT_EQ(c.health(), 4);
  EXPECT_EQ(c.shields(), 2);
  EXPECT_TRUE(c.affinities().empty());
  EXPECT_TRUE(c.crossings().empty());
  EXPECT_TRUE(c.powerup_deck().empty());
  EXPECT_EQ(c.display_name(), "drifter");
  EXPECT_EQ(c.short_name(), "drifter");
  // Movement points are one more than the move stat, so the default of 3 gives 4.
  EXPECT_DOUBLE_EQ(c.movement_points(), 4.0);
}

TEST(Character, EntryFieldsAreRead) {
  const Character c = make({{"id", "kael"},
                            {"name", "Kael Vorne"},
                            {"stats", {{"move", 4.0}, {"attack", 5}, {"range", 2}, {"shields", 1}, {"health", 3}}},
                            {"affinity", {"rocks", "bogus"}},
                            {"traversal", {"walls", "mountains"}},
                            {"deck", {"sprint", "sprint", "wild"}}});
  EXPECT_EQ(c.short_name(), "Kael Vorne");  // no short name: the full name
  EXPECT_EQ(c.move_stat(), 4);
  EXPECT_EQ(c.attack_stat(), 5);
  EXPECT_EQ(c.range_stat(), 2);
  EXPECT_EQ(c.affinities(), (std::vector<Terrain::Kind>{Terrain::Kind::ROCKS, Terrain::Kind::GRASS}));
  EXPECT_EQ(c.crossings(), (std::vector<Crossing>{Crossing::WALLS}));  // a shown word has no rule
  EXPECT_TRUE(c.can_cross_walls());
  EXPECT_FALSE(c.crosses_rivers_free());
  EXPECT_EQ(c.powerup_deck(), (Character::CardList{"sprint", "sprint", "wild"}));
  EXPECT_EQ(c.to_dict()["name"], "Kael Vorne");
}

TEST(Character, ShieldsGoFirstAndOnlyTheFatalHitSaysSo) {
  // With 2 shields and 1 health the first two hits take the shields and return false. The third
  // takes health from 1 to 0 and returns true, which is how the caller learns of the elimination.
  Character c = make({{"id", "x"}, {"stats", {{"shields", 2}, {"health", 1}}}});
  EXPECT_FALSE(c.take_hit());
  EXPECT_FALSE(c.take_hit());
  EXPECT_EQ(c.shields(), 0);
  EXPECT_TRUE(c.is_alive());
  EXPECT_TRUE(c.take_hit());
  EXPECT_EQ(c.health(), 0);
  EXPECT_TRUE(c.eliminated());
  EXPECT_FALSE(c.is_alive());
}

TEST(Character, RestoreShieldStopsAtTheMaximum) {
  Character c = make({{"id", "x"}});
  // Returns whether a shield was actually gained, so at the maximum it is false and the count
  // stays at 2.
  EXPECT_FALSE(c.restore_shield());
  EXPECT_EQ(c.shields(), 2);
  c.take_hit();
  EXPECT_TRUE(c.restore_shield());
  EXPECT_EQ(c.shields(), 2);
}

TEST(Character, CreditsAccumulateFractionsAndStreaksPayOneTwoFive) {
  Character c = make({{"id", "x"}});
  // The return value is the whole credits newly completed by this call. The first half gives 0 but
  // is remembered, and the second completes 1.
  EXPECT_EQ(c.add_credits(0.5), 0);
  EXPECT_EQ(c.add_credits(0.5), 1);
  EXPECT_EQ(c.credits_found(), 1);
  EXPECT_EQ(c.win_combat(), 1);
  EXPECT_EQ(c.win_combat(), 2);
  EXPECT_EQ(c.win_combat(), 5);
  // A loss ends the streak, so the next win pays 1 again instead of continuing from 5.
  c.lose_combat();
  EXPECT_EQ(c.win_combat(), 1);
  // Found credits and winnings share one total: 1 + 1 + 2 + 5 + 1 = 10.
  EXPECT_EQ(c.credits_found(), 10);
}

TEST(Character, DrawingStopsAtAFullHandOrAnEmptyDeck) {
  Rng rng(5);
  Character c = make({{"id", "x"}, {"deck", {"a", "b", "c", "d"}}});
  // Three draws fill the hand from a deck of four, leaving one card.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(c.draw_powerup(rng).empty());
  EXPECT_EQ(c.powerup_deck().size(), 1u);
  // A refused draw returns an empty string and must leave the deck alone; otherwise the last card
  // would be lost without reaching the hand.
  EXPECT_EQ(c.draw_powerup(rng), "");
  EXPECT_EQ(c.powerup_deck().size(), 1u);
  Character empty = make({{"id", "y"}});
  EXPECT_EQ(empty.draw_powerup(rng), "");
}

TEST(Character, DiscardDropsTheLastCardsFirstAndPlayRemovesOneCopy) {
  Character c = make({{"id", "x"}});
  // Sets five cards directly, since drawing stops at three and could not produce a hand over the
  // limit.
  MatchSetup::set_hand(c, {"a", "b", "c", "d", "e"});
  // Cards leave from the back, so the result lists e before d and the first three keep their
  // order.
  EXPECT_EQ(c.discard_to_hand_limit(), (Character::CardList{"e", "d"}));
  EXPECT_EQ(c.hand(), (Character::CardList{"a", "b", "c"}));
  MatchSetup::set_hand(c, {"wild", "peek", "wild"});
  EXPECT_TRUE(c.play_powerup("wild"));
  // Only the first of the two copies is removed, and the others keep their order.
  EXPECT_EQ(c.hand(), (Character::CardList{"peek", "wild"}));
  // Playing a card that is not in the hand returns false.
  EXPECT_FALSE(c.play_powerup("sprint"));
}

TEST(Character, TwinsShareCardsAndFightBetterSideBySide) {
  Character first = make({{"id", "gemini"}, {"short_name", "Gem"}, {"stats", {{"attack", 3}}}});
  Character second = make({{"id", "gemini"}, {"short_name", "Gem"}, {"stats", {{"attack", 3}}}});
  second.become_twin_of(first);
  EXPECT_TRUE(first.is_twin());
  EXPECT_EQ(first.roster_name(), "Gem I");
  EXPECT_EQ(second.roster_name(), "Gem II");
  EXPECT_EQ(make({{"id", "solo"}, {"short_name", "Solo"}}).roster_name(), "Solo");

  first.receive_card("redrum");
  // The twins have one hand and one set of spent cards between them, so a change made through
  // either shows up in the other.
  EXPECT_EQ(second.hand(), (Character::CardList{"redrum"}));
  MatchSetup::set_spent(second, "stand_down");
  EXPECT_TRUE(first.spent().count("stand_down"));

  MatchSetup::set_coord(first, {0, 0});
  MatchSetup::set_coord(second, {1, 0});
  // Standing side by side counts as one extra point of attack, 3 + 1 = 4, for attack and defence
  // alike. Two tiles apart, the bonus is gone.
  EXPECT_EQ(first.attack_allowance(), GameConfig::allowance_for(4));
  EXPECT_EQ(second.defense_allowance(0), GameConfig::allowance_for(4));
  MatchSetup::set_coord(second, {2, 0});
  EXPECT_EQ(first.attack_allowance(), GameConfig::allowance_for(3));
  // Brings the twins together again first, so that the missing bonus below can only come from the
  // elimination and not from distance.
  MatchSetup::set_coord(second, {1, 0});
  MatchSetup::set_eliminated(second, true);
  EXPECT_EQ(first.living_partner(), nullptr);
  EXPECT_EQ(first.attack_allowance(), GameConfig::allowance_for(3));
  // Losing the partner ends the bonus but not the bond: is_twin() stays true while
  // living_partner() is null, so code must check the partner itself before using it.
  EXPECT_TRUE(first.is_twin());
}

TEST(Character, RingHolderAttacksWeakButDefendsInFull) {
  Character c = make({{"id", "x"}, {"stats", {{"attack", 7}}}});
  MatchSetup::set_has_ring(c, true);
  // The ring replaces what an attack stat of 7 would give on the attacking side only; the same
  // stat still yields {5, 5} in defence.
  EXPECT_EQ(c.attack_allowance(), (GameConfig::Allowance{2, 0}));
  EXPECT_EQ(c.defense_allowance(1), (GameConfig::Allowance{5, 5}));
}

TEST(Character, RightOfRefusalDigsInBehindADefensiveEdge) {
  const Character c = make({{"id", "x"}, {"signature", "right_of_refusal"}});
  EXPECT_EQ(c.signature(), "right_of_refusal");
  EXPECT_EQ(c.signature_card(), PowerupId::RIGHT_OF_REFUSAL);
  // One river edge among the tile's sides is enough to count as defensive.
  const HexTile river({0, 0}, {Terrain::Kind::GRASS, Terrain::Kind::RIVER});
  const HexTile grass({0, 0});
  EXPECT_TRUE(c.is_dug_in_on(&river));
  EXPECT_FALSE(c.is_dug_in_on(&grass));
  // No tile counts as not dug in, so a null pointer is a valid argument here.
  EXPECT_FALSE(c.is_dug_in_on(nullptr));
  // The same river tile gives nothing to a character without the signature, so both the edge and
  // the signature are needed.
  EXPECT_FALSE(make({{"id", "y"}}).is_dug_in_on(&river));
}

TEST(Character, TrailKeepsTheLastTenPlacements) {
  Character c = make({{"id", "x"}});
  // Twelve placements run from q 0 to 11. The trail holds ten, so the oldest two, 0 and 1, fall
  // off the front and it now runs from 2 to 11.
  for (int i = 0; i < 12; ++i) c.remember_placement({i, 0});
  ASSERT_EQ(c.trail().size(), 10u);
  EXPECT_EQ(c.trail().front(), (HexCoord{2, 0}));
  EXPECT_EQ(c.trail().back(), (HexCoord{11, 0}));
}

}  // namespace
}  // namespace quillon
