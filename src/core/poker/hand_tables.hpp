#pragma once
// Lookup tables behind HandEvaluator's fast paths: for each rank multiset of up to eight
// cards its best non-flush score and best one- and two-rank completions, for each suit's
// rank mask its flush score and completions. Built once on first use (thread-safe), then
// read-only; every entry must equal what the plain evaluators below compute.

#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <vector>

namespace quillon {

class HandTables {
 public:
  static const HandTables& get() {
    const HandTables* tables = instance_.load(std::memory_order_acquire);
    return tables != nullptr ? *tables : build_();
  }

  static constexpr int NO_HAND = -1;
  // Pools up to this size have table entries: a rank count stays one base-5 digit and no
  // two suits can both hold five cards.
  static constexpr int MAX_TABLE_CARDS = 8;
  static constexpr unsigned LANE = 0x1FFF;
  static constexpr std::uint64_t ALL_LANES = 0x1FFF'1FFF'1FFF'1FFFull;
  // Ranks 2..7 form the low part of a key, 8..A the high part.
  static constexpr int LOW_RANKS = 6;

  // A pool's key is the sum of its cards' keys: base-5 counts of ranks 2..7 in bits 0-13,
  // of ranks 8..A in bits 14-30, and a four-bit card count per suit from bit 32.
  // rank_index is rank - 2.
  static constexpr std::uint64_t rank_key(int rank_index) { return RANK_KEYS[rank_index]; }
  static constexpr std::uint64_t card_key(int id) { return CARD_KEYS[id]; }
  // A pool's lanes are the OR of its cards' lane bits: bit 16 * suit + rank_index, so each
  // suit's ranks form one 13-bit lane and each id has a bit of its own.
  static constexpr std::uint64_t lane_bit(int id) { return LANE_BITS[id]; }
  static constexpr unsigned lane(std::uint64_t lanes, int suit) {
    return static_cast<unsigned>(lanes >> (16 * suit)) & LANE;
  }

  // `size` is the number of cards behind the key, at most MAX_TABLE_CARDS.
  int multiset_index(std::uint64_t key, int size) const {
    return static_cast<int>(low_offset_[size][key & 0x3FFF] + high_index_[(key >> 14) & 0x1FFFF]);
  }
  // NO_HAND under five cards.
  int nonflush_score(std::uint64_t key, int size) const {
    return nonflush_[size][multiset_index(key, size)];
  }
  // For at most seven cards, over adding one rank whose count is below four: the best
  // non-flush score, and the mask of the ranks that reach it.
  int best_addition(std::uint64_t key, int size, unsigned& reaching) const {
    const int index = multiset_index(key, size);
    reaching = addition_ranks_[size][index];
    return best_addition_[size][index];
  }
  // For at most six cards, over adding two ranks (each time one whose count is below four):
  // the best non-flush score, and the mask of the first ranks from which it is reached.
  int best_pair_addition(std::uint64_t key, int size, unsigned& first_ranks) const {
    const int index = multiset_index(key, size);
    first_ranks = pair_first_ranks_[size][index];
    return best_pair_addition_[size][index];
  }
  int flush_score(unsigned mask) const { return flush_[mask & LANE]; }

  // The best flush one suit reaches from the ranks it holds by adding at most `adds` (1 or
  // 2) of the ranks in `free`, and the ranks it must add for it. Every flush of that
  // score holds the same five ranks, so a choice of added ranks reaches the score exactly
  // when it includes `need`.
  struct FlushCompletion {
    int score = NO_HAND;
    unsigned need = 0;
  };
  FlushCompletion flush_completion(unsigned held, unsigned free, int adds) const {
    // The table lets every rank outside `held` be added; only a wild card's own face in
    // this suit can make the tabled answer unavailable.
    const Completion& tabled = completion_[adds - 1][held];
    if ((tabled.need & ~free) == 0) return {tabled.score, tabled.need};
    return plain_flush_completion(held, free, adds);
  }
  static FlushCompletion plain_flush_completion(unsigned held, unsigned free, int adds);

  // Best score of `size` (5 to MAX_TABLE_CARDS) distinct cards from their key and lanes.
  int pool_score(std::uint64_t key, std::uint64_t lanes, int size) const {
    int best = nonflush_score(key, size);
    const std::uint64_t five_or_more = ((key >> 32) + 0x3333) & 0x8888;
    if (five_or_more != 0) [[unlikely]] {
      const int suit = std::countr_zero(five_or_more) >> 2;
      const int flush = flush_score(lane(lanes, suit));
      if (flush > best) best = flush;
    }
    return best;
  }

  // Bit counting without a population-count instruction, which the baseline instruction
  // set lacks (std::popcount would be a library call in the hot paths).
  static constexpr int count_bits(unsigned mask) {
    mask = mask - ((mask >> 1) & 0x55555555u);
    mask = (mask & 0x33333333u) + ((mask >> 2) & 0x33333333u);
    return static_cast<int>((((mask + (mask >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
  }

  // The ranks held at least once, twice, three and four times, as rank-index bits.
  struct RankMasks {
    unsigned present = 0;
    unsigned pairs = 0;
    unsigned trips = 0;
    unsigned quads = 0;
    int cards = 0;
  };
  // From a pool's lanes: each rank's count is the number of suits holding it.
  static constexpr RankMasks rank_masks(std::uint64_t lanes, int cards) {
    const unsigned s = lane(lanes, 0), h = lane(lanes, 1), d = lane(lanes, 2), c = lane(lanes, 3);
    return {s | h | d | c, (s & (h | d | c)) | (h & (d | c)) | (d & c),
            (s & h & (d | c)) | (d & c & (s | h)), s & h & d & c, cards};
  }
  static constexpr RankMasks with_rank(RankMasks masks, int rank_index) {
    const unsigned bit = 1u << rank_index;
    masks.quads |= masks.trips & bit;
    masks.trips |= masks.pairs & bit;
    masks.pairs |= masks.present & bit;
    masks.present |= bit;
    ++masks.cards;
    return masks;
  }

  // The plain evaluators the tables are built from; they take any number of distinct
  // cards, so pools beyond the tables use them directly. -1 when nothing scores.
  static int plain_nonflush_score(const RankMasks& masks);
  static int plain_nonflush_score(const std::array<int, 13>& rank_counts);
  static int plain_flush_score(unsigned rank_mask);
  // The best non-flush score of the cards held with at most `adds` (0 to 2) cards added,
  // each of a rank that still has a free id: free_once names the ranks with at least one,
  // free_twice those with at least two. For any number of cards; -1 under five in all.
  static int plain_nonflush_score(const RankMasks& held, unsigned free_once, unsigned free_twice,
                                  int adds);
  // 14 for an ace-high straight down to 5 for the wheel; 0 for none.
  static int straight_high(unsigned rank_mask);

  // Number of rank multisets of the given size (at most four of a rank).
  std::size_t multiset_count(int size) const { return nonflush_[size].size(); }

 private:
  HandTables();

  static constexpr std::array<std::uint64_t, 13> RANK_KEYS = [] {
    std::array<std::uint64_t, 13> keys{};
    std::uint64_t power = 1;
    for (int index = 0; index < 13; ++index) {
      if (index == LOW_RANKS) power = 1;
      keys[index] = index < LOW_RANKS ? power : power << 14;
      power *= 5;
    }
    return keys;
  }();
  static constexpr std::array<std::uint64_t, 52> CARD_KEYS = [] {
    std::array<std::uint64_t, 52> keys{};
    for (int id = 0; id < 52; ++id) {
      keys[id] = RANK_KEYS[id / 4] + (std::uint64_t{1} << (32 + 4 * (id % 4)));
    }
    return keys;
  }();
  static constexpr std::array<std::uint64_t, 52> LANE_BITS = [] {
    std::array<std::uint64_t, 52> bits{};
    for (int id = 0; id < 52; ++id) bits[id] = std::uint64_t{1} << (16 * (id % 4) + id / 4);
    return bits;
  }();

  [[gnu::noinline, gnu::cold]] static const HandTables& build_();
  static std::atomic<const HandTables*> instance_;

  // Per multiset size. An index is the low part's offset plus the high part's place among
  // the high parts of its own size.
  std::array<std::vector<std::uint32_t>, MAX_TABLE_CARDS + 1> low_offset_;
  std::vector<std::uint16_t> high_index_;
  std::array<std::vector<std::int32_t>, MAX_TABLE_CARDS + 1> nonflush_;
  std::array<std::vector<std::int32_t>, MAX_TABLE_CARDS> best_addition_;
  std::array<std::vector<std::uint16_t>, MAX_TABLE_CARDS> addition_ranks_;
  std::array<std::vector<std::int32_t>, MAX_TABLE_CARDS - 1> best_pair_addition_;
  std::array<std::vector<std::uint16_t>, MAX_TABLE_CARDS - 1> pair_first_ranks_;
  std::vector<std::int32_t> flush_;
  struct Completion {
    std::int32_t score;
    std::uint16_t need;
  };
  std::array<std::vector<Completion>, 2> completion_;
};

}  // namespace quillon
