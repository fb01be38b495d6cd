/*
 * Plays the late part of a match: the ring appearing, changing hands and being cast aside, the
 * board shrinking, characters falling and rising again, and credits being banked at the end. Each
 * test lays out a board, sets hands, health or rounds directly, then drives the match through its
 * ordinary calls and compares the recorded event lines, often in their exact order. The account
 * tests also go through the session, wallet and unlock store, which outlive a single match and are
 * reset around each test.
 */
#include <gtest/gtest.h>

#include "core/profile/account_rewards.hpp"
#include "core/profile/achievements.hpp"
#include "core/profile/credit_wallet.hpp"
#include "core/match/game_state.hpp"
#include "core/match/game_state_harness.hpp"
#include "core/profile/unlock_store.hpp"
#include "core/account/user_session.hpp"
#include "support/log_capture.hpp"
#include "support/match_setup.hpp"

namespace quillon::testing {
namespace {

// Connects the match to an account, so that its end can bank credits and its start can be
// recorded. Tests that need somebody signed in call sign_in() themselves, before the match starts.
class GameStateEndgame : public MatchTest {
 protected:
  // These matches are the ones the account keeps.
  GameStateEndgame() { state.set_rewards(account_); }
  // The session, wallet and unlock store are reached through static calls, so whatever a test
  // leaves in them would carry over into the next.
  ~GameStateEndgame() override {
    UserSession::sign_out();
    UserSession::forget_cache();
    CreditWallet::forget_cache();
    UnlockStore::forget_cache();
  }
  AccountRewards account_;
  // The caches are dropped before the session is adopted, so the account does not start with
  // values held from earlier. A failed ASSERT here leaves only this function, not the test that
  // called it.
  static void sign_in() {
    UserSession::forget_cache();
    CreditWallet::forget_cache();
    UnlockStore::forget_cache();
    ASSERT_TRUE(UserSession::adopt({{"id", "g-player-1"}, {"kind", "play_games"}, {"display_name", "Ada"}}));
  }
};

// Digits place characters by their index and letters give tiles a feature. The centre is (0, 0),
// where character 0 stands.
constexpr const char* FEATURES = R"(
      .  .  .  .
    .  G  .  L  .
   .  .  s  .  f  .
  .  .  .  0  .  .  .
   .  B  .  .  Q  .
    .  .  .  .  .
      1  .  .  .
)";

TEST_F(GameStateEndgame, TheRingFirstAppearsAsRoundSixBeginsAndOnlyOnce) {
  start({"plain", "other"}, FEATURES);
  std::vector<HexCoord> special;
  // Gathered before the ring appears, because the ring is itself a tile ability and its own tile
  // would otherwise be in the list.
  for (const auto& each : state.board().tiles()) {
    if (each.has_ability() || each.landmark) special.push_back(each.coord);
  }
  int placed_in_round = 0;
  state.ring_changed.connect([&](const Character* holder, HexCoord at) {
    // A null holder means that the ring lies on the board. With a holder, the signal reports that
    // somebody took it.
    if (holder != nullptr) return;
    placed_in_round = state.round_number();
    EXPECT_EQ(std::find(special.begin(), special.end(), at), special.end());
    EXPECT_FALSE(tile(at).is_occupied());
  });
  while (state.round_number() < 9) skip_turn();
  EXPECT_EQ(placed_in_round, 6);
  EXPECT_EQ(events.named("log A ring has appeared somewhere on the board").size(), 1u);
  EXPECT_TRUE(state.ring_in_play());
  EXPECT_EQ(state.ring_holder(), nullptr);
}

TEST_F(GameStateEndgame, PassingOverTheRingTakesItAndTheHolderRegainsShields) {
  start({"plain", "other"}, R"(
      .  .  .  .
    .  .  .  .  .
   .  .  .  .  .  .
  .  .  .  0  .  .  .
   .  .  .  R  .  .
    .  .  .  .  .
      1  .  .  .
)");
  // The ring lies at (0, 1), in the middle of the given path, and the walk ends one tile farther,
  // so it is taken in passing and not by stopping on it.
  ASSERT_TRUE(state.move_active_to({0, 2}, {{0, 0}, {0, 1}, {0, 2}}));
  EXPECT_EQ(at(0).coord(), (HexCoord{0, 2}));
  EXPECT_TRUE(events.has("log Plain takes the ring"));
  EXPECT_TRUE(events.has("ring_changed Plain#0 (0, 1)"));
  EXPECT_EQ(state.ring_holder(), &at(0));
  EXPECT_FALSE(tile({0, 1}).has_ability());

  // At full shields the ring restores nothing; below, one shield per turn.
  skip_turn();
  skip_turn();
  EXPECT_TRUE(events.named("log The ring restores a shield to Plain").empty());
  // With two characters, two skipped turns bring Plain round once, so 0 shields become exactly 1.
  MatchSetup::set_shields(at(0), 0);
  skip_turn();
  skip_turn();
  EXPECT_EQ(events.named("log The ring restores a shield to Plain").size(), 1u);
  EXPECT_EQ(at(0).shields(), 1);
}

TEST_F(GameStateEndgame, CastingTheRingAsideSendsItToAnotherFreeTile) {
  start({"plain", "other"}, FEATURES);
  EXPECT_FALSE(state.discard_ring(at(0)));  // holds no ring
  // Hands the ring over directly, without the events of a real pickup, so the list below holds
  // only what the discard reports.
  MatchSetup::set_has_ring(at(0), true);
  ASSERT_TRUE(state.discard_ring(at(0)));
  EXPECT_FALSE(at(0).has_ring());
  ASSERT_EQ(state.board().tiles_with_ability(TileAbility::RING).size(), 1u);
  const HexCoord site = state.board().tiles_with_ability(TileAbility::RING)[0];
  EXPECT_FALSE(tile(site).landmark.has_value());
  // The whole list is compared: the log line comes first, then the signal with "none" as holder
  // and the tile where the ring now lies.
  EXPECT_EQ(events.lines(), (std::vector<std::string>{"log The ring is cast aside and turns up elsewhere",
                                                       "ring_changed none " + site.to_string()}));

  // With no free plain tile left the holder keeps it.
  start({"plain", "other"}, R"(
   0  s
 G  1  L
   Q  B
)");
  MatchSetup::set_has_ring(at(0), true);
  LogCapture log;
  EXPECT_FALSE(state.discard_ring(at(0)));
  EXPECT_TRUE(log.contains("[WARN ] No free tile for the ring; discard refused"));
  EXPECT_TRUE(at(0).has_ring());
}

TEST_F(GameStateEndgame, TheCollapseShrinksTheBoardDrivesPeopleInwardAndTakesTheRing) {
  // Four characters on a radius 6 board; Other stands on the rim above Third.
  start_on({"plain", "other", "third", "archer"}, Board(6),
           {{0, {0, 0}}, {1, {0, -6}}, {2, {0, -4}}, {3, {-2, -1}}});
  // Distance 6 from the centre on a radius 6 board, so the ring goes with the first rim that
  // falls.
  tile({6, -3}).ability = TileAbility::RING;
  // Four characters take a turn each, so the four skipped turns below carry the match from round
  // 24 into round 25, the first with a collapse.
  MatchSetup(state).set_round_number(24);
  std::map<int, int> radius_at_round;
  // Each turn overwrites the entry of its round, so the map keeps the radius seen at the round's
  // last turn start.
  state.turn_began.connect([&](const Character&) { radius_at_round[state.round_number()] = state.board().radius(); });
  for (int turn = 0; turn < 4; ++turn) skip_turn();

  const std::vector<std::string> expected_start{
      "character_moved Other#1 (0, -6)->(0, -5)",
      "log Other is driven back from the edge",
  };
  const int moved = events.index_of(expected_start[0]);
  ASSERT_GE(moved, 0);
  EXPECT_EQ(events.lines()[static_cast<std::size_t>(moved) + 1], expected_start[1]);
  const int fight = events.index_of("combat_started Other#1 vs Third#2");
  const int fell = events.index_of("log The edge of the world falls away");
  // The order matters: Other is first pushed from (0, -6) to (0, -5), which brings a fight with
  // Third at (0, -4), and only then does the rim fall.
  EXPECT_GT(fight, moved);
  EXPECT_GT(fell, fight);
  EXPECT_TRUE(events.lines()[static_cast<std::size_t>(fell) + 1].starts_with("board_collapsed "));
  EXPECT_FALSE(state.ring_in_play());  // it lay on the rim

  while (!state.finished() && state.round_number() < 30) skip_turn();
  ASSERT_FALSE(state.finished());
  // One ring goes in each of rounds 25 to 28, taking the radius from 6 to 2. Round 29 takes
  // nothing more, so there are four collapses in all.
  EXPECT_EQ(radius_at_round[25], 5);
  EXPECT_EQ(radius_at_round[26], 4);
  EXPECT_EQ(radius_at_round[27], 3);
  EXPECT_EQ(radius_at_round[28], 2);
  EXPECT_EQ(radius_at_round[29], 2);
  // A radius 2 board has 1 + 6 + 12 = 19 tiles.
  EXPECT_EQ(state.board().size(), 19);
  EXPECT_EQ(events.named("log A ring has appeared somewhere on the board").size(), 1u);
  EXPECT_EQ(events.named("board_collapsed").size(), 4u);
}

TEST_F(GameStateEndgame, AFallenCharacterLeavesAGoldMineOnlyWhereThereWasNoAbility) {
  start({"plain", "weak", "other"}, R"(
      .  .  .  .
    .  .  .  .  .
   .  .  .  .  .  .
  .  .  .  1  .  .  .
   .  .  .  L  .  .
    .  .  .  .  .
      0  .  .  2
)");
  // Plain sets (0, 1) alight from afar, so Weak falls there on the first step, with no fight. The
  // tile already holds loot, which has to survive the fall. The opposite case, a bare tile turning
  // into a gold mine, is checked in the next test.
  MatchSetup::set_hand(at(0), {"trailblazer"});
  MatchSetup::set_trail(at(0), {{0, 1}});
  ASSERT_TRUE(state.play_movement_powerup(at(0), "trailblazer"));
  skip_turn();
  ASSERT_TRUE(state.move_active_to({0, 1}));
  EXPECT_TRUE(at(1).eliminated());
  EXPECT_EQ(tile({0, 1}).ability, TileAbility::LOOT);
  EXPECT_EQ(at(1).credits_found(), 0);  // the walk ended before the loot
}

TEST_F(GameStateEndgame, RedrumRaisesAFallenTwinBesideHerSisterOnce) {
  start({"gemini", "plain"}, R"(
      .  .  .  .
    .  .  .  .  .
   .  .  .  .  .  .
  .  .  .  0  .  .  .
   .  .  .  .  .  .
    .  .  .  .  .
      1  .  .  2
)");
  // Plain has set the centre column alight; the second sister walks into it.
  MatchSetup::set_hand(at(2), {"trailblazer"});
  // The second sister meets (-2, 2) first and dies there, so the fire at (-2, 1) is never reached.
  MatchSetup::set_trail(at(2), {{-2, 2}, {-2, 1}});
  // Spare copies sit in the hand and in the deck to show that one use removes them all: afterwards
  // the hand is empty and only "sever" is left in the deck.
  MatchSetup::set_hand(at(0), {"redrum", "redrum"});
  MatchSetup::set_deck(at(0), {"sever", "redrum"});
  ASSERT_TRUE(state.play_movement_powerup(at(2), "trailblazer"));
  // The sister at the centre is the active one, so the turn has to pass to the other before she
  // can walk.
  ASSERT_TRUE(state.switch_twin());
  // One point of health and no shields make the first burn fatal.
  MatchSetup::set_shields(at(1), 0);
  MatchSetup::set_health(at(1), 1);
  events.clear();
  ASSERT_TRUE(state.move_active_to({-2, 1}, {{-3, 3}, {-2, 2}, {-2, 1}}));
  // The fall is reported in full before the rising starts. She comes back at (0, -1), next to her
  // sister at (0, 0), and that jump is reported as an ordinary move.
  const std::vector<std::string> expected{
      "character_moved Gemini#1 (-3, 3)->(-2, 2)",
      "log Gemini walks into the blaze",
      "blaze_burned Gemini#1 (-2, 2) fatal",
      "character_eliminated Gemini#1",
      "log Gemini is out of the game",
      "character_moved Gemini#1 (-2, 2)->(0, -1)",
      "log REDRUM — Gemini rises again beside her sister",
      "board_powerup_played Gemini#1 redrum",
  };
  EXPECT_EQ(events.lines(), expected);
  EXPECT_TRUE(at(1).is_alive());
  EXPECT_EQ(at(1).health(), at(1).max_health());
  EXPECT_EQ(at(1).shields(), 0);
  EXPECT_TRUE(at(0).hand().empty());
  EXPECT_EQ(at(0).powerup_deck(), (Character::CardList{"sever"}));
  EXPECT_TRUE(at(0).spent().count("redrum"));
  EXPECT_EQ(tile({-2, 2}).ability, TileAbility::GOLD_MINE);
  EXPECT_FALSE(state.pending_combat());  // she fell on the way: no fight with her sister
}

TEST_F(GameStateEndgame, ThePlayerFallingEndsTheMatchAtOnceAfterBanking) {
  sign_in();
  ASSERT_TRUE(roster_.load_into(state));
  // In a selection, false marks the player's seat and true a computer's. Weak is the player here,
  // so this fall ends the match although two computers still stand.
  ASSERT_TRUE(state.start_match({{"weak", false}, {"plain", true}, {"other", true}}, 7));
  MatchSetup(state).install_picture(R"(
      .  .  .  .
    .  .  .  .  .
   .  .  .  .  .  .
  .  .  1  .  0  .  .
   .  .  .  .  .  .
    .  .  .  .  .
      .  .  .  2
)");
  MatchSetup::set_credits_found(at(0), 3);
  events.clear();
  ASSERT_TRUE(state.move_active_to({0, 0}));
  settle_with_loser(at(0));
  const int banked = events.index_of("log 3 credits banked");
  ASSERT_GE(banked, 0);
  // Runs to the very end of the record, so any event after player_defeated fails the comparison.
  const std::vector<std::string> tail(events.lines().begin() + banked, events.lines().end());
  EXPECT_EQ(tail, (std::vector<std::string>{"log 3 credits banked", "credits_banked 3 3",
                                            "log Weak is out — the match ends here",
                                            "player_defeated Weak#0"}));
  EXPECT_TRUE(state.finished());
  EXPECT_EQ(state.winner(), nullptr);
  EXPECT_EQ(CreditWallet::balance(), 3);
  // A finished match refuses both ending the turn and moving.
  EXPECT_FALSE(state.end_turn());
  EXPECT_FALSE(state.move_active_to({1, 0}));
}

TEST_F(GameStateEndgame, AWinningPlayerBanksAndAWatchedMatchBanksNothing) {
  for (const bool watched : {false, true}) {
    GameState match{account_};
    let_computer_decide(match);
    TestRoster roster;
    ASSERT_TRUE(roster.load_into(match));
    // In a watched match the first seat is a computer's as well, so there is no player to bank
    // for.
    ASSERT_TRUE(match.start_match({{"plain", watched}, {"weak", true}}, 7));
    MatchSetup(match).install_picture(R"(
      .  .  .  .
    .  .  .  .  .
   .  .  .  .  .  .
  .  .  1  .  0  .  .
   .  .  .  .  .  .
    .  .  .  .  .
      .  .  .  .
)");
    EventRecorder recorded(match);
    // The first win pays 1 credit from the pot, which makes the 2 set here the 3 named in the
    // lines below.
    MatchSetup::set_credits_found(MatchSetup(match).character(0), 2);
    ASSERT_TRUE(match.move_active_to({0, 0}));
    Combat& fight = *match.pending_combat();
    fight.fold(fight.defender());
    match.resolve_pending_combat();
    EXPECT_TRUE(match.finished());
    EXPECT_EQ(match.winner(), &match.characters()[0]);
    EXPECT_EQ(recorded.lines().back(), "match_won Plain#0");
    EXPECT_TRUE(recorded.has("log Plain is the last one standing"));
    EXPECT_EQ(recorded.named("credits_banked").empty(), watched);
    if (!watched) {
      // Nobody signed in: found, not saved, and the reason said.
      EXPECT_TRUE(recorded.has(
          "log 3 credits found, but not saved — Sign in to keep the credits you find."));
      EXPECT_TRUE(recorded.has("credits_banked 3 0"));
    }
  }
}

TEST_F(GameStateEndgame, ThePlayersDeckGainsTheUnlockedCommunityCardsOnceForATwinPair) {
  sign_in();
  ASSERT_TRUE(UnlockStore::record("g-player-1", "powerup:engage"));
  ASSERT_TRUE(UnlockStore::record("g-player-1", "powerup:money_grab"));
  ASSERT_TRUE(roster_.load_into(state));
  ASSERT_TRUE(state.start_match({{"gemini", false}, {"gemini", true}}, 7));
  // The cards were unlocked in the opposite order, so the deck's order does not follow that of
  // unlocking.
  const Character::CardList cards{"money_grab", "engage"};
  EXPECT_EQ(at(0).powerup_deck(), cards);
  // Addresses are compared, not contents: the sisters hold one deck between them, so the cards are
  // added once and not once for each.
  EXPECT_EQ(&at(0).powerup_deck(), &at(1).powerup_deck());
  // Each pair fills two places, so index 2 is the first sister of the computer's pair, which gains
  // nothing from the account.
  EXPECT_TRUE(at(2).powerup_deck().empty());
}

TEST_F(GameStateEndgame, ARefusedStartRecordsNothingForTheAccount) {
  sign_in();
  ASSERT_TRUE(roster_.load_into(state));
  // The first seat is valid and the second names an unknown character, so recording seats before
  // all are checked would leave Weak on the account.
  EXPECT_FALSE(state.start_match({{"weak", false}, {"nobody", true}}, 7));
  EXPECT_EQ(Achievements::on_match_started("plain"), 1);  // "weak" was never recorded
}

}  // namespace
}  // namespace quillon::testing
