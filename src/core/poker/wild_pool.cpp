#include "core/poker/wild_pool.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/poker/card.hpp"
#include "core/poker/hand_evaluator.hpp"
#include "core/poker/hand_tables.hpp"
#include "core/poker/sleeve_card.hpp"

namespace quillon {

namespace {

constexpr int TABLE_CARDS = HandTables::MAX_TABLE_CARDS;
// Far beyond any fight's pool; larger pools simply take the plain search.
constexpr int LARGEST = 24;
constexpr int HAND = 5;

// The first MAX_WILDS distinct positions inside the pool, in the order given, as the
// evaluator counts them; the rest play at face value.
int usable_wilds(std::span<const int> wild_positions, int size,
                 std::array<int, HandEvaluator::MAX_WILDS>& wilds) {
  int count = 0;
  for (const int position : wild_positions) {
    if (count == HandEvaluator::MAX_WILDS) break;
    if (position < 0 || position >= size) continue;
    if (std::find(wilds.begin(), wilds.begin() + count, position) != wilds.begin() + count) continue;
    wilds[count++] = position;
  }
  return count;
}

// Every subset of `keep` indices out of `count`, as bit masks.
std::vector<std::uint32_t> all_kept_sets(int count, int keep) {
  std::vector<std::uint32_t> sets;
  std::array<int, LARGEST> chosen{};
  for (int i = 0; i < keep; ++i) chosen[i] = i;
  while (true) {
    std::uint32_t mask = 0;
    for (int i = 0; i < keep; ++i) mask |= std::uint32_t{1} << chosen[i];
    sets.push_back(mask);
    int i = keep - 1;
    while (i >= 0 && chosen[i] == count - keep + i) --i;
    if (i < 0) break;
    ++chosen[i];
    for (int j = i + 1; j < keep; ++j) chosen[j] = chosen[j - 1] + 1;
  }
  return sets;
}

// Sets of `keep` out of `count` real cards such that any four of them lie together in
// one set: whatever four fixed cards a best hand uses beside the conjured one, some set
// keeps them all. Fewer sets than all of them where a simple construction allows.
std::vector<std::uint32_t> covering_kept_sets(int count, int keep) {
  const int drop = count - keep;
  const std::uint32_t all = (std::uint32_t{1} << count) - 1;
  if (drop <= 0) return {all};
  std::vector<std::uint32_t> sets;
  if (drop == 1) {
    // Four used cards leave at least two unused; one of them is among the first five.
    for (int i = 0; i < std::min(count, HAND); ++i) sets.push_back(all & ~(std::uint32_t{1} << i));
    return sets;
  }
  if (drop == 2 && count - HAND >= 1) {
    // The unused cards (at least count - 4 of them) fall into count - 5 groups, so two
    // share a group: dropping each pair within a group drops two unused cards once.
    const int groups = count - HAND;
    for (int i = 0; i < count; ++i) {
      for (int j = i + 1; j < count; ++j) {
        if (i % groups == j % groups) {
          sets.push_back(all & ~((std::uint32_t{1} << i) | (std::uint32_t{1} << j)));
        }
      }
    }
    return sets;
  }
  return all_kept_sets(count, keep);
}

}  // namespace

int WildPool::score(std::span<const int> pool, std::span<const int> wild_positions) {
  const int size = static_cast<int>(pool.size());
  std::array<int, HandEvaluator::MAX_WILDS> wilds{};
  const int wild_count = usable_wilds(wild_positions, size, wilds);
  if (wild_count == 0) return HandEvaluator::best_score(pool);
  if (size <= TABLE_CARDS || size > LARGEST) return HandEvaluator::best_wild_score(pool, wild_positions);

  std::array<int, LARGEST> reals{};
  int real_count = 0;
  for (int i = 0; i < size; ++i) {
    if (std::find(wilds.begin(), wilds.begin() + wild_count, i) == wilds.begin() + wild_count) {
      reals[real_count++] = pool[i];
    }
  }
  std::array<int, TABLE_CARDS> small{};
  std::array<int, HandEvaluator::MAX_WILDS> small_wilds{};
  for (int i = 0; i < wild_count; ++i) {
    small[i] = pool[wilds[i]];
    small_wilds[i] = i;
  }
  const std::span<const int> small_wild_span(small_wilds.data(), static_cast<std::size_t>(wild_count));
  int best = HandEvaluator::NO_HAND;
  for (const std::uint32_t kept : all_kept_sets(real_count, TABLE_CARDS - wild_count)) {
    int at = wild_count;
    for (int i = 0; i < real_count; ++i) {
      if ((kept >> i & 1) != 0) small[at++] = reals[i];
    }
    best = std::max(best, HandEvaluator::best_wild_score(small, small_wild_span));
  }
  return best;
}

int WildPool::sleeve_card(const std::vector<int>& hole, const std::vector<int>& community,
                          const std::vector<int>& excluded, const std::vector<int>& wild_positions) {
  const int fixed_size = static_cast<int>(hole.size() + community.size());
  std::array<int, HandEvaluator::MAX_WILDS> wilds{};
  const int wild_count = usable_wilds(wild_positions, static_cast<int>(hole.size()), wilds);
  // The shortcut takes wild positions inside the hole, the same with or without the card;
  // a position beyond it would name the conjured card or the community.
  const bool in_hole = std::all_of(wild_positions.begin(), wild_positions.end(), [&](int position) {
    return position < static_cast<int>(hole.size());
  });
  if (wild_count == 0 || !in_hole || fixed_size + 1 <= TABLE_CARDS || fixed_size + 1 > LARGEST) {
    return SleeveCard::best(hole, community, excluded, wild_positions);
  }

  std::uint64_t taken = 0;
  for (const std::vector<int>* cards : {&hole, &community, &excluded}) {
    for (const int id : *cards) {
      if (Card::is_valid(id)) taken |= std::uint64_t{1} << id;
    }
  }
  // Without the card the pool is worth `base`, and it keeps every hand it had: where a
  // wild stood for the card, the card itself plays. So a card is worth the better of base
  // and its best hand that plays the card, which some covering set of the fixed real
  // cards holds.
  std::vector<int> fixed = hole;
  fixed.insert(fixed.end(), community.begin(), community.end());
  const int base = score(fixed, std::span<const int>(wilds.data(), static_cast<std::size_t>(wild_count)));

  std::array<int, LARGEST> reals{};
  int real_count = 0;
  for (int i = 0; i < fixed_size; ++i) {
    if (std::find(wilds.begin(), wilds.begin() + wild_count, i) == wilds.begin() + wild_count) {
      reals[real_count++] = fixed[i];
    }
  }
  std::array<int, TABLE_CARDS> small{};
  std::array<int, HandEvaluator::MAX_WILDS> small_wilds{};
  for (int i = 0; i < wild_count; ++i) {
    small[i] = fixed[wilds[i]];
    small_wilds[i] = i;
  }
  const std::span<const int> small_wild_span(small_wilds.data(), static_cast<std::size_t>(wild_count));
  const std::vector<std::uint32_t> kept_sets =
      covering_kept_sets(real_count, TABLE_CARDS - wild_count - 1);

  int best_card = Card::NONE;
  int best_worth = 0;
  for (int candidate = 0; candidate < Card::DECK_SIZE; ++candidate) {
    if ((taken >> candidate & 1) != 0) continue;
    small[wild_count] = candidate;
    int worth = base;
    for (const std::uint32_t kept : kept_sets) {
      int at = wild_count + 1;
      for (int i = 0; i < real_count; ++i) {
        if ((kept >> i & 1) != 0) small[at++] = reals[i];
      }
      worth = std::max(worth, HandEvaluator::best_wild_score(small, small_wild_span));
    }
    if (best_card == Card::NONE || worth > best_worth) {
      best_card = candidate;
      best_worth = worth;
    }
  }
  return best_card;
}

}  // namespace quillon
