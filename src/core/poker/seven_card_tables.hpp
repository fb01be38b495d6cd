#pragma once
// The tables behind the inline seven-card score: a perfect hash from the rank multiset of
// seven cards to a slot holding its best non-flush score, and each suit lane's flush score.
// Fixed arrays, filled once on first use (thread-safe), then read-only; every entry equals
// what HandTables' plain evaluators compute.

#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/poker/hand_tables.hpp"

namespace quillon {

class SevenCardTables {
 public:
  // Every seven-card rank multiset (at most four of a rank) has a slot of its own.
  static constexpr int MULTISETS = 49205;
  static constexpr int ROW_BITS = 12;
  static constexpr int SLOT_BITS = 16;
  static constexpr std::size_t SLOTS = std::size_t{1} << SLOT_BITS;
  // A slot holds its score in three bytes: every score lies below 2^23. The score is read
  // as four bytes and masked, so the last slot is followed by one spare byte.
  static constexpr int SLOT_BYTES = 3;
  static constexpr std::uint32_t SLOT_SCORE = 0xFF'FFFF;
  static_assert(std::endian::native == std::endian::little, "a slot's bytes are stored low first");

  // A pool's hash word is the sum of its cards' words: each rank adds a fixed pseudo-random
  // value whose low 16 bits are clear, each suit adds one to its own 4-bit count there. The
  // counts never carry (seven cards at most), so the top ROW_BITS pick the row and the next
  // 16 bits the column of a multiset with no multiply on the way. The seed is one for which
  // no two multisets of a row share a column; the build checks it.
  static constexpr std::uint64_t HASH_SEED = 98;

 private:
  static constexpr std::uint64_t SPARE_LANE_BIT = std::uint64_t{1} << 13;
  static constexpr std::array<std::uint64_t, 13> RANK_HASHES = [] {
    std::array<std::uint64_t, 13> hashes{};
    for (int index = 0; index < 13; ++index) {
      // splitmix64: neighbouring inputs give unrelated words, whatever the seed.
      std::uint64_t x = HASH_SEED * 16 + static_cast<std::uint64_t>(index) + 0x9E3779B97F4A7C15ull;
      x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
      x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
      hashes[index] = (x ^ (x >> 31)) & ~std::uint64_t{0xFFFF};
    }
    return hashes;
  }();
  static constexpr std::array<std::uint64_t, 52> CARD_WORDS = [] {
    std::array<std::uint64_t, 52> words{};
    for (int id = 0; id < 52; ++id) {
      words[id] = RANK_HASHES[id / 4] + (std::uint64_t{1} << (4 * (id % 4)));
    }
    return words;
  }();

 public:
  static constexpr std::uint64_t rank_hash(int rank_index) { return RANK_HASHES[rank_index]; }
  static constexpr std::uint64_t card_word(int id) { return CARD_WORDS[id]; }

  [[gnu::always_inline]] static void ensure_built() {
    if (!built_.load(std::memory_order_acquire)) [[unlikely]]
      build_();
  }

  // The slot of the rank multiset behind the hash word of exactly seven cards; the tables
  // must be built. The displacement table (8 KB) stays in L1, so a pool costs one read that
  // misses it. Reading two or three independent places instead (two-choice slots with tags,
  // or entries whose XOR is the score) measured slower despite the shorter wait: each extra
  // read misses L1 too, and every such table bigger than 192 KB lost by a wide margin.
  [[gnu::always_inline]] static unsigned slot(std::uint64_t word) {
    return static_cast<std::uint16_t>(static_cast<unsigned>(word >> 16) +
                                      displacement_[word >> (64 - ROW_BITS)]);
  }
  [[gnu::always_inline]] static int slot_score(unsigned slot) {
    std::uint32_t bytes;
    std::memcpy(&bytes, &scores_[std::size_t{slot} * SLOT_BYTES], sizeof bytes);
    return static_cast<int>(bytes & SLOT_SCORE);
  }
  // Best score of seven distinct cards from their hash word and lanes; the tables must be
  // built.
  [[gnu::always_inline]] static int score(std::uint64_t word, std::uint64_t lanes) {
    int best = slot_score(slot(word));
    // A suit count of five or more sets its top bit once three is added.
    const unsigned five_or_more = (static_cast<unsigned>(word & 0xFFFF) + 0x3333) & 0x8888;
    if (five_or_more != 0) [[unlikely]] {
      // Seven cards hold at most one suit of five.
      const int suit = std::countr_zero(five_or_more) >> 2;
      const int flush = flush_scores_[HandTables::lane(lanes, suit)];
      if (flush > best) best = flush;
    }
    return best;
  }

  // A card's key or hash word and its lane bit side by side, so that one load and one
  // vector add or OR per card build a pool's key, lane sum and lanes together.
  using KeyAndLane = std::uint64_t __attribute__((vector_size(16)));
  struct alignas(16) Entry {
    std::uint64_t key;
    std::uint64_t lane;
  };
  // Entries for ids 0..63 (HandTables keys in ENTRIES, hash words in HASH_ENTRIES): ids
  // 52..63 carry no key and a lane bit in the spare top of the spades lane, so that a pool
  // holding one is told apart by valid_pool.
  static constexpr std::array<Entry, 64> ENTRIES = [] {
    std::array<Entry, 64> entries{};
    for (int id = 0; id < 64; ++id) {
      entries[id] = id < 52 ? Entry{HandTables::card_key(id), HandTables::lane_bit(id)}
                            : Entry{0, SPARE_LANE_BIT};
    }
    return entries;
  }();
  static constexpr std::array<Entry, 64> HASH_ENTRIES = [] {
    std::array<Entry, 64> entries{};
    for (int id = 0; id < 64; ++id) {
      entries[id] = id < 52 ? Entry{CARD_WORDS[id], HandTables::lane_bit(id)}
                            : Entry{0, SPARE_LANE_BIT};
    }
    return entries;
  }();
  [[gnu::always_inline]] static KeyAndLane entry(int id) {
    KeyAndLane value;
    std::memcpy(&value, &ENTRIES[static_cast<std::size_t>(id)], sizeof value);
    return value;
  }
  [[gnu::always_inline]] static KeyAndLane hash_entry(int id) {
    KeyAndLane value;
    std::memcpy(&value, &HASH_ENTRIES[static_cast<std::size_t>(id)], sizeof value);
    return value;
  }
  // For up to eight ids below 64 (their lane sum stays below 2^64), given the sum and the
  // OR of their lane bits: true exactly when every id is a card and none repeats. A sum of
  // powers of two equals their OR only when no power repeats, and a spare bit never
  // survives the mask.
  static constexpr bool valid_pool(std::uint64_t lane_sum, std::uint64_t lane_or) {
    return lane_sum == (lane_or & HandTables::ALL_LANES);
  }

  // The best non-flush score of the seven cards behind a hash word.
  static int nonflush_score(std::uint64_t word) {
    ensure_built();
    return slot_score(slot(word));
  }

 private:
  [[gnu::noinline, gnu::cold]] static void build_();

  static std::atomic<bool> built_;
  static std::array<std::uint16_t, std::size_t{1} << ROW_BITS> displacement_;
  static std::array<std::uint8_t, SLOTS * SLOT_BYTES + 1> scores_;
  static std::array<std::int32_t, HandTables::LANE + 1> flush_scores_;
};

}  // namespace quillon
