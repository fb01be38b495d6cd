// Each fast case runs beside the literal rules on the same seeded pools, so the ratio
// between a case and its _Reference twin is the speed-up the tables buy. The pools are
// spread over a thousand random deals so that table look-ups are not all cache hits.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "core/poker/card.hpp"
#include "core/poker/hand_evaluator.hpp"
#include "core/poker/hand_tables.hpp"
#include "core/poker/pool_value.hpp"
#include "core/poker/pool_maker.hpp"
#include "core/poker/reference_evaluator.hpp"
#include "core/poker/sleeve_card.hpp"

namespace {

using quillon::Card;
using quillon::HandEvaluator;
using quillon::HandTables;
using quillon::PoolValue;
using quillon::SleeveCard;
using quillon::testing::PoolMaker;
using quillon::testing::ReferenceEvaluator;
using Shape = PoolMaker::Shape;

constexpr int POOLS = 1024;  // a power of two: the index wraps with a mask

std::vector<std::vector<int>> make_pools(int size, std::uint64_t seed, bool stress = false) {
  PoolMaker maker(seed);
  std::vector<std::vector<int>> pools;
  for (int i = 0; i < POOLS; ++i) {
    const Shape shape = !stress ? Shape::ANY : (i % 2 == 0 ? Shape::FEW_RANKS : Shape::FEW_SUITS);
    pools.push_back(maker.pool(size, shape));
  }
  return pools;
}

// A side's situation when it conjures: two wild hole cards, the full board, the other hole.
struct Conjuring {
  std::vector<int> hole, community, opponent;
};

std::vector<Conjuring> make_conjurings(std::uint64_t seed) {
  PoolMaker maker(seed);
  std::vector<Conjuring> all;
  for (int i = 0; i < POOLS; ++i) {
    const auto deal = maker.pool(9);
    all.push_back({{deal[0], deal[1]}, {deal.begin() + 2, deal.begin() + 7}, {deal[7], deal[8]}});
  }
  return all;
}

const std::vector<int> ONE_WILD{0};
const std::vector<int> TWO_WILDS{0, 1};

// 65,536 seven-card deals in one flat array: about 1.8 MB, so the deals stream from memory
// and the tables stay where a real search would find them.
constexpr std::size_t DEALS = 65536;

const std::vector<int>& seven_card_deals() {
  static const std::vector<int> deals = [] {
    PoolMaker maker(101);
    std::vector<int> flat;
    flat.reserve(DEALS * 7);
    for (std::size_t i = 0; i < DEALS; ++i) {
      const auto pool = maker.pool(7);
      flat.insert(flat.end(), pool.begin(), pool.end());
    }
    return flat;
  }();
  return deals;
}

// The seven-card cases walk the flat array in batches of every deal, so the loop adds one
// pointer step per hand and no index arithmetic.
template <typename Score>
[[gnu::always_inline]] inline void walk_deals(benchmark::State& state, Score score) {
  const int* const deals = seven_card_deals().data();
  const int* const end = deals + 7 * DEALS;
  while (state.KeepRunningBatch(DEALS)) {
    for (const int* pool = deals; pool != end; pool += 7) benchmark::DoNotOptimize(score(pool));
  }
}

void BM_BestScore7(benchmark::State& state) {
  walk_deals(state, [](const int* pool) {
    return HandEvaluator::best_score(std::span<const int>(pool, 7));
  });
}
BENCHMARK(BM_BestScore7);

// The same deals taken as precomputed per-card words, as a search that converts its cards
// once would hold them: each card's hash word (the suit counts in its low bits) and its
// lane bit, read only when the suit counts show a flush. No range or repeat checks.
void BM_BestScore7Words(benchmark::State& state) {
  static const auto words = [] {
    const std::vector<int>& deals = seven_card_deals();
    std::vector<std::uint64_t> converted;
    converted.reserve(deals.size());
    for (const int id : deals) converted.push_back(quillon::SevenCardTables::card_word(id));
    return converted;
  }();
  static const auto lanes = [] {
    const std::vector<int>& deals = seven_card_deals();
    std::vector<std::uint64_t> converted;
    converted.reserve(deals.size());
    for (const int id : deals) converted.push_back(HandTables::lane_bit(id));
    return converted;
  }();
  quillon::SevenCardTables::ensure_built();
  const std::uint64_t* const first = words.data();
  const std::uint64_t* const end = first + 7 * DEALS;
  while (state.KeepRunningBatch(DEALS)) {
    for (const std::uint64_t* pool = first; pool != end; pool += 7) {
      const std::uint64_t sum =
          ((pool[0] + pool[1]) + (pool[2] + pool[3])) + ((pool[4] + pool[5]) + pool[6]);
      std::uint64_t pool_lanes = 0;
      if (((static_cast<unsigned>(sum & 0xFFFF) + 0x3333) & 0x8888) != 0) [[unlikely]] {
        const std::uint64_t* lane = lanes.data() + (pool - first);
        for (int i = 0; i < 7; ++i) pool_lanes |= lane[i];
      }
      benchmark::DoNotOptimize(quillon::SevenCardTables::score(sum, pool_lanes));
    }
  }
}
BENCHMARK(BM_BestScore7Words);

// The seven-card path as it was before the inline one, kept for a same-run comparison: an
// out-of-line call that checks the table instance and the pool size, tests each id, reads
// two entries per card and looks the pool up in the multiset tables of every size.
template <std::size_t... I>
[[gnu::always_inline]] inline int previous_scan7(const HandTables& tables, const int* cards,
                                                 std::index_sequence<I...>) {
  if (((!Card::is_valid(cards[I])) || ...)) return HandEvaluator::NO_HAND;
  const std::uint64_t key = (HandTables::card_key(cards[I]) + ...);
  const std::uint64_t lanes = (HandTables::lane_bit(cards[I]) | ...);
  if ((HandTables::lane_bit(cards[I]) + ...) != lanes) {
    return HandEvaluator::best_score(std::span<const int>(cards, sizeof...(I)));
  }
  return tables.pool_score(key, lanes, static_cast<int>(sizeof...(I)));
}

[[gnu::noinline]] int previous_best_score(std::span<const int> cards) {
  const HandTables& tables = HandTables::get();
  if (cards.size() < 5) return HandEvaluator::NO_HAND;
  switch (cards.size()) {
    case 7: return previous_scan7(tables, cards.data(), std::make_index_sequence<7>());
    default: return HandEvaluator::best_score(cards);
  }
}

void BM_BestScore7_Previous(benchmark::State& state) {
  walk_deals(state,
             [](const int* pool) { return previous_best_score(std::span<const int>(pool, 7)); });
}
BENCHMARK(BM_BestScore7_Previous);

void BM_BestScore7_Reference(benchmark::State& state) {
  std::vector<int> copy(7);
  walk_deals(state, [&copy](const int* pool) {
    copy.assign(pool, pool + 7);
    return ReferenceEvaluator::best_score(copy);
  });
}
BENCHMARK(BM_BestScore7_Reference);

// A search over hole pairs on one board: the board's value is kept and each pair is
// added to a copy of it. 64 pairs per board, 1,024 boards.
void BM_BestScoreIncremental(benchmark::State& state) {
  constexpr std::size_t PAIRS_PER_BOARD = 64;
  constexpr std::size_t BOARDS = DEALS / PAIRS_PER_BOARD;
  PoolMaker maker(505);
  std::vector<PoolValue> boards(BOARDS);
  std::vector<int> pairs;
  for (std::size_t b = 0; b < BOARDS; ++b) {
    const auto deck = maker.pool(52);  // shuffled: the board is its first five cards
    for (std::size_t k = 0; k < 5; ++k) boards[b].add(deck[k]);
    for (std::size_t p = 0; p < PAIRS_PER_BOARD; ++p) {
      const auto first = static_cast<std::size_t>(maker.rng().randi_range(5, 51));
      auto second = static_cast<std::size_t>(maker.rng().randi_range(5, 50));
      if (second >= first) ++second;
      pairs.push_back(deck[first]);
      pairs.push_back(deck[second]);
    }
  }
  while (state.KeepRunningBatch(DEALS)) {
    const int* pair = pairs.data();
    for (const PoolValue& kept : boards) {
      // The board's value held in registers for its pairs, as a search over one board would.
      const PoolValue board = kept;
      for (std::size_t p = 0; p < PAIRS_PER_BOARD; ++p, pair += 2) {
        PoolValue pool = board;
        pool.add(pair[0]);
        pool.add(pair[1]);
        benchmark::DoNotOptimize(pool.score());
      }
    }
  }
}
BENCHMARK(BM_BestScoreIncremental);

template <bool REFERENCE>
void wild_case(benchmark::State& state, const std::vector<int>& wilds, bool stress, int size = 7) {
  const auto pools = make_pools(size, stress ? 303 : 202, stress);
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& pool = pools[i++ % POOLS];
    if constexpr (REFERENCE) {
      benchmark::DoNotOptimize(ReferenceEvaluator::best_with_wilds(pool, wilds));
    } else {
      benchmark::DoNotOptimize(HandEvaluator::best_with_wilds(pool, wilds));
    }
  }
}

void BM_BestWithWilds1(benchmark::State& state) { wild_case<false>(state, ONE_WILD, false); }
void BM_BestWithWilds1_Reference(benchmark::State& state) {
  wild_case<true>(state, ONE_WILD, false);
}
void BM_BestWithWilds2(benchmark::State& state) { wild_case<false>(state, TWO_WILDS, false); }
void BM_BestWithWilds2_Reference(benchmark::State& state) {
  wild_case<true>(state, TWO_WILDS, false);
}
void BM_BestWithWilds2Stress(benchmark::State& state) { wild_case<false>(state, TWO_WILDS, true); }
void BM_BestWithWilds2Stress_Reference(benchmark::State& state) {
  wild_case<true>(state, TWO_WILDS, true);
}
BENCHMARK(BM_BestWithWilds1);
BENCHMARK(BM_BestWithWilds1_Reference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BestWithWilds2);
BENCHMARK(BM_BestWithWilds2_Reference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BestWithWilds2Stress);
BENCHMARK(BM_BestWithWilds2Stress_Reference)->Unit(benchmark::kMillisecond);

// Five dealt hole cards and the full board: beyond the multiset tables.
void BM_BestWithWilds2Large(benchmark::State& state) {
  wild_case<false>(state, TWO_WILDS, false, 10);
}
void BM_BestWithWilds2Large_Reference(benchmark::State& state) {
  wild_case<true>(state, TWO_WILDS, false, 10);
}
BENCHMARK(BM_BestWithWilds2Large)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BestWithWilds2Large_Reference)->Unit(benchmark::kMillisecond);

// The same searches without building the substituted list: what is left once the
// returned vector's allocation is taken away.
void score_case(benchmark::State& state, const std::vector<int>& wilds) {
  const auto pools = make_pools(7, 202);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(HandEvaluator::best_wild_score(pools[i++ % POOLS], wilds));
  }
}
void BM_BestWildScore1(benchmark::State& state) { score_case(state, ONE_WILD); }
void BM_BestWildScore2(benchmark::State& state) { score_case(state, TWO_WILDS); }
BENCHMARK(BM_BestWildScore1);
BENCHMARK(BM_BestWildScore2);

void BM_BestSleeveCard(benchmark::State& state) {
  const auto all = make_conjurings(404);
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& side = all[i++ % POOLS];
    benchmark::DoNotOptimize(SleeveCard::best(side.hole, side.community, side.opponent, TWO_WILDS));
  }
}
BENCHMARK(BM_BestSleeveCard)->Unit(benchmark::kMicrosecond);

void BM_BestSleeveCard_Reference(benchmark::State& state) {
  const auto all = make_conjurings(404);
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& side = all[i++ % POOLS];
    benchmark::DoNotOptimize(
        ReferenceEvaluator::sleeve_card(side.hole, side.community, side.opponent, TWO_WILDS));
  }
}
BENCHMARK(BM_BestSleeveCard_Reference)->Unit(benchmark::kMillisecond);

}  // namespace
