#pragma once
// A stand-in for the player: makes every kind of decision the match screen can make, each
// drawn from a generator seeded by the script's seed and the number of decisions made so
// far. The decisions therefore follow from the match alone, so a run killed and resumed
// from its journal makes the very decisions an uninterrupted run makes.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ai/match_flow.hpp"
#include "core/base/rng.hpp"
#include "core/fight/combat.hpp"
#include "core/fight/combat_side.hpp"
#include "core/hex/hex.hpp"
#include "core/match/game_state.hpp"
#include "core/rules/board.hpp"
#include "core/rules/character.hpp"

namespace quillon::testing {

class ScriptedPlayer {
 public:
  explicit ScriptedPlayer(std::uint64_t seed) : seed_(seed) {}

  // Makes the decision the match waits for; false when none was written down.
  bool decide(MatchFlow& flow) const {
    const std::size_t before = flow.journal().entries.size();
    choose(flow);
    return flow.journal().entries.size() > before;
  }

  // The computer's part and the player's decisions until the match is over or `most`
  // decisions were made; the decisions made.
  int play(MatchFlow& flow, int most = 1 << 30) const {
    int made = 0;
    while (made < most) {
      flow.run_until_player();
      if (flow.next() == MatchFlow::Next::OVER || !decide(flow)) break;
      ++made;
    }
    return made;
  }

 private:
  bool choose(MatchFlow& flow) const {
    Rng rng(Rng::mix_seed(seed_, flow.journal().entries.size() + 1));
    switch (flow.next()) {
      case MatchFlow::Next::REFUSAL: return flow.answer_refusal(rng.randi_range(0, 1) == 1);
      case MatchFlow::Next::RING: return flow.answer_ring(rng.randi_range(0, 1) == 1);
      case MatchFlow::Next::PLAYER_TURN: return board_turn(flow, rng);
      case MatchFlow::Next::PLAYER_FIGHT: return fight(flow, rng);
      case MatchFlow::Next::FIGHT_OVER: return flow.leave_fight();
      case MatchFlow::Next::OVER:
      case MatchFlow::Next::COMPUTER_FIGHT:
      case MatchFlow::Next::COMPUTER_TURN: return false;
    }
    return false;
  }

  static bool chance(Rng& rng, int percent) { return rng.randi_range(1, 100) <= percent; }

  // Each call of decide() writes down one decision at most, so that a run resumed after a
  // kill draws from the same generator an uninterrupted run drew from: a decision is only
  // tried when it is allowed, and one that is allowed is always written down.
  static bool made(MatchFlow& flow, const JournalEntry& decision) {
    if (!flow.why_not(decision).empty()) return false;
    flow.decide(decision);
    return true;
  }

  template <typename T>
  static const T& pick(Rng& rng, const std::vector<T>& items) {
    return items[rng.pick_index(items.size())];
  }

  bool board_turn(MatchFlow& flow, Rng& rng) const {
    const GameState& state = flow.state();
    const Character& me = *state.active_character();
    if (flow.turn_is_spent()) return flow.end_turn();
    // Now and then a card, a twin switch, the ring dropped or a card thrown away.
    std::vector<JournalEntry> extras;
    for (const std::string& card : me.hand()) {
      extras.push_back(card == "engage" ? JournalEntry::engage(engage_target(state, me, rng))
                                        : JournalEntry::board_card(card));
    }
    if (!me.hand().empty()) extras.push_back(JournalEntry::discard(pick(rng, me.hand())));
    extras.push_back(JournalEntry::plain(JournalEntry::Kind::SWITCH_TWIN));
    extras.push_back(JournalEntry::plain(JournalEntry::Kind::DROP_RING));
    if (chance(rng, 25) && made(flow, pick(rng, extras))) return true;
    if (state.moved_this_turn() && chance(rng, 35) && made(flow, JournalEntry::plain(JournalEntry::Kind::END_TURN))) {
      return true;
    }

    std::vector<HexCoord> targets;
    std::vector<HexCoord> threatening;
    for (const auto& entry : state.legal_moves()) {
      if (entry.coord == me.coord()) continue;
      targets.push_back(entry.coord);
      for (const Character& other : state.characters()) {
        if (&other != &me && other.is_alive() && Hex::distance(entry.coord, other.coord()) <= me.range_stat()) {
          threatening.push_back(entry.coord);
          break;
        }
      }
    }
    if (targets.empty()) return flow.end_turn();
    const HexCoord target = !threatening.empty() && chance(rng, 40) ? pick(rng, threatening) : pick(rng, targets);
    std::vector<HexCoord> route;
    if (chance(rng, 30)) {
      const auto routes = state.board().alternative_paths(me.coord(), target, state.movement_left(), me, 3);
      if (!routes.empty()) route = pick(rng, routes);
    }
    return flow.move(target, route);
  }

  static HexCoord engage_target(const GameState& state, const Character& me, Rng& rng) {
    std::vector<HexCoord> free;
    for (const HexTile& tile : state.board().tiles()) {
      if (state.can_engage_to(me, tile.coord)) free.push_back(tile.coord);
    }
    return free.empty() ? me.coord() : pick(rng, free);
  }

  bool fight(MatchFlow& flow, Rng& rng) const {
    flow.open_fight();
    const Combat& fight = *flow.state().pending_combat();
    const CombatSide& me = *flow.player_side();
    if (me.hand_swap_offered) return flow.fight_hand_swap(chance(rng, 50));
    if (me.has_rooted_choice()) {
      return flow.fight_rooted(static_cast<int>(rng.pick_index(me.rooted_choices.size())));
    }
    if (me.has_pickpocket_choice()) return flow.fight_pickpocket(static_cast<int>(rng.pick_index(me.hole.size())));
    if (chance(rng, 3)) return flow.fight_auto();
    if (chance(rng, 3) && made(flow, JournalEntry::plain(JournalEntry::Kind::FOLD))) return true;
    const std::vector<std::string> hand = me.character->hand();
    if (!hand.empty() && chance(rng, 30) && made(flow, JournalEntry::fight_card(pick(rng, hand)))) return true;
    if (fight.is_draw_phase()) {
      std::vector<int> positions;
      for (int i = 0; i < static_cast<int>(me.hole.size()); ++i) {
        if (static_cast<int>(positions.size()) < me.draws_remaining && chance(rng, 40)) positions.push_back(i);
      }
      rng.shuffle(positions);
      return flow.fight_draw(positions);
    }
    if (fight.phase() == Combat::Phase::POWERUP_WINDOW) return flow.fight_call();
    return flow.fight_auto();
  }

  std::uint64_t seed_;
};

}  // namespace quillon::testing
