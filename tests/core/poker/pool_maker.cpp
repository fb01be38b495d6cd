/*
 * Builds random card pools from a seeded generator: the shape picks ranks and suits, every pairing
 * of them becomes an id, and a prefix of the shuffled ids is returned, so no card repeats. Both
 * methods draw from the one generator, so a result depends on the calls made before it.
 */
#include "core/poker/pool_maker.hpp"

#include <algorithm>

namespace quillon::testing {

std::vector<int> PoolMaker::pool(int size, Shape shape) {
  std::vector<int> ranks;  // rank indices 0..12 the cards may come from
  std::vector<int> suits{0, 1, 2, 3};
  switch (shape) {
    case Shape::ANY:
      for (int r = 0; r < 13; ++r) ranks.push_back(r);
      break;
    case Shape::FEW_RANKS: {
      std::vector<int> all{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
      rng_.shuffle(all);
      // Enough ranks to hold the pool, four cards each.
      const int needed = std::max<int>((size + 3) / 4, static_cast<int>(rng_.randi_range(2, 4)));
      // Needs size at most 52, where all 13 ranks are already in use.
      ranks.assign(all.begin(), all.begin() + needed);
      break;
    }
    case Shape::FEW_SUITS: {
      rng_.shuffle(suits);
      const int needed = size > 13 ? 2 : static_cast<int>(rng_.randi_range(1, 2));
      suits.resize(static_cast<std::size_t>(needed));
      for (int r = 0; r < 13; ++r) ranks.push_back(r);
      break;
    }
    case Shape::NARROW: {
      const int low = static_cast<int>(rng_.randi_range(-1, 7));  // -1: ace, 2, 3, 4, 5
      // A low of -1 gives 12, 0, 1, 2, 3, 4, so the ace sits below the two.
      for (int r = low; r < low + 6; ++r) ranks.push_back(r < 0 ? 12 : r);
      break;
    }
  }
  std::vector<int> ids;
  for (const int r : ranks) {
    for (const int s : suits) ids.push_back(r * 4 + s);
  }
  rng_.shuffle(ids);
  // A shape can run short: NARROW holds 24 cards, so asking for 30 returns 24.
  const auto count = static_cast<std::size_t>(std::min<int>(size, static_cast<int>(ids.size())));
  return std::vector<int>(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(count));
}

std::vector<int> PoolMaker::positions(int pool_size, int count) {
  std::vector<int> all;
  for (int i = 0; i < pool_size; ++i) all.push_back(i);
  rng_.shuffle(all);
  all.resize(static_cast<std::size_t>(std::min(count, pool_size)));
  return all;
}

}  // namespace quillon::testing
