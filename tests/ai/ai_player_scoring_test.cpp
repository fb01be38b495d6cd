#include "ai/ai_player.hpp"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <map>

#include "core/rules/board.hpp"
#include "core/rules/character.hpp"
#include "core/hex/hex.hpp"
#include "support/match_setup.hpp"

namespace quillon {
namespace {

// A plain board with characters placed by hand, for scoring without a match.
class AIPlayerScoring : public ::testing::Test {
 protected:
  AIPlayerScoring() : board_(5) {}

  Character& add(const nlohmann::json& stats, HexCoord at) {
    Character& c = characters_.emplace_back(Character::from_dict({{"id", std::string("c").append(std::to_string(characters_.size()))},
                                                                  {"stats", stats}}));
    MatchSetup::set_player_index(c, static_cast<int>(characters_.size()) - 1);
    c.set_steered_by_computer(true);
    place(c, at);
    cast_.push_back(&c);
    return c;
  }

  void place(Character& c, HexCoord at) {
    if (HexTile* old = board_.get_tile(c.coord()); old != nullptr && old->occupant == c.player_index()) {
      old->occupant = HexTile::NO_OCCUPANT;
    }
    MatchSetup::set_coord(c, at);
    board_.get_tile(at)->occupant = c.player_index();
  }

  double score(const Character& c, HexCoord t) const { return AIPlayer::score_tile(board_, cast_, c, t); }

  Board board_;
  std::deque<Character> characters_;  // stable addresses
  AIPlayer::Cast cast_;
};

TEST(AIPlayerFightAppeal, FollowsTheAllowancesAndTheCushions) {
  struct Case {
    const char* what;
    nlohmann::json attacker;
    nlohmann::json defender;
    double appeal;
  };
  // Attack 3 gives [3, 2] = 4 by cards plus half the draws; attack 5 gives [4, 3] = 5.5.
  const std::vector<Case> cases{
      {"equal allowances", {{"attack", 3}}, {{"attack", 3}}, 0.0},
      {"defender on its last point", {{"attack", 3}}, {{"attack", 3}, {"health", 1}, {"shields", 0}}, 3.0},
      {"attacker on its last point", {{"attack", 3}, {"health", 1}, {"shields", 0}}, {{"attack", 3}}, -4.2},
      {"stronger attacker", {{"attack", 5}}, {{"attack", 3}}, 6.0 * 1.5 / 9.5},
      {"weaker attacker", {{"attack", 3}}, {{"attack", 5}}, 7.0 * -1.5 / 9.5},
  };
  for (const auto& c : cases) {
    const Character attacker = Character::from_dict({{"id", "a"}, {"stats", c.attacker}});
    const Character defender = Character::from_dict({{"id", "d"}, {"stats", c.defender}});
    const HexTile open_ground;
    EXPECT_NEAR(AIPlayer::fight_appeal(attacker, defender, &open_ground), c.appeal, 1e-9) << c.what;
  }
}

TEST(AIPlayerFightAppeal, CoverAndDiggingInWeighOnTheAttacker) {
  const Character attacker = Character::from_dict({{"id", "a"}, {"stats", {{"attack", 3}}}});
  const Character plain = Character::from_dict({{"id", "d"}, {"stats", {{"attack", 3}}}});
  const Character malone = Character::from_dict(
      {{"id", "m"}, {"signature", "right_of_refusal"}, {"stats", {{"attack", 3}}}});

  HexTile fortress;
  fortress.landmark = Landmark::FORTRESS;  // two bonus draws: theirs 3 + 0.5 x 4 = 5 against 4
  EXPECT_NEAR(AIPlayer::fight_appeal(attacker, plain, &fortress), 7.0 * -1.0 / 9.0, 1e-9);

  HexTile river_bank;
  river_bank.set_edge(Hex::N, Terrain::Kind::RIVER);
  // Dug in: the attacker's two draws become one, 3.5 against 4.
  EXPECT_NEAR(AIPlayer::fight_appeal(attacker, malone, &river_bank), 7.0 * -0.5 / 7.5, 1e-9);
  EXPECT_NEAR(AIPlayer::fight_appeal(attacker, plain, &river_bank), 0.0, 1e-9);

  // A ring holder attacks with [2, 0] and cannot lose draws it does not have.
  Character holder = Character::from_dict({{"id", "h"}, {"stats", {{"attack", 7}}}});
  MatchSetup::set_has_ring(holder, true);
  EXPECT_NEAR(AIPlayer::fight_appeal(holder, malone, &river_bank), 7.0 * -2.0 / 6.0, 1e-9);
}

TEST_F(AIPlayerScoring, ScoreAddsAbilityFightThreatClosingAndCentre) {
  Character& me = add({{"move", 3}, {"attack", 3}, {"range", 1}}, {0, 3});
  Character& enemy = add({{"move", 1}, {"attack", 3}, {"range", 1}, {"health", 1}, {"shields", 0}}, {0, -2});

  // (0, -1): next to the enemy. Fight appeal 3 (its last point), one threat (its reach is
  // range 1 + movement 2 = 3), closing from 5 to 1 tiles, 1 tile from the centre.
  board_.get_tile({0, -1})->ability = TileAbility::LOOT;
  EXPECT_NEAR(score(me, {0, -1}), 2.0 + 3.0 - 1.2 + 0.35 * 4 - 0.015 * 1, 1e-9);

  // (0, 2): far from the enemy, no threat, gaining one tile on it.
  EXPECT_NEAR(score(me, {0, 2}), 0.35 * 1 - 0.015 * 2, 1e-9);

  // The mover's own tile has no fight term from itself, and the ring carries no score.
  board_.get_tile({0, 3})->ability = TileAbility::RING;
  EXPECT_NEAR(score(me, {0, 3}), -0.015 * 3, 1e-9);

  // A gold mine counts only with room in the hand.
  board_.get_tile({1, 2})->ability = TileAbility::GOLD_MINE;
  const double with_room = score(me, {1, 2});
  MatchSetup::set_hand(me, {"wild", "wild", "peek"});
  EXPECT_NEAR(with_room - score(me, {1, 2}), 3.0, 1e-9);

  // A fallen enemy neither threatens nor attracts.
  MatchSetup::set_eliminated(enemy, true);
  EXPECT_NEAR(score(me, {0, -1}), 2.0 - 0.015 * 1, 1e-9);
}

TEST_F(AIPlayerScoring, SanctuaryVoidsTheFightTermWhicheverSideItIsOn) {
  const Character& me = add({{"range", 1}}, {0, 3});
  add({{"health", 1}, {"shields", 0}, {"move", 0}, {"range", 0}}, {0, 0});
  const double open = score(me, {0, 1});

  board_.get_tile({0, 0})->landmark = Landmark::SANCTUARY;
  EXPECT_NEAR(open - score(me, {0, 1}), 3.0, 1e-9);
  board_.get_tile({0, 0})->landmark.reset();
  board_.get_tile({0, 1})->landmark = Landmark::SANCTUARY;
  EXPECT_NEAR(open - score(me, {0, 1}), 3.0, 1e-9);
  EXPECT_FALSE(me.eliminated());
}

TEST_F(AIPlayerScoring, WeakestEnemyIsTheLeastCushionedFirstInListOrder) {
  const Character& me = add({{"health", 1}, {"shields", 0}}, {0, 0});
  add({{"health", 3}, {"shields", 1}}, {2, 0});
  const Character& second = add({{"health", 2}, {"shields", 1}}, {-2, 0});
  add({{"health", 1}, {"shields", 2}}, {0, 2});
  EXPECT_EQ(AIPlayer::weakest_enemy(cast_, me), &second);
}

TEST_F(AIPlayerScoring, WorthReachingIsMineWithRoomLootOrAnEnemyInRange) {
  Character& me = add({{"range", 2}}, {0, 4});
  add({}, {0, -3});
  board_.get_tile({1, 3})->ability = TileAbility::GOLD_MINE;
  board_.get_tile({-1, 4})->ability = TileAbility::LOOT;
  EXPECT_TRUE(AIPlayer::worth_reaching(board_, cast_, me, {1, 3}));
  EXPECT_TRUE(AIPlayer::worth_reaching(board_, cast_, me, {-1, 4}));
  EXPECT_TRUE(AIPlayer::worth_reaching(board_, cast_, me, {0, -1}));
  EXPECT_FALSE(AIPlayer::worth_reaching(board_, cast_, me, {0, 1}));
  MatchSetup::set_hand(me, {"a", "b", "c"});
  EXPECT_FALSE(AIPlayer::worth_reaching(board_, cast_, me, {1, 3}));
}

TEST_F(AIPlayerScoring, ChoiceTakesTheBestOrSlipsAmongTheBestFourOnly) {
  const Character& me = add({{"move", 3}}, {0, 0});
  // Six candidates ordered by their distance from the centre only.
  ReachMap moves;
  moves.add({0, 0}, 0.0);
  const std::array<HexCoord, 6> tiles{{{0, -1}, {0, -2}, {0, -3}, {0, -4}, {0, -5}, {1, -5}}};
  for (HexCoord t : tiles) moves.add(t, 1.0);

  AIPlayer ai(12345);
  std::map<HexCoord, int> picks;
  constexpr int DRAWS = 20000;
  for (int i = 0; i < DRAWS; ++i) ++picks[ai.choose_destination(board_, cast_, me, moves, true)];

  EXPECT_EQ(picks.count({0, 0}), 0u);  // required: the own tile is no candidate
  EXPECT_EQ(picks.count({0, -5}) + picks.count({1, -5}), 0u);
  const double slips = DRAWS - picks[{0, -1}];
  EXPECT_NEAR(slips / DRAWS, 0.15 * 3.0 / 4.0, 0.01);
  for (HexCoord t : {HexCoord{0, -2}, HexCoord{0, -3}, HexCoord{0, -4}}) {
    EXPECT_NEAR(static_cast<double>(picks[t]) / DRAWS, 0.15 / 4.0, 0.008);
  }

  // The second move may stay: then the own tile is a candidate and wins here.
  ai.difficulty = 1.0;
  EXPECT_EQ(ai.choose_destination(board_, cast_, me, moves, false), (HexCoord{0, 0}));
  ReachMap only_home;
  only_home.add({0, 0}, 0.0);
  EXPECT_EQ(ai.choose_destination(board_, cast_, me, only_home, true), NOWHERE);
}

TEST(AIPlayer, SameSeedSameChoices) {
  AIPlayer a(77), b(77);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(a.rng().next_u32(), b.rng().next_u32());
}

}  // namespace
}  // namespace quillon

namespace quillon {
namespace {

TEST(AIPlayerEndgame, OnTheFinalBoardNeitherThreatsNorBadFightsHoldItBack) {
  for (const int radius : {2, 3}) {
    Board board(radius);
    std::deque<Character> characters;
    AIPlayer::Cast cast;
    for (const auto& [attack, at] : {std::pair{2, HexCoord{0, 2}}, std::pair{5, HexCoord{0, -2}}}) {
      Character& c = characters.emplace_back(
          Character::from_dict({{"id", "c"}, {"stats", {{"attack", attack}, {"move", 3}}}}));
      MatchSetup::set_player_index(c, static_cast<int>(cast.size()));
      MatchSetup::set_coord(c, at);
      board.get_tile(at)->occupant = c.player_index();
      cast.push_back(&c);
    }
    const Character& weak = characters[0];
    // Next to the strong one: a bad fight (2.5 against 5.5) within its reach, two tiles gained.
    const double next_to_it = AIPlayer::score_tile(board, cast, weak, {0, -1});
    const double appeal = AIPlayer::fight_appeal(weak, characters[1], board.get_tile({0, -2}));
    ASSERT_LT(appeal, 0.0);
    const double expected = radius == 2 ? 0.35 * 3 - 0.015 : appeal - 1.2 + 0.35 * 3 - 0.015;
    EXPECT_NEAR(next_to_it, expected, 1e-9) << radius;
    EXPECT_EQ(AIPlayer::is_endgame(board), radius == 2);
  }
}

}  // namespace
}  // namespace quillon
