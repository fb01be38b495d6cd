#include "ai/match_simulator.hpp"

#include <algorithm>
#include <exception>
#include <map>
#include <set>

#include "ai/ai_player.hpp"
#include "ai/computer_engagement_chooser.hpp"
#include "ai/computer_fight_chooser.hpp"
#include "core/fight/combat.hpp"
#include "core/fight/combat_side.hpp"
#include "core/base/format.hpp"
#include "core/rules/game_config.hpp"
#include "core/match/game_state.hpp"
#include "core/hex/hex.hpp"
#include "core/base/log.hpp"
#include "core/base/rng.hpp"
#include "core/rules/roster.hpp"
#include "core/rules/terrain.hpp"

namespace quillon {

namespace {

// The line-up draw must not replay the draws of the generators the match seeds itself.
constexpr std::uint64_t LINEUP_SALT = 0x5eed'11e5'0b5e'ed01ULL;
constexpr int MIN_SIDES = 2;

Rng lineup_rng(std::uint64_t seed) {
  const std::uint64_t salted = seed ^ LINEUP_SALT;
  return Rng(salted != 0 ? salted : 1);
}

// The match writes every line at INFO; a headless run keeps only warnings and errors.
class QuietLog {
 public:
  QuietLog() : previous_(Log::level()) {
    if (previous_ < Log::Level::WARN) Log::set_level(Log::Level::WARN);
  }
  ~QuietLog() { Log::set_level(previous_); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

 private:
  Log::Level previous_;
};

// Whether no living side can ever walk to within its range of another, counting only
// steps that one turn's movement can pay for and leaving the characters out of the way.
// A stuck match like that is down to the board, not to how the sides play.
bool sides_cut_off(GameState& state) {
  Board open = state.board();
  for (HexCoord coord : open.all_coords()) open.get_tile(coord)->occupant = HexTile::NO_OCCUPANT;
  const auto sides = state.living_sides();
  for (const Character* mover : sides) {
    std::set<HexCoord> seen{mover->coord()};
    std::vector<HexCoord> frontier{mover->coord()};
    while (!frontier.empty()) {
      const HexCoord at = frontier.back();
      frontier.pop_back();
      for (int direction = 0; direction < Hex::SIDES; ++direction) {
        const HexCoord next = Hex::neighbor(at, direction);
        if (!open.has(next) || seen.count(next)) continue;
        const double cost = open.step_cost(at, direction, *mover);
        if (cost == Terrain::IMPASSABLE || cost > mover->movement_points()) continue;
        seen.insert(next);
        frontier.push_back(next);
      }
    }
    // A fight only follows a walk: a side that cannot take a single step attacks nobody.
    if (seen.size() == 1) continue;
    for (const Character* other : sides) {
      if (other == mover) continue;
      for (HexCoord at : seen) {
        if (Hex::distance(at, other->coord()) <= mover->range_stat()) return false;
      }
    }
  }
  return true;
}

bool boxed_in(const GameState& state, const Character& c) {
  for (int direction = 0; direction < Hex::SIDES; ++direction) {
    const double cost = state.board().step_cost(c.coord(), direction, c);
    if (cost != Terrain::IMPASSABLE && cost <= c.movement_points()) return false;
  }
  return true;
}

// A hint at what keeps a stuck match going, for whoever looks into it; "" for none.
const char* why_stuck(GameState& state) {
  const auto sides = state.living_sides();
  if (std::all_of(sides.begin(), sides.end(), [&state](const Character* c) { return boxed_in(state, *c); })) {
    return ", none able to take a step";
  }
  return sides_cut_off(state) ? ", none able to reach another" : "";
}

}  // namespace

MatchSimulator::MatchSimulator(const Roster& roster) : roster_(roster) {}

std::uint64_t MatchSimulator::match_seed(std::uint64_t base, int index) {
  if (index == 0 && base != 0) return base;
  const std::uint64_t seed = Rng::mix_seed(base ^ Rng::mix_seed(static_cast<std::uint64_t>(index)));
  return seed != 0 ? seed : 1;
}

int MatchSimulator::seats_of(const std::string& id) const {
  const CharacterSpec* spec = roster_.character(id);
  if (spec == nullptr) return 0;
  return spec->twin ? 2 : 1;
}

int MatchSimulator::count_characters(const std::vector<std::string>& ids) const {
  int count = 0;
  for (const auto& id : ids) count += seats_of(id);
  return count;
}

std::vector<std::string> MatchSimulator::draw_lineup(int players, std::uint64_t seed) const {
  std::vector<std::string> ids = roster_.available_character_ids();
  Rng rng = lineup_rng(seed);
  rng.shuffle(ids);
  std::vector<std::string> lineup;
  int left = players;
  for (const auto& id : ids) {
    if (left == 0) break;
    const int seats = seats_of(id);
    if (seats == 0 || seats > left) continue;
    // The last seat must not go to the only side: a lone twin pair would be one side.
    if (seats == left && static_cast<int>(lineup.size()) + 1 < MIN_SIDES) continue;
    lineup.push_back(id);
    left -= seats;
  }
  if (left != 0) lineup.clear();
  return lineup;
}

std::vector<std::string> MatchSimulator::seat_lineup(std::vector<std::string> ids,
                                                     std::uint64_t seed) const {
  Rng rng = lineup_rng(seed);
  rng.shuffle(ids);
  return ids;
}

MatchRecord MatchSimulator::play(const std::vector<std::string>& lineup, std::uint64_t seed) {
  MatchRecord record;
  record.seed = seed;
  const QuietLog quiet;

  GameState state;
  ComputerFightChooser computer;
  state.set_computer_chooser(computer);
  ComputerEngagementChooser answers;
  state.set_engagement_chooser(answers);
  // The simulator's own roster, so a run plays the very entries its line-ups were drawn
  // from, edits included, and no match reads the file again.
  if (roster_.is_loaded()) state.use_roster(roster_);
  struct Tally {
    int out_round = 0;
    int fights_won = 0;
    int fights_lost = 0;
  };
  std::map<const Character*, Tally> tallies;
  const Character* burned_to_death = nullptr;
  long long turns_begun = 0;

  state.log_message.connect([this](const std::string& line) {
    if (log_sink_) log_sink_(line);
  });
  state.turn_began.connect([&turns_begun](const Character&) { ++turns_begun; });
  state.blaze_burned.connect([&burned_to_death](const Character& walker, HexCoord, bool fatal) {
    if (fatal) burned_to_death = &walker;
  });
  state.character_eliminated.connect([&](const Character& fallen) {
    if (&fallen == burned_to_death) {
      ++record.blaze_eliminations;
    } else {
      ++record.fight_eliminations;
    }
    burned_to_death = nullptr;
    tallies[&fallen].out_round = state.round_number();
  });
  state.combat_finished.connect([&tallies](Combat& fight) {
    if (const CombatSide* side = fight.winner(); side != nullptr) ++tallies[side->character].fights_won;
    if (const CombatSide* side = fight.loser(); side != nullptr) ++tallies[side->character].fights_lost;
  });
  if (start_hook_) start_hook_(state);

  const auto fail = [&record](std::string reason) {
    record.fault = true;
    record.fault_reason = std::move(reason);
  };

  std::vector<GameState::Selection> selections;
  for (const auto& id : lineup) selections.push_back({id, true});
  try {
    if (!state.start_match(selections, seed)) {
      fail("the match could not start");
    } else {
      AIPlayer ai(seed);
      while (!state.finished()) {
        if (state.round_number() > ROUND_LIMIT) {
          fail(format("still running after %d rounds, %d sides left%s", ROUND_LIMIT,
                      static_cast<int>(state.living_sides().size()), why_stuck(state)));
          break;
        }
        const long long before = turns_begun;
        const Character* mover = state.active_character();
        ai.take_turn(state);
        if (!state.finished() && turns_begun == before) {
          fail(format("the turn of %s in round %d did not end", mover ? mover->id().c_str() : "nobody",
                      state.round_number()));
          break;
        }
        if (const std::string broken = state.broken_invariant(); !broken.empty()) {
          fail(format("round %d: %s", state.round_number(), broken.c_str()));
          break;
        }
      }
    }
  } catch (const std::exception& error) {
    fail(format("round %d: %s", state.round_number(), error.what()));
  }

  record.rounds = state.round_number();
  record.after_collapse = state.round_number() >= GameConfig::ROUND_BOARD_COLLAPSE_BEGINS;
  if (state.winner() != nullptr) record.winner = state.winner()->id();
  // One side per roster entry, in seat order; a twin pair lasts as long as either sister.
  for (const auto& id : lineup) {
    MatchRecord::Side side;
    side.id = id;
    side.won = !record.winner.empty() && id == record.winner;
    for (const Character& c : state.characters()) {
      if (c.id() != id) continue;
      const Tally& tally = tallies[&c];
      side.rounds_survived = std::max(side.rounds_survived, c.is_alive() ? state.round_number() : tally.out_round);
      side.fights_won += tally.fights_won;
      side.fights_lost += tally.fights_lost;
    }
    record.sides.push_back(side);
  }
  return record;
}

}  // namespace quillon
