#include "ai/match_simulator.hpp"

#include <algorithm>

#include "core/rng.hpp"
#include "core/roster.hpp"

namespace quillon {

namespace {

// The line-up draw must not replay the draws of the generators the match seeds itself.
constexpr std::uint64_t LINEUP_SALT = 0x5eed'11e5'0b5e'ed01ULL;
constexpr int MIN_SIDES = 2;

std::uint64_t mix(std::uint64_t value) {
  // splitmix64's finaliser: neighbouring inputs give unrelated outputs.
  value += 0x9e37'79b9'7f4a'7c15ULL;
  value = (value ^ (value >> 30)) * 0xbf58'476d'1ce4'e5b9ULL;
  value = (value ^ (value >> 27)) * 0x94d0'49bb'1331'11ebULL;
  return value ^ (value >> 31);
}

Rng lineup_rng(std::uint64_t seed) {
  const std::uint64_t salted = seed ^ LINEUP_SALT;
  return Rng(salted != 0 ? salted : 1);
}

}  // namespace

MatchSimulator::MatchSimulator(const Roster& roster) : roster_(roster) {}

std::uint64_t MatchSimulator::match_seed(std::uint64_t base, int index) {
  if (index == 0 && base != 0) return base;
  const std::uint64_t seed = mix(base ^ mix(static_cast<std::uint64_t>(index)));
  return seed != 0 ? seed : 1;
}

int MatchSimulator::seats_of(const std::string& id) const {
  const auto* entry = roster_.character_entry(id);
  if (entry == nullptr) return 0;
  const auto twin = entry->find("twin");
  return twin != entry->end() && twin->is_boolean() && twin->get<bool>() ? 2 : 1;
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

}  // namespace quillon
