#pragma once
// The one order in which a match goes on, shared by the match screen and the replayer so
// that live play and a match rebuilt from its journal cannot drift apart: what happens
// next (a computer's turn, a fight between computer characters settled at once, or a
// decision the player owes), the computer's part of it, and every decision of the player,
// each checked, carried out and written into the match's journal with the digest after it.
// It knows no timing and draws nothing: the screen waits for its animations and overlays,
// then asks next() and acts on it. It drives a match and a computer player it does not
// own; both must outlive it, and nobody else calls their operations while it drives.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/scoped_connection.hpp"
#include "core/base/signal.hpp"
#include "core/hex/hex_coord.hpp"
#include "core/journal/journal_entry.hpp"
#include "core/journal/match_journal.hpp"
#include "core/match/game_state.hpp"

namespace quillon {

class AIPlayer;
class Character;
class Combat;
class CombatSide;

class MatchFlow {
 public:
  // What the match waits for, in the order it is looked for.
  enum class Next {
    OVER,            // the match is over, or never started: nothing more happens
    REFUSAL,         // the player answers a right of refusal (answer_refusal)
    RING,            // the player answers whether to hand the ring over (answer_ring)
    COMPUTER_FIGHT,  // a fight between computer characters, settled at once by step()
    PLAYER_FIGHT,    // the player's fight, played through the fight_* decisions
    FIGHT_OVER,      // the player's fight is decided; leave_fight() applies it to the match
    PLAYER_TURN,     // the player's board decisions, up to end_turn()
    COMPUTER_TURN,   // a computer character's whole turn, played by step()
  };
  // The question an engagement waits on: who is asked, and who the other fighter is.
  struct Question {
    bool ring = false;  // the ring question; otherwise the right of refusal
    const Character* asked = nullptr;
    const Character* other = nullptr;
  };

  MatchFlow(GameState& state, AIPlayer& computer);
  MatchFlow(const MatchFlow&) = delete;
  MatchFlow& operator=(const MatchFlow&) = delete;

  // Starts the match from a journal's header: its seats, its seed (0 draws a fresh one,
  // which the journal then keeps) and what the caller filled in (account, match key, day,
  // the deck's community cards). The match's own start and its digest are written down.
  // False, as start_match, when the match cannot start.
  bool start(const MatchJournal& header);
  bool start(const std::vector<GameState::Selection>& seats, std::uint64_t seed = 0);

  const GameState& state() const { return state_; }
  // The header and every decision so far.
  const MatchJournal& journal() const { return journal_; }
  std::uint64_t digest() const;

  Next next() const;
  std::optional<Question> question() const;
  // The player's side of the pending fight, or null without one.
  const CombatSide* player_side() const;

  // Plays what the computer does next (COMPUTER_TURN or COMPUTER_FIGHT); false when the next
  // thing is not the computer's, and when a computer's turn made no progress at all.
  bool step();
  // Steps until the player is asked something or the match is over; the number of steps.
  int run_until_player();
  // The player's turn has nothing left in it (no movement, or nowhere to go): the screen
  // ends it with end_turn() after its pause.
  bool turn_is_spent() const;

  // Every decision. why_not is the sentence for a disabled control, empty when the decision
  // can be made now; decide carries it out and writes it down, and is false, changing
  // nothing, when it is refused. A fight decision deals the fight first if nobody has.
  std::string why_not(const JournalEntry& decision) const;
  bool decide(const JournalEntry& decision);

  // The decisions one by one, as the screens make them. Each is decide() of its entry.
  bool move(HexCoord target, std::vector<HexCoord> route = {});
  bool play_card(const std::string& card_id);
  bool engage(HexCoord target);
  bool discard_card(const std::string& card_id);
  bool switch_twin();
  bool drop_ring();
  bool end_turn();
  bool answer_refusal(bool refuse);
  bool answer_ring(bool give_up);

  // The player's fight. open_fight deals the hole cards and turns the flop, once, so the
  // fight stands in its first draw; it is no decision and may be called any time.
  void open_fight();
  // The player's swap (positions of the hole, none to stand pat), which closes the draw:
  // the computer swaps in turn and the next cards are turned.
  bool fight_draw(std::vector<int> positions);
  // The card's line, or "" when it could not be played.
  std::string fight_play(const std::string& card_id);
  bool fight_hand_swap(bool take);
  bool fight_rooted(int choice_index);
  bool fight_pickpocket(int own_position);
  // Closes the last powerup window: the computer plays its cards and the hands are shown.
  bool fight_call();
  // The fold's line, or "" when folding was refused.
  std::string fight_fold();
  // Both sides to the end by the computer's rules, the player's side first at every step.
  bool fight_auto();
  // Applies the decided fight to the match; a computer's turn that it cut short then ends.
  bool leave_fight();

  // What the last decision left for the screen to show.
  struct Outcome {
    std::string line;                          // a fight card's or a fold's line
    std::vector<std::string> computer_signatures;  // the computer's signature cards at a call
  };
  const Outcome& last_outcome() const { return outcome_; }

  // Why the player's last move cannot be taken back; empty when it can. A move can be
  // taken back while it is the last decision of the player's current turn and revealed
  // nothing: no card drawn, nothing left to chance (a teleport), no magnet pull, no fight
  // and no answer from anybody else (a refusal, a stand-down, a question).
  std::string why_not_undo_move() const;
  // The journal without that move, to be played again (LiveMatch::undo_move); the journal
  // as it is when the move cannot be taken back.
  MatchJournal journal_without_last_move() const;

  // After every decision written down, with the journal as it now is.
  Signal<const MatchJournal&> journal_changed;
  // Once, when the match has ended (after the decision or step that ended it).
  Signal<> match_over;

 private:
  struct MoveReport {
    std::uint64_t turn = 0;
    bool fight = false;
    bool magnet = false;
    bool card = false;
    bool teleport = false;
    bool chance = false;
    bool asked = false;
    bool answered = false;
  };

  Combat* fight_();
  const Combat* fight_() const;
  const Character* player_active_() const;
  std::string why_not_now_(Next wanted) const;
  std::string why_not_fight_(const JournalEntry& decision) const;
  bool perform_(const JournalEntry& decision);
  bool perform_move_(const JournalEntry& decision);
  bool perform_fight_(const JournalEntry& decision);
  void record_(JournalEntry decision);
  void after_change_();

  GameState& state_;
  AIPlayer& computer_;
  MatchJournal journal_;
  std::vector<ScopedConnection> connections_;
  std::uint64_t turns_begun_ = 0;
  std::optional<Question> question_;
  // The computer's turn that a fight with the player cut short, by its turn count.
  std::optional<std::uint64_t> interrupted_turn_;
  std::optional<MoveReport> last_move_;
  bool over_told_ = false;
  Outcome outcome_;
};

}  // namespace quillon
