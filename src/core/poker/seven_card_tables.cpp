/*
 * Fills the tables behind the seven-card score, once per process. The rank multisets of seven
 * cards are listed with their hash words and plain scores, then grouped into rows by the top bits
 * of the word. Each row is shifted as a whole until its columns land on free slots; the shift and
 * the scores are stored where slot() and slot_score() look them up.
 */
#include "core/poker/seven_card_tables.hpp"

#include <algorithm>
#include <cassert>
#include <mutex>
#include <utility>
#include <vector>

namespace quillon {

std::atomic<bool> SevenCardTables::built_{false};
constinit std::array<std::uint16_t, std::size_t{1} << SevenCardTables::ROW_BITS>
    SevenCardTables::displacement_{};
constinit std::array<std::uint8_t, SevenCardTables::SLOTS * SevenCardTables::SLOT_BYTES + 1>
    SevenCardTables::scores_{};
constinit std::array<std::int32_t, HandTables::LANE + 1> SevenCardTables::flush_scores_{};

namespace {

struct Multiset {
  std::uint64_t word;
  int score;
};

// Takes zero to four of each rank in turn, so each multiset is reached by one path. The word has
// no suit counts, yet leads to the same slot as a real pool's, because slot() drops the low 16
// bits.
void collect(int rank, int left, std::uint64_t word, std::array<int, 13>& counts,
             std::vector<Multiset>& out) {
  if (rank == 13) {
    if (left == 0) out.push_back({word, HandTables::plain_nonflush_score(counts)});
    return;
  }
  for (int count = 0; count <= std::min(4, left); ++count) {
    counts[rank] = count;
    collect(rank + 1, left - count, word + count * SevenCardTables::rank_hash(rank), counts, out);
  }
  counts[rank] = 0;
}

}  // namespace

void SevenCardTables::build_() {
  static std::once_flag once;
  std::call_once(once, [] {
    std::vector<Multiset> all;
    all.reserve(MULTISETS);
    std::array<int, 13> counts{};
    collect(0, 7, 0, counts, all);
    assert(all.size() == MULTISETS);

    // Rows placed largest first, each at the first displacement where all its columns
    // land on free slots.
    std::vector<std::vector<std::pair<unsigned, int>>> rows(displacement_.size());
    for (const Multiset& m : all) {
      rows[m.word >> (64 - ROW_BITS)].emplace_back(
          static_cast<unsigned>(m.word >> 16) & (SLOTS - 1), m.score);
    }
    std::vector<std::size_t> order(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return rows[a].size() > rows[b].size(); });
    std::vector<bool> taken(SLOTS, false);
    for (const std::size_t row : order) {
      // Rows are sorted by size, so the rest are empty too and keep displacement 0.
      if (rows[row].empty()) break;
      unsigned shift = 0;
      for (; shift < SLOTS; ++shift) {
        bool fits = true;
        for (const auto& [column, score] : rows[row]) {
          // Wraps as the 16-bit cast in slot() does: column 65535 with shift 3 lands on slot 2.
          if (taken[(column + shift) & (SLOTS - 1)]) {
            fits = false;
            break;
          }
        }
        // Two columns of one row that coincide never fit; the hash seed rules that out.
        if (fits) break;
      }
      assert(shift < SLOTS);
      displacement_[row] = static_cast<std::uint16_t>(shift);
      for (const auto& [column, score] : rows[row]) {
        const unsigned at = (column + shift) & (SLOTS - 1);
        assert(!taken[at]);
        assert(score > 0 && static_cast<std::uint32_t>(score) <= SLOT_SCORE);
        taken[at] = true;
        const auto bytes = static_cast<std::uint32_t>(score);
        // Low byte first, as slot_score() reads it: 0x012345 is stored as 45, 23, 01.
        for (int b = 0; b < SLOT_BYTES; ++b) {
          scores_[std::size_t{at} * SLOT_BYTES + b] = static_cast<std::uint8_t>(bytes >> (8 * b));
        }
      }
    }
    for (unsigned lane = 0; lane <= HandTables::LANE; ++lane) {
      flush_scores_[lane] = HandTables::plain_flush_score(lane);
    }
    // Must come last: it pairs with the acquire load in ensure_built(), so a thread that sees true
    // also sees the filled tables.
    built_.store(true, std::memory_order_release);
  });
}

}  // namespace quillon
