/*
 * Looks up a terrain's name, cost and weight in tables indexed by its enum value, lowers costs by
 * affinity and draws a terrain at random.
 */
#include "core/rules/terrain.hpp"

#include <algorithm>
#include <string>

#include "core/base/log.hpp"
#include "core/base/rng.hpp"

namespace quillon {

std::string_view Terrain::name_of(Kind kind) { return NAMES[index(kind)]; }

Terrain::Kind Terrain::from_name(std::string_view name) {
  for (Kind kind : ALL) {
    if (NAMES[index(kind)] == name) return kind;
  }
  Log::error("Unknown terrain name: " + std::string(name));
  return Kind::GRASS;
}

double Terrain::base_cost(Kind kind) { return COST[index(kind)]; }

bool Terrain::is_passable(Kind kind) { return base_cost(kind) != IMPASSABLE; }

double Terrain::cost_for(Kind kind, const std::vector<Kind>& affinities, double multiplier) {
  const double base = base_cost(kind);
  if (base == IMPASSABLE) return IMPASSABLE;
  if (std::find(affinities.begin(), affinities.end(), kind) == affinities.end()) return base;
  // With a multiplier of 0.5 a river falls from 6 to 3, while a road stays at 1 instead of being
  // raised to 2.
  if (base <= AFFINITY_FLOOR) return base;
  return std::max(base * multiplier, AFFINITY_FLOOR);
}

Terrain::Kind Terrain::weighted_random(Rng& rng) {
  const double roll = rng.randf();
  double total = 0.0;
  for (Kind kind : ALL) {
    // Running totals are 0.35, 0.55, 0.75, 0.9 and 1, so a roll of 0.6 gives rocks.
    total += WEIGHTS[index(kind)];
    if (roll < total) return kind;
  }
  return Kind::GRASS;
}

}  // namespace quillon
