// The order in which a match goes on and the decisions the player may make in it, on
// boards drawn as pictures: what the flow waits for, what it refuses and why, what it
// writes down, and when a move can be taken back.

#include "ai/match_flow.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/ai_player.hpp"
#include "core/fight/combat.hpp"
#include "core/fight/combat_side.hpp"
#include "core/journal/match_digest.hpp"
#include "core/match/game_state_harness.hpp"
#include "support/match_setup.hpp"

namespace quillon::testing {
namespace {

using Next = MatchFlow::Next;
using Kind = JournalEntry::Kind;

// The player (0) on the left, a computer (1) three tiles to the right: a grass step costs
// two of a plain character's four movement points.
constexpr const char* FIELD = R"(
      .  .  .  .
    .  .  .  .  .
   .  .  .  .  .  .
  .  .  0  .  .  1  .
   .  .  .  .  .  .
    .  .  .  .  .
      .  .  .  .
)";

// A computer (0) that moves first, two tiles from the player (1).
constexpr const char* CLOSE = R"(
      .  .  .  .
    .  .  .  .  .
   .  .  .  .  .  .
  .  .  0  .  1  .  .
   .  .  .  .  .  .
    .  .  .  .  .
      .  .  .  .
)";

class MatchFlowTest : public MatchTest {
 protected:
  void start_flow(std::vector<GameState::Selection> seats, std::string_view picture, std::uint64_t seed = 7) {
    ASSERT_TRUE(roster_.load_into(state));
    ASSERT_TRUE(flow.start(seats, seed));
    MatchSetup(state).install_picture(picture);
    events.clear();
  }
  void start_flow(std::initializer_list<const char*> ids, std::string_view picture) {
    start_flow(seats(ids, true), picture);
  }
  // Plays the player's pending fight to its end by the computer's rules.
  void fight_it_out() {
    ASSERT_EQ(flow.next(), Next::PLAYER_FIGHT);
    ASSERT_TRUE(flow.fight_auto());
    ASSERT_EQ(flow.next(), Next::FIGHT_OVER);
    ASSERT_TRUE(flow.leave_fight());
  }
  std::vector<Kind> kinds() const {
    std::vector<Kind> all;
    for (const JournalEntry& entry : flow.journal().entries) all.push_back(entry.kind);
    return all;
  }

  AIPlayer computer{1};
  MatchFlow flow{state, computer};
};

TEST_F(MatchFlowTest, EveryDecisionIsWrittenDownWithTheDigestOfTheMatchAfterIt) {
  int told = 0;
  const ScopedConnection telling = flow.journal_changed.connect_scoped([&told](const MatchJournal&) { ++told; });
  start_flow({"plain", "other"}, FIELD);
  ASSERT_EQ(flow.next(), Next::PLAYER_TURN);
  MatchSetup::set_hand(at(0), {"sprint"});

  // Refused: nothing written, and the reason is the rules' own sentence.
  EXPECT_EQ(flow.why_not(JournalEntry::plain(Kind::END_TURN)), "Move at least one tile before ending your turn.");
  EXPECT_FALSE(flow.end_turn());
  EXPECT_EQ(flow.why_not(JournalEntry::board_card("ford")), "Not in the hand");
  EXPECT_EQ(flow.why_not(JournalEntry::answer(Kind::REFUSAL, true)), "Nothing to answer.");
  EXPECT_EQ(flow.why_not(JournalEntry::plain(Kind::CALL)), "There is no fight.");
  EXPECT_EQ(told, 0);
  EXPECT_TRUE(flow.journal().entries.empty());

  ASSERT_TRUE(flow.play_card("sprint"));
  ASSERT_TRUE(flow.move({0, 0}, {{-1, 0}, {0, -1}, {0, 0}}));
  ASSERT_TRUE(flow.end_turn());
  EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::BOARD_CARD, Kind::MOVE, Kind::END_TURN}));
  EXPECT_EQ(told, 3);
  EXPECT_EQ(flow.journal().entries[1].route, (std::vector<HexCoord>{{-1, 0}, {0, -1}, {0, 0}}));
  EXPECT_EQ(flow.journal().entries.back().digest, flow.digest());
  EXPECT_EQ(flow.next(), Next::COMPUTER_TURN);
  EXPECT_EQ(flow.why_not(JournalEntry::move({1, 0})), "It is not your turn.");
  // The computer's turn is its own step, and writes nothing.
  ASSERT_TRUE(flow.step());
  EXPECT_EQ(told, 3);
  EXPECT_NE(flow.next(), Next::COMPUTER_TURN);
}

TEST_F(MatchFlowTest, AMatchStartedWithoutASeedKeepsTheFreshOneItWasGiven) {
  ASSERT_TRUE(roster_.load_into(state));
  ASSERT_TRUE(flow.start(seats({"plain", "other"}, true), 0));
  EXPECT_NE(flow.journal().seed, 0u);
  EXPECT_EQ(flow.journal().seed, state.seed());
  EXPECT_EQ(flow.journal().start_digest, flow.digest());
  EXPECT_EQ(flow.journal().seats, (std::vector<MatchJournal::Seat>{{"plain", true}, {"other", false}}));
}

// The computer that attacks the player in its own turn waits for the fight, and its turn
// ends once the fight is applied.
TEST_F(MatchFlowTest, AComputerTurnCutShortByTheFightWithThePlayerEndsAfterIt) {
  start_flow({{"brute", true}, {"plain", false}}, CLOSE);
  ASSERT_EQ(flow.next(), Next::COMPUTER_TURN);
  ASSERT_TRUE(flow.step());
  ASSERT_NE(state.pending_combat(), nullptr);
  EXPECT_EQ(flow.next(), Next::PLAYER_FIGHT);
  EXPECT_EQ(flow.player_side()->character, &at(1));
  EXPECT_EQ(flow.why_not(JournalEntry::plain(Kind::LEAVE_FIGHT)), "Settle the fight first.");
  EXPECT_EQ(state.active_character(), &at(0));
  fight_it_out();
  EXPECT_EQ(state.active_character(), &at(1));
  EXPECT_EQ(flow.next(), Next::PLAYER_TURN);
}

// A question outranks everything, even when the turn it came from has ended.
TEST_F(MatchFlowTest, ARefusalQuestionIsAnsweredBeforeAnythingElseGoesOn) {
  start_flow({{"brute", true}, {"plain", false}}, CLOSE);
  MatchSetup::set_hand(at(1), {"right_of_refusal"});
  ASSERT_TRUE(flow.step());
  ASSERT_EQ(flow.next(), Next::REFUSAL);
  ASSERT_TRUE(flow.question().has_value());
  EXPECT_FALSE(flow.question()->ring);
  EXPECT_EQ(flow.question()->asked, &at(1));
  EXPECT_EQ(flow.question()->other, &at(0));
  EXPECT_FALSE(flow.step()) << "the match never overtakes the player's answer";
  EXPECT_EQ(flow.why_not(JournalEntry::plain(Kind::END_TURN)), "Answer the question first.");
  ASSERT_TRUE(flow.answer_refusal(false));
  EXPECT_FALSE(flow.question().has_value());
  fight_it_out();
  EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::REFUSAL, Kind::AUTO, Kind::LEAVE_FIGHT}));
}

TEST_F(MatchFlowTest, ThePlayersFightIsPlayedThroughTheFlowAsTheFightScreenPlaysIt) {
  start_flow({"plain", "other"}, FIELD);
  ASSERT_TRUE(flow.move({1, 0}));
  ASSERT_EQ(flow.next(), Next::PLAYER_FIGHT);
  const Combat& fight = *state.pending_combat();
  flow.open_fight();
  ASSERT_EQ(fight.phase(), Combat::Phase::DRAW_ONE);
  EXPECT_EQ(flow.why_not(JournalEntry::plain(Kind::CALL)), "The call comes after the last draw.");
  EXPECT_EQ(flow.why_not(JournalEntry::draw({0, 0})), "Each card is swapped once.");
  EXPECT_EQ(flow.why_not(JournalEntry::draw({9})), "No such card in the hand.");
  ASSERT_TRUE(flow.fight_draw({0}));
  EXPECT_EQ(fight.phase(), Combat::Phase::DRAW_TWO);
  EXPECT_EQ(fight.community().size(), 4u);
  ASSERT_TRUE(flow.fight_draw({}));
  EXPECT_EQ(fight.phase(), Combat::Phase::POWERUP_WINDOW);
  ASSERT_TRUE(flow.fight_call());
  EXPECT_TRUE(fight.is_complete());
  EXPECT_EQ(flow.next(), Next::FIGHT_OVER);
  EXPECT_EQ(flow.why_not(JournalEntry::plain(Kind::FOLD)), "The fight is over.");
  ASSERT_TRUE(flow.leave_fight());
  EXPECT_EQ(state.pending_combat(), nullptr);
  EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::MOVE, Kind::DRAW, Kind::DRAW, Kind::CALL, Kind::LEAVE_FIGHT}));
}

TEST_F(MatchFlowTest, TheEndOfTheMatchIsToldOnceAndThenNothingMoreIsAllowed) {
  int told = 0;
  const ScopedConnection telling = flow.match_over.connect_scoped([&told] { ++told; });
  // One point of health, no shield and no card to pay a fold with.
  start_flow({"weak", "other"}, FIELD);
  ASSERT_TRUE(flow.move({1, 0}));
  EXPECT_FALSE(flow.fight_fold().empty());
  ASSERT_TRUE(flow.leave_fight());
  ASSERT_TRUE(state.finished());
  EXPECT_EQ(told, 1);
  EXPECT_EQ(flow.next(), Next::OVER);
  EXPECT_FALSE(flow.step());
  EXPECT_EQ(flow.why_not(JournalEntry::plain(Kind::END_TURN)), "The match is over.");
  EXPECT_EQ(flow.why_not_undo_move(), "The match is over.");
  EXPECT_EQ(told, 1);
}

// A move can be taken back while it revealed nothing the player could not see before.
TEST_F(MatchFlowTest, AMoveCanBeTakenBackOnlyWhileItRevealedNothing) {
  struct Case {
    const char* name;
    const char* opponent;
    std::string_view picture;
    HexCoord target;
    Character::CardList my_hand;
    Character::CardList their_hand;
    std::string reason;
  };
  // Token letters: G gold mine, T teleport, M magnet, L loot, Q quicksand, B boost.
  const auto with = [](const char* token) {
    std::string picture = FIELD;
    picture.replace(picture.find("0  .  .  1") + 3, 1, token);
    return picture;
  };
  const std::string gold = with("G"), teleport = with("T"), loot = with("L"), quicksand = with("Q");
  const std::string magnet = with("M");
  const std::vector<Case> cases{
      {"a plain step", "other", FIELD, {0, 0}, {}, {}, ""},
      {"loot in sight", "other", loot, {0, 0}, {}, {}, ""},
      {"quicksand in sight", "other", quicksand, {0, 0}, {}, {}, ""},
      {"a gold mine that deals", "other", gold, {0, 0}, {}, {}, "The gold mine has dealt you a card."},
      {"a gold mine with the hand full", "other", gold, {0, 0}, {"sprint", "ford", "sprint"}, {}, ""},
      {"a teleport", "other", teleport, {0, 0}, {}, {}, "The teleport has sent you somewhere at random."},
      {"a magnet", "other", magnet, {0, 0}, {}, {}, "The magnet has pulled someone in."},
      {"a fight", "other", FIELD, {1, 0}, {}, {}, "The move started a fight."},
      {"a refusal", "weak", FIELD, {1, 0}, {}, {"right_of_refusal"}, "Another character has answered the move."},
      {"a stand-down", "other", FIELD, {1, 0}, {}, {"stand_down"}, "Another character has answered the move."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameState fresh;
    AIPlayer player{1};
    MatchFlow here(fresh, player);
    ASSERT_TRUE(roster_.load_into(fresh));
    ASSERT_TRUE(here.start(seats({"plain", c.opponent}, true), 7));
    MatchSetup setup(fresh);
    setup.install_picture(c.picture);
    MatchSetup::set_hand(setup.character(0), c.my_hand);
    MatchSetup::set_deck(setup.character(0), {"ford", "sprint"});
    MatchSetup::set_hand(setup.character(1), c.their_hand);
    EXPECT_EQ(here.why_not_undo_move(), "Only the move you just made can be taken back.");
    ASSERT_TRUE(here.move(c.target));
    EXPECT_EQ(here.why_not_undo_move(), c.reason);
    if (c.reason.empty()) {
      EXPECT_EQ(here.journal_without_last_move().entries.size(), 0u);
    } else {
      EXPECT_EQ(here.journal_without_last_move(), here.journal());
    }
  }
}

TEST_F(MatchFlowTest, OnlyTheLastDecisionOfTheTurnCanBeTakenBackAndOnlyIfItIsAMove) {
  start_flow({"plain", "other"}, FIELD);
  MatchSetup::set_hand(at(0), {"sprint"});
  ASSERT_TRUE(flow.move({0, 0}));
  EXPECT_EQ(flow.why_not_undo_move(), "");
  ASSERT_TRUE(flow.play_card("sprint"));
  EXPECT_EQ(flow.why_not_undo_move(), "Only the move you just made can be taken back.");
  ASSERT_TRUE(flow.move({0, 1}));
  EXPECT_EQ(flow.why_not_undo_move(), "");
  ASSERT_TRUE(flow.end_turn());
  EXPECT_EQ(flow.why_not_undo_move(), "It is not your turn.");
  ASSERT_TRUE(flow.step());
  if (flow.next() == Next::PLAYER_FIGHT) fight_it_out();
  ASSERT_EQ(flow.next(), Next::PLAYER_TURN);
  EXPECT_EQ(flow.why_not_undo_move(), "Only the move you just made can be taken back.");
}

}  // namespace
}  // namespace quillon::testing
